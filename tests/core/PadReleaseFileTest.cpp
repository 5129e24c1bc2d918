// The release's PAD file, with the two kinds of file authors have: one a PAD
// editor wrote (every element there, empty ones as <X />, tabs, CR LF) and
// one a person wrote (no MASTER_PAD_VERSION_INFO, values on lines of their
// own). Import keeps it, an export of an unchanged sheet gives it back byte
// for byte, and one of a changed sheet changes only the changed fields'
// elements: element by element and line by line.

#include "ChildProcess.h"
#include "PadToolFixture.h"
#include "company/CompanyFile.h"
#include "pad/PadXml.h"
#include "program_info/ProgramInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::test {
namespace {

using pad::ExitStatus;

// Reads in binary, since the tests compare CR LF and every other byte.
std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(VELMORA_PAD_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that could not be opened leaves the buffer empty as well, so this one check covers
    // both a missing and an empty fixture. An empty text would let later comparisons pass without
    // testing anything.
    if (bytes.str().empty())
        throw std::runtime_error("no fixture " + name);
    return bytes.str();
}

// Splits at LF only: the CR of a CR LF stays at the end of its line, so a changed line end shows
// up as a changed line. A missing LF at the end of the text does not show.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines of a that a line diff removes and those of b that it adds, by
// their numbers (from 0), as diff(1) finds them: the longest common
// subsequence stays.
struct LineDiff {
    std::set<std::size_t> removed;
    std::set<std::size_t> added;
};

// For a = {A, B, C} and b = {A, C} the result is removed = {1} and added = {}: A matches, B is
// passed over because C still has a match ahead, then C matches.
LineDiff diffLines(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // common[i][j] is the length of the longest common subsequence of a from line i on and b from
    // line j on. The extra row and column of zeros stand for a text that has run out, and filling
    // from the end has the three neighbours ready for each cell.
    std::vector<std::vector<std::size_t>> common(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    LineDiff diff;
    std::size_t i = 0;
    std::size_t j = 0;
    // Follows the table from the front. Equal lines stay; otherwise the step that keeps the longer
    // common rest is taken, and a tie counts as an added line. The test for i == a.size() must
    // come before the comparison, which reads row i + 1.
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i;
            ++j;
        } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
            diff.added.insert(j++);
        } else {
            diff.removed.insert(i++);
        }
    }
    return diff;
}

// The numbers of the lines an element of the path takes in the text, found
// by each name of the path in turn (names these fixtures hold once on that
// way); none when the file lacks it.
std::set<std::size_t> linesOfElement(const std::string& text, std::string_view path)
{
    std::size_t at = 0;
    std::string name;
    // Runs once for each name between slashes. After the last one begin is path.size() + 1, which
    // ends the loop. at is never set back, so each name is looked for only behind the tag of the
    // one before it.
    for (std::size_t begin = 0; begin <= path.size();) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        name = std::string(path.substr(begin, end - begin));
        // A name may be the start of a longer one: "<Char_Desc_45" is also found in
        // "<Char_Desc_450>". The character after the name must therefore end it, or the search
        // goes on one position further.
        for (at = text.find("<" + name, at); at != std::string::npos; at = text.find("<" + name, at + 1))
            if (std::string_view(" />\t\r\n").find(text[at + name.size() + 1]) != std::string_view::npos)
                break;
        if (at == std::string::npos)
            return {};
        begin = end + 1;
    }
    const std::size_t tagEnd = text.find('>', at);
    // An element written as <X /> ends with its own tag; any other one ends at its closing tag. A
    // value on lines of its own thus counts together with the lines of both tags.
    const std::size_t last = text[tagEnd - 1] == '/' ? tagEnd : text.find("</" + name + ">", at);
    std::set<std::size_t> lines;
    // The number of LFs before an offset is its line number from 0, the numbering LineDiff and
    // linesOf use, so the sets can be compared directly.
    const auto lineAt = [&](std::size_t offset) {
        return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    };
    for (std::size_t line = lineAt(at); line <= lineAt(last); ++line)
        lines.insert(line);
    return lines;
}

