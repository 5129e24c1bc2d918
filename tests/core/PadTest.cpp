// velmora-pad: sheets and company data out as PAD files and back, a PAD file
// written by hand from the public field list, the problems a check lists,
// what an import changes and refuses, and hostile files.

#include "CaseName.h"
#include "PadToolFixture.h"
#include "company/CompanyFile.h"
#include "pad/PadDate.h"
#include "pad/PadExport.h"
#include "pad/PadImport.h"
#include "pad/PadXml.h"
#include "program_info/ProgramInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace velmora::test {
namespace {

using pad::ExitStatus;

std::string fill(std::string_view text, std::size_t width)
{
    // A longer text is cut to the width and a shorter one filled up with spaces: "2.1" in a width
    // of 12 becomes 3 characters and 9 spaces. Widths are in bytes, so text with accents must be
    // passed in Windows-1252, where a character is one byte.
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

// The twenty text fields take 1361 bytes together, from 40 for the name to 500 for the long
// description. What is left of the record is zero in a sheet that import creates anew.
const std::string reservedBytes(ProgramInfo::length - 1361, '\0');

// A PAD 3.10 file as an author writes one by hand from the public field list,
// with other languages and elements Velmora has no field for.
const std::string handWrittenPad = R"(<?xml version="1.0" encoding="UTF-8" ?>
<XML_DIZ_INFO>
 <MASTER_PAD_VERSION_INFO>
  <MASTER_PAD_VERSION>3.10</MASTER_PAD_VERSION>
  <MASTER_PAD_EDITOR>Typed by hand</MASTER_PAD_EDITOR>
 </MASTER_PAD_VERSION_INFO>
 <Company_Info>
  <Company_Name>Acme Software</Company_Name>
  <Address_1>1 Main Street</Address_1>
  <Address_2>Springfield</Address_2>
  <City_Town>Springfield</City_Town>
  <Company_WebSite_URL>https://acme.example</Company_WebSite_URL>
  <Contact_Info>
   <Author_Email>author@acme.example</Author_Email>
   <Contact_First_Name>Jane Q.</Contact_First_Name>
   <Contact_Last_Name>Public</Contact_Last_Name>
   <Contact_Email>jane@acme.example</Contact_Email>
  </Contact_Info>
  <Support_Info>
   <General_Email>info@acme.example</General_Email>
   <General_Phone>+1 555 0100</General_Phone>
   <Fax_Phone>+1 555 0101</Fax_Phone>
  </Support_Info>
 </Company_Info>
 <Program_Info>
  <Program_Name>Zip Tool</Program_Name>
  <Program_Version>2.1</Program_Version>
  <Program_Release_Month>04</Program_Release_Month>
  <Program_Release_Day>17</Program_Release_Day>
  <Program_Release_Year>2026</Program_Release_Year>
  <Program_Cost_Dollars>20.00</Program_Cost_Dollars>
  <Program_Type>Shareware</Program_Type>
  <Program_Release_Status>Major Update</Program_Release_Status>
  <Program_OS_Support>Linux</Program_OS_Support>
  <Program_Language>English</Program_Language>
  <Program_Specific_Category>Utilities</Program_Specific_Category>
  <Program_System_Requirements>64 MB RAM</Program_System_Requirements>
  <File_Info>
   <File_Size_Bytes>1234567</File_Size_Bytes>
   <File_Size_K>1206</File_Size_K>
   <File_Size_MB>1.18</File_Size_MB>
  </File_Info>
 </Program_Info>
 <Program_Descriptions>
  <English>
   <Keywords>zip, archive</Keywords>
   <Char_Desc_45>Packs files fast.</Char_Desc_45>
   <Char_Desc_80>Packs files fast, on every desktop.</Char_Desc_80>
   <Char_Desc_250>Packs files fast &amp; small.</Char_Desc_250>
   <Char_Desc_450><![CDATA[Packs files café-fast.
Unpacks them “too”.]]></Char_Desc_450>
   <Char_Desc_2000>Packs files café-fast, and unpacks them. The long form.</Char_Desc_2000>
  </English>
  <German>
   <Char_Desc_45>Packt Dateien schnell.</Char_Desc_45>
  </German>
 </Program_Descriptions>
 <Web_Info>
  <Application_URLs>
   <Application_Info_URL>https://acme.example/zip</Application_Info_URL>
   <Application_Screenshot_URL>https://acme.example/zip.png</Application_Screenshot_URL>
  </Application_URLs>
  <Download_URLs>
   <Primary_Download_URL>https://acme.example/zip-2.1.tar.gz</Primary_Download_URL>
   <Secondary_Download_URL>https://mirror.example/zip-2.1.tar.gz</Secondary_Download_URL>
  </Download_URLs>
 </Web_Info>
</XML_DIZ_INFO>
)";

// The expected record, field after field, with widths that must add up to 1361. The two empty
// fields of 20 are the ones PAD has no element for. The date is joined from month, day and year,
// the entity is resolved, and the last description is in Windows-1252 with its line break as CR
// LF.
const std::string handWrittenSheet =
    fill("Zip Tool", 40) + fill("2.1", 12) + fill("", 20) + fill("04/17/26", 8) + fill("1234567", 10) +
    fill("1206", 6) + fill("1.18", 5) + fill("", 20) + fill("Shareware", 10) + fill("20.00", 10) +
    fill("Linux", 10) + fill("Utilities", 20) + fill("64 MB RAM", 20) +
    fill("https://acme.example/zip-2.1.tar.gz", 100) + fill("https://mirror.example/zip-2.1.tar.gz", 100) +
    fill("https://acme.example/zip", 100) + fill("https://acme.example/zip.png", 100) +
    fill("Packs files fast, on every desktop.", 70) + fill("Packs files fast & small.", 200) +
    fill("Packs files caf\xE9-fast.\r\nUnpacks them \x93too\x94.", 500) + reservedBytes;

// Eight lines, each ended by CR LF. The contact's first and last name share one line, and
// Springfield comes from Address_2, as the city has no line of its own.
const std::string handWrittenCompany =
    "Acme Software\r\n1 Main Street\r\nSpringfield\r\n+1 555 0100\r\n+1 555 0101\r\nhttps://acme.example\r\n"
    "Jane Q. Public\r\njane@acme.example\r\n";

// What the sheet and company.dat cannot hold of the file, which every
// import of it lists.
const std::vector<std::string> handWrittenNotHeld = {
    "Company_Info/City_Town: no field of the sheet or of company.dat holds it",
    "Company_Info/Contact_Info/Author_Email: Company Email holds Contact_Email instead",
    "Company_Info/Support_Info/General_Email: Company Email holds Contact_Email instead",
    "Program_Info/Program_Release_Status: no field of the sheet or of company.dat holds it",
    "Program_Info/Program_Language: no field of the sheet or of company.dat holds it",
    "Program_Descriptions/English/Keywords: no field of the sheet or of company.dat holds it",
    "Program_Descriptions/English/Char_Desc_45: One-Line Description holds Char_Desc_80 instead",
    "Program_Descriptions/English/Char_Desc_2000: 500 Byte Description holds Char_Desc_450 instead",
    "Program_Descriptions/German/Char_Desc_45: no field of the sheet or of company.dat holds it",
};

using PadTool = PadToolFixture;

// Import makes three files from one: the sheet, company.dat, and a copy of the PAD file named
// after the release.
TEST_F(PadTool, AHandWrittenPadFileBecomesTheSheetTheWindowWouldSave)
{
    dir.write("zip.xml", handWrittenPad);
    // Elements that the sheet cannot hold are listed on the error stream but do not count as
    // problems, so the status is still Clean.
    ASSERT_EQ(run({"import", "zip.xml", "--company"}), ExitStatus::Clean) << err;
    EXPECT_EQ(dir.read("Zip Tool_2.1._PI"), handWrittenSheet);
    EXPECT_EQ(dir.read("company.dat"), handWrittenCompany);
    // The kept copy is the input byte for byte, which is what lets the lines below say that an
    // element is kept there.
    EXPECT_EQ(dir.read("Zip Tool_2.1.xml"), handWrittenPad);
    EXPECT_EQ(out, "Wrote \"Zip Tool_2.1.xml\".\nWrote \"Zip Tool_2.1._PI\".\nWrote \"company.dat\".\n");
    std::vector<std::string> expected;
    // Each listed element is expected with the input's name in front and the name of the kept copy
    // behind.
    for (const std::string& line : handWrittenNotHeld)
        expected.push_back("zip.xml: XML_DIZ_INFO/" + line + "; kept in \"Zip Tool_2.1.xml\"");
    EXPECT_EQ(errLines(), expected);
}

// ---- Round trips ----

struct RoundTrip {
    // Names the case in test names and in failure messages.
    const char* name;
    std::array<std::string, ProgramInfo::textFieldCount> sheet;
    pad::CompanyLines company;
};

// One turn adds 39 bytes, so the loop stops after 13 turns at 507, and the cut to 500 ends inside
// the last line, before its full stop and CR LF. The field is thus filled to its last byte without
// a line break split at the end. It has to stand above roundTrips, which copies it.
const std::string text500 = [] {
    std::string text;
    while (text.size() < 480)
        text += "Line of the long description \xE9\x80\x81\x8D\x8F\x90\x9D.\r\n";
    return text.substr(0, 500);
}();

// The second case includes the five bytes that Windows-1252 leaves undefined: 81, 8D, 8F, 90 and
// 9D. Its street name is split into two literals because the letter e after the escape would be
// read as another hex digit. In the third, 197 letters, CR LF and one letter fill the field of 200
// exactly.
const RoundTrip roundTrips[] = {
    {"plain",
     {"Zip Tool", "2.1", "", "12/25/26", "1048576", "1024", "1", "", "Shareware", "19.95", "Linux", "Utilities",
      "64 MB RAM", "https://a.example/zip.tgz", "https://b.example/zip.tgz", "https://a.example/zip",
      "https://a.example/zip.png", "Packs files fast.", "Packs files fast and small.", "Packs files.\r\nUnpacks them."},
     {"Acme", "1 Main St", "Springfield", "555-0100", "555-0101", "https://acme.example", "John Q Public",
      "john@acme.example"}},
    {"every Windows-1252 letter and sign, undefined bytes included",
     {"Caf\xE9 \x80\x99", "\x9F\xFF", "", "01/02/03", "", "", "", "", "Freeware", "0", "Win \x96 Mac", "S\x9At",
      "\x85", "http://x.example/\x8A", "", "", "", "\x93Quoted\x94 \x81\x8D\x8F\x90\x9D",
      "\xA0 no-break, \xBF", "\xC0\xFE\xFF"},
     {"M\xFCller GmbH", "Stra\xDF" "e 1", "", "", "", "", "J\xF6rg", "j@x.example"}},
    {"every field as full as its width",
     {std::string(40, 'N'), std::string(12, 'V'), "", "02/29/24", "9999999999", "999999", "99.99", "",
      std::string(10, 'T'), std::string(10, 'C'), std::string(10, 'P'), std::string(20, 'G'), std::string(20, 'R'),
      std::string(100, 'p'), std::string(100, 's'), std::string(100, 'i'), std::string(100, 'h'),
      std::string(70, 'o'), std::string(197, 'd') + "\r\nd", text500},
     {std::string(300, 'c'), "", "", "", "", "", "Prince", ""}},
};

// Gives GoogleTest the case's name to print in place of the struct's bytes, and has to share the
// namespace of RoundTrip to be found.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class PadRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Takes a sheet through padFromSheet, writePad, readPad and sheetFromPad in memory, without the
// command line or any file, and compares field by field.
TEST_P(PadRoundTrip, EveryFieldComesBackAsItWas)
{
    const RoundTrip& c = GetParam();
    ProgramInfo sheet;
    for (std::size_t i = 0; i < c.sheet.size(); ++i)
        sheet.setText(i, c.sheet[i]);
    // The sheet and the company lines go into one PAD text, and both are read back from that text
    // alone, not from the values it was written from.
    const std::string xml = pad::writePad(pad::padFromSheet(sheet, c.company, "Velmora test").values);
    const pad::PadRead read = pad::readPad(xml);
    // Comparing fields of a text that could not be read would say nothing, so the test stops here
    // and prints the XML.
    ASSERT_EQ(read.error, "") << xml;
    const pad::Imported back = pad::sheetFromPad(read);
    // Nothing may be reported as lost. The message calls front(), which would be undefined on an
    // empty list, but GoogleTest evaluates it just when the expectation fails, and then the list
    // has an entry.
    EXPECT_TRUE(back.notHeld.empty()) << back.notHeld.front().path << ": " << back.notHeld.front().reason;
    for (std::size_t i = 0; i < c.sheet.size(); ++i) {
        SCOPED_TRACE(sheetFieldTexts[i].caption);
        // These two fields have no PAD element and must come back without a value. The others must
        // have one even when the text is empty, because an optional without a value does not equal
        // an empty string.
        if (i == ProgramInfo::FileName || i == ProgramInfo::OldFile)
            EXPECT_FALSE(back.sheet[i].has_value());
        else
            EXPECT_EQ(back.sheet[i], c.sheet[i]);
    }
    // The company's lines have no fixed width as the sheet's fields do: in the last case the
    // company name is 300 characters long and must come back whole.
    for (std::size_t i = 0; i < c.company.size(); ++i) {
        SCOPED_TRACE(companyFieldTexts[i].caption);
        EXPECT_EQ(back.company[i], c.company[i]);
    }
}

// The case names hold spaces and commas, which GoogleTest does not take in a test name, so
// caseName makes names of them.
INSTANTIATE_TEST_SUITE_P(Pad, PadRoundTrip, ::testing::ValuesIn(roundTrips),
                         [](const auto& info) { return caseName(info.param.name); });

// The same round trip as above, but through the commands and real files: import, export, then
// import of what was exported.
TEST_F(PadTool, ExportedAndImportedElsewhereTheSheetIsByteForByteTheSame)
{
    dir.write("zip.xml", handWrittenPad);
    ASSERT_EQ(run({"import", "zip.xml", "--company"}), ExitStatus::Clean) << err;
    // The exported file goes to a folder of its own, so it does not overwrite the file the first
    // import read.
    std::filesystem::create_directory(dir.file("copy"));
    ASSERT_EQ(run({"export", "Zip Tool_2.1._PI", "-o", "copy/zip.xml"}), ExitStatus::Clean) << err;
    // The first import's input and results are moved out of the way. The second import is run
    // without --replace and would otherwise refuse because the sheet and company.dat exist.
    std::filesystem::rename(dir.file("zip.xml"), dir.file("hand.xml"));
    std::filesystem::rename(dir.file("Zip Tool_2.1._PI"), dir.file("copy/original._PI"));
    std::filesystem::rename(dir.file("company.dat"), dir.file("copy/original.dat"));
    ASSERT_EQ(run({"import", "copy/zip.xml", "--company"}), ExitStatus::Clean) << err;
    // Whole files are compared, so padding, line ends and the bytes after the text fields count as
    // well.
    EXPECT_EQ(dir.read("Zip Tool_2.1._PI"), dir.read("copy/original._PI"));
    EXPECT_EQ(dir.read("company.dat"), dir.read("copy/original.dat"));
}

// ---- Export ----

class PadExport : public PadTool {
protected:
    void writeSheet(const std::string& name, const std::array<std::string, ProgramInfo::textFieldCount>& texts)
    {
        // The record starts out fresh and setText fills in the fields by index, in the order of
        // ProgramInfo's text fields. The file then holds exactly one record.
        ProgramInfo sheet;
        for (std::size_t i = 0; i < texts.size(); ++i)
            sheet.setText(i, texts[i]);
        dir.write(name, sheet.bytes);
    }
    // A sheet a new window saves: every default text still in place.
    std::array<std::string, ProgramInfo::textFieldCount> defaults()
    {
        // Tests start from these texts and overwrite the few fields they are about, so required
        // elements they leave alone are still reported as empty.
        std::array<std::string, ProgramInfo::textFieldCount> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = sheetFieldTexts[i].defaultText;
        return texts;
    }
};

// The two default texts longer than their fields are saved cut, and then
// read as typed texts: "Shareware " as a type, "release " as a date that is none.
TEST_F(PadExport, DefaultTextsAreWrittenEmptyAndEveryEmptyElementASiteRefusesIsReported)
{
    auto texts = defaults();
    // Name and version are the two fields typed in here, and they match the sheet's file name,
    // Zip_1._PI.
    texts[ProgramInfo::Name] = "Zip";
    texts[ProgramInfo::Ver] = "1";
    writeSheet("Zip_1._PI", texts);
    // company.dat is given its default texts too, one to a line, so the company's elements must
    // come out empty like the sheet's.
    std::string seed;
    for (const CompanyFieldText& line : companyFieldTexts)
        seed += std::string(line.defaultText) + "\r\n";
    dir.write("company.dat", seed);
    // Problems does not mean that nothing was done: the PAD file is written, as the next line
    // checks, and its gaps are listed beside it.
    EXPECT_EQ(run({"export", "Zip_1._PI"}), ExitStatus::Problems);
    EXPECT_EQ(out, "Wrote \"Zip_1.xml\".\n");
    // The sheet's date first; then, in the file's order, each required
    // element as such, and no other line but for an empty element that
    // its rule refuses.
    const std::vector<std::string> lines = errLines();
    // front() below needs at least one line, so an empty list ends the test here.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Zip_1.xml: XML_DIZ_INFO/Program_Info/Program_Release_Month: the sheet's Date of Release "
                             "\"release\" is not a date, so the release date is empty");
    std::vector<std::string> required;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // "Zip_1.xml: " is 11 characters long, so the search begins at the path and finds the ": "
        // that ends it, not the one after the file name. The path is then the text from 11 up to
        // end.
        const auto end = line.find(": ", 11);
        if (line.substr(end + 2) == "required, but empty")
            required.push_back(line.substr(11, end - 11));
        else
            EXPECT_NE(line.find(": empty, but the PAD 4.0 rule is: "), std::string::npos) << line;
    }
    // Program_Name and Program_Version are missing from this list because the test typed them in,
    // and Program_Type because its cut default text counts as typed.
    const std::vector<std::string> expected = {
        "XML_DIZ_INFO/Company_Info/Company_Name",
        "XML_DIZ_INFO/Company_Info/Company_WebSite_URL",
        "XML_DIZ_INFO/Company_Info/Contact_Info/Contact_Email",
        "XML_DIZ_INFO/Program_Info/Program_Release_Month",
        "XML_DIZ_INFO/Program_Info/Program_Release_Day",
        "XML_DIZ_INFO/Program_Info/Program_Release_Year",
        "XML_DIZ_INFO/Program_Info/Program_OS_Support",
        "XML_DIZ_INFO/Program_Info/File_Info/File_Size_K",
        "XML_DIZ_INFO/Program_Descriptions/English/Char_Desc_450",
        "XML_DIZ_INFO/Web_Info/Application_URLs/Application_Info_URL",
        "XML_DIZ_INFO/Web_Info/Download_URLs/Primary_Download_URL",
    };
    EXPECT_EQ(required, expected);
    // The written file is read back to show that no default text reached it, since the messages
    // alone would not prove that.
    const pad::PadRead written = pad::readPad(dir.read("Zip_1.xml"));
    ASSERT_EQ(written.error, "");
    for (const auto& [path, value] : written.values) {
        // These five have a reason to hold text: the version and editor that the export fills in,
        // the two typed fields, and the type with its cut default. Anything else must be empty.
        if (path != pad::path::PadVersion && path != pad::path::PadEditor && path != pad::path::ProgramName &&
            path != pad::path::ProgramVersion && path != pad::path::ProgramType) {
            EXPECT_EQ(value, "") << path;
        }
    }
    EXPECT_EQ(pad::valueAt(written.values, pad::path::PadVersion), "3.10");
    // The field holds "Shareware " with a space at its end, and the element has the word without
    // it.
    EXPECT_EQ(pad::valueAt(written.values, pad::path::ProgramType), "Shareware");
}

