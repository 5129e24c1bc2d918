// What an import puts in each sheet field: the first of its PAD sources that
// fits whole; where none does, the longest, cut at a space and never inside
// a word or a CR LF; and, for each element the sheet then does not hold
// whole, the line that says what holds what of it.

#include "CaseName.h"
#include "pad/PadFields.h"
#include "pad/PadImport.h"
#include "program_info/ProgramInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

using namespace pad::path;

// 79 characters, past the 70 the One-Line takes. Character 70 is the M of MP3, and the last space
// before it follows the first 68 characters, which is where s80Cut ends.
const std::string s80 = "Packs and unpacks ZIP, 7Z and TAR archives on any desktop, including MP3 albums";
const std::string s80Cut = "Packs and unpacks ZIP, 7Z and TAR archives on any desktop, including";
// 43 characters, so it fits the One-Line whole and is preferred there to any cut of s80.
const std::string s45 = "Packs and unpacks archives on every desktop";
// Short enough for the 200-byte field, which takes Char_Desc_250 first. Without it that field
// would take s80 or s45 whole, and the element would no longer be reported as not held.
const std::string long250 = "The long one.";

// 199 characters of words, then a line break that a cut at 200 would split.
const std::string wordsTo199 = [] {
    // 39 times five characters and a last word of four make 199. The break a case appends becomes
    // CR LF in the sheet, with CR as byte 200 and LF as byte 201, so the cut has to drop both.
    std::string text;
    for (int i = 0; i < 39; ++i)
        text += "word ";
    return text + "word";
}();

// Gives 5 * count - 1 characters with no space at the end: words(40) is 199, words(48) 239,
// words(100) 499 and words(120) 599. The cases use these to land just inside or well past the
// widths of 200 and 500.
std::string words(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += i ? " word" : "word";
    return text;
}

struct Fit {
    const char* name;
    std::map<std::string_view, std::string> values;
    std::size_t field;
    std::string expected;                          // the field's text
    // Covers the whole sheet, not just the field under test, and is compared in order. A case must
    // therefore list what the other fields leave out too, in the order the import reports it.
    std::vector<std::pair<std::string_view, std::string>> notHeld;  // path, reason
};

