#pragma once
// "company.dat": the author's eight contact lines, one whole value per line.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr std::string_view companyFileName = "company.dat";
inline constexpr std::size_t companyLineCount = 8;
// The eight lines fill single-line fields; a megabyte is far more than any
// address, and keeps a huge file from being read whole at start-up.
inline constexpr std::size_t companyLinesLimit = 1 << 20;

// The lines in file order.
struct CompanyLine {
    enum Index : std::size_t { Name, Address1, Address2, Phone, Fax, HomePage, Contact, Email };
};

// How the company frame presents each line: its caption and the text a new
// frame shows.
struct CompanyFieldText {
    std::string_view caption;
    std::string_view defaultText;
};
inline constexpr std::array<CompanyFieldText, companyLineCount> companyFieldTexts = {{
    {"Name", "Text2"},
    {"Address 1", "Text3"},
    {"Address 2", "Text4"},
    {"Phone", "Text5"},
    {"Fax", "Text6"},
    {"Homepage", "Text7"},
    {"Contact", "Text8"},
    {"Email", "Text9"},
}};

// The file's contents for the given field texts, each untrimmed and ended by CR LF.
std::string companyFileText(const std::vector<std::string_view>& values);

}  // namespace velmora
