// Taking a site entry apart: the parts are pieces of the trimmed text, the
// address part holds no separator and at most 103 characters, and an entry
// built from a record splits back into that record's texts.

#include "FuzzCheck.h"
#include "sites/SiteRecord.h"
#include "storage/Text.h"
#include "tests/support/EntryTexts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace velmora;

namespace {

void checkSplit(const std::string& text)
{
    std::string whole = text, tech = "stale", nick = "stale";
    splitSiteEntry(whole, tech, nick);
    FUZZ_CHECK(whole == trimmed(text));
    FUZZ_CHECK(whole.starts_with(tech));
    FUZZ_CHECK(tech.size() <= 103);
    FUZZ_CHECK(tech.find(siteSeparator) == std::string::npos);
    FUZZ_CHECK(nick.empty() || whole.find(nick, tech.size()) != std::string::npos);
    FUZZ_CHECK(trimmed(nick) == nick);
    std::string again = whole, tech2, nick2;
    splitSiteEntry(again, tech2, nick2);
    FUZZ_CHECK(again == whole && tech2 == tech && nick2 == nick);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkSplit(text);

    // The input's halves as the two fields of a record.
    const std::string_view half1 = std::string_view(text).substr(0, size / 2);
    const std::string_view half2 = std::string_view(text).substr(size / 2);
    const std::string record = SiteRecord::encode(half1, half2);
    FUZZ_CHECK(record.size() == SiteRecord::length);
    const std::string entry = test::entryTextOf(record);
    checkSplit(entry);
    const std::string address(trim(SiteRecord::tech.read(record)));
    const std::string comments(trim(SiteRecord::nick.read(record)));
    if (address.find(siteSeparator) == std::string::npos) {
        std::string whole = entry, tech, nick;
        splitSiteEntry(whole, tech, nick);
        FUZZ_CHECK(tech == (address.empty() ? std::string() : address + " "));
        FUZZ_CHECK(nick == comments);
    }
    return 0;
}
