// Saving the sheet, the file list, and loading a sheet back, on a real
// temporary directory.

#include "WindowFixture.h"
#include "storage/WholeFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

namespace velmora::test {
namespace {

// Cuts or fills by bytes, not by characters: pad("1.2", 5) gives "1.2" and two spaces, a longer
// text loses its end, and "\xE9" counts as one byte.
std::string pad(std::string_view text, std::size_t width)
{
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

// A record put together field by field from the layout table, so that it
// checks the program's offsets instead of repeating them.
const std::string handMadeReserved = std::string("\x07\x00", 2) + "RES2RES2" + "\x01\x02\x03\x04\x05\x06\x07\x08" +
                                     std::string("\xFF\x7F\x00\x80\x2A\x00", 6);
// The twenty text fields take 1361 bytes and the reserved part 24, so one record is 1385 bytes.
// The name and the old file name start with spaces on purpose, to show that loading trims on the
// left as well as on the right.
const std::string handMadeRecord =
    pad("  Zip Tool", 40) + pad("2.1", 12) + pad("ziptool.zip", 20) + pad("04/17/99", 8) + pad("1234567", 10) +
    pad("1206", 6) + pad("1.2", 5) + pad(" zt20.zip", 20) + pad("Shareware", 10) + pad("20.00", 10) +
    pad("Linux", 10) + pad("Utilities", 20) + pad("64 MB RAM", 20) + pad("http://a.example/zt.zip", 100) +
    pad("http://b.example/zt.zip", 100) + pad("http://a.example/zt.html", 100) +
    pad("http://a.example/zt.gif", 100) + pad("Packs files fast.", 70) + pad("Packs files \xE9 fast.", 200) +
    std::string(500, 'x') + handMadeReserved;
// What the sheet shows after handMadeRecord is loaded, in the order of sheetFields(). The last
// text fills its 500 bytes exactly, so there is no padding to trim, and a field read one byte off
// would show.
const std::vector<std::string> handMadeSheet = {
    "Zip Tool", "2.1", "ziptool.zip", "04/17/99", "1234567", "1206", "1.2", "zt20.zip", "Shareware", "20.00",
    "Linux", "Utilities", "64 MB RAM", "http://a.example/zt.zip", "http://b.example/zt.zip",
    "http://a.example/zt.html", "http://a.example/zt.gif", "Packs files fast.", "Packs files \xE9 fast.",
    std::string(500, 'x')};

// A sheet of twenty texts with the first two set and the others empty, which is what a file that
// ends within its first two fields loads as.
std::vector<std::string> sheetWith(std::string name, std::string version)
{
    std::vector<std::string> sheet(20);
    sheet[0] = std::move(name);
    sheet[1] = std::move(version);
    return sheet;
}

// Helpers that work the sheet as a user would: type a name, click a list entry, read the fields
// back. They go through window(), so the tests that use them call start() first.
class ProgramSheet : public WindowFixture {
protected:
    // The texts come in the order of sheetFields(), the same order as the fields in the record, so
    // the result can be compared directly with handMadeSheet or sheetWith().
    std::vector<std::string> sheet()
    {
        std::vector<std::string> texts;
        for (TextBox* field : window().sheetFields())
            texts.push_back(field->text());
        return texts;
    }

    // Only types into the two fields. The file name of a later save comes from them, while
    // CurrentProgram and the caption stay as they were.
    void name(std::string appName, std::string appVer)
    {
        window().appName.setText(std::move(appName));
        window().appVer.setText(std::move(appVer));
    }

    // Selects the entry and clicks it, as the list does.
    void click(const std::string& entry)
    {
        // The entry must match exactly, case included. A missing entry ends this helper but not
        // the calling test, since the assertion returns from click() alone; the checks after the
        // call still run.
        const auto& entries = window().File1.entries();
        auto found = std::find(entries.begin(), entries.end(), entry);
        ASSERT_NE(found, entries.end()) << entry;
        window().File1.select(static_cast<int>(found - entries.begin()));
        window().File1.onClick();
    }

    // The reserved fields the next save writes: what the window keeps of the
    // sheet last loaded that the sheet does not show. Saves the sheet under a
    // name of its own and removes that file again; the sheet stays as it was.
    std::string reservedOfNextSave()
    {
        MainWindow& w = window();
        const std::string appName = w.appName.text();
        const std::string appVer = w.appVer.text();
        const std::string file = "Reserved check_0._PI";
        name("Reserved check", "0");
        // Switches off a failure that the calling test may have armed, so that this extra save can
        // succeed. It also restarts the count of operations.
        files.failAt(0);
        EXPECT_TRUE(w.trigger("mu_savePI"));
        name(appName, appVer);
        const std::string saved = dir.read(file);
        // The file is removed behind the window's back, so File1 may go on listing it until the
        // list is next read.
        std::filesystem::remove(dir.file(file));
        EXPECT_EQ(saved.size(), 1385u);
        // Bytes 0 to 1360 are the text fields and the 24 after them are reserved. A shorter file
        // is returned whole, because substr() would throw on it and hide the failed comparison.
        return saved.size() < 1361 ? saved : saved.substr(1361);
    }
};

TEST_F(ProgramSheet, SaveInAFreshRunWritesTheSheetCutToItsFieldsAndZeroReservedBytes)
{
    MainWindow& w = start();
    name("Zip Tool", "2.1");
    ASSERT_TRUE(w.trigger("mu_savePI"));

    // The texts are those a fresh window starts with, each at its field's width. Texts written
    // without pad() fill their width as they stand: "release " is 8 bytes, "kb    " is 6 and "mb
    // " is 5.
    const std::string expected =
        pad("Zip Tool", 40) + pad("2.1", 12) + pad("file name", 20) + "release " + "size bytes" + "kb    " + "mb   " +
        pad("old file name", 20) + "Shareware " + pad("dollars", 10) + pad("Win 95-98", 10) +
        pad("i.e. Games, Finance", 20) + pad("8 MB RAM, Mouse", 20) + pad("http://www (primary download)", 100) +
        pad("http://www (secondary download)", 100) + pad("http://www (product page .html)", 100) +
        pad("http://www (screenshot file .gif)", 100) + pad("one-line description", 70) +
        pad("200 byte description", 200) + pad("500 byte description", 500) + std::string(24, '\0');
    ASSERT_EQ(expected.size(), 1385u);
    EXPECT_EQ(dir.read("Zip Tool_2.1._PI"), expected);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(w.File1.entries(), std::vector<std::string>{"Zip Tool_2.1._PI"});
    // Saving does not make the sheet the current program; the tests below see that happen on
    // loading. The caption therefore keeps its plain form.
    EXPECT_EQ(w.CurrentProgram, "");
    EXPECT_EQ(w.caption(), "Velmora");
    EXPECT_FALSE(dir.exists(temporaryNameFor("Zip Tool_2.1._PI")));
}

TEST_F(ProgramSheet, SavedTextsAreStoredAsTypedAndComeBackTrimmed)
{
    MainWindow& w = start();
    // The spaces around the texts go into the record but not into the file name, which is built
    // from the trimmed texts.
    name("  Zip Tool ", " 2.1");
    // Seventy characters, the full width of the field. The "!" at the end would be the first to go
    // if saving or loading cut one byte too many.
    const std::string fullWidth = std::string(69, 'o') + "!";
    w.appOneLine.setText(fullWidth);
    w.app500.setText("   indented\r\ntext  ");
    ASSERT_TRUE(w.trigger("mu_savePI"));
    EXPECT_EQ(dir.read("Zip Tool_2.1._PI").substr(0, 52), pad("  Zip Tool ", 40) + pad(" 2.1", 12));

    // Overwrites every field first, so that the texts checked after the click can only have come
    // from the file.
    for (TextBox* field : w.sheetFields())
        field->setText("changed");
    click("Zip Tool_2.1._PI");
    EXPECT_EQ(w.appName.text(), "Zip Tool");
    EXPECT_EQ(w.appVer.text(), "2.1");
    EXPECT_EQ(w.appStatus.text(), "Shareware");
    EXPECT_EQ(w.appRelease.text(), "release");
    EXPECT_EQ(w.appOneLine.text(), fullWidth);
    EXPECT_EQ(w.app500.text(), "indented\r\ntext");
    EXPECT_EQ(w.CurrentProgram, "Zip Tool 2.1");
    // With no current site the caption still ends in the arrow and a space.
    EXPECT_EQ(w.caption(), "Zip Tool 2.1 -> ");
}

// One row of the overwrite table. A missing file and an empty one are separate cases: nullopt
// creates no file, while "" creates one of zero bytes.
struct OverwriteCase {
    const char* name;
    std::optional<std::string> existing;  // nothing: no such file
    std::optional<MessageAnswer> answer;  // nothing: the default button
    bool asks;
    bool writes;
};

// Rows show by name in test output.
void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.name; }

class SaveOverAnExistingFile : public ProgramSheet, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(SaveOverAnExistingFile, AsksOnlyWhenTheFileHoldsDataAndKeepsLaterRecords)
{
    const OverwriteCase& c = GetParam();
    const std::string file = "Zip Tool_2.1._PI";
    if (c.existing)
        dir.write(file, *c.existing);
    MainWindow& w = start();
    name("Zip Tool", "2.1");
    if (c.answer)
        boxes.answers.push_back(*c.answer);
    // Taken after the window is built and just before the save, so any difference later is the
    // save's doing.
    const std::string before = dir.snapshot();

