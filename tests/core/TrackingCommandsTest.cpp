// The Select Site and History menus through the window model: opening the
// distribution list, picking a site, recording outcomes and the record.

#include "EntryTexts.h"
#include "WindowFixture.h"
#include "sites/SiteRecord.h"
#include "tracking/DistributionRecord.h"

#include <algorithm>

namespace velmora::test {
namespace {

// Drives a MainWindow by menu name and list double-click, then checks what the user would see and
// what lands on disk. The usual path opens a distribution list, picks a site into CurrentSite, and
// answers a question so that one line is appended to the program's history file; that history then
// filters the next list and feeds the distribution record. The venue chosen when a list opens
// supplies the letter written later, so the order of commands matters. Answers to message boxes
// are queued before the command that asks. The failure tests make one file operation after another
// fail and check that window and files keep their earlier state.
const std::string program = "Widget 2.1";
const std::string historyName = "Widget 2.1.hst";
const std::string siteA = "http://a.example/submit";
const std::string siteB = "http://b.example/add";

// The text a list shows for a site: address, space, byte 0xB0, space. A pick takes the part before
// that byte, which is why a picked address ends in one space.
std::string entryOf(const std::string& address) { return address + " \xB0 "; }

class Tracking : public WindowFixture {
protected:
    // Sets CurrentProgram directly instead of opening a program file, so the caption and the sheet
    // fields keep their starting values. The history file name follows from this string: "Widget
    // 2.1" gives "Widget 2.1.hst".
    MainWindow& startWith(const std::string& currentProgram = program)
    {
        MainWindow& w = start();
        w.CurrentProgram = currentProgram;
        return w;
    }

    // Joins the encoded records with nothing between them, in the order given, so a test controls
    // the file order of a list.
    void writeList(const std::string& name, const std::vector<std::string>& addresses)
    {
        std::string bytes;
        for (const std::string& address : addresses)
            bytes += SiteRecord::encode(address, "");
        dir.write(name, bytes);
    }

    // Double-clicks the entry that starts with the given text.
    void pick(const std::string& start)
    {
        MainWindow& w = window();
        const auto items = w.List1.items().views();
        // The loop does not stop at a match, so if several entries start with the text, the last
        // one stays selected.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].starts_with(start))
                w.List1.select(static_cast<int>(i));
        // A failed ASSERT here returns from pick only, not from the test that called it; the
        // double-click is skipped and the caller's next checks run.
        ASSERT_GE(w.List1.selected(), 0) << start;
        w.List1.onDoubleClick();
    }

    std::vector<std::string> enabledMenus()
    {
        // Names come out in the order of the window's menus, so expected vectors must list them in
        // that order too.
        std::vector<std::string> names;
        for (const TopMenu& top : window().menus())
            if (top.enabled)
                names.push_back(top.name);
        return names;
    }

