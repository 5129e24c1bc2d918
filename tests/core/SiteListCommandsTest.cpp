// The Maintain Site Lists commands and the site editor, driven through the
// window model on a real temporary directory.

#include "EntryTexts.h"
#include "WindowFixture.h"
#include "sites/SiteRecord.h"

#include <algorithm>
#include <set>

namespace velmora::test {
namespace {

const std::string sep(1, siteSeparator);

// Builds one 200-byte record, so expected file contents can be written as a sum of records.
std::string rec(std::string_view tech, std::string_view nick = "") { return SiteRecord::encode(tech, nick); }

// The panel's items for a list file's bytes: entries of its whole records, sorted.
std::vector<std::string> shownAs(const std::string& bytes)
{
    // The expected items are built from the file's bytes through the same entry and panel types
    // the window uses, so they come out in the panel's own order and the tests need not repeat the
    // sorting rule.
    SiteEntries entries;
    // Stops before an incomplete record: 450 bytes give the records at 0 and 200, and the last 50
    // bytes are ignored.
    for (std::size_t at = 0; at + 200 <= bytes.size(); at += 200)
        entries.addSite(std::string_view(bytes).substr(at, 200));
    ListPanel panel;
    panel.setItems(std::move(entries));
    return entryStrings(panel.items());
}

// A set makes the comparison independent of the order in which the window lists its menus.
std::set<std::string> enabledMenus(MainWindow& w)
{
    std::set<std::string> enabled;
    for (const TopMenu& top : w.menus())
        if (top.enabled)
            enabled.insert(top.name);
    return enabled;
}

// The top menus left enabled while a site list is open for maintenance.
const std::set<std::string> maintenanceLock = {"mu_sitemaint", "mu_help"};
// The free state, in which no panel holds a lock.
const std::set<std::string> allMenus = {"mu_programs", "mu_selectsite", "mu_email", "mu_history",
                                        "mu_sitemaint", "mu_companyinfo", "mu_notes", "mu_help"};

class SiteMaintenance : public WindowFixture {
protected:
    // Selects the entry with this text; fails the test when it is not listed.
    void selectEntry(MainWindow& w, const std::string& text)
    {
        // The match is on the whole entry text. An entry without comments therefore has to be
        // given with the space after its separator.
        const auto items = w.List1.items().views();
        auto found = std::find(items.begin(), items.end(), text);
        // A failed ASSERT leaves only this helper. The calling test runs on with the selection as
        // it was, so its later failures may just follow from this one.
        ASSERT_NE(found, items.end()) << text;
        w.List1.select(static_cast<int>(found - items.begin()));
    }
};

TEST_F(SiteMaintenance, ListCommandsShowTheirListLockedForMaintenance)
{
    // The file holds the records out of order and ends in 50 stray bytes. Two entries are
    // expected, sorted, with nothing shown for the tail.
    dir.write("web.lst", rec("http://b.example", "two") + rec("http://A.example") + std::string(50, 'z'));
    MainWindow& w = start();
    // Set beforehand, so that the check below proves the command clears it.
    w.SubmitMode = true;
    w.setClientArea(6000, 4000);
    ASSERT_TRUE(w.trigger("mu_maintWeb"));
    EXPECT_EQ(w.caption(), "Velmora - Website List Maintenance");
    EXPECT_EQ(w.venue, "web");
    EXPECT_FALSE(w.SubmitMode);
    EXPECT_TRUE(w.List1.visible);
    EXPECT_EQ(w.List1.rect, (TwipRect{0, 0, 6000, 4000}));
    EXPECT_EQ(entryStrings(w.List1.items()), (std::vector<std::string>{"http://A.example " + sep + " ", "http://b.example " + sep + " two"}));
    EXPECT_EQ(enabledMenus(w), maintenanceLock);
    EXPECT_FALSE(w.SiteBox.visible);

    // This test writes no mail.lst; the command is expected to show an empty list without a
    // message. The switch also works while the web list has the menus locked, because mu_sitemaint
    // stays enabled.
    ASSERT_TRUE(w.trigger("mu_maintEmail"));
    EXPECT_EQ(w.caption(), "Velmora - Email List Maintenance");
    EXPECT_EQ(w.venue, "mail");
    EXPECT_TRUE(w.List1.items().empty());
    EXPECT_EQ(dir.read("mail.lst"), "");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SiteMaintenance, TenThousandSitesAreReadInOneGoAndWrittenInOneGo)
{
    std::string bytes;
    // Written in descending order, so a panel that kept the file's order would fail the sorted
    // check.
    for (int i = 9999; i >= 0; --i)
        bytes += rec("http://site" + std::to_string(i) + ".example", "c");
    dir.write("web.lst", bytes);
    MainWindow& w = start();
    // Zero arms no failure and starts the operation log afresh. The counts below rely on the log
    // holding only what follows.
    files.failAt(0);
    ASSERT_TRUE(w.trigger("mu_maintWeb"));
    ASSERT_EQ(w.List1.items().size(), 10000u);
    EXPECT_TRUE(std::ranges::is_sorted(entryStrings(w.List1.items())));
    // A read per piece of thousands of records, never a read per site.
    const auto listReads = std::count(files.log().begin(), files.log().end(), "read web.lst");
    EXPECT_LE(listReads, 3);

    // A delete reads the list in one go and writes the kept records in one go.
    selectEntry(w, "http://site5000.example " + sep + " c");
    // Edit fills the key that Delete uses to find its records, so it has to come first.
    w.trigger("mu_maintEdit");
    files.failAt(0);
    w.SiteDelete.onClick();
    EXPECT_EQ(w.List1.items().size(), 9999u);
    // One read by the delete itself, plus as many as the first fill needed.
    EXPECT_EQ(std::count(files.log().begin(), files.log().end(), "read web.lst"), 1 + listReads);  // and the refill
    // All 9999 kept records go to the temporary file in a single write.
    EXPECT_EQ(std::count(files.log().begin(), files.log().end(), "write web.tmp"), 1);
}

// A list that cannot be read leaves the window as it was: from the free
// state the panel stays hidden and nothing is locked; with the web list
// shown, a failed switch to the mail list keeps showing the web list.
TEST_F(SiteMaintenance, AListThatCannotBeReadChangesNothing)
{
    dir.write("web.lst", rec("w"));
    dir.write("mail.lst", rec("m"));
    MainWindow& w = start();
    // Each pass lets a later file operation fail, until one shows no message. That last pass has
    // opened the web list, which is the state the second loop starts from.
    for (int n = 1;; ++n) {
        files.failAt(n);
        w.trigger("mu_maintWeb");
        if (messages().empty())  // closing a file only read from may fail harmlessly
            break;
        ASSERT_EQ(messages().size(), 1u) << "step " << n;
        // The failing operation may belong to the folder lock instead of the list, so a message
        // naming either is accepted.
        EXPECT_TRUE(namesFileOrLock(messages()[0], "web.lst")) << messages()[0];
        EXPECT_FALSE(w.List1.visible);
        EXPECT_EQ(enabledMenus(w), allMenus);
        EXPECT_EQ(w.caption(), "Velmora");
        EXPECT_TRUE(w.venue.empty());
        // The boxes add up over the passes; without this the count of one message would fail on
        // the next pass.
        boxes.shown.clear();
    }
    const std::vector<std::string> webShown = entryStrings(w.List1.items());
    for (int n = 1;; ++n) {
        // Set again before each attempt: a successful switch clears it, so finding it still true
        // proves that the failed switch stopped before changing the run state.
        w.SubmitMode = true;
        files.failAt(n);
        w.trigger("mu_maintEmail");
        if (messages().empty())
            break;
        ASSERT_EQ(messages().size(), 1u) << "step " << n;
        EXPECT_EQ(entryStrings(w.List1.items()), webShown);
        EXPECT_EQ(w.venue, "web");
        EXPECT_TRUE(w.SubmitMode);
        EXPECT_EQ(w.caption(), "Velmora - Website List Maintenance");
        EXPECT_EQ(enabledMenus(w), maintenanceLock);
        boxes.shown.clear();
    }
    // The pass that ended the loop completed the switch, so the window now shows the mail list.
    EXPECT_EQ(w.venue, "mail");
    EXPECT_EQ(entryStrings(w.List1.items()), std::vector<std::string>{"m " + sep + " "});
}

TEST_F(SiteMaintenance, AddAndEditRefuseWhileTheListIsHidden)
{
    MainWindow& w = start();
    // Add would clear both the text and the key, and Edit would replace them. Values set here show
    // that a refusal touches neither.
    w.SiteTech.setText("kept");
    w.EditKey = "key ";
    // The handlers are called directly, so the refusal is shown to come from them and not from the
    // menu.
    w.mu_maintAdd_Click();
    w.mu_maintEdit_Click();
    EXPECT_EQ(messages(), (std::vector<std::string>{"The site list needs to be visible",
                                                    "The site list needs to be visible"}));
    EXPECT_EQ(boxes.last().title, "Velmora");
    EXPECT_EQ(boxes.last().buttons, MessageButtons::Ok);
    EXPECT_FALSE(w.SiteBox.visible);
    EXPECT_EQ(w.SiteTech.text(), "kept");
    EXPECT_EQ(w.EditKey, "key ");
}

TEST_F(SiteMaintenance, EditWithoutASelectionAsksForOne)
{
    dir.write("web.lst", rec("a"));
    MainWindow& w = start();
    w.trigger("mu_maintWeb");
    w.trigger("mu_maintEdit");
    EXPECT_EQ(messages(), std::vector<std::string>{"select a site to edit"});
    EXPECT_FALSE(w.SiteBox.visible);
    EXPECT_TRUE(w.EditKey.empty());
}

TEST_F(SiteMaintenance, AddAndEditOpenTheEditorCaptionedForTheVenue)
{
    dir.write("mail.lst", rec("me@a.example", "weekly"));
    MainWindow& w = start();
    w.trigger("mu_maintEmail");
    selectEntry(w, "me@a.example " + sep + " weekly");
    w.trigger("mu_maintEdit");
    EXPECT_TRUE(w.SiteBox.visible);
    EXPECT_EQ(w.SiteBox.caption, " mail list ");
    EXPECT_EQ(w.SiteTech.text(), "me@a.example ");  // the address part keeps its space
    EXPECT_EQ(w.SiteNick.text(), "weekly");
    // The key is the address part exactly as the split gives it, trailing space included.
    EXPECT_EQ(w.EditKey, "me@a.example ");

    w.trigger("mu_maintWeb");
    EXPECT_TRUE(w.SiteBox.visible);  // the editor stays open through a switch
    w.trigger("mu_maintAdd");
    EXPECT_EQ(w.SiteBox.caption, " web list ");
    EXPECT_EQ(w.SiteTech.text(), "");
    EXPECT_EQ(w.SiteNick.text(), "");
    // Add must drop the key of the mail entry edited before. An empty key makes Save append a
    // record instead of replacing one.
    EXPECT_EQ(w.EditKey, "");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SiteMaintenance, EditAndSaveRewritesTheRecordInPlaceTrimmed)
{
    // Each field is exactly 100 bytes: 11 of text and 89 spaces, then 7 and 93. The record differs
    // from the trimmed form only in where its spaces lie.
    std::string untrimmed = "  b.example" + std::string(89, ' ') + "   note" + std::string(93, ' ');
    dir.write("web.lst", rec("a.example") + untrimmed + rec("c.example"));
    MainWindow& w = start();
    w.trigger("mu_maintWeb");
    selectEntry(w, "b.example " + sep + " note");
    w.trigger("mu_maintEdit");
    // Nothing was typed, yet the record is rewritten trimmed. The match has to ignore the outer
    // spaces, since the key is "b.example " and the field starts with two spaces.
    w.SiteSave.onClick();
    EXPECT_EQ(dir.read("web.lst"), rec("a.example") + rec("b.example", "note") + rec("c.example"));

    selectEntry(w, "c.example " + sep + " ");
    w.trigger("mu_maintEdit");
    // The address itself changes here, so the record can only be found through the key taken at
    // Edit, not through the text box.
    w.SiteTech.setText("  C.example/new  ");
    // 130 characters are cut to the 100 that the comments field holds.
    w.SiteNick.setText(std::string(130, 'n'));
    w.SiteSave.onClick();
    EXPECT_EQ(dir.read("web.lst"), rec("a.example") + rec("b.example", "note") + rec("C.example/new", std::string(100, 'n')));
    EXPECT_FALSE(w.SiteBox.visible);
    EXPECT_EQ(entryStrings(w.List1.items()), shownAs(dir.read("web.lst")));
    EXPECT_EQ(w.EditKey, "c.example ");  // Save leaves the key
}

TEST_F(SiteMaintenance, ABlankAddressEditsAsAnAddAndDeletesEveryBlank)
{
    // Two of the three records have a blank address, and such a record cannot be told apart by its
    // key.
    dir.write("web.lst", rec("", "one") + rec("a") + rec("", ""));
    MainWindow& w = start();
    w.trigger("mu_maintWeb");
    selectEntry(w, " " + sep + " one");
    w.trigger("mu_maintEdit");
    EXPECT_EQ(w.EditKey, "");
    // With an empty key Save appends: the edited record stays where it was and a copy of it
    // becomes the fourth record.
    w.SiteSave.onClick();
    EXPECT_EQ(dir.read("web.lst"), rec("", "one") + rec("a") + rec("", "") + rec("", "one"));

    w.trigger("mu_maintAdd");
    // Delete with an empty key removes each record with a blank address, whatever its comments.
    // Three of the four go and only "a" is left.
    w.SiteDelete.onClick();
    EXPECT_EQ(dir.read("web.lst"), rec("a"));
    EXPECT_EQ(entryStrings(w.List1.items()), std::vector<std::string>{"a " + sep + " "});
    EXPECT_FALSE(w.SiteBox.visible);
}

TEST_F(SiteMaintenance, SaveAfterSwitchingListsGoesToTheNewListOnly)
{
    const std::string web = rec("http://a.example", "form");
    const std::string mail = rec("x@b.example");
    dir.write("web.lst", web);
    dir.write("mail.lst", mail);
    MainWindow& w = start();
    w.trigger("mu_maintWeb");
    selectEntry(w, "http://a.example " + sep + " form");
    w.trigger("mu_maintEdit");
    w.trigger("mu_maintEmail");
    // The key still comes from the web list and matches nothing in the mail list, so the record is
    // appended there. The venue at the time of Save decides which file is written.
    w.SiteSave.onClick();
    EXPECT_EQ(dir.read("web.lst"), web);
    EXPECT_EQ(dir.read("mail.lst"), mail + rec("http://a.example", "form"));
    EXPECT_EQ(entryStrings(w.List1.items()), shownAs(dir.read("mail.lst")));
}

TEST_F(SiteMaintenance, CloseRefillsAndLocksWhateverThePanelShowedAndKeepsTheEditorText)
{
    dir.write("web.lst", rec("a"));
    MainWindow& w = start();
    w.trigger("mu_maintWeb");
    selectEntry(w, "a " + sep + " ");
    w.trigger("mu_maintEdit");
    w.SiteNick.setText("typed");
    w.trigger("mu_maintClose");
    // The second record is in the file but was never in the panel, so seeing it after Close proves
    // that Close reads the file again.
    dir.write("web.lst", rec("a") + rec("b"));  // changed by hand meanwhile

    w.SiteClose.onClick();
    EXPECT_FALSE(w.SiteBox.visible);
    EXPECT_TRUE(w.List1.visible);
    EXPECT_EQ(entryStrings(w.List1.items()), shownAs(rec("a") + rec("b")));
    EXPECT_EQ(enabledMenus(w), maintenanceLock);
    EXPECT_EQ(w.SiteNick.text(), "typed");
    // Close hides the editor without resetting it; both the typed comments and the key survive.
    EXPECT_EQ(w.EditKey, "a ");
    EXPECT_EQ(dir.read("web.lst"), rec("a") + rec("b"));
}

struct CaptionCase {
    const char* name;
    std::string program;
    std::string site;
    std::string caption;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

// The fixture already brings the test base class, so only the parameter interface is added.
// TestWithParam would bring a second test base.
class CloseSiteEditor : public SiteMaintenance, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CloseSiteEditor, HidesTheListUnlocksAndRestoresTheCaption)
{
    const CaptionCase& c = GetParam();
    MainWindow& w = start();
    // The run state is set directly, so program texts such as three spaces can be tried without
    // loading a sheet.
    w.CurrentProgram = c.program;
    w.CurrentSite = c.site;
    w.trigger("mu_maintWeb");
    w.trigger("mu_maintAdd");
    ASSERT_TRUE(w.trigger("mu_maintClose"));
    EXPECT_EQ(w.caption(), c.caption);
    EXPECT_FALSE(w.List1.visible);
    EXPECT_EQ(enabledMenus(w), allMenus);
    EXPECT_TRUE(w.SiteBox.visible);  // the editor stays over the window
}

// Whether there is a program is decided before trimming: an empty one gives the plain caption even
// when a site is set, while three spaces count as a program and leave only the arrow. Both parts
// are trimmed in the caption, so the picked site loses its trailing space.
INSTANTIATE_TEST_SUITE_P(
    Programs, CloseSiteEditor,
    ::testing::Values(CaptionCase{"noProgramYet", "", "http://s.example ", "Velmora"},
                      CaptionCase{"onlySpacesCountsAsAProgram", "   ", "", " -> "},
                      CaptionCase{"programAndPickedSite", "Zip 2.1", "http://s.example ", "Zip 2.1 -> http://s.example"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SiteMaintenance, EditorButtonsWorkAfterCloseSiteEditorAndLockAgain)
{
    MainWindow& w = start();
    w.trigger("mu_maintWeb");
    w.trigger("mu_maintAdd");
    w.SiteTech.setText("http://n.example");
    // Hides the list and frees the menus, but the editor stays open and the venue stays "web". The
    // Save below therefore still has a list to write to.
    w.trigger("mu_maintClose");
    EXPECT_TRUE(w.SiteSave.enabled);
    EXPECT_TRUE(w.SiteDelete.enabled);
    EXPECT_TRUE(w.SiteClose.enabled);

    w.SiteSave.onClick();
    EXPECT_EQ(dir.read("web.lst"), rec("http://n.example"));
    // Save shows the refilled list again, so the maintenance lock has to come back with it.
    EXPECT_TRUE(w.List1.visible);
    EXPECT_EQ(enabledMenus(w), maintenanceLock);
    EXPECT_TRUE(w.SiteSave.enabled);

    // Over the distribution list the buttons still work, and the list they
    // show is closed by Close Site Editor, which frees every menu.
    w.CurrentProgram = "Zip 2.1";
    // The Save above closed the editor. Add opens it again, which works only because Save left the
    // list visible.
    w.trigger("mu_maintAdd");
    w.trigger("mu_maintClose");
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    EXPECT_TRUE(w.SiteSave.enabled);
    EXPECT_TRUE(w.SiteDelete.enabled);
    EXPECT_TRUE(w.SiteClose.enabled);
    // The distribution list and the maintenance list share one panel. Close replaces the
    // distribution entries with the site records and puts the maintenance lock in place of the
    // earlier one.
    w.SiteClose.onClick();
    EXPECT_EQ(enabledMenus(w), maintenanceLock);
    EXPECT_EQ(entryStrings(w.List1.items()), shownAs(rec("http://n.example")));
    ASSERT_TRUE(w.trigger("mu_maintClose"));
    EXPECT_FALSE(w.List1.visible);
    EXPECT_EQ(enabledMenus(w), allMenus);
}

struct TextPanelCase {
    const char* name;
    const char* open;
    std::set<std::string> lock;
};
void PrintTo(const TextPanelCase& c, std::ostream* os) { *os << c.name; }

class FrameOverTextPanel : public SiteMaintenance, public ::testing::WithParamInterface<TextPanelCase> {};

// A site-frame button over a text panel shows the site list above it; closing
// that list gives the text panel its own owner's lock back, so nothing can
// replace its text unsaved.
TEST_P(FrameOverTextPanel, ClosingTheSiteListGivesTheTextPanelItsLockBack)
{
    const TextPanelCase& c = GetParam();
    dir.write("web.lst", rec("http://a.example"));
    MainWindow& w = start();
    w.CurrentProgram = "Zip 2.1";
    // These three steps leave the editor open over a window with free menus, the state from which
    // a text panel can be opened beside it.
    w.trigger("mu_maintWeb");
    w.trigger("mu_maintAdd");
    w.trigger("mu_maintClose");
    ASSERT_TRUE(w.trigger(c.open));
    // Taken before the site list covers the panel, so that the last checks can prove the text came
    // through unchanged.
    const std::string shown = w.Text1.text();

    w.SiteClose.onClick();
    EXPECT_TRUE(w.List1.visible);
    EXPECT_TRUE(w.Text1.visible);
    // While the list lies over the text panel its lock replaces the panel's own; the two are not
    // combined.
    EXPECT_EQ(enabledMenus(w), maintenanceLock);

    ASSERT_TRUE(w.trigger("mu_maintClose"));
    EXPECT_FALSE(w.List1.visible);
    EXPECT_TRUE(w.Text1.visible);
    EXPECT_EQ(w.Text1.text(), shown);
    // Freeing all the menus here would be wrong, because the text panel is still open and its
    // owner's lock must hold.
    EXPECT_EQ(enabledMenus(w), c.lock);
}

// Each text panel leaves enabled only the menu it was opened from, and help.
INSTANTIATE_TEST_SUITE_P(
    Owners, FrameOverTextPanel,
    ::testing::Values(TextPanelCase{"notes", "mu_opennotes", {"mu_notes", "mu_help"}},
                      TextPanelCase{"announcement", "mu_mailcompose", {"mu_email", "mu_help"}},
                      TextPanelCase{"record", "mu_history_show", {"mu_history", "mu_help"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SiteMaintenance, ADoubleClickOnTheMaintenanceListDoesNothing)
{
    dir.write("web.lst", rec("http://a.example"));
    MainWindow& w = start();
    // Submit mode is on before the list opens, so the double click is tried right after a
    // submitting state and must still not pick a site.
    w.SubmitMode = true;
    w.trigger("mu_maintWeb");
    selectEntry(w, "http://a.example " + sep + " ");
    w.List1.onDoubleClick();
    EXPECT_TRUE(w.List1.visible);
    EXPECT_EQ(enabledMenus(w), maintenanceLock);
    // No address was copied, and the checks that follow show that no site was picked either.
    EXPECT_EQ(clipboard.sets, 0);
    EXPECT_TRUE(w.CurrentSite.empty());
    EXPECT_EQ(w.caption(), "Velmora - Website List Maintenance");
    EXPECT_TRUE(boxes.shown.empty());
}

// A change that fails at any file operation leaves the list exactly as it
// was, says which file and why, and keeps the editor open with its text.
struct WalkCase {
    // One row is one change: the file before it, what is selected and typed, which button is
    // pressed, and the file expected after it.
    const char* name;
    std::string before;
    std::string entry;  // edited entry, or empty for Add
    std::string tech, nick;
    bool del;
    std::string after;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class FailureWalk : public SiteMaintenance, public ::testing::WithParamInterface<WalkCase> {};

// Repeats the same change with the first file operation failing, then the second, and so on, until
// a pass finishes before the failing operation is reached. One window serves all the passes, so
// each begins by restoring the files and the panel.
TEST_P(FailureWalk, LeavesTheListAsItWasOrAsIntended)
{
    // Put into web.tmp before each pass, so the change has to cope with an old temporary file and
    // none of its text may reach the list.
    const std::string leftover = "left behind by an earlier run";
    const WalkCase& c = GetParam();
    MainWindow& w = start();
    for (int n = 1;; ++n) {
        // Disarms the failure of the previous pass; without this the preparation itself could
        // fail.
        files.failAt(0);
        dir.write("web.lst", c.before);
        dir.write("web.tmp", leftover);
        // Fills the panel again from the restored file, because the previous pass may have left
        // other entries in it.
        w.trigger("mu_maintWeb");
        if (c.entry.empty()) {
            w.trigger("mu_maintAdd");
        } else {
            selectEntry(w, c.entry);
            w.trigger("mu_maintEdit");
        }
        // Must come after Add or Edit, since both of them set these boxes.
        w.SiteTech.setText(c.tech);
        w.SiteNick.setText(c.nick);
        const std::vector<std::string> shownBefore = entryStrings(w.List1.items());
        boxes.shown.clear();

        // Armed right before the click, so n counts the operations of the change alone, and entry
        // n - 1 of the log is the one that failed.
        files.failAt(n, "No space left on device");
        (c.del ? w.SiteDelete : w.SiteSave).onClick();
        std::string now = dir.read("web.lst");
        // The change needed fewer than n operations, so every one of them has had its turn to
        // fail. This pass checks plain success and ends the loop.
        if (!files.failed()) {
            EXPECT_EQ(now, c.after);
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_FALSE(w.SiteBox.visible);
            EXPECT_EQ(entryStrings(w.List1.items()), shownAs(c.after));
            break;
        }
        const std::string failedOp = files.log()[n - 1];
        const std::string step = "step " + std::to_string(n) + " (" + failedOp + ")";
        // The editor closes only once the change is done, so its visibility tells a failed change
        // from a failed refill.
        if (w.SiteBox.visible) {
            // The change failed. Only a failure to make the finished rename
            // durable comes after the list was already replaced.
            EXPECT_EQ(now, failedOp == "syncdir" ? c.after : c.before) << step;
            ASSERT_EQ(messages().size(), 1u) << step;
            EXPECT_NE(messages()[0].find("No space left on device"), std::string::npos) << step;
            const std::string text = messages()[0];
            // The message may name the list, the folder lock or the temporary file. The directory,
            // written as ".", is accepted only when syncing it was what failed.
            EXPECT_TRUE(namesFileOrLock(text, "web.lst") || text.find("\"web.tmp\"") != std::string::npos ||
                        (failedOp == "syncdir" && text.find("\".\"") != std::string::npos))
                << text;
            EXPECT_EQ(w.SiteTech.text(), c.tech) << step;
            EXPECT_EQ(entryStrings(w.List1.items()), shownBefore) << step;
        } else {
            // The change is done; only showing the list again failed.
            EXPECT_EQ(now, c.after) << step;
            // Without a message the failure was harmless and the panel must show the new list.
            // With one, the refill failed and the panel's content is not checked.
            if (boxes.shown.empty()) {
                EXPECT_EQ(entryStrings(w.List1.items()), shownAs(c.after)) << step;
            }
        }
        // The temporary file never keeps a part of the new list.
        if (c.del && dir.exists("web.tmp")) {
            EXPECT_EQ(dir.read("web.tmp"), leftover) << step;
        }
        // The maintenance lock holds whether the change failed, the refill failed or neither did.
        EXPECT_EQ(enabledMenus(w), maintenanceLock) << step;
    }
}

// The address "a" occurs twice with different comments, which shows whether a change goes by the
// address or by the whole record.
const std::string three = rec("a", "1") + rec("b", "2") + rec("a", "3");

// In addOverAPartialTail the file has 250 bytes, and the new record starts at 200, over the 50
// stray bytes, giving 400. In editInPlace the changed record stays second. In deleteDuplicates the
// entry with comment 3 is selected, yet both "a" records go, because the key holds only the
// address.
INSTANTIATE_TEST_SUITE_P(
    Changes, FailureWalk,
    ::testing::Values(
        WalkCase{"add", three, "", "n", "new", false, three + rec("n", "new")},
        WalkCase{"addOverAPartialTail", rec("a") + std::string(50, 'z'), "", "n", "", false, rec("a") + rec("n")},
        WalkCase{"editInPlace", three, "b " + sep + " 2", "B2", "changed", false,
                 rec("a", "1") + rec("B2", "changed") + rec("a", "3")},
        WalkCase{"deleteDuplicates", three, "a " + sep + " 3", "a", "3", true, rec("b", "2")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