    ASSERT_TRUE(w.trigger("mu_savePI"));

    if (c.asks) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        const MessageRequest& box = boxes.last();
        EXPECT_EQ(box.text, "Save changes?");
        EXPECT_EQ(box.title, "Confirm");
        EXPECT_EQ(box.buttons, MessageButtons::YesNo);
        EXPECT_EQ(box.icon, MessageIcon::Question);
        // Buttons count from zero, so 1 is No. The row enterMeansNo relies on this: it queues no
        // answer, and the file must stay as it was.
        EXPECT_EQ(box.defaultButton, 1);
    } else {
        EXPECT_TRUE(boxes.shown.empty());
    }
    if (!c.writes) {
        EXPECT_EQ(dir.snapshot(), before);
        return;
    }
    const std::string old = c.existing.value_or("");
    // Everything after the first record must survive. oldRecords has 2777 bytes, so 1392 follow
    // record one and the file keeps its length; a one-byte file has nothing to keep and grows to
    // 1385.
    const std::string later = old.size() > 1385 ? old.substr(1385) : "";
    const std::string now = dir.read(file);
    ASSERT_EQ(now.size(), 1385 + later.size());
    EXPECT_EQ(now.substr(0, 52), pad("Zip Tool", 40) + pad("2.1", 12));
    // The reserved bytes come from the working record, not from the old file.
    EXPECT_EQ(now.substr(1361, 24), std::string(24, '\0'));
    EXPECT_EQ(now.substr(1385), later);
}

// Two full records of different letters and an incomplete third. The letters tell which old bytes
// were kept: an "o" among the reserved bytes would mean they came from the old file.
const std::string oldRecords = std::string(1385, 'o') + std::string(1385, 'p') + "partial";

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveOverAnExistingFile,
    ::testing::Values(OverwriteCase{"missingFileIsWrittenWithoutAsking", std::nullopt, std::nullopt, false, true},
                      OverwriteCase{"emptyFileIsWrittenWithoutAsking", "", std::nullopt, false, true},
                      OverwriteCase{"yesReplacesRecordOneOnly", oldRecords, MessageAnswer::Yes, true, true},
                      OverwriteCase{"noLeavesTheFileAsItWas", oldRecords, MessageAnswer::No, true, false},
                      OverwriteCase{"enterMeansNo", oldRecords, std::nullopt, true, false},
                      OverwriteCase{"oneByteFileAsksToo", "x", MessageAnswer::Yes, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramSheet, LoadFillsTheSheetTrimmedAndKeepsTheCurrentSite)
{
    // The bytes after the first record must neither disturb the load nor show up on the sheet.
    dir.write("Zip Tool_2.1._PI", handMadeRecord + "second record");
    MainWindow& w = start();
    w.CurrentSite = "http://s.example/submit ";
    const std::string before = dir.snapshot();

    click("Zip Tool_2.1._PI");

    EXPECT_EQ(sheet(), handMadeSheet);
    EXPECT_EQ(w.CurrentProgram, "Zip Tool 2.1");
    // The site keeps its trailing space in CurrentSite, and only the caption shows it trimmed.
    EXPECT_EQ(w.CurrentSite, "http://s.example/submit ");
    EXPECT_EQ(w.caption(), "Zip Tool 2.1 -> http://s.example/submit");
    EXPECT_EQ(dir.snapshot(), before);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ProgramSheet, ReservedBytesOfALoadedFileTravelIntoTheNextSave)
{
    dir.write("Zip Tool_2.1._PI", handMadeRecord);
    MainWindow& w = start();
    click("Zip Tool_2.1._PI");
    // Only the name changes, so the save goes to a new file, "Other Tool_2.1._PI". The reserved
    // bytes can then have come only from what the window kept of the loaded record.
    w.appName.setText("Other Tool");
    ASSERT_TRUE(w.trigger("mu_savePI"));

    const std::string saved = dir.read("Other Tool_2.1._PI");
    ASSERT_EQ(saved.size(), 1385u);
    EXPECT_EQ(saved.substr(0, 40), pad("Other Tool", 40));
    EXPECT_EQ(saved.substr(1361), handMadeReserved);
    EXPECT_EQ(dir.read("Zip Tool_2.1._PI"), handMadeRecord);
    EXPECT_EQ(w.CurrentProgram, "Zip Tool 2.1");
}

struct ShortFileCase {
    const char* name;
    std::string contents;
    std::vector<std::string> sheet;
};

// Rows show by name in test output.
void PrintTo(const ShortFileCase& c, std::ostream* os) { *os << c.name; }

class ShortFile : public ProgramSheet, public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(ShortFile, LoadsWithTheMissingFieldsEmptyAndIsNotChanged)
{
    const ShortFileCase& c = GetParam();
    dir.write("short._PI", c.contents);
    MainWindow& w = start();
    click("short._PI");

    EXPECT_EQ(sheet(), c.sheet);
    // The separating space is there even when both texts are empty, so an empty file gives a
    // CurrentProgram of one space.
    EXPECT_EQ(w.CurrentProgram, c.sheet[0] + " " + c.sheet[1]);
    EXPECT_EQ(dir.read("short._PI"), c.contents);
    EXPECT_TRUE(boxes.shown.empty());
}

// The second row stops after 42 bytes, two into the 12-byte version, and the part that is there
// must still load. The third has all 1361 bytes of text and none of the reserved ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortFile,
    ::testing::Values(ShortFileCase{"empty", "", sheetWith("", "")},
                      ShortFileCase{"endsInsideTheVersion", pad("Short", 40) + "1.", sheetWith("Short", "1.")},
                      ShortFileCase{"lacksOnlyTheReservedFields", handMadeRecord.substr(0, 1361), handMadeSheet}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramSheet, ClickOnAVanishedFileRereadsTheListAndChangesNothingElse)
{
    dir.write("Gone_1._PI", handMadeRecord);
    dir.write("Kept_1._PI", handMadeRecord);
    MainWindow& w = start();
    w.File1.visible = true;
    w.appName.setText("typed, not saved");
    // Removed after the window read its list, so File1 still offers the entry when it is clicked.
    std::filesystem::remove(dir.file("Gone_1._PI"));
    const std::string before = dir.snapshot();
    const auto sheetBefore = sheet();

    click("Gone_1._PI");

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("\"Gone_1._PI\" no longer exists"), std::string::npos) << messages()[0];
    EXPECT_EQ(w.File1.entries(), std::vector<std::string>{"Kept_1._PI"});
    EXPECT_TRUE(w.File1.visible);
    EXPECT_EQ(dir.snapshot(), before);
    EXPECT_EQ(sheet(), sheetBefore);
    EXPECT_EQ(w.CurrentProgram, "");
    EXPECT_EQ(w.caption(), "Velmora");
    // Comes last because the helper saves a file and so touches the directory and the list. Zeros
    // show that no reserved bytes were taken from either record on disk.
    EXPECT_EQ(reservedOfNextSave(), std::string(24, '\0'));
}

TEST_F(ProgramSheet, FileListShowsSheetFilesIgnoringCaseAndIsReadOnlyOnCreationAndSave)
{
    // Only the first three belong in the list. The others lack the underscore, carry a further
    // extension, have another ending, or have no dot before "_pi".
    for (const char* file : {"b._PI", "A._pi", "c._Pi", "d.pi", "e._pi.tmp", "web.lst", "_pi"})
        dir.write(file, "");
    std::filesystem::create_directory(dir.file("folder._pi"));
    MainWindow& w = start();
    EXPECT_EQ(w.File1.entries(), (std::vector<std::string>{"A._pi", "b._PI", "c._Pi"}));
    EXPECT_FALSE(w.File1.visible);

    dir.write("later._PI", "");
    // Restarts the count, so that operations() below covers the menu command alone. The list
    // therefore still has three entries although "later._PI" is already on disk.
    files.failAt(0);
    ASSERT_TRUE(w.trigger("mu_retrievePI"));
    EXPECT_TRUE(w.File1.visible);
    EXPECT_EQ(w.File1.entries().size(), 3u);
    EXPECT_EQ(files.operations(), 0);
    for (const TopMenu& top : w.menus())
        EXPECT_TRUE(top.enabled) << top.name;

    w.File1.onDoubleClick();
    EXPECT_FALSE(w.File1.visible);

    name("New", "1");
    ASSERT_TRUE(w.trigger("mu_savePI"));
    // The save reads the list again, which brings in "later._PI" too. Sorting ignores case: by
    // byte value "New_1._PI" would come before "b._PI".
    EXPECT_EQ(w.File1.entries(), (std::vector<std::string>{"A._pi", "b._PI", "c._Pi", "later._PI", "New_1._PI"}));
    EXPECT_FALSE(w.File1.visible);
}

TEST_F(ProgramSheet, UnreadableDirectoryGivesAnEmptyListSilentlyWhileTheWindowIsBuilt)
{
    dir.write("a._PI", "");
    // Makes the very first file operation fail, which happens inside the constructor. The check of
    // failed() below proves that the failure was reached, since an empty list alone would not.
    files.failAt(1);
    MainWindow w(platform());
    EXPECT_TRUE(files.failed());
    EXPECT_TRUE(w.File1.entries().empty());
    EXPECT_TRUE(boxes.shown.empty());
}

// "/" and every control character (one a paste or a file may bring) are
// refused alike, each shown as "?" in the one message.
TEST_F(ProgramSheet, NameThatIsNotAPlainFileNameIsRefusedBeforeAnyFileIsTouched)
{
    const struct {
        std::string name, version, shown;
    } cases[] = {
        {"../Zip", "2.1", "../Zip_2.1._PI"},
        {"Zip", "1.0\t\tbeta", "Zip_1.0??beta._PI"},
        {"Zip\r\nTool", "2.1", "Zip??Tool_2.1._PI"},
        {"Zip", std::string("2.1") + char(1), "Zip_2.1?._PI"},
        {"Zip", std::string("2.1") + char(31), "Zip_2.1?._PI"},
        {std::string("Zip") + char(127), "2.1", "Zip?_2.1._PI"},
    };
    MainWindow& w = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        boxes.shown.clear();
        name(c.name, c.version);
        const std::string before = dir.snapshot();
        // Restarts the count after the save made by the previous round's helper, so zero
        // operations means this name was refused before the disk was touched at all.
        files.failAt(0);
        ASSERT_TRUE(w.trigger("mu_savePI"));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], "\"" + c.shown +
                                     "\" cannot be used as a file name.\r\nA file name must not contain \"/\", a NUL "
                                     "or another control character (a tab, a line break), and must not be \".\" or "
                                     "\"..\".\r\nNothing was written.");
        EXPECT_EQ(files.operations(), 0);
        EXPECT_EQ(dir.snapshot(), before);
        // A refused save must leave the kept record unchanged. The helper also puts the refused
        // name back and removes its own file, so the next round starts from the same directory.
        EXPECT_EQ(reservedOfNextSave(), std::string(24, '\0'));
    }
}