TEST_F(PadExport, ASheetDateIsReadInEachFormAndAnythingElseIsReported)
{
    // One date as it stands in the sheet and the three elements it should become. A null month
    // marks a text that must be refused, and then day and year are empty as well.
    struct Case {
        const char* sheet;
        const char* month;  // nullptr: reported, written empty
        const char* day;
        const char* year;
    };
    // Month comes first with slashes, dots and hyphens alike, so "1.5.2026" is the fifth of
    // January. The refused ones are a 29 February outside a leap year, a year of three digits, two
    // different separators, a month 13, and a word.
    const Case cases[] = {
        {"12/25/26", "12", "25", "2026"}, {"1.5.2026", "01", "05", "2026"},
        // Two digits as POSIX reads them.
        {"12/03/99", "12", "03", "1999"}, {"01/01/69", "01", "01", "1969"}, {"12/31/68", "12", "31", "2068"},
        {"01/01/00", "01", "01", "2000"},
        {"2-29-24", "02", "29", "2024"},  {"02/29/25", nullptr, "", ""},     {"1/2/026", nullptr, "", ""},
        {"12/25-26", nullptr, "", ""},    {"13/01/26", nullptr, "", ""},     {"soon", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        auto texts = defaults();
        texts[ProgramInfo::Name] = "Zip";
        texts[ProgramInfo::Ver] = "1";
        // The field is 8 characters wide. "1.5.2026" is the longest of the cases and just fits; a
        // longer text would be cut before the export saw it.
        texts[ProgramInfo::Release] = c.sheet;
        writeSheet("Zip_1._PI", texts);
        // With "-" as the file the PAD text arrives in out, and the messages name it "(standard
        // output)" in place of a file.
        run({"export", "Zip_1._PI", "-o", "-"});
        const pad::PadRead written = pad::readPad(out);
        ASSERT_EQ(written.error, "");
        // The null pointer is swapped for an empty text before the comparison, as making a string
        // from null is undefined.
        EXPECT_EQ(pad::valueAt(written.values, pad::path::ReleaseMonth), c.month ? c.month : "");
        EXPECT_EQ(pad::valueAt(written.values, pad::path::ReleaseDay), c.day);
        EXPECT_EQ(pad::valueAt(written.values, pad::path::ReleaseYear), c.year);
        // The message has to quote the text as the sheet has it. It is expected exactly for the
        // cases with a null month, so a good date that is reported fails as well.
        const bool reported = err.find("(standard output): XML_DIZ_INFO/Program_Info/Program_Release_Month: the sheet's "
                                       "Date of Release \"" + std::string(c.sheet) + "\" is not a date") != std::string::npos;
        EXPECT_EQ(reported, c.month == nullptr) << err;
    }
    // Too long for the sheet's eight characters, but read all the same.
    auto iso = pad::dateFromSheet("2026-02-28");
    // Called directly because the sheet would cut this text to "2026-02-". The test stops if no
    // date comes back, since the next line dereferences it.
    ASSERT_TRUE(iso);
    EXPECT_EQ(pad::sheetText(*iso), "02/28/26");
    // The day is checked against the month in this form too: February 2026 has 28 days.
    EXPECT_FALSE(pad::dateFromSheet("2026-02-30"));
}

// Both texts are one character past a limit: 46 against the 45 of the shortest description, and
// 451 against 450.
TEST_F(PadExport, TheShortDescriptionIsWrittenOnlyWhenItFitsAndTheLongOneIsReportedPast450)
{
    auto texts = defaults();
    texts[ProgramInfo::Name] = "Zip";
    texts[ProgramInfo::Ver] = "1";
    texts[ProgramInfo::OneLine] = std::string(46, 'x');
    texts[ProgramInfo::Desc500] = std::string(451, 'y');
    writeSheet("Zip_1._PI", texts);
    EXPECT_EQ(run({"export", "Zip_1._PI", "-o", "-"}), ExitStatus::Problems);
    const pad::PadRead written = pad::readPad(out);
    // The short element is left empty, not filled with a cut text, while the element for 80
    // characters takes all 46.
    EXPECT_EQ(pad::valueAt(written.values, pad::path::Desc45), "");
    EXPECT_EQ(pad::valueAt(written.values, pad::path::Desc80), std::string(46, 'x'));
    // The long text also goes into the element for 2000 characters, where 451 fit, so the whole of
    // it is there even though Char_Desc_450 is reported.
    EXPECT_EQ(pad::valueAt(written.values, pad::path::Desc2000), std::string(451, 'y'));
    EXPECT_NE(err.find("XML_DIZ_INFO/Program_Descriptions/English/Char_Desc_450: 451 characters, more than the 450 "
                       "allowed"),
              std::string::npos)
        << err;
}

// The output is checked for what a replacement by rename leaves behind: no temporary file, other
// hard links untouched, and symbolic links still links.
TEST_F(PadExport, WritesBesideTheSheetThroughTheAtomicReplaceAndTakesNoLock)
{
    std::filesystem::create_directory(dir.file("releases"));
    std::filesystem::create_directory(dir.file("other"));
    auto texts = defaults();
    // The name holds the accented letter as one Windows-1252 byte, and the file names on disk
    // carry that same byte. The message shows it in UTF-8, so the two spellings below differ on
    // purpose.
    texts[ProgramInfo::Name] = "Caf\xE9";
    texts[ProgramInfo::Ver] = "2";
    writeSheet("releases/Caf\xE9_2._PI", texts);
    EXPECT_EQ(run({"export", "releases/Caf\xE9_2._PI"}), ExitStatus::Problems);
    EXPECT_EQ(out, "Wrote \"releases/Caf\u00E9_2.xml\".\n");
    EXPECT_EQ(pad::readPad(dir.read("releases/Caf\xE9_2.xml")).error, "");
    // The temporary file has the target's name with a dot in front and .tmp behind, and must be
    // gone after a save that worked.
    EXPECT_FALSE(dir.exists("releases/.Caf\xE9_2.xml.tmp"));

    // A regular file is replaced by a new one renamed over it; a link to
    // one is replaced at its target and stays a link.
    dir.write("other/old.xml", "old");
    dir.write("other/target.xml", "old");
    // A relative link is resolved from the folder it lies in, so "target.xml" here means
    // other/target.xml.
    std::filesystem::create_symlink("target.xml", dir.file("other/link.xml"));
    // inode holds the number of hard links, which is 1 as long as the second name does not exist.
    // It has to be read before the next line raises the count to 2.
    const auto inode = std::filesystem::hard_link_count(dir.file("other/old.xml"));
    std::filesystem::create_hard_link(dir.file("other/old.xml"), dir.file("other/old-too.xml"));
    for (const char* output : {"other/old.xml", "other/link.xml"}) {
        SCOPED_TRACE(output);
        EXPECT_EQ(run({"export", "releases/Caf\xE9_2._PI", "-o", output}), ExitStatus::Problems);
        EXPECT_EQ(out, "Wrote \"" + std::string(output) + "\".\n");
    }
    EXPECT_EQ(pad::readPad(dir.read("other/old.xml")).error, "");
    // The second name still leads to the old file with its old text. Had the export written into
    // the file in place, both names would show the new text.
    EXPECT_EQ(dir.read("other/old-too.xml"), "old");
    // The file under the first name is a new one, so its count is back at the value read before
    // the second link was made.
    EXPECT_EQ(std::filesystem::hard_link_count(dir.file("other/old.xml")), inode);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("other/link.xml")));
    EXPECT_EQ(pad::readPad(dir.read("other/target.xml")).error, "");

    // A link to nothing is never written through.
    std::filesystem::create_symlink("elsewhere.xml", dir.file("link.xml"));
    // The link's target does not exist, and the export must fail without creating it, naming the
    // link in its message.
    EXPECT_EQ(run({"export", "releases/Caf\xE9_2._PI", "-o", "link.xml"}), ExitStatus::Failed);
    EXPECT_FALSE(dir.exists("elsewhere.xml"));
    EXPECT_NE(err.find("\"link.xml\""), std::string::npos) << err;

    // Export changes no file of Velmora's, so no folder holds its lock.
    for (const char* folder : {".", "releases", "other"})
        EXPECT_FALSE(std::filesystem::exists(dir.file(folder) / ".velmora.lock")) << folder;
}

