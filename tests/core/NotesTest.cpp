// "Open Notes" and "Close/Save notes": the stored form of the notes, files
// left alone when nothing changed, and failures that lose nothing.

#include "WindowFixture.h"
#include "storage/WholeFile.h"

#include <functional>

namespace velmora::test {
namespace {

// Drives the notes commands by their menu names and checks what each leaves behind: the bytes of
// notes.txt, the text panel, which top menus are enabled and the messages shown. Tests mostly
// follow one order: put a file in place, start the window, open, set the panel's text, save. One
// final CR LF is kept out of the panel and put back when changed text is saved, while unchanged
// text leaves the stored bytes alone. The failure tests fail the nth file step and raise n until a
// run ends without reaching it.
class Notes : public WindowFixture {
protected:
    // Compares each menu's state with the state it should have, so a menu wrongly left enabled
    // fails the check just as a notes or help menu wrongly disabled does.
    bool menusLockedToNotes()
    {
        for (const TopMenu& top : window().menus())
            if (top.enabled != (top.name == "mu_notes" || top.name == "mu_help"))
                return false;
        return true;
    }
    bool allMenusEnabled()
    {
        for (const TopMenu& top : window().menus())
            if (!top.enabled)
                return false;
        return true;
    }
};

TEST_F(Notes, FirstOpenCreatesAnEmptyFileAndShowsAnEmptyPanel)
{
    MainWindow& w = start();
    // The size is set before the open because the panel is expected to fill the client area from
    // its origin, which gives the rectangle below known numbers.
    w.setClientArea(6000, 4000);
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    EXPECT_EQ(dir.read("notes.txt"), "");
    EXPECT_TRUE(w.Text1.visible);
    EXPECT_EQ(w.Text1.text(), "");
    EXPECT_EQ(w.Text1.rect, (TwipRect{0, 0, 6000, 4000}));
    EXPECT_TRUE(menusLockedToNotes());

    ASSERT_TRUE(w.trigger("mu_savenotes"));
    EXPECT_FALSE(w.Text1.visible);
    EXPECT_TRUE(allMenusEnabled());
    // Still zero bytes: closing an untouched empty panel must not add the line end that changed
    // text gets.
    EXPECT_EQ(dir.read("notes.txt"), "");
}

TEST_F(Notes, TypedTextRoundTripsThroughTheFileUnchanged)
{
    // Quotes, a comma, a tab, blank lines and leading spaces would each be altered by reading that
    // splits fields or trims. The text has no final line end, so the file must hold exactly two
    // bytes more than the panel.
    const std::string notes = "Call Bob, \"the reviewer\"\tMonday\r\n\r\n\r\n  indented\r\nlast line";
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    w.Text1.setText(notes);
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    EXPECT_EQ(dir.read("notes.txt"), notes + "\r\n");
    EXPECT_TRUE(allMenusEnabled());

    ASSERT_TRUE(w.trigger("mu_opennotes"));
    EXPECT_EQ(w.Text1.text(), notes);
}

struct StoredCase {
    const char* name;
    std::string file;
    // The file's text less one closing CR LF, if it has one. A lone LF is not taken off, so
    // "a\nb\n" shows whole.
    std::string shown;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class NotesLeftAlone : public Notes, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(NotesLeftAlone, OpenAndCloseWithoutTypingChangesNothing)
{
    const StoredCase& c = GetParam();
    dir.write("notes.txt", c.file);
    MainWindow& w = start();
    // Repeated because a small change can add up: if each close dropped or added a line end, the
    // text would shrink or grow from one cycle to the next.
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(w.trigger("mu_opennotes"));
        EXPECT_EQ(w.Text1.text(), c.shown);
        ASSERT_TRUE(w.trigger("mu_savenotes"));
        EXPECT_EQ(dir.read("notes.txt"), c.file) << "cycle " << cycle;
    }
    EXPECT_FALSE(dir.exists(temporaryNameFor("notes.txt")));
}

// "" and "\r\n" both show an empty panel, yet each must keep its own bytes. "buy milk\r\n\r\n"
// loses just one pair in the panel, so its empty last line stays visible.
INSTANTIATE_TEST_SUITE_P(
    Files, NotesLeftAlone,
    ::testing::Values(StoredCase{"Empty", "", ""},
                      StoredCase{"OnlyTheClosingLineEnd", "\r\n", ""},
                      StoredCase{"OneLine", "buy milk\r\n", "buy milk"},
                      StoredCase{"EmptyLastLineKept", "buy milk\r\n\r\n", "buy milk\r\n"},
                      StoredCase{"HandWrittenWithoutFinalLineEnd", "a\r\nb", "a\r\nb"},
                      StoredCase{"LinuxLineEnds", "a\nb\n", "a\nb\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Edits that keep the size of the notes: the panel's text is then told from
// the stored notes byte by byte, never by its length alone.
struct SameSizeCase {
    const char* name;
    std::string file;
    std::string typed;  // set into the panel, the same length as the notes shown
    std::string stored;  // the file afterwards
};
void PrintTo(const SameSizeCase& c, std::ostream* os) { *os << c.name; }

class NotesSameSize : public Notes, public ::testing::WithParamInterface<SameSizeCase> {};

TEST_P(NotesSameSize, OnlyChangedTextIsWritten)
{
    const SameSizeCase& c = GetParam();
    dir.write("notes.txt", c.file);
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    // Guards the case itself: "buy milk" and "buy silk" are both 8 bytes. With unequal lengths, a
    // comparison by size alone would pass unnoticed.
    ASSERT_EQ(w.Text1.text().size(), c.typed.size());
    w.Text1.setText(c.typed);
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    EXPECT_EQ(dir.read("notes.txt"), c.stored);
    EXPECT_TRUE(messages().empty());
}

// The changes sit at the first and the last byte, so a comparison that starts late or stops early
// misses one of them.
INSTANTIATE_TEST_SUITE_P(
    Edits, NotesSameSize,
    ::testing::Values(SameSizeCase{"LastCharacterChanged", "buy milk\r\n", "buy silk", "buy silk\r\n"},
                      SameSizeCase{"FirstCharacterChanged", "buy milk\r\n", "Buy milk", "Buy milk\r\n"},
                      // Typed back to what was stored: a file written by hand keeps its form.
                      SameSizeCase{"RetypedAsStored", "a\r\nb", "a\r\nb", "a\r\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

// Gone since it was opened, the file was changed by someone else: the
// save asks, and Yes saves the text, which differs from nothing.
TEST_F(Notes, SameSizeEditIsSavedWhenTheFileWentAway)
{
    dir.write("notes.txt", "buy milk\r\n");
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    std::filesystem::remove(dir.file("notes.txt"));
    // The same text the open showed. With the file still there this save would write nothing, so
    // it is the file's absence that leads to the question and the write.
    w.Text1.setText("buy milk");
    // Set before the save is triggered, since the question comes up while the command runs.
    boxes.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    EXPECT_EQ(messages(), std::vector<std::string>{"notes.txt was changed by another window or program since it "
                                                   "was opened. Replace it with this text?"});
    EXPECT_EQ(dir.read("notes.txt"), "buy milk\r\n");
}

TEST_F(Notes, AFileChangedByHandShowsOnTheNextOpen)
{
    dir.write("notes.txt", "first\r\n");
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    // Written after the notes were closed, so only a fresh read of the file can show "second";
    // text kept from the first open would show "first".
    dir.write("notes.txt", "second\r\n");
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    EXPECT_EQ(w.Text1.text(), "second");
}

// Whatever Text1 holds while the notes are not open must never reach the file.
struct NotOpenCase {
    const char* name;
    // Brings the started window into a state where the notes are closed. A plain function pointer
    // is enough because the lambdas below capture nothing.
    void (*before)(MainWindow&);
};
void PrintTo(const NotOpenCase& c, std::ostream* os) { *os << c.name; }

class NotesNotOpen : public Notes, public ::testing::WithParamInterface<NotOpenCase> {};

TEST_P(NotesNotOpen, CloseSaveWritesNothing)
{
    dir.write("notes.txt", "keep me\r\n");
    MainWindow& w = start();
    GetParam().before(w);
    // Taken after the preparing steps, which open and save notes themselves in some cases, so that
    // only the save under test is measured.
    std::string before = dir.snapshot();
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    EXPECT_EQ(dir.snapshot(), before);
    EXPECT_EQ(dir.read("notes.txt"), "keep me\r\n");
    EXPECT_FALSE(w.Text1.visible);
    EXPECT_TRUE(allMenusEnabled());
    EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, NotesNotOpen,
    ::testing::Values(
        NotOpenCase{"PanelsInitialText", [](MainWindow&) {}},
        NotOpenCase{"AfterComposeAndCloseMailWindow",
                    [](MainWindow& w) {
                        w.trigger("mu_mailcompose");
                        w.trigger("mu_emailclose");
                    }},
        NotOpenCase{"AfterNotesClosedThenAnnouncement",
                    [](MainWindow& w) {
                        w.trigger("mu_opennotes");
                        w.trigger("mu_savenotes");
                        w.trigger("mu_mailcompose");
                        w.trigger("mu_emailclose");
                    }},
        NotOpenCase{"AfterNotesClosedAndTextChangedInTheHiddenPanel",
                    [](MainWindow& w) {
                        w.trigger("mu_opennotes");
                        w.trigger("mu_savenotes");
                        w.Text1.setText("stale");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Notes that could not be opened again are not saved: the panel keeps
// them for the user to shorten, and the stored notes stay as they were.
TEST_F(Notes, NotesTooLongToOpenAgainAreRefusedAndKept)
{
    dir.write("notes.txt", "short\r\n");
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    // Lines the panel shows, so that only the size is past its bound.
    std::string typed;
    while (typed.size() < notesByteLimit - 1)
        typed += std::string(998, 'n') + "\r\n";
    typed.resize(notesByteLimit - 1);
    w.Text1.setText(typed);
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    EXPECT_EQ(messages(), std::vector<std::string>{"Could not save \"notes.txt\":\r\nThe notes are " +
                                                   std::to_string(notesByteLimit + 1) + " bytes long; at most " +
                                                   std::to_string(notesByteLimit) +
                                                   " bytes can be opened again.\r\nNothing was written."});
    EXPECT_EQ(dir.read("notes.txt"), "short\r\n");
    EXPECT_TRUE(w.Text1.visible);
    EXPECT_TRUE(menusLockedToNotes());

    // Two bytes shorter, with its line end, it fits.
    w.Text1.setText(typed.substr(2));
    boxes.shown.clear();
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(dir.read("notes.txt").size(), notesByteLimit - 1);
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    EXPECT_EQ(w.Text1.text().size(), notesByteLimit - 3);
}

// A line typed, or two lines joined, past what Open Notes shows: the save
// is refused with Open Notes' own message before anything is written, and
// the notes stay open for the user to break the line. A line at the bound
// is saved and opens again.
struct LongLineCase {
    const char* name;
    std::string file;
    std::function<std::string(std::string shown)> edit;
    std::string refusal;  // empty: saved
};
void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }

const std::string halfLine(500'001, 'h');

class NotesLongLine : public Notes, public ::testing::WithParamInterface<LongLineCase> {};

TEST_P(NotesLongLine, PastWhatOpenNotesShowsIsRefusedAtTheSave)
{
    const LongLineCase& c = GetParam();
    dir.write("notes.txt", c.file);
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    ASSERT_TRUE(messages().empty());
    const std::string typed = c.edit(w.Text1.text());
    w.Text1.setText(typed);
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    if (c.refusal.empty()) {
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(dir.read("notes.txt"), typed + "\r\n");
        ASSERT_TRUE(w.trigger("mu_opennotes"));
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(w.Text1.text(), typed);
        return;
    }
    EXPECT_EQ(messages(), std::vector<std::string>{c.refusal});
    EXPECT_EQ(dir.read("notes.txt"), c.file);
    EXPECT_FALSE(dir.exists(temporaryNameFor("notes.txt")));
    EXPECT_TRUE(w.Text1.visible);
    EXPECT_EQ(w.Text1.text(), typed);
    EXPECT_TRUE(menusLockedToNotes());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NotesLongLine,
    ::testing::Values(
        LongLineCase{"TypedOnePast", "first\r\n",
                     [](std::string shown) { return shown + "\r\n" + std::string(1'000'001, 't'); },
                     "\"notes.txt\" cannot be shown: its longest line, line 2, holds 1000001 characters, and the "
                     "text panel shows lines of up to 1000000 characters.\r\nNothing was changed."},
        LongLineCase{"TwoLinesJoined", halfLine + "\r\n" + halfLine + "\r\n",
                     [](std::string shown) { return shown.erase(halfLine.size(), 2); },
                     "\"notes.txt\" cannot be shown: its longest line, line 1, holds 1000002 characters, and the "
                     "text panel shows lines of up to 1000000 characters.\r\nNothing was changed."},
        LongLineCase{"TypedToTheBound", "",
                     [](std::string) { return "above\r\n" + std::string(1'000'000, 'b') + "\r\nbelow"; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each step of a command is failed in turn. A failure that loses nothing
// (closing a file already read) may pass unreported; every other one is
// reported once and leaves the state as it was.
TEST_F(Notes, FailedSaveKeepsTheOldFileTheTextAndTheLock)
{
    dir.write("notes.txt", "old\r\n");
    MainWindow& w = start();
    // The loop has no upper bound: it ends at the first n that lies beyond the last file step of
    // the save, so every step before it has been failed once.
    for (int n = 1;; ++n) {
        files.failAt(0);
        ASSERT_TRUE(w.trigger("mu_opennotes"));
        w.Text1.setText("new text");
        boxes.shown.clear();
        // Armed only after the open has succeeded, so the step that fails belongs to the save.
        files.failAt(n, "Disk full");
        ASSERT_TRUE(w.trigger("mu_savenotes"));
        SCOPED_TRACE("failing step " + std::to_string(n));
        std::string now = dir.read("notes.txt");
        // Silence is accepted only for a complete save: new bytes in the file, panel closed and
        // menus free.
        if (messages().empty()) {
            EXPECT_EQ(now, "new text\r\n");
            EXPECT_FALSE(w.Text1.visible);
            EXPECT_TRUE(allMenusEnabled());
        } else if (messages()[0].find(" was saved, but ") != std::string::npos) {
            // Told as what it is: the notes were saved.
            EXPECT_EQ(messages(), std::vector<std::string>{"\"notes.txt\" was saved, but the folder could not "
                                                           "be synced: Disk full"});
            EXPECT_EQ(now, "new text\r\n");
            EXPECT_FALSE(w.Text1.visible);
            EXPECT_TRUE(allMenusEnabled());
        } else {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_TRUE(messages()[0].starts_with("Could not ")) << messages()[0];
            // A failure at the lock step is reported against the folder, shown as ".", and a
            // failure at another step against notes.txt.
            EXPECT_TRUE(messages()[0].ends_with(files.log().back() == "lock" ? "\".\":\r\nDisk full"
                                                                             : "\"notes.txt\":\r\nDisk full"))
                << messages()[0];
            EXPECT_TRUE(w.Text1.visible);
            EXPECT_EQ(w.Text1.text(), "new text");
            EXPECT_TRUE(menusLockedToNotes());
            EXPECT_EQ(now, "old\r\n");
        }
        EXPECT_FALSE(dir.exists(temporaryNameFor("notes.txt")));
        if (!files.failed())
            break;
        // A pass that saved left "new text" behind. Without this reset the next pass would type
        // what is already stored, and the save would have nothing to write.
        dir.write("notes.txt", "old\r\n");
    }
}

TEST_F(Notes, FailedOpenLeavesThePanelClosedAndTheMenusFree)
{
    MainWindow& w = start();
    for (int n = 1;; ++n) {
        // Makes each pass go through creating the file again. Removing a file that is not there,
        // as on the first pass, is no error.
        std::filesystem::remove(dir.file("notes.txt"));
        boxes.shown.clear();
        files.failAt(n);
        ASSERT_TRUE(w.trigger("mu_opennotes"));
        SCOPED_TRACE("failing step " + std::to_string(n));
        if (messages().empty()) {
            EXPECT_TRUE(w.Text1.visible);
            EXPECT_TRUE(menusLockedToNotes());
            EXPECT_EQ(dir.read("notes.txt"), "");
        } else {
            EXPECT_EQ(messages().size(), 1u);
            EXPECT_FALSE(w.Text1.visible);
            EXPECT_TRUE(allMenusEnabled());
            // The panel's old text must not pass for the notes now.
            std::string before = dir.snapshot();
            // Failures are switched off so that this save could write if it tried; otherwise an
            // unchanged folder would prove nothing.
            files.failAt(0);
            ASSERT_TRUE(w.trigger("mu_savenotes"));
            EXPECT_EQ(dir.snapshot(), before);
        }
        if (!files.failed())
            break;
        // Closes notes that opened in spite of the failed step, so the next pass starts with the
        // panel closed.
        files.failAt(0);
        ASSERT_TRUE(w.trigger("mu_savenotes"));
    }
}

TEST_F(Notes, FailedReopenKeepsTheNotesBeingEdited)
{
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    w.Text1.setText("typed, not saved");
    files.failAt(1);
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    // Makes sure the reopen really reached the failing step; without that the checks below would
    // not be about a failed reopen.
    ASSERT_TRUE(files.failed());
    EXPECT_TRUE(w.Text1.visible);
    EXPECT_EQ(w.Text1.text(), "typed, not saved");
    EXPECT_TRUE(menusLockedToNotes());

    files.failAt(0);
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    // The failed reopen must also leave the notes counted as open, or this save would write
    // nothing and the file would stay empty.
    EXPECT_EQ(dir.read("notes.txt"), "typed, not saved\r\n");
}

}  // namespace
}  // namespace velmora::test