TEST_F(ProgramSheet, SaveThatFailsAtAnyStepLeavesTheOldFileWholeAndTheStateAsItWas)
{
    const std::string file = "Zip Tool_2.1._PI";
    const std::string old = handMadeRecord + "second record";
    dir.write(file, old);
    MainWindow& w = start();
    // Puts the old file back, loads it without failures and repeats the edit, so each round starts
    // from the same file and the same sheet.
    auto loadAndEdit = [&] {
        dir.write(file, old);
        files.failAt(0);
        click(file);
        w.appOneLine.setText("new one-line text");
    };
    // The one-line text starts at byte 591, after the name and the fifteen other fields before it.
    // The check also covers the reserved bytes and the second record, which the edit must leave
    // alone.
    auto isNew = [&](const std::string& now) {
        return now.size() == old.size() && now.substr(591, 70) == pad("new one-line text", 70) &&
               now.substr(1361) == handMadeReserved + "second record";
    };
    loadAndEdit();
    const auto sheetBefore = sheet();

    // Fails the first file operation of a save, then the second, and so on, until a save finishes
    // without reaching operation n. Steps added to saving are thus covered without changing the
    // test.
    for (int n = 1;; ++n) {
        // Assigned rather than appended, because a save that fails before the question leaves its
        // answer unused, and leftovers would pile up from round to round.
        boxes.answers = {MessageAnswer::Yes};
        boxes.shown.clear();
        files.failAt(n);
        ASSERT_TRUE(w.trigger("mu_savePI"));
        const std::string now = dir.read(file);
        if (!files.failed()) {
            EXPECT_TRUE(isNew(now));
            EXPECT_EQ(messages(), std::vector<std::string>{"Save changes?"});
            break;
        }
        const std::string failedOp = files.log()[static_cast<std::size_t>(n - 1)];
        const std::string step = "step " + std::to_string(n) + ": " + failedOp;
        // Whichever step fails, the file is wholly old or wholly new, never a mixture or a cut-off
        // record.
        EXPECT_TRUE(now == old || isNew(now)) << step;
        if (messages() == std::vector<std::string>{"Save changes?"}) {
            // Closing a file that was only read loses nothing.
            EXPECT_EQ(failedOp.rfind("close", 0), 0u) << step;
        } else {
            EXPECT_NE(boxes.last().text.find("Input/output error"), std::string::npos) << step;
            EXPECT_EQ(sheet(), sheetBefore) << step;
            EXPECT_EQ(w.CurrentProgram, "Zip Tool 2.1") << step;
            // The temporary file is checked only if the old file is still in place. A failure
            // reported after the new contents arrived is allowed to leave them there.
            if (now == old) {
                EXPECT_FALSE(dir.exists(temporaryNameFor(file))) << step;
            }
        }
        loadAndEdit();
    }
}