class ReleasePadFile : public PadToolFixture {
protected:
    // Sets the given fields in the stored sheet and leaves its other bytes as the import wrote
    // them. The sheet must be on disk already, as the export that follows reads it from there.
    void editSheet(const std::string& name, const std::map<std::size_t, std::string>& fields)
    {
        std::string bytes = dir.read(name);
        ProgramInfo sheet = programInfoFromFile(bytes);
        for (const auto& [field, text] : fields)
            sheet.setText(field, text);
        dir.write(name, sheet.bytes);
    }
    // Replaces lines of company.dat by their number from 0; a number past its last line has no
    // effect. The file has to exist, which in these tests an import with --company sees to.
    void editCompany(const std::map<std::size_t, std::string>& lines)
    {
        std::vector<std::string> file = linesOf(dir.read("company.dat"));
        std::string text;
        for (std::size_t i = 0; i < file.size(); ++i) {
            std::string line = lines.count(i) ? lines.at(i) : file[i];
            // Lines read from the file still carry their CR, replacements do not. Dropping it here
            // gives every line exactly one CR LF.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            text += line + "\r\n";
        }
        dir.write("company.dat", text);
    }

    // Every element of after holds what before holds but those of changed,
    // which hold their new values; no line but theirs differs.
    void expectOnlyChanged(const std::string& before, const std::string& after,
                           const std::map<std::string, std::string>& changed)
    {
        const pad::PadRead was = pad::readPad(before);
        const pad::PadRead is = pad::readPad(after);
        // Leaves only this helper, not the test that called it.
        ASSERT_EQ(is.error, "") << after;
        std::set<std::string> paths;
        // Paths of both files are collected, so that an element the export dropped is noticed as
        // well as one it added.
        for (const auto& values : {was.values, is.values})
            for (const auto& [path, value] : values)
                paths.insert(path);
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            if (auto found = changed.find(path); found != changed.end()) {
                EXPECT_EQ(pad::valueAt(is.values, path), found->second);
                // Guards the test data: had the fixture already held the new value, the case would
                // pass without an edit having reached the file.
                EXPECT_NE(pad::valueAt(was.values, path), found->second) << "the edit changed nothing";
            } else {
                // Presence is compared apart from the text, so that an empty element and a missing
                // one are told apart.
                EXPECT_EQ(is.values.count(path), was.values.count(path));
                EXPECT_EQ(pad::valueAt(is.values, path), pad::valueAt(was.values, path));
            }
        }
        const LineDiff diff = diffLines(linesOf(before), linesOf(after));
        std::set<std::size_t> changedBefore;
        std::set<std::size_t> changedAfter;
        // Collects the lines that may differ. For Company_Info/Support_Info/General_Phone in the
        // hand-written file, Company_Info is there before and Support_Info is not, so the new
        // lines from <Support_Info> to </Support_Info> are allowed but the rest of Company_Info is
        // not.
        for (const auto& [path, value] : changed) {
            changedBefore.merge(linesOfElement(before, path));
            changedAfter.merge(linesOfElement(after, path));
            // and the elements added around one the file lacked
            for (auto slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
                if (linesOfElement(before, path.substr(0, slash)).empty())
                    changedAfter.merge(linesOfElement(after, path.substr(0, slash)));
        }
        const std::vector<std::string> beforeLines = linesOf(before);
        const std::vector<std::string> afterLines = linesOf(after);
        // Values alone would not show a change of indentation, line ends or comments. Here any
        // removed line has to belong to an element that was meant to change, and the loop below
        // asks the same of added lines.
        for (std::size_t line : diff.removed)
            EXPECT_TRUE(changedBefore.count(line)) << "removed line " << line << ": " << beforeLines[line];
        for (std::size_t line : diff.added)
            EXPECT_TRUE(changedAfter.count(line)) << "added line " << line << ": " << afterLines[line];
        EXPECT_FALSE(diff.added.empty());
    }
};

struct Shape {
    const char* name;
    const char* fixture;
    const char* sheet;
    // The sheet's name with .xml in place of ._PI. An export without -o writes here and takes what
    // the file already holds as its base.
    const char* release;
    std::map<std::size_t, std::string> fields;       // edits of the sheet
    std::map<std::size_t, std::string> company;      // and of company.dat, by line
    // By path, as the PAD reader gives the values: line breaks are LF where the sheet has CR LF,
    // and & and < stand unescaped. Elements not listed are required to stay as they were.
    std::map<std::string, std::string> changed;      // what the elements then hold
};

