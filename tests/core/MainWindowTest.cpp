// The window itself: design state, caption rule, size rule, field copy, help,
// and the menu lock shared by every panel owner.

#include "EntryTexts.h"
#include "MenuLookup.h"
#include "WindowFixture.h"
#include "sites/SiteRecord.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>

namespace velmora::test {
namespace {

using MainWindowTest = WindowFixture;

TEST_F(MainWindowTest, StartsInItsDesignState)
{
    // Each test calls start() for its window first. The fakes it reads afterwards, such as frame,
    // clipboard and boxes, are reached from the test body without going through the window.
    MainWindow& w = start();
    EXPECT_EQ(w.caption(), "Velmora");
    EXPECT_EQ(w.appStatus.text(), "Shareware Freeware");
    // The design text has 18 characters against a limit of 10, so the limit must not cut text that
    // is there from the start.
    EXPECT_EQ(w.appStatus.maxLength, 10);
    EXPECT_EQ(w.appName.text(), "");
    EXPECT_EQ(w.app500.rect, (TwipRect{1920, 4320, 5775, 645}));
    EXPECT_TRUE(w.app200.multiLine);
    EXPECT_FALSE(w.appOneLine.multiLine);
    EXPECT_FALSE(w.Text1.visible);
    EXPECT_FALSE(w.List1.visible);
    EXPECT_FALSE(w.File1.visible);
    EXPECT_FALSE(w.CompanyBox.visible);
    EXPECT_FALSE(w.SiteBox.visible);
    EXPECT_EQ(w.CompanyBox.rect, (TwipRect{0, 0, 4095, 3735}));
    EXPECT_EQ(w.SiteBox.rect, (TwipRect{0, 0, 5415, 1455}));
    EXPECT_TRUE(w.venue.empty());
    EXPECT_FALSE(w.SubmitMode);
    for (const TopMenu& top : w.menus())
        EXPECT_TRUE(top.enabled) << top.name;

    // Tab positions count from 1 in the order sheetFields() returns. EXPECT_EQ evaluates each
    // argument once, so tab++ moves on by exactly one per field, even after a failure.
    int tab = 1;
    for (TextBox* field : w.sheetFields())
        EXPECT_EQ(field->tabIndex, tab++) << field->name;
    EXPECT_EQ(w.sheetFields()[3]->name, "appRelease");
    EXPECT_EQ(w.appRelease.accessibleName, "Date of Release");
}

TEST_F(MainWindowTest, MenuTreeHasTheDesignedCaptionsWithoutAccessKeys)
{
    MainWindow& w = start();
    std::vector<std::string> tops;
    int items = 0;
    for (const TopMenu& top : w.menus()) {
        tops.push_back(top.caption);
        for (const MenuItem& item : top.items) {
            ++items;
            // Only item captions need this search; the top captions are compared in full below,
            // where a stray access key would show as well.
            EXPECT_EQ(item.caption.find('&'), std::string::npos) << item.caption;
        }
    }
    EXPECT_EQ(tops, (std::vector<std::string>{"Programs", "Select Site", "Email Editor", "History",
                                              "Maintain Site Lists", "Company Info", "Notes", "Help"}));
    EXPECT_EQ(items, 20);
    // menuOf is asked with a top menu's own name here and with an item's name on the next line;
    // both must lead to the top menu.
    EXPECT_TRUE(menuOf(w, "mu_companyinfo").items.empty());
    EXPECT_EQ(menuOf(w, "mu_history_failure").name, "mu_history");
}

TEST_F(MainWindowTest, CaptionShowsTrimmedProgramArrowAndTrimmedSite)
{
    MainWindow& w = start();
    w.CurrentProgram = "  Zip Tool 2.1 ";
    w.UpdateMainCaption();
    // The two parts are trimmed, not the finished caption: with no site chosen it still ends in
    // the arrow and a space.
    EXPECT_EQ(w.caption(), "Zip Tool 2.1 -> ");
    w.CurrentSite = "http://a.example/submit ";
    w.UpdateMainCaption();
    EXPECT_EQ(w.caption(), "Zip Tool 2.1 -> http://a.example/submit");
}

// Sizes are in twips. changes lists the expected assignments to the frame in order, so a case
// fixes which side is cut first and that a side within its limit is not touched.
struct SizeCase {
    const char* name;
    int width, height;
    int expectWidth, expectHeight;
    std::vector<std::string> changes;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of the bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SizeRule : public WindowFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeRule, CutsHeightFirstThenWidth)
{
    const SizeCase& c = GetParam();
    MainWindow& w = start();
    frame.width = c.width;
    frame.height = c.height;
    // Only what Form_Resize does itself may count, so anything logged before is dropped.
    frame.changes.clear();
    w.Form_Resize();
    EXPECT_EQ(frame.width, c.expectWidth);
    EXPECT_EQ(frame.height, c.expectHeight);
    EXPECT_EQ(frame.changes, c.changes);
}

// The limits 7965 and 5835 are themselves allowed: 7966 wide is cut to 7965, while 7965 stays and
// logs nothing. At 9000 by 7000 both sides are cut, height first. The lambda turns the case names
// into test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeRule,
    ::testing::Values(SizeCase{"tooLargeBoth", 9000, 7000, 7965, 5835, {"height=5835", "width=7965"}},
                      SizeCase{"exactlyTheLimits", 7965, 5835, 7965, 5835, {}},
                      SizeCase{"oneTwipTooWide", 7966, 5835, 7965, 5835, {"width=7965"}},
                      SizeCase{"oneTwipTooTall", 7965, 5836, 7965, 5835, {"height=5835"}},
                      SizeCase{"smallIsAllowed", 1500, 900, 1500, 900, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, SizeRuleRestsWhileMinimized)
{
    MainWindow& w = start();
    // Both sides are over their limits, so only the minimized state can explain an empty log. The
    // log is not cleared here, so start() must leave it empty too.
    frame.width = 9000;
    frame.height = 9000;
    frame.minimized = true;
    w.Form_Resize();
    EXPECT_TRUE(frame.changes.empty());
}

TEST_F(MainWindowTest, DoubleClickCopiesTheWholeTextAndMinimizes)
{
    MainWindow& w = start();
    w.appStatus.onDoubleClick();
    EXPECT_EQ(clipboard.text, "Shareware Freeware");
    EXPECT_EQ(frame.minimizeCalls, 1);

    // An empty field is copied as well: it replaces the earlier text with an empty one, and sets
    // going to 2 shows that the second copy took place.
    w.appName.onDoubleClick();
    EXPECT_EQ(clipboard.text, "");
    EXPECT_EQ(clipboard.sets, 2);
    EXPECT_EQ(frame.minimizeCalls, 2);

    w.CompanyBox.visible = true;
    // The spaces at both ends must reach the clipboard, since the copy does not trim.
    w.CoEmail.setText(" me@example.org ");
    w.CoEmail.onDoubleClick();
    EXPECT_EQ(clipboard.text, " me@example.org ");
    EXPECT_TRUE(w.CompanyBox.visible);
    EXPECT_TRUE(boxes.shown.empty());
}

// The designed viewer first, the user guide where it cannot start, and a
// message only when neither shows.
TEST_F(MainWindowTest, HelpContentsFallsBackToTheGuideAndSaysSoOnlyWhenBothFail)
{
    struct Case {
        const char* what;
        bool viewerStarts;
        bool guideOpens;
        int guideAsked;
        bool told;
        std::string page;  // where the guide lies; empty: not installed
        std::string lastLine;
    };
    const std::string page = "/opt/velmora/share/doc/velmora/user-guide.html";
    const Case cases[] = {
        {"the viewer starts", true, true, 0, false, page, ""},
        {"no viewer, the guide opens", false, true, 1, false, page, ""},
        {"no viewer and no browser", false, false, 1, true, page, page},
        {"no viewer and no guide", false, false, 1, true, "", "The user guide is not installed either."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& w = start();
        // launcher and guide carry over from one turn to the next, so their records are reset and
        // their outcomes set before the command runs.
        launcher.started.clear();
        launcher.succeeds = c.viewerStarts;
        guide.opened = 0;
        guide.succeeds = c.guideOpens;
        guide.page = c.page;
        // trigger returns true even where neither viewer nor guide opens: it tells that the item
        // was run, not that it succeeded.
        EXPECT_TRUE(w.trigger("mu_helpContents"));
        EXPECT_EQ(launcher.started, (std::vector<std::string>{"winhelp.exe velmo.hlp"}));
        EXPECT_EQ(guide.opened, c.guideAsked);
        // This has to be an ASSERT, because the checks below read the last box and need one to
        // exist.
        ASSERT_EQ(boxes.shown.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_NE(boxes.last().text.find("winhelp.exe velmo.hlp"), std::string::npos);
            EXPECT_NE(boxes.last().text.find("user guide"), std::string::npos);
            // The last line stands alone after a line break: the path of the page if the guide is
            // installed, otherwise the sentence saying that it is not.
            EXPECT_TRUE(boxes.last().text.ends_with("\r\n" + c.lastLine)) << boxes.last().text;
            EXPECT_EQ(boxes.last().title, "Velmora");
        }
    }
}

// The version and description are the project's (CMakeLists.txt), so that
// a new version there reaches the About box; it shows major and minor.
TEST_F(MainWindowTest, AboutIsAnOkBoxTitledVelmoraWithTheProjectsVersion)
{
    MainWindow& w = start();
    EXPECT_TRUE(w.trigger("mu_helpAbout"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.last().title, "Velmora");
    EXPECT_EQ(boxes.last().buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.last().icon, MessageIcon::None);
    const std::string version = VELMORA_PROJECT_VERSION;
    // The inner find gives the first dot, the outer one the second: "1.2.3" is cut at index 3 to
    // "1.2". Without a second dot find returns npos and the whole string is kept.
    const std::string majorMinor = version.substr(0, version.find('.', version.find('.') + 1));
    EXPECT_EQ(boxes.last().text, "Velmora " + majorMinor + "\r\n" + VELMORA_PROJECT_DESCRIPTION +
                                     ".\r\nCopyright (C) 2026 The Velmora developers");
}

TEST_F(MainWindowTest, EachOwnerLocksExactlyTheSixOtherLockableMenus)
{
    MainWindow& w = start();
    // These are the seven lockable menus. mu_help is left out because it stays enabled under every
    // owner.
    const std::vector<std::string> owners = {"mu_programs", "mu_selectsite", "mu_email", "mu_history",
                                             "mu_sitemaint", "mu_companyinfo", "mu_notes"};
    for (const std::string& owner : owners) {
        w.LockMenus(owner);
        std::set<std::string> enabled;
        for (const TopMenu& top : w.menus())
            if (top.enabled)
                enabled.insert(top.name);
        EXPECT_EQ(enabled, (std::set<std::string>{owner, "mu_help"})) << owner;
        // trigger stands first in the condition, so it runs for each owner. It may succeed only
        // while mu_programs holds the lock; for the other six it must be refused.
        EXPECT_FALSE(w.trigger("mu_retrievePI") && owner != "mu_programs");
        EXPECT_TRUE(w.trigger("mu_helpAbout"));
        // The same window serves the next owner, so each turn has to end with every menu enabled
        // again.
        w.UnlockMenus();
        for (const TopMenu& top : w.menus())
            EXPECT_TRUE(top.enabled) << owner << " left " << top.name;
    }
}

// A lock laid over another owner's lock (a site-frame button while another
// panel is open) still leaves its own owner enabled, and unlocking frees all.
TEST_F(MainWindowTest, ALockOverAnotherKeepsItsOwnerEnabled)
{
    MainWindow& w = start();
    w.LockMenus("mu_selectsite");
    // The first lock has disabled mu_sitemaint, so the second must enable its owner again and not
    // merely disable the others. It must also take mu_selectsite away from the first owner.
    w.LockMenus("mu_sitemaint");
    std::set<std::string> enabled;
    for (const TopMenu& top : w.menus())
        if (top.enabled)
            enabled.insert(top.name);
    EXPECT_EQ(enabled, (std::set<std::string>{"mu_sitemaint", "mu_help"}));
    EXPECT_TRUE(w.SiteClose.enabled);
    // Locks are not counted: one call undoes both.
    w.UnlockMenus();
    for (const TopMenu& top : w.menus())
        EXPECT_TRUE(top.enabled) << top.name;
}

TEST_F(MainWindowTest, FillClientAreaTakesTheClientSizeAtTheMoment)
{
    MainWindow& w = start();
    w.setClientArea(6000, 3000);
    w.FillClientArea(w.List1.rect);
    EXPECT_EQ(w.List1.rect, (TwipRect{0, 0, 6000, 3000}));
    // FillClientArea stores a size, not a link to the window, so a later change of the client area
    // leaves the rectangle alone until the next call.
    w.setClientArea(7845, 5145);
    EXPECT_EQ(w.List1.rect, (TwipRect{0, 0, 6000, 3000}));
}

TEST_F(MainWindowTest, TriggerRefusesItemsOfADisabledMenu)
{
    MainWindow& w = start();
    w.LockMenus("mu_email");
    // This top menu has no items and is triggered by its own name, yet the lock holds for it too.
    // An unknown name also gives false, so the result does not tell the two apart.
    EXPECT_FALSE(w.trigger("mu_companyinfo"));
    EXPECT_FALSE(w.trigger("no_such_item"));
}

TEST(ListPanel, SortsIgnoringCaseInOneGo)
{
    ListPanel list;
    list.setItems({"Zeta", "apfel", "Beta", "alpha"});
    // Plain byte order would put "Beta" and "Zeta" before "alpha", as capitals come first in
    // ASCII.
    EXPECT_EQ(entryStrings(list.items()), (std::vector<std::string>{"alpha", "apfel", "Beta", "Zeta"}));
    EXPECT_EQ(list.selectedText(), "");
    // The index counts from 0 in the sorted order, not in the order given to setItems. An index
    // past the end, such as 99, leaves no selected text rather than the former "Beta".
    list.select(2);
    EXPECT_EQ(list.selectedText(), "Beta");
    list.select(99);
    EXPECT_EQ(list.selectedText(), "");
}

TEST(FilePattern, MatchesSheetFilesIgnoringCase)
{
    EXPECT_TRUE(matchesIgnoringCase("Zip Tool_2.1._PI", "*._pi"));
    EXPECT_TRUE(matchesIgnoringCase("a._Pi", "*._pi"));
    // The star also matches nothing at all, but the rest of the pattern must reach the end of the
    // name, so a further ".tmp" fails.
    EXPECT_TRUE(matchesIgnoringCase("._pi", "*._pi"));
    EXPECT_FALSE(matchesIgnoringCase("a._PI.tmp", "*._pi"));
    EXPECT_FALSE(matchesIgnoringCase("pi", "*._pi"));
}

// ---- The wait cursor ----

// A command that reads a whole site list or history, from the state its
// user reaches it in.
struct ReadingCommand {
    const char* name;
    std::function<void(MainWindow&)> prepare;
    std::function<void(MainWindow&)> run;
};
void PrintTo(const ReadingCommand& c, std::ostream* os) { *os << c.name; }

class WaitCursor : public WindowFixture, public ::testing::WithParamInterface<ReadingCommand> {
public:
    // The cursor is on before it is off, never off more often than on, and
    // off at the end.
    static bool balanced(const std::vector<bool>& changes)
    {
        // Nested use is allowed: on, on, off, off goes 1, 2, 1, 0 and passes. Off, on also sums to
        // 0 but fails at once at -1. An empty list passes, so the caller must check separately
        // that something was logged.
        int depth = 0;
        for (bool on : changes) {
            depth += on ? 1 : -1;
            if (depth < 0)
                return false;
        }
        return depth == 0;
    }
};

using WaitCursorTest = WindowFixture;

TEST_P(WaitCursor, IsShownWhileTheCommandReadsAndTakenAwayAfter)
{
    dir.write("web.lst", SiteRecord::encode("http://a.example", "one") + SiteRecord::encode("http://b.example", ""));
    MainWindow& w = start();
    w.CurrentProgram = "Widget 2.1";
    GetParam().prepare(w);
    // prepare may itself read a list and switch the cursor, so its changes are dropped before the
    // command under test runs.
    frame.busyChanges.clear();
    GetParam().run(w);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.last().text;
    ASSERT_FALSE(frame.busyChanges.empty());
    EXPECT_TRUE(frame.busyChanges.front());
    EXPECT_TRUE(balanced(frame.busyChanges));
}

TEST_F(WaitCursorTest, IsTakenAwayWhenTheListCannotBeRead)
{
    // A folder under the list's name opens but cannot be read.
    std::filesystem::create_directory(dir.path() / "web.lst");
    MainWindow& w = start();
    w.CurrentProgram = "Widget 2.1";
    for (const char* command : {"mu_maintWeb", "mu_listwebs"}) {
        // Both commands run in one window. The second can only be triggered if the failure of the
        // first left its menu enabled.
        frame.busyChanges.clear();
        boxes.shown.clear();
        EXPECT_TRUE(w.trigger(command));
        EXPECT_EQ(boxes.shown.size(), 1u) << command;
        EXPECT_FALSE(w.List1.visible) << command;
        // The exact pair is required here: the failing path must switch the cursor off too, and
        // must do so once.
        EXPECT_EQ(frame.busyChanges, (std::vector<bool>{true, false})) << command;
    }
}

void nothing(MainWindow&) {}

// The ASSERT macros return only from this helper, not from the test that calls it, and they need a
// function returning void.
void editFirstSite(MainWindow& w)
{
    ASSERT_TRUE(w.trigger("mu_maintWeb"));
    w.List1.select(0);
    ASSERT_TRUE(w.trigger("mu_maintEdit"));
}

// Saving and deleting a site need a record open for editing, so they start from editFirstSite; the
// others start from the fresh window. The test writes no history file, so DisplayRecord must show
// the cursor and raise no message without one.
INSTANTIATE_TEST_SUITE_P(
    Commands, WaitCursor,
    ::testing::Values(ReadingCommand{"MaintenanceList", nothing, [](MainWindow& w) { w.trigger("mu_maintWeb"); }},
                      ReadingCommand{"DistributionList", nothing, [](MainWindow& w) { w.trigger("mu_listwebs"); }},
                      ReadingCommand{"DisplayRecord", nothing, [](MainWindow& w) { w.trigger("mu_history_show"); }},
                      ReadingCommand{"SiteSave", editFirstSite, [](MainWindow& w) { w.SiteSave_Click(); }},
                      ReadingCommand{"SiteDelete", editFirstSite, [](MainWindow& w) { w.SiteDelete_Click(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