    const std::vector<std::string> allMenus{"mu_programs", "mu_selectsite", "mu_email",  "mu_history",
                                            "mu_sitemaint", "mu_companyinfo", "mu_notes", "mu_help"};
};

// ---- Refusals ----

class RefusingCommand : public Tracking, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusingCommand, NeedsAProgram)
{
    // A name of blanks only must count as no program at all, just as an empty one would.
    MainWindow& w = startWith("   ");
    // A value that opening the web list would replace with "web", so a venue set before the
    // refusal shows up below.
    w.venue = "mail";
    std::string files = dir.snapshot();
    ASSERT_TRUE(w.trigger(GetParam()));
    ASSERT_EQ(messages(), std::vector<std::string>{"select a program"});
    EXPECT_EQ(boxes.last().title, "Velmora");
    EXPECT_EQ(dir.snapshot(), files);
    EXPECT_EQ(w.venue, "mail");
    EXPECT_FALSE(w.SubmitMode);
    EXPECT_FALSE(w.List1.visible);
    EXPECT_FALSE(w.Text1.visible);
    EXPECT_EQ(enabledMenus(), allMenus);
}

TEST_P(RefusingCommand, RefusesAProgramThatCannotNameAFile)
{
    // The slash would make "Widget 2/3.hst" a path into a folder, so it cannot serve as a file
    // name.
    MainWindow& w = startWith("Widget 2/3");
    // Gives the two outcome commands a site, so the refusal can only come from the program name
    // and a cleared site would be noticed.
    w.CurrentSite = siteA + " ";
    std::string files = dir.snapshot();
    ASSERT_TRUE(w.trigger(GetParam()));
    // No answer is queued for this test; the one box must be the refusal itself, not a question
    // followed by a refusal.
    ASSERT_EQ(boxes.shown.size(), 1u) << "no confirmation is asked for what cannot be written";
    EXPECT_NE(boxes.last().text.find("\"Widget 2/3.hst\" cannot be used as a file name"), std::string::npos);
    EXPECT_EQ(dir.snapshot(), files);
    EXPECT_EQ(w.CurrentSite, siteA + " ");
    EXPECT_FALSE(w.SubmitMode);
    EXPECT_FALSE(w.List1.visible);
    EXPECT_FALSE(w.Text1.visible);
    EXPECT_EQ(enabledMenus(), allMenus);
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusingCommand,
                         ::testing::Values("mu_listwebs", "mu_listemails", "mu_history_success",
                                           "mu_history_failure", "mu_history_show"));

// ---- Distribution list and picking ----

TEST_F(Tracking, OpeningTheListCreatesTheHistoryAndLocksForSelectSite)
{
    // siteB is first in the file but siteA is expected first in the list, so the display does not
    // keep the file order.
    writeList("web.lst", {siteB, siteA});
    writeList("mail.lst", {"news@m.example"});
    MainWindow& w = startWith();
    // Set before the command so that the list has a known area to fill: it must cover 6000 by 4000
    // twips from the corner.
    w.setClientArea(6000, 4000);
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    EXPECT_TRUE(dir.exists(historyName));
    // Opening a list for a program without a history creates an empty one; no line is written
    // until an outcome is recorded.
    EXPECT_EQ(dir.read(historyName), "");
    EXPECT_TRUE(w.SubmitMode);
    EXPECT_EQ(w.venue, "web");
    EXPECT_TRUE(w.List1.visible);
    EXPECT_EQ(w.List1.rect, (TwipRect{0, 0, 6000, 4000}));
    EXPECT_EQ(entryStrings(w.List1.items()), (std::vector<std::string>{entryOf(siteA), entryOf(siteB)}));
    EXPECT_EQ(enabledMenus(), (std::vector<std::string>{"mu_selectsite", "mu_help"}));
    EXPECT_EQ(w.caption(), "Velmora");
    EXPECT_TRUE(boxes.shown.empty());

    // The Select Site menu is still enabled while the list is open, so the other list can replace
    // it without closing first.
    ASSERT_TRUE(w.trigger("mu_listemails"));
    EXPECT_EQ(w.venue, "mail");
    EXPECT_EQ(entryStrings(w.List1.items()), std::vector<std::string>{entryOf("news@m.example")});

    ASSERT_TRUE(w.trigger("mu_closeLists"));
    EXPECT_FALSE(w.List1.visible);
    EXPECT_EQ(enabledMenus(), allMenus);
    // Closing the list hides it and unlocks the menus but keeps the mode and the venue, since a
    // later outcome still needs the venue for its letter.
    EXPECT_TRUE(w.SubmitMode);
    EXPECT_EQ(w.venue, "mail");
}

TEST_F(Tracking, MissingSiteListGivesTheAllSubmittedEntry)
{
    MainWindow& w = startWith();
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    EXPECT_EQ(dir.read("web.lst"), "");
    // With no site left to offer, the list holds this one sentence instead of being empty.
    EXPECT_EQ(entryStrings(w.List1.items()),
              std::vector<std::string>{"Widget 2.1 has been submitted to all available web sites!"});
}

TEST_F(Tracking, PickPutsTheAddressWithItsSpaceOnTheClipboardAndClosesTheList)
{
    writeList("web.lst", {siteA, siteB});
    MainWindow& w = startWith();
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    pick(siteB);
    // The entry is the address followed by " \xB0 ". The cut falls before the 0xB0 byte, so the
    // clipboard and CurrentSite both keep the space, while the caption below shows the address
    // without it.
    EXPECT_EQ(clipboard.text, siteB + " ");
    EXPECT_EQ(w.CurrentSite, siteB + " ");
    EXPECT_EQ(w.caption(), "Widget 2.1 -> " + siteB);
    ASSERT_EQ(messages(), std::vector<std::string>{siteB + " \r\nis in the clipboard"});
    EXPECT_EQ(boxes.last().title, "Velmora");
    EXPECT_EQ(boxes.last().buttons, MessageButtons::Ok);
    EXPECT_FALSE(w.List1.visible);
    EXPECT_EQ(enabledMenus(), allMenus);
}

// A closed panel holds no entries: a million sites' entries are given back
// as the panel closes, whichever way it is closed.
struct ClosingCase {
    const char* name;
    const char* list;   // the command that opens it
    const char* close;  // the command that closes it; none: a site picked
};
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class ClosedPanel : public Tracking, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosedPanel, HoldsNoEntries)
{
    const ClosingCase& c = GetParam();
    writeList("web.lst", {siteA, siteB});
    MainWindow& w = startWith();
    ASSERT_TRUE(w.trigger(c.list));
    ASSERT_EQ(w.List1.items().size(), 2u);
    if (c.close)
        ASSERT_TRUE(w.trigger(c.close));
    else
        pick(siteA);
    EXPECT_FALSE(w.List1.visible);
    EXPECT_TRUE(w.List1.items().empty());
    EXPECT_EQ(w.List1.selected(), -1);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosedPanel,
                         ::testing::Values(ClosingCase{"CloseSiteList", "mu_listwebs", "mu_closeLists"},
                                           ClosingCase{"PickASite", "mu_listwebs", nullptr},
                                           ClosingCase{"CloseSiteEditor", "mu_maintWeb", "mu_maintClose"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tracking, PickingTheAllSubmittedEntryTakesItsWholeText)
{
    MainWindow& w = startWith();
    ASSERT_TRUE(w.trigger("mu_listemails"));
    pick("Widget");
    // This sentence has no 0xB0 byte to cut at, so the pick takes all of it, and CurrentSite then
    // holds a sentence rather than an address.
    const std::string entry = "Widget 2.1 has been submitted to all available mail sites!";
    EXPECT_EQ(clipboard.text, entry);
    EXPECT_EQ(w.CurrentSite, entry);
    EXPECT_FALSE(w.List1.visible);
}

TEST_F(Tracking, DoubleClickOnAMaintenanceListPicksNothing)
{
    MainWindow& w = startWith();
    // The same list control also serves site maintenance. SubmitMode is what tells the two uses
    // apart, so the state is built by hand here with the mode off.
    w.SubmitMode = false;
    w.LockMenus("mu_sitemaint");
    w.List1.setItems({entryOf(siteA)});
    w.List1.visible = true;
    w.List1.select(0);
    w.List1.onDoubleClick();
    EXPECT_TRUE(boxes.shown.empty());
    // Counting the writes also catches one that would leave the clipboard text unchanged.
    EXPECT_EQ(clipboard.sets, 0);
    EXPECT_EQ(w.CurrentSite, "");
    EXPECT_TRUE(w.List1.visible);
    EXPECT_EQ(enabledMenus(), (std::vector<std::string>{"mu_sitemaint", "mu_help"}));
}

TEST_F(Tracking, ARecordedSiteLeavesBothListsWhateverTheOutcome)
{
    // siteA is in both files on purpose: an outcome recorded for it under "web" must also take it
    // out of the mail list.
    writeList("web.lst", {siteA, siteB});
    writeList("mail.lst", {siteA, "news@m.example"});
    MainWindow& w = startWith();
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    pick(siteA);
    boxes.answers.push_back(MessageAnswer::Yes);
    ASSERT_TRUE(w.trigger("mu_history_failure"));

    ASSERT_TRUE(w.trigger("mu_listwebs"));
    EXPECT_EQ(entryStrings(w.List1.items()), std::vector<std::string>{entryOf(siteB)});
    ASSERT_TRUE(w.trigger("mu_listemails"));
    EXPECT_EQ(entryStrings(w.List1.items()), std::vector<std::string>{entryOf("news@m.example")});

    pick("news@");
    // No records the outcome just as Yes does; only Cancel leaves the history alone. With both
    // mail addresses recorded, the mail list falls back to its sentence.
    boxes.answers.push_back(MessageAnswer::No);
    ASSERT_TRUE(w.trigger("mu_history_success"));
    ASSERT_TRUE(w.trigger("mu_listemails"));
    EXPECT_EQ(entryStrings(w.List1.items()),
              std::vector<std::string>{"Widget 2.1 has been submitted to all available mail sites!"});
}

TEST_F(Tracking, FailedFillLeavesTheRunStateAndThePanelClosed)
{
    writeList("web.lst", {siteA});
    // The recorded site is not the one in web.lst, so a successful fill still shows siteA.
    dir.write(historyName, "OK W 12/01/99: " + siteB + "\r\n");
    MainWindow& w = startWith();
    int reported = 0;
    // Round n makes the nth file operation fail. The loop ends with the first round that finishes
    // before reaching operation n, so each step of the command gets its turn to fail.
    for (int n = 1;; ++n) {
        // The state is put back every round because a failure that loses nothing lets the command
        // succeed and leaves the list open.
        w.SubmitMode = false;
        // Differs from the "web" that the command would set, so a venue changed before the failure
        // is caught.
        w.venue = "mail";
        w.List1.visible = false;
        w.UnlockMenus();
        boxes.shown.clear();
        files.failAt(n);
        ASSERT_TRUE(w.trigger("mu_listwebs"));
        if (!files.failed())
            break;
        if (boxes.shown.empty()) {  // a failure that loses nothing, such as closing after a read
            EXPECT_TRUE(w.List1.visible);
            continue;
        }
        ++reported;
        SCOPED_TRACE(files.failedOperation());
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_NE(boxes.last().text.find("Input/output error"), std::string::npos);
        EXPECT_TRUE(namesFileOrLock(boxes.last().text, historyName) || namesFileOrLock(boxes.last().text, "web.lst"));
        EXPECT_FALSE(w.SubmitMode);
        EXPECT_EQ(w.venue, "mail");
        EXPECT_FALSE(w.List1.visible);
        EXPECT_EQ(enabledMenus(), allMenus);
    }
    // Guards against a loop that passes without testing anything, for instance if failures were no
    // longer injected or reported.
    EXPECT_GE(reported, 4);
    EXPECT_EQ(entryStrings(w.List1.items()), std::vector<std::string>{entryOf(siteA)});
}

// The list that stays open is the web list, so the list letter stays "W".
TEST_F(Tracking, FailedRefillOfAnOpenListKeepsItOpenWithItsListLetter)
{
    writeList("web.lst", {siteA});
    dir.write("mail.lst", "");
    MainWindow& w = startWith();
    // Shown again once every file exists, the list takes the steps the
    // other list will take.
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    // Arms no failure; this run is only there to be logged. The position computed below relies on
    // the log starting with this run.
    files.failAt(0);
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    const auto& log = files.log();
    const auto historyOpen = std::find(log.begin(), log.end(), "open " + historyName);
    ASSERT_NE(historyOpen, log.end());
    // The log counts from 0 and failAt from 1, hence the added one: an open found at index 2 is
    // the third operation, so failAt(3).
    files.failAt(static_cast<int>(historyOpen - log.begin()) + 1, "Permission denied");
    ASSERT_TRUE(w.trigger("mu_listemails"));
    ASSERT_EQ(messages(), std::vector<std::string>{"Could not open \"" + historyName + "\":\r\nPermission denied"});
    // If the venue had already become "mail", an outcome for a site picked from the web list still
    // on screen would be recorded with the wrong letter.
    EXPECT_EQ(w.venue, "web");
    EXPECT_TRUE(w.SubmitMode);
    EXPECT_TRUE(w.List1.visible);
    EXPECT_EQ(entryStrings(w.List1.items()), std::vector<std::string>{entryOf(siteA)});
    EXPECT_EQ(enabledMenus(), (std::vector<std::string>{"mu_selectsite", "mu_help"}));
}

// ---- Recording outcomes ----

struct OutcomeCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores, and
    // must be unique within the suite.
    const char* name;
    const char* item;
    const char* venue;
    MessageAnswer answer;
    const char* line;  // appended, or nullptr when nothing is
};

// GoogleTest finds this by the type's namespace, so it has to stay beside the struct; without it a
// failing case would be printed as raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class Outcome : public Tracking, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, AsksThenAppendsOnYesAndNoOnly)
{
    const OutcomeCase& c = GetParam();
    MainWindow& w = startWith();
    w.venue = c.venue;
    w.CurrentSite = siteA + " ";
    // An existing line shows that the command appends instead of rewriting the file.
    dir.write(historyName, "NO W 11/30/99: old\r\n");
    boxes.answers.push_back(c.answer);
    ASSERT_TRUE(w.trigger(c.item));

    ASSERT_EQ(boxes.shown.size(), 1u);
    const MessageRequest& box = boxes.last();
    EXPECT_EQ(box.text, "Widget 2.1 ->\r\n" + siteA + " ");
    // Turning the item into a std::string makes this compare the characters and not two pointers.
    // The titles are matched to the letter, spelling included.
    EXPECT_EQ(box.title, std::string(c.item) == "mu_history_success" ? "Record Successfull Submission"
                                                                      : "Record Failed / Passed Over Submission");
    EXPECT_EQ(box.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(box.icon, MessageIcon::Question);
    EXPECT_EQ(box.defaultButton, 1);

    if (c.line) {
        // The line in each case ends in a space because CurrentSite does; the command writes the
        // site as it stands.
        EXPECT_EQ(dir.read(historyName), std::string("NO W 11/30/99: old\r\n") + c.line + "\r\n");
        EXPECT_EQ(w.CurrentSite, "");
        // The caption is rebuilt from the site that was just cleared, so nothing follows the
        // arrow.
        EXPECT_EQ(w.caption(), "Widget 2.1 -> ");
    } else {
        EXPECT_EQ(dir.read(historyName), "NO W 11/30/99: old\r\n");
        EXPECT_EQ(w.CurrentSite, siteA + " ");
        // Cancel never touches the caption, and setting CurrentProgram directly did not either, so
        // the starting title remains.
        EXPECT_EQ(w.caption(), "Velmora");
    }
    EXPECT_EQ(w.venue, c.venue);
    EXPECT_FALSE(w.SubmitMode);
}

// A line is built as outcome, venue letter, date, site: a success for "web" gives "OK W 12/03/99:
// " and the address. Yes and No are expected to give the same line. An empty venue leaves its
// letter out but not the spaces around it, hence the two spaces after "NO".
INSTANTIATE_TEST_SUITE_P(
    Answers, Outcome,
    ::testing::Values(
        OutcomeCase{"successYesWeb", "mu_history_success", "web", MessageAnswer::Yes,
                    "OK W 12/03/99: http://a.example/submit "},
        OutcomeCase{"successNoAppendsTheSameLine", "mu_history_success", "web", MessageAnswer::No,
                    "OK W 12/03/99: http://a.example/submit "},
        OutcomeCase{"successCancelChangesNothing", "mu_history_success", "web", MessageAnswer::Cancel, nullptr},
        OutcomeCase{"failureYesMail", "mu_history_failure", "mail", MessageAnswer::Yes,
                    "NO M 12/03/99: http://a.example/submit "},
        OutcomeCase{"failureCancelChangesNothing", "mu_history_failure", "mail", MessageAnswer::Cancel, nullptr},
        OutcomeCase{"emptyVenueHasNoLetter", "mu_history_failure", "", MessageAnswer::No,
                    "NO  12/03/99: http://a.example/submit "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tracking, SecondOutcomeForOnePickCarriesNoAddress)
{
    MainWindow& w = startWith();
    w.venue = "web";
    w.CurrentSite = "a ";
    // One answer for each of the two questions. The first outcome clears CurrentSite, so the
    // second asks about, and records, an empty address.
    boxes.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    ASSERT_TRUE(w.trigger("mu_history_success"));
    ASSERT_TRUE(w.trigger("mu_history_success"));
    EXPECT_EQ(boxes.last().text, "Widget 2.1 ->\r\n");
    EXPECT_EQ(dir.read(historyName), "OK W 12/03/99: a \r\nOK W 12/03/99: \r\n");
}

struct SeparatorCase {
    const char* name;
    const char* pattern;
    const char* line;
};
void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << c.name; }

class StampSeparator : public Tracking, public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(StampSeparator, ComesFromTheShortDatePatternAndIsOneCharacter)
{
    MainWindow& w = startWith();
    // Changed after the window has started, so the pattern must be read when the line is stamped,
    // not kept from the start.
    regional.pattern = GetParam().pattern;
    w.venue = "web";
    w.CurrentSite = "x";
    boxes.answers.push_back(MessageAnswer::Yes);
    ASSERT_TRUE(w.trigger("mu_history_success"));
    EXPECT_EQ(dir.read(historyName), std::string(GetParam().line) + "\r\n");
}

// Only the separator follows the pattern; the order stays month, day, two-digit year. So
// "dd.MM.yy" gives 12.03.99 for December 3, not 03.12.99. A pattern with a month name falls back
// to the slash.
INSTANTIATE_TEST_SUITE_P(Patterns, StampSeparator,
                         ::testing::Values(SeparatorCase{"unitedStates", "M/d/yy", "OK W 12/03/99: x"},
                                           SeparatorCase{"german", "dd.MM.yy", "OK W 12.03.99: x"},
                                           SeparatorCase{"iso", "yyyy-MM-dd", "OK W 12-03-99: x"},
                                           SeparatorCase{"monthNameFallsBack", "d MMM yyyy", "OK W 12/03/99: x"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tracking, FailedAppendLeavesNoHalfLineAndKeepsTheSite)
{
    MainWindow& w = startWith();
    w.venue = "web";
    const std::string before = "OK W 12/01/99: old\r\n";
    const std::string line = "OK W 12/03/99: " + siteA + " \r\n";
    int reported = 0;
    for (int n = 1;; ++n) {
        // Rewritten every round, because a round whose failure came after the write has already
        // added the line.
        dir.write(historyName, before);
        w.CurrentSite = siteA + " ";
        boxes.shown.clear();
        // Assigned rather than appended: a round that fails before asking leaves its answer
        // unused, and it must not pile up for the next one.
        boxes.answers = {MessageAnswer::Yes};
        files.failAt(n);
        ASSERT_TRUE(w.trigger("mu_history_success"));
        if (!files.failed()) {
            EXPECT_EQ(dir.read(historyName), before + line);
            break;
        }
        SCOPED_TRACE(files.failedOperation());
        // A failure found before asking is reported without the question.
        const bool asked = !boxes.shown.empty() && boxes.shown.front().buttons == MessageButtons::YesNoCancel;
        // Takes the question out of the count. Question and error give 2 - 1 = 1, an error alone
        // gives 1, and a question alone gives 0, meaning that nothing was reported.
        const std::size_t reports = boxes.shown.size() - (asked ? 1 : 0);
        if (reports == 0) {
            // Closing the history after the line is synced loses nothing.
            EXPECT_TRUE(files.failedOperation().starts_with("close"));
            EXPECT_EQ(dir.read(historyName), before + line);
            EXPECT_EQ(w.CurrentSite, "");
            continue;
        }
        ASSERT_EQ(reports, 1u);
        ++reported;
        EXPECT_TRUE(namesFileOrLock(boxes.last().text, historyName)) << boxes.last().text;
        EXPECT_NE(boxes.last().text.find("Input/output error"), std::string::npos);
        EXPECT_EQ(w.CurrentSite, siteA + " ");
        // After a reported failure the file must be byte for byte what it was, so part of a line
        // that was already written has to be taken back.
        EXPECT_EQ(dir.read(historyName), before);
    }
    EXPECT_GE(reported, 3);
}

// A line break in a site address (a site list edited by hand or imported)
// would split the history line in two, and the second part would read as
// a line of its own: both commands refuse it before asking.
class LineBreakInTheSite : public Tracking, public ::testing::WithParamInterface<const char*> {};

TEST_P(LineBreakInTheSite, IsRefusedBeforeAskingAndNothingIsWritten)
{
    // With "\n" as the parameter, the text after the break would stand in the history as a
    // complete "OK W" line of its own.
    const std::string address = std::string("http://a.example/") + GetParam() + "OK W 12/03/99: forged";
    writeList("web.lst", {address, siteB});
    dir.write(historyName, "OK W 12/01/99: old\r\n");
    MainWindow& w = startWith();
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    // Matches only the part before the break, so the same call works for all three parameters.
    pick("http://a.example/");
    ASSERT_EQ(w.CurrentSite, address + " ");
    for (const char* item : {"mu_history_success", "mu_history_failure"}) {
        boxes.shown.clear();
        ASSERT_TRUE(w.trigger(item));
        EXPECT_EQ(messages(),
                  std::vector<std::string>{
                      "The site address holds a line break (a site list edited by hand or imported may have one), "
                      "so it cannot be written into the history as one line.\r\nCorrect the address in the site "
                      "list and pick the site again. Nothing was written."});
        EXPECT_EQ(boxes.last().buttons, MessageButtons::Ok);
    }
    EXPECT_EQ(dir.read(historyName), "OK W 12/01/99: old\r\n");
    // The refused site stays current; a refusal does not count as a recorded outcome and clears
    // nothing.
    EXPECT_EQ(w.CurrentSite, address + " ");
}

// The parameters are control characters, which a test name cannot contain, so each one is mapped
// to a word.
INSTANTIATE_TEST_SUITE_P(Breaks, LineBreakInTheSite, ::testing::Values("\r", "\n", "\r\n"),
                         [](const auto& info) {
                             // A std::string is needed because comparing the const char* itself
                             // with == would compare addresses.
                             const std::string text = info.param;
                             return text == "\r" ? "CarriageReturn" : text == "\n" ? "LineFeed" : "Both";
                         });

// ---- The distribution record ----

class Record : public Tracking {
protected:
    // Moves the clock to December 5 and uses a pattern with a four-digit year, so the heading's
    // "12/5/1999" cannot be confused with the dates of the history lines or with the padded
    // "12/05/99" stamped into them.
    MainWindow& startWithSheet()
    {
        MainWindow& w = startWith();
        w.appName.setText("Widget");
        w.appVer.setText("2.1");
        regional.pattern = "M/d/yyyy";
        clock.date = {1999, 12, 5};
        return w;
    }
};

TEST_F(Record, DisplayShowsTheSheetAsItStandsAndLocksForHistory)
{
    // The letters decide the section: W goes under website submissions and M under email
    // submissions. The first line ends in a space, as recorded picks do, and the record is
    // expected to show it without that space.
    dir.write(historyName, "OK W 12/03/99: " + siteA + " \r\nNO M 12/04/99: news@m.example\r\n");
    MainWindow& w = startWithSheet();
    w.setClientArea(5000, 3000);
    ASSERT_TRUE(w.trigger("mu_history_show"));
    const std::string& text = w.Text1.text();
    EXPECT_TRUE(text.starts_with("Distribution record for Widget 2.1 as of 12/5/1999\r\n\r\nProgram Name:Widget\r\n"
                                 "Version:2.1\r\nType:Shareware Freeware\r\n"))
        << text;
    EXPECT_NE(text.find("\r\nSize:kbkb\r\n"), std::string::npos);
    EXPECT_NE(text.find("website submissions: \r\n\r\n12/03/99: " + siteA + "\r\n"), std::string::npos);
    // Nothing follows the last entry, not even a line end.
    EXPECT_TRUE(text.ends_with("email submissions: \r\n\r\n12/04/99: news@m.example")) << text;
    EXPECT_TRUE(w.Text1.visible);
    EXPECT_EQ(w.Text1.rect, (TwipRect{0, 0, 5000, 3000}));
    EXPECT_EQ(w.text1Name(), "Distribution record");
    EXPECT_EQ(enabledMenus(), (std::vector<std::string>{"mu_history", "mu_help"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Record, IsASnapshotUntilDisplayedAgainAndCloseEmptiesIt)
{
    MainWindow& w = startWithSheet();
    ASSERT_TRUE(w.trigger("mu_history_show"));
    EXPECT_EQ(dir.read(historyName), "");
    // A copy, not a reference: the panel's text is replaced further down, and the snapshot has to
    // outlive that.
    const std::string shown = w.Text1.text();
    EXPECT_TRUE(shown.ends_with("Failed / Passed Over email submissions: \r\n"));

    w.venue = "web";
    w.CurrentSite = siteB + " ";
    boxes.answers.push_back(MessageAnswer::Yes);
    // The History menu stays enabled while the record is open, so an outcome can be recorded
    // beneath it. The panel must not change until it is displayed again.
    ASSERT_TRUE(w.trigger("mu_history_success"));
    EXPECT_EQ(w.Text1.text(), shown);

    ASSERT_TRUE(w.trigger("mu_history_show"));
    EXPECT_NE(w.Text1.text().find("\r\n12/05/99: " + siteB + "\r\n"), std::string::npos);

    ASSERT_TRUE(w.trigger("mu_history_closerecord"));
    EXPECT_EQ(w.Text1.text(), "");
    EXPECT_FALSE(w.Text1.visible);
    EXPECT_EQ(enabledMenus(), allMenus);
}

TEST_F(Record, FailedReadReportsAndLeavesThePanelClosed)
{
    dir.write(historyName, "OK W 12/03/99: a\r\n");
    MainWindow& w = startWithSheet();
    int reported = 0;
    for (int n = 1;; ++n) {
        // A marker that the command would overwrite. It must survive a failed read, so the text
        // may be replaced only once the history has been read.
        w.Text1.setText("before");
        boxes.shown.clear();
        files.failAt(n);
        ASSERT_TRUE(w.trigger("mu_history_show"));
        if (!files.failed())
            break;
        if (boxes.shown.empty())
            continue;
        ++reported;
        SCOPED_TRACE(files.failedOperation());
        EXPECT_TRUE(namesFileOrLock(boxes.last().text, historyName)) << boxes.last().text;
        EXPECT_EQ(w.Text1.text(), "before");
        EXPECT_FALSE(w.Text1.visible);
        EXPECT_EQ(enabledMenus(), allMenus);
    }
    EXPECT_GE(reported, 3);
    // The last round ran without a failure, so the same window must now show the record despite
    // all the failed tries before.
    EXPECT_TRUE(w.Text1.visible);
}

// A long history of every line end, a line of 200,000 bytes and a last
// line without its line end shows as the record made of the whole text.
TEST_F(Record, LongHistoryShowsAsWhenReadWhole)
{
    std::string history;
    const char* kinds[] = {"OK W ", "OK M ", "NO W ", "NO M ", "ok w "};
    for (std::size_t n = 0; n < 9000; ++n) {
        history += std::string(kinds[n % 5]) + "12/03/99: http://s" + std::to_string(n) + ".example/";
        history += std::string(n % 97, 'p') + (n % 7 == 0 ? " \r\n" : n % 7 == 1 ? "\n" : "\r\n");
        if (n == 4000)
            history += "NO M 12/04/99: " + std::string(200000, 'q') + "\r\n";
    }
    history += "OK M 12/05/99: last\r";
    dir.write(historyName, history);
    MainWindow& w = startWithSheet();
    ASSERT_TRUE(w.trigger("mu_history_show"));
    // The fields are filled by position and all come from text boxes, so two swapped ones would
    // still compile; the order must match RecordSheet.
    const RecordSheet sheet{w.appName.text(),    w.appVer.text(),       w.appStatus.text(),
                            w.appRelease.text(), w.appKB.text(),        w.appCost.text(),
                            w.appOneLine.text(), w.appPrimaryDL.text(), w.appScreenShotDL.text()};
    // Builds the expected text from the whole history in memory, so this checks only that the
    // window's way of reading gives the same result. The layout itself is checked by the display
    // test above.
    EXPECT_EQ(w.Text1.text(), distributionRecord(w.CurrentProgram, "12/5/1999", sheet, history));
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace velmora::test