// The hand-written shape must stay second, because a test below takes its edits as shapes[1]. One
// field can feed several elements: Desc500 changes both Char_Desc_450 and Char_Desc_2000, and the
// new date changes month and day while the year stays. The new One-Line has 57 characters, within
// the sheet's 70 but past 45.
const Shape shapes[] = {
    {"editor-written",
     "editor-written.xml",
     "Zip Tool_2.1._PI",
     "Zip Tool_2.1.xml",
     {{ProgramInfo::OneLine, "Packs, unpacks and checks archives on every desktop, fast"},
      {ProgramInfo::Release, "04/02/26"},
      {ProgramInfo::Desc500, "Zip Tool packs & unpacks <every> archive.\r\n\r\nVersion 2.2 checks them too."},
      {ProgramInfo::Platform, "Linux"}},
     {{CompanyLine::Phone, "+44 23 9200 1111"}},
     {{"Program_Descriptions/English/Char_Desc_80", "Packs, unpacks and checks archives on every desktop, fast"},
      // Too long for Char_Desc_45, which then says nothing rather than
      // what the One-Line said before.
      {"Program_Descriptions/English/Char_Desc_45", ""},
      {"Program_Info/Program_Release_Month", "04"},
      {"Program_Info/Program_Release_Day", "02"},
      {"Program_Descriptions/English/Char_Desc_450", "Zip Tool packs & unpacks <every> archive.\n\nVersion 2.2 checks them too."},
      {"Program_Descriptions/English/Char_Desc_2000", "Zip Tool packs & unpacks <every> archive.\n\nVersion 2.2 checks them too."},
      {"Program_Info/Program_OS_Support", "Linux"},
      {"Company_Info/Support_Info/General_Phone", "+44 23 9200 1111"}}},
    {"hand-written",
     "hand-written.xml",
     "Tide Clock_1.4._PI",
     "Tide Clock_1.4.xml",
     {{ProgramInfo::PrimaryDL, "https://harbour.example/tide-clock-1.4.1.tar.gz"},
      {ProgramInfo::Release, "06/15/26"},
      {ProgramInfo::Desc200, "Tide Clock shows the tides\r\nof 3,000 ports."},
      // Elements the file lacks, Support_Info around one of them.
      {ProgramInfo::SecondaryDL, "https://mirror.example/tide-clock-1.4.tar.gz"},
      {ProgramInfo::Bytes, "524288"}},
     {{CompanyLine::Phone, "+47 555 01234"}},
     {{"Web_Info/Download_URLs/Primary_Download_URL", "https://harbour.example/tide-clock-1.4.1.tar.gz"},
      {"Program_Info/Program_Release_Month", "06"},
      {"Program_Info/Program_Release_Day", "15"},
      {"Program_Descriptions/English/Char_Desc_250", "Tide Clock shows the tides\nof 3,000 ports."},
      {"Web_Info/Download_URLs/Secondary_Download_URL", "https://mirror.example/tide-clock-1.4.tar.gz"},
      {"Program_Info/File_Info/File_Size_Bytes", "524288"},
      {"Company_Info/Support_Info/General_Phone", "+47 555 01234"}}},
};

// Shows the name on a failure; GoogleTest would otherwise print the struct's bytes.
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

class ReleasePadFileOfShape : public ReleasePadFile, public ::testing::WithParamInterface<Shape> {};

TEST_P(ReleasePadFileOfShape, ImportKeepsItAndAnExportOfTheSheetAsImportedGivesItBackByteForByte)
{
    const Shape& shape = GetParam();
    const std::string original = fixture(shape.fixture);
    dir.write("downloaded.xml", original);
    ASSERT_EQ(run({"import", "downloaded.xml", "--company"}), ExitStatus::Clean) << err;
    // The import names its copy after the release, whatever the file it read was called.
    EXPECT_EQ(dir.read(shape.release), original);
    // Platform cut to its 10 characters and a One-Line taken from Char_Desc_45
    // included: what the sheet holds as imported changes nothing.
    run({"export", shape.sheet});
    // The export's exit status is left unchecked; its message and the bytes of the file decide.
    EXPECT_EQ(out, "Wrote \"" + std::string(shape.release) + "\".\n");
    EXPECT_EQ(dir.read(shape.release), original);
    // With "-" the document goes to standard output, which must hold its bytes and nothing else,
    // so no "Wrote" line either.
    run({"export", shape.sheet, "-o", "-"});
    EXPECT_EQ(out, original);
}

