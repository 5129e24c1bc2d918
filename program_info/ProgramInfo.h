#pragma once
// The program-information record: twenty sheet texts and six reserved fields
// packed into 1385 bytes, as every sheet file holds it.

#include "storage/FixedText.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

struct ProgramInfo {
    // The text fields by their place in the record.
    enum Field : std::size_t {
        Name, Ver, FileName, Release, Bytes, KB, MB, OldFile, Status, Cost, Platform, Category, SysReq,
        PrimaryDL, SecondaryDL, InfoHTML, ScreenShotDL, OneLine, Desc200, Desc500,
    };
    static constexpr std::size_t length = 1385;
    static constexpr std::size_t textFieldCount = 20;

    // The twenty text fields in record order (Name, Ver, FileName, ... Desc500).
    static const std::array<FixedText, textFieldCount> textFields;
    static constexpr Int16Field reserved1{1361};
    static constexpr FixedText reserved2{1363, 8};
    static constexpr FixedText reserved3{1371, 8};
    static constexpr Int16Field reserved4{1379};
    static constexpr Int16Field reserved5{1381};
    static constexpr Int16Field reserved6{1383};

    // All zero at start: every text NUL, every integer 0.
    std::string bytes = std::string(length, '\0');

    std::string_view text(std::size_t field) const { return textFields[field].read(bytes); }
    void setText(std::size_t field, std::string_view value) { textFields[field].store(bytes, value); }
};

// How the sheet presents each text field: the caption of its label and the
// text a new sheet shows in it, which says what belongs there.
struct SheetFieldText {
    std::string_view caption;
    std::string_view defaultText;
};
inline constexpr std::array<SheetFieldText, ProgramInfo::textFieldCount> sheetFieldTexts = {{
    {"Program Name", ""},
    {"Version", ""},
    {"File Name", "file name"},
    {"Date of Release", "release date"},
    {"File Size (bytes)", "size bytes"},
    {"(KB)", "kb"},
    {"(MB)", "mb"},
    {"Replaces", "old file name"},
    {"Type", "Shareware Freeware"},
    {"$", "dollars"},
    {"Platform", "Win 95-98"},
    {"Suggested Category", "i.e. Games, Finance"},
    {"Sys Requirements", "8 MB RAM, Mouse"},
    {"Primary Download URL", "http://www (primary download)"},
    {"Second Download URL", "http://www (secondary download)"},
    {"Information Page URL", "http://www (product page .html)"},
    {"Screenshot File URL", "http://www (screenshot file .gif)"},
    {"One-Line Description", "one-line description"},
    {"200 Byte Description", "200 byte description"},
    {"500 Byte Description", "500 byte description"},
}};

// The working record from the head of a sheet file. Bytes past record 1 are
// ignored; a file shorter than a record reads as if filled up with spaces, so
// the fields it lacks come back empty instead of holding NULs.
ProgramInfo programInfoFromFile(std::string_view contents);

// "Name_Version._PI" from the trimmed sheet texts.
std::string programInfoFileName(std::string_view name, std::string_view version);

inline constexpr std::string_view programInfoPattern = "*._pi";

}  // namespace velmora