TEST_F(ProgramSheet, LoadThatFailsAtAnyStepChangesNothing)
{
    dir.write("Zip Tool_2.1._PI", handMadeRecord);
    MainWindow& w = start();
    // A name that differs from the one in the file, so that a load which fills even the first
    // field before failing would show.
    w.appName.setText("typed");
    const auto sheetBefore = sheet();

    // Moves the failure one operation further each round. The loop ends at the first load that
    // fills the sheet, whether operation n was never reached or its failure went unreported.
    for (int n = 1;; ++n) {
        boxes.shown.clear();
        files.failAt(n);
        click("Zip Tool_2.1._PI");
        const std::string step = "step " + std::to_string(n);
        if (!files.failed() || boxes.shown.empty()) {
            // Only closing a file that was read whole may fail unnoticed.
            if (files.failed()) {
                EXPECT_EQ(files.log()[static_cast<std::size_t>(n - 1)].rfind("close", 0), 0u) << step;
            }
            EXPECT_EQ(sheet(), handMadeSheet) << step;
            break;
        }
        EXPECT_NE(boxes.last().text.find("Input/output error"), std::string::npos) << step;
        EXPECT_EQ(sheet(), sheetBefore) << step;
        EXPECT_EQ(w.CurrentProgram, "") << step;
        // The helper also switches the failure off and restores the typed name, so sheetBefore
        // still holds for the next round.
        EXPECT_EQ(w.caption(), "Velmora") << step;
        // Not a byte of the file that failed to load reaches the next save.
        EXPECT_EQ(reservedOfNextSave(), std::string(24, '\0')) << step;
    }
}

}  // namespace
}  // namespace velmora::test