TEST_P(ReleasePadFileOfShape, AnExportChangesOnlyTheElementsOfTheFieldsThatChanged)
{
    const Shape& shape = GetParam();
    const std::string original = fixture(shape.fixture);
    dir.write(shape.release, original);
    ASSERT_EQ(run({"import", shape.release, "--company"}), ExitStatus::Clean) << err;
    // Here the file imported already bears the release's name, so the import has no copy to make
    // and must not claim one.
    EXPECT_EQ(out.find("Wrote \"" + std::string(shape.release) + "\""), std::string::npos)
        << "the release's PAD file is copied over itself: " << out;
    // Both edits need the import to have run, since it creates the sheet and, with --company,
    // company.dat.
    editSheet(shape.sheet, shape.fields);
    editCompany(shape.company);
    run({"export", shape.sheet});
    EXPECT_EQ(out, "Wrote \"" + std::string(shape.release) + "\".\n") << err;
    expectOnlyChanged(original, dir.read(shape.release), shape.changed);
}

INSTANTIATE_TEST_SUITE_P(Pad, ReleasePadFileOfShape, ::testing::ValuesIn(shapes),
                         [](const auto& info) {
                             // GoogleTest does not take a hyphen in a test's name:
                             // "editor-written" becomes "editorwritten".
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

TEST_F(ReleasePadFile, ValuesOnLinesOfTheirOwnStayThereAndAnAddedElementIsIndentedAsItsNeighbours)
{
    const std::string original = fixture("hand-written.xml");
    dir.write("tide.xml", original);
    ASSERT_EQ(run({"import", "tide.xml", "--company"}), ExitStatus::Clean) << err;
    editSheet("Tide Clock_1.4._PI", shapes[1].fields);
    editCompany(shapes[1].company);
    // Writes beside the release's own file, whose bytes are still those of the fixture and serve
    // as the base.
    run({"export", "Tide Clock_1.4._PI", "-o", "out.xml"});
    const std::vector<std::string> before = linesOf(original);
    const std::vector<std::string> after = linesOf(dir.read("out.xml"));
    // The sets are sorted, so the two lists below come out in the order of the file.
    const LineDiff diff = diffLines(before, after);
    std::vector<std::string> removed;
    std::vector<std::string> added;
    for (std::size_t line : diff.removed)
        removed.push_back(before[line]);
    for (std::size_t line : diff.added)
        added.push_back(after[line]);
    // The month is the same in the old and the new date, yet its "6" goes and "06" comes. The date
    // is one field of the sheet, and once it changes its month and day are written with two
    // digits. As long as it does not change, the "6" stays, as the byte-for-byte test requires.
    const std::vector<std::string> expectedRemoved = {
        "            6",
        "            5",
        "                Tide Clock shows high and low water for more than 3,000",
        "                ports, draws the curve of the day and can animate",
        "                them hour by hour.",
        "",
        "                It works offline, knows the moon's phases and warns you",
        "                before spring tides. Ports can be kept as favourites, too.",
        "                https://harbour.example/tide-clock-1.4.tar.gz",
    };
    // Replaced values keep their own lines and their indentation, so no tag around them appears in
    // either list. An element the file lacked comes on one line, indented like its neighbours, and
    // Support_Info is opened and closed around the phone number.
    const std::vector<std::string> expectedAdded = {
        "        <Support_Info>",
        "            <General_Phone>+47 555 01234</General_Phone>",
        "        </Support_Info>",
        "            06",
        "            15",
        "            <File_Size_Bytes>524288</File_Size_Bytes>",
        "                Tide Clock shows the tides",
        "                of 3,000 ports.",
        "                https://harbour.example/tide-clock-1.4.1.tar.gz",
        "            <Secondary_Download_URL>https://mirror.example/tide-clock-1.4.tar.gz</Secondary_Download_URL>",
    };
    EXPECT_EQ(removed, expectedRemoved);
    EXPECT_EQ(added, expectedAdded);
}

TEST_F(ReleasePadFile, ANewReleaseStartsFromTheLastOnesPadFile)
{
    const std::string last = fixture("hand-written.xml");
    dir.write("Tide Clock_1.4.xml", last);
    ASSERT_EQ(run({"import", "Tide Clock_1.4.xml"}), ExitStatus::Clean) << err;
    // The window's Save As of the sheet under a new version.
    std::filesystem::copy_file(dir.file("Tide Clock_1.4._PI"), dir.file("Tide Clock_1.5._PI"));
    // The copied sheet still names version 1.4, so the version has to be set along with the new
    // address.
    editSheet("Tide Clock_1.5._PI", {{ProgramInfo::Ver, "1.5"},
                                     {ProgramInfo::PrimaryDL, "https://harbour.example/tide-clock-1.5.tar.gz"}});
    // Release 1.5 has no PAD file yet, so --from names the one to start from. That file is only
    // read, and the output still goes to the name of the new release.
    run({"export", "Tide Clock_1.5._PI", "--from", "Tide Clock_1.4.xml"});
    EXPECT_EQ(out, "Wrote \"Tide Clock_1.5.xml\".\n") << err;
    EXPECT_EQ(dir.read("Tide Clock_1.4.xml"), last);
    expectOnlyChanged(last, dir.read("Tide Clock_1.5.xml"),
                      {{"Program_Info/Program_Version", "1.5"},
                       {"Web_Info/Download_URLs/Primary_Download_URL", "https://harbour.example/tide-clock-1.5.tar.gz"}});

    // From then on the release's own file is the base.
    editSheet("Tide Clock_1.5._PI", {{ProgramInfo::Status, "Shareware"}});
    // Taken before the second export, which gets no --from. Only the program type may differ from
    // this text, so the edits of the first export have to survive in the base.
    const std::string first = dir.read("Tide Clock_1.5.xml");
    run({"export", "Tide Clock_1.5._PI"});
    expectOnlyChanged(first, dir.read("Tide Clock_1.5.xml"), {{"Program_Info/Program_Type", "Shareware"}});

    // The release's own file exists by now, but a base that was asked for and cannot be opened is
    // an error, not a reason to fall back on it.
    EXPECT_EQ(run({"export", "Tide Clock_1.5._PI", "--from", "missing.xml"}), ExitStatus::Failed);
    EXPECT_EQ(err, "velmora-pad: Could not open \"missing.xml\": No such file or directory\n");
}

TEST_F(ReleasePadFile, CompanyLinesNeverFilledChangeNothingAndAFilledOneChangesItsElements)
{
    const std::string original = fixture("editor-written.xml");
    dir.write("zip.xml", original);
    ASSERT_EQ(run({"import", "zip.xml"}), ExitStatus::Clean) << err;
    struct Case {
        const char* name;
        std::optional<std::string> company;  // nullopt: no company.dat
        std::map<std::string, std::string> changed;
    };
    // A line that still holds its seeded "TextN", an empty line and a line the file does not have
    // all leave their elements alone. A contact of three words is split at the last space, the
    // first two going to Contact_First_Name. One e-mail address feeds three elements.
    const Case cases[] = {
        {"no company.dat", std::nullopt, {}},
        {"company.dat as the window seeds it", "Text2\r\nText3\r\nText4\r\nText5\r\nText6\r\nText7\r\nText8\r\nText9\r\n", {}},
        {"company.dat of three lines", "Northwind Utilities\r\n12 Harbour Road\r\n\r\n", {}},
        {"another contact, and the rest never filled",
         "Text2\r\nText3\r\nText4\r\nText5\r\nText6\r\nText7\r\nJon Anders Berg\r\nText9\r\n",
         {{"Company_Info/Contact_Info/Contact_First_Name", "Jon Anders"},
          {"Company_Info/Contact_Info/Contact_Last_Name", "Berg"}}},
        {"another e-mail address",
         "Northwind Utilities\r\n12 Harbour Road\r\n\r\n+44 23 9200 0000\r\n\r\nhttps://northwind.example\r\nMara "
         "Lindqvist\r\nnew@northwind.example\r\n",
         {{"Company_Info/Contact_Info/Contact_Email", "new@northwind.example"},
          {"Company_Info/Contact_Info/Author_Email", "new@northwind.example"},
          {"Company_Info/Support_Info/General_Email", "new@northwind.example"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before wrote, so that the case without a company.dat really runs
        // without one. Removing a file that is not there is no error.
        std::filesystem::remove(dir.file("company.dat"));
        if (c.company)
            dir.write("company.dat", *c.company);
        // With -o the release's own file is never overwritten, so each case starts from the same
        // base.
        run({"export", "Zip Tool_2.1._PI", "-o", "out.xml"});
        if (c.changed.empty())
            EXPECT_EQ(dir.read("out.xml"), original);
        else
            expectOnlyChanged(original, dir.read("out.xml"), c.changed);
    }
}

// Import writes the release's PAD file as it writes the sheet: never over
// one that holds data unless told, and only after every file it will write
// was found writable.
TEST_F(ReleasePadFile, ImportReplacesTheRelease_sPadFileOnlyWhenToldAndChecksEveryFileFirst)
{
    const std::string original = fixture("hand-written.xml");
    dir.write("tide.xml", original);
    dir.write("Tide Clock_1.4.xml", "an older file");
    std::string before = dir.snapshot();
    // A refusal is reported as Problems, while a file that cannot be written, further down, gives
    // Failed.
    EXPECT_EQ(run({"import", "tide.xml"}), ExitStatus::Problems);
    EXPECT_EQ(err, "velmora-pad: \"Tide Clock_1.4.xml\" already exists; give --replace to replace it. Nothing was "
                   "written.\n");
    // The sheet did not exist before, so this also shows that it was not written ahead of the
    // refusal.
    EXPECT_EQ(dir.snapshot(), before);
    EXPECT_EQ(run({"import", "tide.xml", "--replace"}), ExitStatus::Clean) << err;
    EXPECT_EQ(dir.read("Tide Clock_1.4.xml"), original);

    // The same bytes are no file to replace.
    std::filesystem::remove(dir.file("Tide Clock_1.4._PI"));
    EXPECT_EQ(run({"import", "tide.xml"}), ExitStatus::Clean) << err;
    // The PAD file already holds the bytes to be written: it needs no --replace and is not
    // reported as written.
    EXPECT_EQ(out, "Wrote \"Tide Clock_1.4._PI\".\n");

    // Root may write a file whatever its mode, so the read-only company.dat would stop nothing. As
    // root the import is therefore run as "nobody"; for any other user as stays null and the
    // import runs under the current one.
    const struct passwd* as = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && !as)
        GTEST_SKIP() << "running as root, and there is no user \"nobody\" to run the import as";
    // A company.dat the user may not write: nothing at all is written.
    std::filesystem::remove(dir.file("Tide Clock_1.4._PI"));
    std::filesystem::remove(dir.file("Tide Clock_1.4.xml"));
    dir.write("company.dat", "Someone else's\r\n");
    ASSERT_EQ(::chmod(dir.file("company.dat").c_str(), 0444), 0);
    // The folder is open to everyone, so that creating the sheet or the PAD file could succeed and
    // their absence afterwards is due to the check.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    // The lock the first import made is root's; everyone may take it, so
    // that company.dat alone refuses the import.
    ASSERT_EQ(::chmod(dir.file(".velmora.lock").c_str(), 0666), 0);
    if (as) {
        ASSERT_EQ(::chown(dir.file("company.dat").c_str(), 0, 0), 0);
        // An empty answer means the user can get to the folder. A closed folder further up would
        // make the import fail for another reason than the one tested.
        if (const std::string why = whyUserCannotReach(as->pw_name, dir.path().string()); !why.empty())
            GTEST_SKIP() << why;
    }
    // Taken again after the set-up, since the files removed and added above are not the import's
    // doing.
    before = dir.snapshot();
    // Giving up root cannot be taken back within a process, so it happens in a child; the test
    // itself keeps the rights it needs for the checks and for cleaning up.
    EXPECT_TRUE(runInChild([&] {
        if (as) {
            // Returns from the lambda only, before the import could run with root's rights.
            ASSERT_EQ(becomeUser(as->pw_name), "");
        }
        // With --replace the existing company.dat is no obstacle in itself, so the only thing left
        // to refuse the import is its mode.
        EXPECT_EQ(run({"import", "tide.xml", "--company", "--replace"}), ExitStatus::Failed);
        EXPECT_EQ(err, "velmora-pad: Could not save \"company.dat\": Permission denied\n");
    }));
    EXPECT_EQ(dir.snapshot(), before);
}

}  // namespace
}  // namespace velmora::test