// Export looks for a PAD file of the same release beside the sheet even when no --from is given.
// If that file cannot be read it stops, so that text somebody meant to keep is not overwritten.
TEST_F(PadExport, ARelease_sPadFileThatIsNoneIsNeitherUsedNorReplaced)
{
    auto texts = defaults();
    texts[ProgramInfo::Name] = "Zip";
    texts[ProgramInfo::Ver] = "1";
    writeSheet("Zip_1._PI", texts);
    dir.write("Zip_1.xml", "old");
    // The snapshot stands for the folder as it was, so the comparison at the end would also show a
    // stray new file.
    const std::string before = dir.snapshot();
    EXPECT_EQ(run({"export", "Zip_1._PI"}), ExitStatus::Failed);
    // The file is the 3 bytes "old", so the parser runs out of text at offset 3.
    EXPECT_EQ(err, "velmora-pad: \"Zip_1.xml\" (the release's PAD file; mend it or give --from) is not well-formed "
                   "XML: No document element found at offset 3. Nothing was written.\n");
    EXPECT_EQ(dir.snapshot(), before);
}

// -o names where the text goes, as with any command-line tool: what is
// there is written into, and only a regular file is replaced.
TEST_F(PadExport, OutputGoesIntoThePipeDeviceOrStreamItNames)
{
    auto texts = defaults();
    texts[ProgramInfo::Name] = "Zip";
    texts[ProgramInfo::Ver] = "1";
    writeSheet("Zip_1._PI", texts);
    // The text sent to "-" is the reference that the other outputs below are compared with.
    run({"export", "Zip_1._PI", "-o", "-"});
    const std::string xml = out;
    ASSERT_EQ(pad::readPad(xml).error, "");
    // A lock file may already lie in /dev from something else. Its presence is noted first so that
    // the last check does not blame this test for it.
    const bool devLockBefore = std::filesystem::exists("/dev/.velmora.lock");

    // This process's own standard output, by its name: the text goes into
    // the stream, with no "Wrote" line in the middle of it.
    EXPECT_EQ(run({"export", "Zip_1._PI", "-o", "/dev/stdout"}), ExitStatus::Problems);
    // Equal to the text from "-" to the last byte, so a message mixed into the stream would fail
    // here.
    EXPECT_EQ(out, xml);
    EXPECT_EQ(err.rfind("/dev/stdout: XML_DIZ_INFO/", 0), 0u) << err;

    // The device is tried under its own name and through a link, as a link to a device has to be
    // followed, not replaced.
    std::filesystem::create_symlink("/dev/null", dir.file("nowhere.xml"));
    for (const char* device : {"/dev/null", "nowhere.xml"}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(run({"export", "Zip_1._PI", "-o", device}), ExitStatus::Problems);
        EXPECT_EQ(out, "Wrote \"" + std::string(device) + "\".\n");
    }
    // A replacement by rename would have put a regular file in the device's place, and in the
    // link's place on the next line.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("nowhere.xml")));

    // A pipe made by mkfifo has no size and no content of its own, so what was written to it can
    // be seen just by reading it while the export runs.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::string piped;
    // Opening a pipe for writing waits until someone opens it for reading, so the reader needs a
    // thread of its own. It reads until the export closes its end.
    std::thread reader([&] {
        std::ifstream in(dir.file("pipe"), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        piped = bytes.str();
    });
    EXPECT_EQ(run({"export", "Zip_1._PI", "-o", "pipe"}), ExitStatus::Problems);
    // The thread writes to piped through a reference, so the text may be looked at after the join
    // and not before.
    reader.join();
    EXPECT_EQ(piped, xml);
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe")));

    // Not every system has this device. Where it exists a write to it fails as on a full disk,
    // which shows that an error while writing is reported and not just one while opening.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(run({"export", "Zip_1._PI", "-o", "/dev/full"}), ExitStatus::Failed);
        EXPECT_EQ(err, "velmora-pad: Could not write to \"/dev/full\": No space left on device\n");
    }
    // A folder can be neither written into nor replaced, and the system's own reason must appear
    // in the message.
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_EQ(run({"export", "Zip_1._PI", "-o", "folder"}), ExitStatus::Failed);
    EXPECT_EQ(err, "velmora-pad: Could not save \"folder\": Is a directory\n");

    EXPECT_FALSE(dir.exists(".velmora.lock"));
    // If a lock was there beforehand, its presence now proves nothing, so the check is left out.
    if (!devLockBefore) {
        EXPECT_FALSE(std::filesystem::exists("/dev/.velmora.lock"));
    }
}