// Built when the program starts, in the order of definition, so the strings above must stay above
// it. The date cases sit on both sides of the point where two digits change century: 68 reads as
// 2068 and 69 as 1969, so 2068 loses nothing while 2069 is reported.
const Fit fits[] = {
    {"One-Line from Char_Desc_80 that fits", {{Desc80, "Packs files fast."}, {Desc250, long250}},
     ProgramInfo::OneLine, "Packs files fast.", {}},
    {"One-Line from Char_Desc_45 when Char_Desc_80 does not fit",
     {{Desc80, s80}, {Desc45, s45}, {Desc250, long250}},
     ProgramInfo::OneLine, s45, {{Desc80, "One-Line Description holds Char_Desc_45 instead"}}},
    {"One-Line from Char_Desc_45 alone", {{Desc45, s45}, {Desc250, long250}}, ProgramInfo::OneLine, s45, {}},
    {"One-Line cut at a space when only Char_Desc_80 is there", {{Desc80, s80}, {Desc250, long250}},
     ProgramInfo::OneLine, s80Cut,
     {{Desc80, "One-Line Description holds the first 68 of its 79 characters, cut at a space"}}},
    {"One-Line cut from the longer when neither fits",
     {{Desc80, s80}, {Desc45, std::string(72, 'x')}, {Desc250, long250}},
     ProgramInfo::OneLine, s80Cut,
     {{Desc45, "One-Line Description holds Char_Desc_80 instead"},
      {Desc80, "One-Line Description holds the first 68 of its 79 characters, cut at a space"}}},
    {"One-Line left empty when the width holds no space", {{Desc80, std::string(75, 'x')}, {Desc250, long250}},
     ProgramInfo::OneLine, "",
     {{Desc80, "One-Line Description is left empty: no space to cut at within its 70 characters"}}},

    {"200 bytes from Char_Desc_250 that fits", {{Desc250, "Packs\nfiles."}, {Desc80, "Short."}},
     ProgramInfo::Desc200, "Packs\r\nfiles.", {}},
    // Char_Desc_250 is the 500-byte field's then, whole.
    {"200 bytes from Char_Desc_80 when Char_Desc_250 does not fit",
     {{Desc250, words(48)}, {Desc80, "Packs files fast."}, {Desc45, "Fast."}},
     ProgramInfo::Desc200, "Packs files fast.", {{Desc45, "One-Line Description holds Char_Desc_80 instead"}}},
    {"200 bytes from Char_Desc_45 when Char_Desc_250 does not fit and there is no Char_Desc_80",
     {{Desc250, words(48)}, {Desc45, "Fast."}}, ProgramInfo::Desc200, "Fast.", {}},
    {"200 bytes cut before a CR LF, never inside it", {{Desc250, wordsTo199 + "\nnext line"}},
     ProgramInfo::Desc200, wordsTo199, {}},
    {"200 bytes cut at the last space within 200", {{Desc2000, std::string(600, 'y')}, {Desc250, words(48)}},
     ProgramInfo::Desc200, words(40),
     {{Desc2000, "500 Byte Description holds Char_Desc_250 instead"}}},

    {"500 bytes from Char_Desc_450 before a longer Char_Desc_2000 that fits too",
     {{Desc450, "Short form."}, {Desc2000, "The long form, which fits as well."}}, ProgramInfo::Desc500, "Short form.",
     {{Desc2000, "500 Byte Description holds Char_Desc_450 instead"}}},
    {"500 bytes from Char_Desc_2000 when there is no Char_Desc_450", {{Desc2000, "The long form."}},
     ProgramInfo::Desc500, "The long form.", {}},
    {"500 bytes from Char_Desc_250 when Char_Desc_2000 does not fit",
     {{Desc2000, words(120)}, {Desc250, long250}}, ProgramInfo::Desc500, long250,
     {{Desc2000, "500 Byte Description holds Char_Desc_250 instead"}}},
    {"500 bytes cut from Char_Desc_2000 alone", {{Desc2000, words(120)}}, ProgramInfo::Desc500, words(100),
     {{Desc2000, "500 Byte Description holds the first 499 of its 599 characters, cut at a space"}}},

    {"Platform cut at a space", {{OsSupport, "Win7 x32,Win7 x64,WinVista"}}, ProgramInfo::Platform, "Win7",
     {{OsSupport, "Platform holds the first 4 of its 26 characters, cut at a space"}}},
    {"a word that ends at the width is kept", {{SystemRequirements, "1 GB RAM, 20 MB disk space"}},
     ProgramInfo::SysReq, "1 GB RAM, 20 MB disk",
     {{SystemRequirements, "Sys Requirements holds the first 20 of its 26 characters, cut at a space"}}},
    {"a character without a Windows-1252 form", {{ProgramName, "Zip \u03A9"}}, ProgramInfo::Name, "Zip ?",
     {{ProgramName, "Program Name holds it with 1 character as \"?\""}}},

    {"a date of 1999", {{ReleaseMonth, "4"}, {ReleaseDay, "5"}, {ReleaseYear, "1999"}}, ProgramInfo::Release,
     "04/05/99", {}},
    {"a date of 2068", {{ReleaseMonth, "12"}, {ReleaseDay, "31"}, {ReleaseYear, "2068"}}, ProgramInfo::Release,
     "12/31/68", {}},
    {"a year that two digits give back as another", {{ReleaseMonth, "4"}, {ReleaseDay, "5"}, {ReleaseYear, "1950"}},
     ProgramInfo::Release, "04/05/50",
     {{ReleaseYear, "Date of Release holds only its last two digits, \"50\", which read as 2050"}}},
    {"another year two digits do not give back", {{ReleaseMonth, "1"}, {ReleaseDay, "1"}, {ReleaseYear, "2069"}},
     ProgramInfo::Release, "01/01/69",
     {{ReleaseYear, "Date of Release holds only its last two digits, \"69\", which read as 1969"}}},
};

// Found by GoogleTest through the namespace of Fit; a failure then shows the case's name in place
// of the raw bytes of the struct.
void PrintTo(const Fit& fit, std::ostream* os) { *os << fit.name; }

class PadBestFit : public ::testing::TestWithParam<Fit> {};

TEST_P(PadBestFit, TheFieldHoldsTheBestFitAndWhatItCannotHoldIsNamed)
{
    const Fit& fit = GetParam();
    pad::PadRead read;
    // Walking writtenPaths rather than the case's map gives read.order the order of the PAD paths,
    // not the alphabetical one of the map. Only paths in that list reach the import.
    for (std::string_view path : pad::writtenPaths()) {
        if (auto value = fit.values.find(path); value != fit.values.end()) {
            read.values.emplace(path, value->second);
            read.order.emplace_back(path);
        }
    }
    const pad::Imported imported = pad::sheetFromPad(read);
    // A field that is left empty is still set: the case whose width holds no space expects an
    // empty text, not a missing one. The check also has to come before the dereference below.
    ASSERT_TRUE(imported.sheet[fit.field]);
    EXPECT_EQ(*imported.sheet[fit.field], fit.expected);
    std::vector<std::pair<std::string_view, std::string>> notHeld;
    // Takes the path from writtenPaths, so that the views compared below point into that list. The
    // result of find is dereferenced directly, which requires each reported path to be in it.
    for (const pad::NotHeld& element : imported.notHeld)
        notHeld.emplace_back(*std::find(pad::writtenPaths().begin(), pad::writtenPaths().end(), element.path),
                             element.reason);
    EXPECT_EQ(notHeld, fit.notHeld);
}

// The names are sentences, while GoogleTest takes only letters, digits and underscores in a test's
// name and wants each one unique.
INSTANTIATE_TEST_SUITE_P(Pad, PadBestFit, ::testing::ValuesIn(fits),
                         [](const auto& info) { return caseName(info.param.name); });

}  // namespace
}  // namespace velmora::test
