// The company frame and "company.dat": seeding and reading at start-up,
// Save and Close, and what a failing disk leaves behind.

#include "WindowFixture.h"
#include "company/CompanyFile.h"
#include "storage/PosixFileSystem.h"
#include "storage/WholeFile.h"

#include <algorithm>
#include <optional>

namespace velmora::test {
namespace {

// What start-up is expected to write into a missing or empty file. Its lines are the entries of
// defaults in the same order, so the two must be changed together.
const std::string seed = "Text2\r\nText3\r\nText4\r\nText5\r\nText6\r\nText7\r\nText8\r\nText9\r\n";
const std::vector<std::string> defaults = {"Text2", "Text3", "Text4", "Text5",
                                           "Text6", "Text7", "Text8", "Text9"};

// The texts in the order of companyFields, which the tests compare with the lines of the file from
// first to last.
std::vector<std::string> companyTexts(MainWindow& w)
{
    std::vector<std::string> texts;
    for (TextBox* field : w.companyFields())
        texts.push_back(field->text());
    return texts;
}

class CompanyInfo : public WindowFixture {
protected:
    // A window loaded on the directory as it stands, start-up messages kept;
    // failAt counts the load step's file operations only.
    std::unique_ptr<MainWindow> restart(int failAt = 0)
    {
        auto w = std::make_unique<MainWindow>(platform());
        // Set between construction and Form_Load, so that n means the nth operation of the load.
        // The tests pass 0 for a run in which nothing is to fail.
        files.failAt(failAt);
        w->Form_Load();
        return w;
    }
};

// One state of the file before start-up, with the bytes and the field texts expected after it.
struct StartupCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    std::string fileAfter;
    std::vector<std::string> fields;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class CompanyStartup : public CompanyInfo, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(CompanyStartup, SeedsOnlyAnEmptyFileAndReadsTheFirstEightLines)
{
    const StartupCase& c = GetParam();
    // Without a value nothing is written, which keeps the missing file apart from the one of zero
    // bytes.
    if (c.file)
        dir.write("company.dat", *c.file);
    auto w = restart();
    EXPECT_EQ(dir.read("company.dat"), c.fileAfter);
    EXPECT_EQ(companyTexts(*w), c.fields);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(dir.exists(temporaryNameFor("company.dat")));
}

// Quotes, a comma, outer spaces and empty lines are all in here: a reader or writer that trimmed,
// quoted or skipped any of them would break the comparisons with eightFields.
const std::string eightLines =
    "Smith, Jones & \"Partners\"\r\n  12 Main St, Suite 4  \r\n\r\n555-0100\r\n\r\n"
    "http://example.com\r\nAnn Smith\r\nann@example.com\r\n";
const std::vector<std::string> eightFields = {"Smith, Jones & \"Partners\"", "  12 Main St, Suite 4  ", "",
                                              "555-0100", "", "http://example.com", "Ann Smith",
                                              "ann@example.com"};

// Seeding depends on the file having no bytes, not on its lines being empty: a lone CR LF is kept
// and gives one empty field, the other seven showing their defaults. Likewise, in the case of
// three lines the third is empty and so clears its field, while the fourth field keeps "Text5".
INSTANTIATE_TEST_SUITE_P(
    Files, CompanyStartup,
    ::testing::Values(
        StartupCase{"Missing", std::nullopt, seed, defaults},
        StartupCase{"ZeroBytes", "", seed, defaults},
        StartupCase{"EightLinesKeptAsTheyAre", eightLines, eightLines, eightFields},
        StartupCase{"LinesAfterTheEighthIgnored", eightLines + "ninth\r\ntenth\r\n",
                    eightLines + "ninth\r\ntenth\r\n", eightFields},
        StartupCase{"ThreeLinesKeepDefaultsForTheRest", "Acme\r\nOne Road\r\n\r\n", "Acme\r\nOne Road\r\n\r\n",
                    {"Acme", "One Road", "", "Text5", "Text6", "Text7", "Text8", "Text9"}},
        StartupCase{"LastLineWithoutLineEnd", "Acme\r\nOne Road", "Acme\r\nOne Road",
                    {"Acme", "One Road", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"}},
        StartupCase{"OnlyALineEnd", "\r\n", "\r\n",
                    {"", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompanyInfo, SeedIsTheFiftySixBytesOfTheDefaultTexts)
{
    restart();
    // Eight lines of five characters and a two-byte line end: 8 * 7 = 56.
    EXPECT_EQ(dir.read("company.dat").size(), 56u);
}

TEST_F(CompanyInfo, AHugeFileIsReadOnlyAsFarAsItsEighthLine)
{
    // About 12.9 million bytes in all, so the bound of 65,536 requested bytes below can hold only
    // if reading stops soon after the eighth line.
    std::string huge;
    for (int i = 1; i <= 1'000'000; ++i)
        huge += "line " + std::to_string(i) + "\r\n";
    dir.write("company.dat", huge);
    auto w = restart();
    EXPECT_EQ(w->CoName.text(), "line 1");
    EXPECT_EQ(w->CoEmail.text(), "line 8");
    EXPECT_LT(files.bytesRequested(), 64u * 1024u);
}

TEST_F(CompanyInfo, SavedTextsComeBackUnchangedAfterARestart)
{
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_companyinfo"));
    EXPECT_TRUE(w.CompanyBox.visible);
    auto fields = w.companyFields();
    // The fields are filled by position, so eightFields must have an entry for each company field.
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(eightFields[i]);
    w.CompanySave.onClick();
    EXPECT_FALSE(w.CompanyBox.visible);
    EXPECT_EQ(dir.read("company.dat"), eightLines);

    w.CompanySave.onClick();  // replaces, never grows
    EXPECT_EQ(dir.read("company.dat"), eightLines);
    // A new window on the same directory has only the file to take its texts from, so this proves
    // the round trip through the disk.
    EXPECT_EQ(companyTexts(*restart()), eightFields);
    EXPECT_TRUE(messages().empty());
}

TEST_F(CompanyInfo, CloseKeepsTheEditsForThisRunOnly)
{
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_companyinfo"));
    // Opening the company frame leaves every top menu enabled.
    for (const TopMenu& top : w.menus())
        EXPECT_TRUE(top.enabled) << top.name;
    w.CoName.setText("Edited Ltd");
    w.CompanyClose.onClick();
    EXPECT_FALSE(w.CompanyBox.visible);
    EXPECT_EQ(w.CoName.text(), "Edited Ltd");
    EXPECT_EQ(dir.read("company.dat"), seed);
    // The first window still shows the edit, while a second one reads the untouched file and shows
    // the default.
    EXPECT_EQ(restart()->CoName.text(), "Text2");
}

// Each step of a command is failed in turn. A failure that loses nothing
// (closing a file already read) may pass unreported; every other one is
// reported once and leaves the state as it was.
TEST_F(CompanyInfo, FailedSaveKeepsTheOldFileAndTheOpenFrame)
{
    const std::string old = "Old Co\r\n";
    // The old file has a single line, so the other seven fields hold their defaults when the save
    // runs; the expected file therefore has the new name followed by "Text3" to "Text9".
    std::string saved = companyFileText({"New, \"Co\"", "Text3", "Text4", "Text5", "Text6", "Text7",
                                         "Text8", "Text9"});
    // The loop has no fixed bound, as the number of steps in a save is not written down here. Each
    // pass fails one step later, and the first pass in which nothing failed ends it, after its own
    // results were checked.
    for (int n = 1;; ++n) {
        // A window of its own each time: the file written again is a file
        // changed since the last one read it.
        files.failAt(0);
        dir.write("company.dat", old);
        MainWindow& w = start();
        w.CoName.setText("New, \"Co\"");
        w.CompanyBox.visible = true;
        boxes.shown.clear();
        // Armed only after the window has started and the field is edited, so the count begins
        // with the save and start-up is not disturbed.
        files.failAt(n, "Disk full");
        w.CompanySave.onClick();
        SCOPED_TRACE("failing step " + std::to_string(n));
        // Three outcomes are allowed. Silence or the folder message means the new file is in place
        // and the frame closed; any other message means the old file, the open frame and the typed
        // name are all still there.
        if (messages().empty()) {
            EXPECT_FALSE(w.CompanyBox.visible);
            EXPECT_EQ(dir.read("company.dat"), saved);
        } else if (messages()[0].find(" was saved, but ") != std::string::npos) {
            // Told as what it is: the file was saved.
            EXPECT_EQ(messages(), std::vector<std::string>{"\"company.dat\" was saved, but the folder could not "
                                                           "be synced: Disk full"});
            EXPECT_FALSE(w.CompanyBox.visible);
            EXPECT_EQ(dir.read("company.dat"), saved);
        } else {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_TRUE(messages()[0].starts_with("Could not ")) << messages()[0];
            // When the last logged operation is the lock, the message names the folder, "."; for
            // every other step it names the file.
            EXPECT_TRUE(messages()[0].ends_with(files.log().back() == "lock" ? "\".\":\r\nDisk full"
                                                                             : "\"company.dat\":\r\nDisk full"))
                << messages()[0];
            EXPECT_TRUE(w.CompanyBox.visible);
            EXPECT_EQ(w.CoName.text(), "New, \"Co\"");
            EXPECT_EQ(dir.read("company.dat"), old);
        }
        // Holds for all three outcomes: neither a failed nor a finished save leaves its temporary
        // file behind.
        EXPECT_FALSE(dir.exists(temporaryNameFor("company.dat")));
        if (!files.failed())
            break;
    }
}

TEST_F(CompanyInfo, StartupGoesOnWhateverFileOperationFails)
{
    for (int n = 1;; ++n) {
        // Removed in each pass, since a file seeded by the pass before would take start-up down
        // the path that only reads.
        std::filesystem::remove(dir.file("company.dat"));
        boxes.shown.clear();
        auto w = restart(n);
        SCOPED_TRACE("failing step " + std::to_string(n));
        std::string now = dir.exists("company.dat") ? dir.read("company.dat") : "<missing>";
        EXPECT_LE(messages().size(), 1u);
        // The seed and the defaults are the same texts, so this holds whether the file was seeded
        // and read or some step failed.
        EXPECT_EQ(companyTexts(*w), defaults);
        // The rest of the window must be laid out too: a file error may not cut the load short.
        EXPECT_EQ(w->SiteBox.rect, (TwipRect{0, 0, 5415, 1455}));
        if (messages().empty())
            EXPECT_EQ(now, seed);
        else
            EXPECT_TRUE(now == "<missing>" || now == "" || now == seed) << now;
        if (!files.failed())
            break;
    }
}

TEST_F(CompanyInfo, AFailedReadNeverRewritesAFileWithData)
{
    for (int n = 1;; ++n) {
        dir.write("company.dat", eightLines);
        boxes.shown.clear();
        auto w = restart(n);
        SCOPED_TRACE("failing step " + std::to_string(n));
        EXPECT_EQ(dir.read("company.dat"), eightLines);
        EXPECT_LE(messages().size(), 1u);
        // All or nothing: with no message the fields show the whole file, with one they all show
        // defaults, never a mixture of both.
        EXPECT_EQ(companyTexts(*w), messages().empty() ? eightFields : defaults);
        if (!files.failed())
            break;
    }
}

// The fields of a company.dat start-up could not read hold the default
// texts, not what the file holds: a save asks before replacing it.
struct UnreadCase {
    const char* name;
    std::string file;
    bool failTheRead;  // the disk fails the read; otherwise the file itself is refused
};

void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.name; }

// Runs each test once for a disk that fails the read and once for a file that is refused, as both
// must lead to the same question on saving.
class UnreadCompanyFile : public CompanyInfo, public ::testing::WithParamInterface<UnreadCase> {
protected:
    // A window whose start-up could not read the file.
    std::unique_ptr<MainWindow> startUnread()
    {
        dir.write("company.dat", GetParam().file);
        int failAt = 0;
        if (GetParam().failTheRead) {
            // A first start without failures records the order of operations, and the second start
            // on the same file repeats it. Positions in the log count from 0 and failAt from 1,
            // hence the + 1: an entry at position 4 is operation 5.
            restart();
            const auto& log = files.log();
            failAt = static_cast<int>(std::find(log.begin(), log.end(), "read company.dat") - log.begin()) + 1;
        }
        boxes.shown.clear();
        auto w = restart(failAt);
        // Checks the premise of the tests: had the read succeeded after all, there would be no
        // message and the fields would not be the defaults.
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_EQ(companyTexts(*w), defaults);
        boxes.shown.clear();
        return w;
    }
};

TEST_P(UnreadCompanyFile, IsReplacedOnlyWhenTheUserSaysSo)
{
    const std::string question = "\"company.dat\" could not be read when Velmora started, so the fields do not "
                                 "show what it holds.\r\nReplace it with the fields as they are now?";
    auto w = startUnread();
    ASSERT_TRUE(w->trigger("mu_companyinfo"));
    // The answer No must change nothing: the file keeps its bytes and the frame stays open for
    // another try.
    boxes.answers = {MessageAnswer::No};
    w->CompanySave.onClick();
    EXPECT_EQ(messages(), std::vector<std::string>{question});
    EXPECT_EQ(boxes.last().title, "Confirm");
    EXPECT_EQ(boxes.last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes.last().defaultButton, 1);
    EXPECT_EQ(dir.read("company.dat"), GetParam().file);
    EXPECT_TRUE(w->CompanyBox.visible);

    boxes.shown.clear();
    boxes.answers = {MessageAnswer::Yes};
    w->CompanySave.onClick();
    EXPECT_EQ(messages(), std::vector<std::string>{question});
    // No field was edited, so what replaces the file is the default texts, equal to the seed byte
    // for byte.
    EXPECT_EQ(dir.read("company.dat"), seed);
    EXPECT_FALSE(w->CompanyBox.visible);

    // Saved once, the file holds what the fields show: no more questions.
    boxes.shown.clear();
    w->CompanySave.onClick();
    EXPECT_TRUE(messages().empty());
}

// The second case has a short line and then 2 << 20, that is 2,097,152, bytes without a line end.
// No disk failure is needed for it, so failTheRead is false.
INSTANTIATE_TEST_SUITE_P(Files, UnreadCompanyFile,
                         ::testing::Values(UnreadCase{"ReadFailed", eightLines, true},
                                           UnreadCase{"LinesBeyondTheBound", "a\r\n" + std::string(2 << 20, 'x'),
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the unread cases: after a successful read the same save replaces the file at
// once.
TEST_F(CompanyInfo, AFileThatWasReadIsSavedWithoutAQuestion)
{
    dir.write("company.dat", eightLines);
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_companyinfo"));
    w.CoName.setText("Renamed");
    w.CompanySave.onClick();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(dir.read("company.dat").starts_with("Renamed\r\n"));
}

// Another window keeping the folder at start-up: a file with data is read
// without the lock, and one to be seeded is left for later; neither is
// taken for unread, so the save asks nothing.
TEST_F(CompanyInfo, ALockKeptAtStartUpLeavesNothingUnread)
{
    for (const std::string& file : {eightLines, std::string()}) {
        SCOPED_TRACE(file.empty() ? "empty file" : "file with data");
        dir.write("company.dat", file);
        // A second file system object on the same directory plays the other window. It takes the
        // lock before restart, so the whole load runs while the folder is kept.
        PosixFileSystem other(dir.path().string());
        ASSERT_TRUE(other.lockFolder({}, {}).ok());
        boxes.shown.clear();
        auto w = restart();
        // Only the empty file brings the busy message, because only seeding has to write.
        EXPECT_EQ(messages(), file.empty() ? std::vector<std::string>{folderBusyReason} : std::vector<std::string>{});
        EXPECT_EQ(companyTexts(*w), file.empty() ? defaults : eightFields);
        // Released before the save, which would otherwise meet the lock itself and not show
        // whether the file counted as unread.
        other.unlockFolder();
        boxes.shown.clear();
        ASSERT_TRUE(w->trigger("mu_companyinfo"));
        w->CoName.setText("Saved Co");
        w->CompanySave.onClick();
        EXPECT_EQ(messages(), std::vector<std::string>{});
        EXPECT_TRUE(dir.read("company.dat").starts_with("Saved Co\r\n"));
    }
}

TEST_F(CompanyInfo, UnreadableFileIsReportedAndTheWindowStillLoads)
{
    // A directory under the file's name makes reading fail without a simulated disk error, and
    // there is nothing that could be seeded in its place.
    std::filesystem::create_directory(dir.file("company.dat"));
    auto w = restart();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("company.dat"), std::string::npos);
    EXPECT_EQ(companyTexts(*w), defaults);
    EXPECT_EQ(w->SiteBox.rect, (TwipRect{0, 0, 5415, 1455}));
}

}  // namespace
}  // namespace velmora::test