TEST_F(PadExport, AMissingSheetIsAFailureThatWritesNothing)
{
    EXPECT_EQ(run({"export", "Nothing_1._PI"}), ExitStatus::Failed);
    EXPECT_EQ(err, "velmora-pad: Could not open \"Nothing_1._PI\": No such file or directory\n");
    // An empty snapshot means the folder has no file in it, neither a PAD file nor a temporary
    // one.
    EXPECT_EQ(dir.snapshot(), "");
}

// ---- Check ----

std::string edited(std::string_view from, std::string_view to, std::string text = handWrittenPad)
{
    // Swaps the first place where from occurs and leaves the rest of the text alone. When the same
    // words occur more than once, from has to include enough of the tag to hit the right element.
    const auto at = text.find(from);
    // A case whose text is no longer found must not run with an unchanged file, as it would then
    // test nothing of what its name says, so this throws.
    if (at == std::string::npos)
        throw std::logic_error("no " + std::string(from) + " in the PAD file");
    return text.replace(at, from.size(), to);
}

// Each case changes the hand-written file in one place, and that file alone gives no line, so the
// lines listed are due to the change.
TEST_F(PadTool, CheckListsEachKindOfProblemOnOneLineWithItsPath)
{
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> lines;  // after "pad.xml: XML_DIZ_INFO/"
    };
    // With these 450 letters and the "!", the 42 characters of the original description come to
    // the 493 that the message reports.
    const std::string e450(450, 'e');
    // The 45-character case has 22 plain letters, 2 accented ones and 21 plain ones: 45 characters
    // in 47 bytes. The 29th of February is refused for 2026 and accepted for 2028, a leap year. An
    // element that holds one space counts as empty. C's number conversion accepts "nan" and "inf",
    // so they need a refusal of their own.
    const Case cases[] = {
        {"none", handWrittenPad, {}},
        {"a required element empty", edited("<Company_Name>Acme Software</Company_Name>", "<Company_Name> </Company_Name>"),
         {"Company_Info/Company_Name: required, but empty"}},
        {"a required element missing", edited("<Program_Type>Shareware</Program_Type>", ""),
         {"Program_Info/Program_Type: required, but empty"}},
        {"45 counted in characters, not bytes",
         edited("<Char_Desc_45>Packs files fast.</Char_Desc_45>", "<Char_Desc_45>" + std::string(22, 'x') + "\u00E9\u00E9" + std::string(21, 'x') + "</Char_Desc_45>"),
         {}},
        {"longer than 45", edited("Packs files fast.</Char_Desc_45>", std::string(46, 'x') + "</Char_Desc_45>"),
         {"Program_Descriptions/English/Char_Desc_45: 46 characters, more than the 45 allowed"}},
        {"longer than 450", edited("<![CDATA[Packs files", "<![CDATA[" + e450 + "!Packs files"),
         {"Program_Descriptions/English/Char_Desc_450: 493 characters, more than the 450 allowed"}},
        {"a day the month lacks",
         edited("<Program_Release_Month>04</Program_Release_Month>\n  <Program_Release_Day>17",
                "<Program_Release_Month>02</Program_Release_Month>\n  <Program_Release_Day>29"),
         {"Program_Info/Program_Release_Day: \"29\" is not a day of the release month"}},
        {"a day the month has in a leap year",
         edited("<Program_Release_Month>04</Program_Release_Month>\n  <Program_Release_Day>17</Program_Release_Day>\n"
                "  <Program_Release_Year>2026",
                "<Program_Release_Month>02</Program_Release_Month>\n  <Program_Release_Day>29</Program_Release_Day>\n"
                "  <Program_Release_Year>2028"),
         {}},
        {"a version that is no number", edited(">3.10<", ">nan<"),
         {"MASTER_PAD_VERSION_INFO/MASTER_PAD_VERSION: \"nan\" is no version number; the file is read as PAD 2.0 to "
          "4.0 are"}},
        {"a version that is infinite", edited(">3.10<", ">inf<"),
         {"MASTER_PAD_VERSION_INFO/MASTER_PAD_VERSION: \"inf\" is no version number; the file is read as PAD 2.0 to "
          "4.0 are"}},
        {"no version", edited("<MASTER_PAD_VERSION>3.10</MASTER_PAD_VERSION>", ""),
         {"MASTER_PAD_VERSION_INFO/MASTER_PAD_VERSION: missing; the file is read as PAD 2.0 to 4.0 are"}},
        {"no MASTER_PAD_VERSION_INFO at all",
         edited("<MASTER_PAD_VERSION_INFO>\n  <MASTER_PAD_VERSION>3.10</MASTER_PAD_VERSION>\n  <MASTER_PAD_EDITOR>Typed by "
                "hand</MASTER_PAD_EDITOR>\n </MASTER_PAD_VERSION_INFO>",
                ""),
         {"MASTER_PAD_VERSION_INFO/MASTER_PAD_VERSION: missing; the file is read as PAD 2.0 to 4.0 are"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses the same file name, so the lines can be compared with one fixed
        // beginning.
        dir.write("pad.xml", c.file);
        std::vector<std::string> expected;
        for (const std::string& line : c.lines)
            expected.push_back("pad.xml: XML_DIZ_INFO/" + line);
        // A case without expected lines must end Clean, and one with lines must end in Problems.
        EXPECT_EQ(run({"check", "pad.xml"}), expected.empty() ? ExitStatus::Clean : ExitStatus::Problems);
        EXPECT_EQ(errLines(), expected);
        // The problems go to the error stream, and a check has nothing to say on standard output.
        EXPECT_EQ(out, "");
    }
}

// ---- Import ----

TEST_F(PadTool, ImportListsEachElementTheSheetCannotHoldWholeOnce)
{
    // Several elements are changed in one file so that the order of the lines is tested as well,
    // and that no element is listed twice.
    std::string file = handWrittenPad;
    // Replaces the first match in file. If from is missing, find gives npos and replace throws
    // out_of_range, so a misspelt text cannot pass unnoticed.
    const auto swap = [&](std::string_view from, std::string_view to) { file.replace(file.find(from), from.size(), to); };
    // The name is 42 characters and the field 40. A cut at 40 would fall inside the last word, so
    // it is cut at the space before it, which leaves 37. The Greek letter and the emoji have no
    // place in Windows-1252 and become "?".
    swap("<Program_Name>Zip Tool</Program_Name>",
         "<Program_Name>Zip \u03A9 Tool \U0001F600 with a name far too long here</Program_Name>");
    // Layout is no change: the line break is a space, and then both
    // descriptions hold what the One-Line holds.
    swap("Packs files fast, on every desktop.", "Packs files\n    fast.");
    // The line break in the address turns into a space and is not reported. The snowman is not in
    // Windows-1252, so it accounts for the 1 character shown as "?".
    swap("<Address_1>1 Main Street</Address_1>", "<Address_1>1 Main\r\nStreet \u2603</Address_1>");
    // April has 30 days, so the three parts are present but make no date.
    swap("<Program_Release_Day>17", "<Program_Release_Day>31");
    // Every kind of line break is one CR LF in a multi-line field, and no change.
    swap("Packs files fast &amp; small.", "a&#13;b&#13;&#10;c\nd");
    // The file is written after the last swap, and the text in memory stays for comparison with
    // the kept copy.
    dir.write("zip.xml", file);
    ASSERT_EQ(run({"import", "zip.xml", "--company"}), ExitStatus::Clean) << err;
    // Month, day and year share one field, so when they make no date the same reason is given for
    // all three elements.
    const std::string date = "Date of Release is left empty: month \"04\", day \"31\" and year \"2026\" are no date";
    // The order is that of the elements in the file. Entry 6 of handWrittenNotHeld, the
    // 45-character description, is left out because after the swap it says the same as the
    // One-Line Description.
    const std::vector<std::string> notHeld = {
        "Company_Info/Address_1: Company Address 1 holds it with 1 character as \"?\"",
        handWrittenNotHeld[0],
        handWrittenNotHeld[1],
        handWrittenNotHeld[2],
        "Program_Info/Program_Name: Program Name holds the first 37 of its 42 characters, cut at a space, with 2 "
        "characters as \"?\"",
        "Program_Info/Program_Release_Month: " + date,
        "Program_Info/Program_Release_Day: " + date,
        "Program_Info/Program_Release_Year: " + date,
        handWrittenNotHeld[3],
        handWrittenNotHeld[4],
        handWrittenNotHeld[5],
        handWrittenNotHeld[7],
        handWrittenNotHeld[8],
    };
    // The kept copy and the sheet are named after the name as the sheet holds it, cut and with its
    // question marks, not after the longer one in the PAD file.
    const std::string release = "Zip ? Tool ? with a name far too long_2.1.xml";
    std::vector<std::string> expected;
    for (const std::string& line : notHeld)
        expected.push_back("zip.xml: XML_DIZ_INFO/" + line + "; kept in \"" + release + "\"");
    EXPECT_EQ(errLines(), expected);
    // The copy still has the characters that the sheet shows as "?", because it is the input
    // itself.
    EXPECT_EQ(dir.read(release), file);
    const std::string sheetName = "Zip ? Tool ? with a name far too long_2.1._PI";
    ASSERT_TRUE(dir.exists(sheetName)) << out;
    const ProgramInfo sheet = programInfoFromFile(dir.read(sheetName));
    EXPECT_EQ(sheet.text(ProgramInfo::OneLine), fill("Packs files fast.", 70));
    // A date that cannot be read leaves eight spaces, not a part of the date.
    EXPECT_EQ(sheet.text(ProgramInfo::Release), fill("", 8));
    EXPECT_EQ(sheet.text(ProgramInfo::Desc200), fill("a\r\nb\r\nc\r\nd", 200));
    // The three lines are 15, 17 and 13 bytes with their CR LF, which makes the 45 compared.
    EXPECT_EQ(dir.read("company.dat").substr(0, 45), "Acme Software\r\n1 Main Street ?\r\nSpringfield\r\n");

    // Without --company nothing is said of the company's elements.
    std::filesystem::remove(dir.file(sheetName));
    std::filesystem::remove(dir.file(release));
    ASSERT_EQ(run({"import", "zip.xml"}), ExitStatus::Clean) << err;
    for (const std::string& line : errLines())
        EXPECT_EQ(line.find("Company_Info"), std::string::npos) << line;
    // The four lines that drop out are Address_1, City_Town, Author_Email and General_Email.
    EXPECT_EQ(errLines().size(), expected.size() - 4);
}

// What a sheet being replaced keeps: the fields PAD has no element for, the
// reserved bytes and whatever follows its first record.
std::string withKept(std::string record)
{
    // The two names are put at the fields' own offsets, each filled to its 20 bytes so that the
    // record keeps its length.
    record.replace(ProgramInfo::textFields[ProgramInfo::FileName].offset, 20, fill("zip21.zip", 20));
    record.replace(ProgramInfo::textFields[ProgramInfo::OldFile].offset, 20, fill("zip20.zip", 20));
    // The length 24 is given because the second byte is zero, and a string made from the literal
    // alone would end there.
    record.replace(1361, 24, std::string("\x07\x00RES2RES2RES3RES3\x01\x02\x03\x04\x05\x06", 24));
    // These bytes lie past the end of the first record, so they are lost if a replacement writes
    // just one record.
    return record + "second record";
}

// Goes through the cases in order on one sheet: an empty file, a refusal, a replacement, and then
// the same with company.dat.
TEST_F(PadTool, ImportReplacesOnlyWhenToldAndKeepsWhatPadHasNoElementFor)
{
    dir.write("zip.xml", handWrittenPad);
    // An empty file holds nothing to lose, as the window's save knows.
    dir.write("Zip Tool_2.1._PI", "");
    EXPECT_EQ(run({"import", "zip.xml"}), ExitStatus::Clean) << err;
    EXPECT_EQ(dir.read("Zip Tool_2.1._PI"), handWrittenSheet);

    std::string old = withKept(handWrittenSheet);
    // One field is given another text so that a replacement that did nothing could not pass for
    // one that worked.
    old.replace(ProgramInfo::textFields[ProgramInfo::OneLine].offset, 70, fill("An old line.", 70));
    dir.write("Zip Tool_2.1._PI", old);

    EXPECT_EQ(run({"import", "zip.xml"}), ExitStatus::Problems);
    EXPECT_EQ(err, "velmora-pad: \"Zip Tool_2.1._PI\" already exists; give --replace to replace it. Nothing was "
                   "written.\n");
    // The refusal must leave the old sheet as it is, down to its reserved bytes and what follows
    // the record.
    EXPECT_EQ(dir.read("Zip Tool_2.1._PI"), old);

    EXPECT_EQ(run({"import", "zip.xml", "--replace"}), ExitStatus::Clean) << err;
    // The fields PAD knows come from the file and the rest from the old sheet, so the result is
    // the new sheet with the same kept parts added.
    EXPECT_EQ(dir.read("Zip Tool_2.1._PI"), withKept(handWrittenSheet));
    // The company's data was in the PAD file too, but without --company no company.dat may appear.
    EXPECT_FALSE(dir.exists("company.dat"));

    // company.dat is refused as the sheet is, before either is written.
    dir.write("company.dat", "kept\r\n");
    dir.write("Zip Tool_2.1._PI", old);
    // Both files exist now, and the snapshot shows that a refusal leaves neither of them half
    // done.
    const std::string before = dir.snapshot();
    EXPECT_EQ(run({"import", "zip.xml", "--company"}), ExitStatus::Problems);
    EXPECT_EQ(dir.snapshot(), before);
    EXPECT_EQ(run({"import", "zip.xml", "--company", "--replace"}), ExitStatus::Clean) << err;
    // company.dat keeps nothing of its old content: the line "kept" is gone and the eight new
    // lines are the whole file.
    EXPECT_EQ(dir.read("company.dat"), handWrittenCompany);
}

// The sheet's file name is made from the program's name and version, so a PAD file could otherwise
// choose where the import writes.
TEST_F(PadTool, ImportRefusesANameThatIsNoPlainFileName)
{
    struct Case {
        const char* name;
        const char* version;
        const char* message;
    };
    // The first name would lead out of the folder by way of "..", and the second gives no name at
    // all to build a file name from.
    const Case cases[] = {
        {"../Zip", "2.1", "velmora-pad: \"../Zip_2.1._PI\" cannot be used as a file name."},
        {"", "2.1", "velmora-pad: \"zip.xml\" names no program (XML_DIZ_INFO/Program_Info/Program_Name is empty)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = edited("<Program_Name>Zip Tool</Program_Name>",
                                  "<Program_Name>" + std::string(c.name) + "</Program_Name>");
        dir.write("zip.xml", file);
        // Taken after the PAD file is written, so that the snapshot includes it and the comparison
        // shows just what the import did.
        const std::string before = dir.snapshot();
        EXPECT_EQ(run({"import", "zip.xml", "--company"}), ExitStatus::Problems);
        // rfind with position 0 can match nowhere but at the start, so this asks whether the
        // message begins with the text.
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
        EXPECT_NE(err.find("Nothing was written."), std::string::npos) << err;
        EXPECT_EQ(dir.snapshot(), before);
    }
}

// ---- Hostile files ----

std::string nested(int depth)
{
    // The opening root tag is 14 characters long and an opening a tag 3. Cases below use these
    // sizes to insert text right after the root tag, at 14, or in the innermost of 100 elements,
    // at 14 + 3 * 100.
    std::string text = "<XML_DIZ_INFO>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    // Closes as many elements as were opened, so the text is well-formed at any depth and a
    // refusal must have another cause.
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</XML_DIZ_INFO>";
}

// Each file must be refused as a failure by import and check alike, with the same message, before
// anything is written.
TEST_F(PadTool, AHostileFileIsRefusedWithItsNameAndNothingIsWritten)
{
    struct Case {
        const char* name;
        std::string file;
        std::string reason;  // after "velmora-pad: \"pad.xml\" "
    };
    // The cases with this reason cut the first 40 characters off the edited file. That is its XML
    // declaration with the line break, which XML allows just at the very start, where a different
    // beginning is put here.
    const std::string doctype = "holds a document type declaration (<!DOCTYPE>), which a PAD file never has; its entities are not read";
    // Offsets in the expected messages are found in the unedited file: the bad byte stands 5 bytes
    // after the start of "Acme Software" or 3 after "Zip Tool". The file with 140000 nested
    // elements is 980029 bytes long, below the limit of 1048576, so it is parsed and not turned
    // away for its length.
    const Case cases[] = {
        {"an external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE XML_DIZ_INFO [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n" +
             edited("<Program_Name>Zip Tool", "<Program_Name>&x;").substr(40),
         doctype},
        {"a billion laughs",
         "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>" +
             edited("<Program_Name>Zip Tool", "<Program_Name>&d;&d;&d;&d;&d;&d;&d;&d;&d;").substr(40),
         doctype},
        {"invalid UTF-8", edited("Acme Software", "Acme \xE9 Software"),
         "is not UTF-8: the byte 0xE9 at offset " + std::to_string(handWrittenPad.find("Acme Software") + 5) +
             " is no part of a character"},
        {"an overlong form", edited("Acme Software", "Acme \xC0\xAF Software"),
         "is not UTF-8: the byte 0xC0 at offset " + std::to_string(handWrittenPad.find("Acme Software") + 5) +
             " is no part of a character"},
        {"a reference to a surrogate", edited("Zip Tool<", "Zip&#xD800;Tool<"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info/Program_Name refers to a character that XML does not allow"},
        {"a reference to a control character", edited(">2.1<", ">2.1&#1;<"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info/Program_Version refers to a character that XML does not "
         "allow"},
        {"empty", "", "is not well-formed XML: No document element found at offset 0"},
        {"not well-formed", edited("</Program_Name>", "</Program_Nam>"), "is not well-formed XML: Start-end tags mismatch at offset "},
        {"two roots", handWrittenPad + "<XML_DIZ_INFO/>", "is not well-formed XML: it has 2 root elements"},
        {"another root", "<html><body/></html>", "is not a PAD file: its root element is <html>, not <XML_DIZ_INFO>"},
        {"a version past 4.0", edited(">3.10<", ">5.0<"), "is PAD version 5.0; versions 2.0 to 4.0 can be read"},
        {"a reference to NUL", edited("Zip Tool<", "Zip&#0;Tool<"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info/Program_Name refers to a character that XML does not allow: "
         "&#0; (U+0000)"},
        {"a reference to U+FFFE", edited("Zip Tool<", "Zip&#xFFFE;Tool<"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info/Program_Name refers to a character that XML does not allow: "
         "&#xFFFE; (U+FFFE)"},
        {"a reference past Unicode", edited("Zip Tool<", "Zip&#99999999999;Tool<"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info/Program_Name refers to a character that XML does not allow: "
         "&#99999999999;"},
        {"a reference with a capital X", edited("Zip Tool<", "Zip&#X41;Tool<"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info/Program_Name holds \"&#\", which is no character reference"},
        {"an entity nobody declared", edited("Zip Tool<", "Zip &e; Tool<"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info/Program_Name refers to the entity &e;, which is not declared"},
        {"a bare ampersand", edited("Acme Software", "Acme & Software"),
         "is not well-formed XML: XML_DIZ_INFO/Company_Info/Company_Name holds an \"&\" that begins no reference"},
        {"an undeclared entity in an attribute", edited("<Program_Info>", "<Program_Info lang=\"&e;\">"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info has the attribute lang, whose value refers to the entity "
         "&e;, which is not declared"},
        {"a \"<\" in an attribute", edited("<Program_Info>", "<Program_Info note=\"a<b\">"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info has the attribute note, whose value holds a \"<\""},
        {"an attribute twice", edited("<Program_Info>", "<Program_Info a=\"1\" a=\"2\">"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info has the attribute a twice"},
        {"a control character as it is", edited("Zip Tool<", "Zip\x01Tool<"),
         "is not well-formed XML: the character at offset " + std::to_string(handWrittenPad.find("Zip Tool<") + 3) +
             " is one that XML does not allow"},
        {"U+FFFF as it is", edited("Zip Tool<", "Zip\xEF\xBF\xBFTool<"),
         "is not well-formed XML: the character at offset " + std::to_string(handWrittenPad.find("Zip Tool<") + 3) +
             " is one that XML does not allow"},
        {"\"]]>\" in a text", edited("Zip Tool<", "Zip ]]> Tool<"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info/Program_Name holds \"]]>\" outside a CDATA section"},
        {"\"--\" in a comment", edited("<Program_Info>", "<Program_Info><!-- a -- b -->"),
         "is not well-formed XML: XML_DIZ_INFO/Program_Info holds a comment with \"--\" in it"},
        {"no program name", edited("<Program_Name>Zip Tool</Program_Name>", ""),
         "is not a PAD file: it has no XML_DIZ_INFO/Program_Info/Program_Name"},
        {"no Program_Info", nested(1).replace(14, 0, "<MASTER_PAD_VERSION_INFO><MASTER_PAD_VERSION>4.0</MASTER_PAD_VERSION></MASTER_PAD_VERSION_INFO>"),
         "is not a PAD file: it has no XML_DIZ_INFO/Program_Info/Program_Name"},
        {"an element out of its place",
         edited("<Company_Name>Acme Software</Company_Name>", "<Company_Info><Company_Name>Acme</Company_Name></Company_Info>"),
         "is not a PAD file as these paths read it: wrong nesting: <Company_Info> lies in XML_DIZ_INFO/Company_Info, "
         "but belongs in XML_DIZ_INFO"},
        {"an element in another's",
         edited("<Fax_Phone>", "<Program_Version>9</Program_Version><Fax_Phone>"),
         "is not a PAD file as these paths read it: wrong nesting: <Program_Version> lies in "
         "XML_DIZ_INFO/Company_Info/Support_Info, but belongs in XML_DIZ_INFO/Program_Info"},
        {"an element twice", edited("<Program_Type>", "<Program_Type>Freeware</Program_Type><Program_Type>"),
         "is not a PAD file as these paths read it: <Program_Type> appears twice in XML_DIZ_INFO/Program_Info"},
        {"an element inside a text", edited("<Program_Type>Shareware", "<Program_Type><b>Shareware</b>"),
         "is not a PAD file as these paths read it: wrong nesting: <Program_Type> holds the element <b>, but only text"},
        {"a known element deep inside others", nested(100).insert(14 + 3 * 100, "<Program_Name>x</Program_Name>"),
         "is not a PAD file as these paths read it: wrong nesting: <Program_Name> lies in XML_DIZ_INFO/.../a/a/a/a/a/a, "
         "but belongs in XML_DIZ_INFO/Program_Info"},
        {"nesting far too deep for a stack", nested(140000), "is not a PAD file: it has no XML_DIZ_INFO/Program_Info/Program_Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("pad.xml", c.file);
        const std::string before = dir.snapshot();
        // Both options are given so that an import that got past the reading would be free to
        // write. A refusal can then not come from a file that already exists.
        EXPECT_EQ(run({"import", "pad.xml", "--company", "--replace"}), ExitStatus::Failed);
        const std::string expected = "velmora-pad: \"pad.xml\" " + c.reason;
        // Just the beginning is compared, since some reasons above stop short of the offset or the
        // advice that follows them.
        EXPECT_EQ(err.substr(0, expected.size()), expected);
        EXPECT_NE(err.find("Nothing was written.\n"), std::string::npos) << err;
        EXPECT_EQ(dir.snapshot(), before);
        // check must come to the same failure as import. A file that cannot be read is Failed, not
        // Problems, which is kept for files that could be read.
        EXPECT_EQ(run({"check", "pad.xml"}), ExitStatus::Failed);
        EXPECT_EQ(err.substr(0, expected.size()), expected);
    }
}

// The length is looked at first, so a file this large costs no memory for its content.
TEST_F(PadTool, AFileOf100MegabytesIsRefusedBeforeItIsRead)
{
    dir.write("huge.xml", "<XML_DIZ_INFO>");
    // Makes the file 100 times 2 to the power of 20 bytes long, which is the 104857600 in the
    // message, without writing that many from here.
    std::filesystem::resize_file(dir.file("huge.xml"), 100u << 20);
    EXPECT_EQ(run({"import", "huge.xml"}), ExitStatus::Failed);
    EXPECT_EQ(err, "velmora-pad: Could not read \"huge.xml\": It is 104857600 bytes long; at most 1048576 bytes of "
                   "it can be read. Nothing was changed.\n");
    EXPECT_FALSE(dir.exists("company.dat"));
}

// ---- The command line ----

TEST_F(PadTool, HelpVersionAndWrongUse)
{
    // Asking for help is a use like any other and ends Clean, with the usage on standard output.
    EXPECT_EQ(run({"--help"}), ExitStatus::Clean);
    EXPECT_EQ(out.rfind("Usage: velmora-pad export SHEET [--from PADFILE] [-o FILE]\n", 0), 0u) << out;
    // --version is answered even after a command, and x.xml, which does not exist, is not opened.
    EXPECT_EQ(run({"import", "x.xml", "--version"}), ExitStatus::Clean);
    EXPECT_EQ(out, "velmora-pad (Velmora) 9.8.7\n");

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // --replace is an option of import but not of check, so options are judged by the command they
    // are given to.
    const Case cases[] = {
        {{}, "no command given"},
        {{"send", "x"}, "unknown command \"send\""},
        {{"check"}, "check takes one file"},
        {{"check", "a.xml", "b.xml"}, "check takes one file"},
        {{"check", "a.xml", "--replace"}, "unknown option \"--replace\" for check"},
        {{"export", "a._PI", "-o"}, "-o needs a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Wrong use is Failed as well, so a script cannot take it for a file that was checked and
        // had problems.
        EXPECT_EQ(run(c.args), ExitStatus::Failed);
        // The whole text is compared: one line with the mistake, one with where to find help, and
        // nothing more.
        EXPECT_EQ(err, "velmora-pad: " + std::string(c.message) + "\nTry \"velmora-pad --help\".\n");
    }
}

}  // namespace
}  // namespace velmora::test
