// Submission tracking: the Select Site and History menus.

#include "app/MainWindow.h"
#include "app/ShownText.h"
#include "sites/SiteListFile.h"
#include "sites/SiteRecord.h"
#include "storage/FileReaders.h"
#include "storage/Text.h"
#include "storage/WholeFile.h"
#include "tracking/DistributionList.h"
#include "tracking/DistributionRecord.h"
#include "tracking/HistoryLine.h"

#include <optional>

namespace velmora {

namespace {

constexpr std::string_view selectSiteMenu = "mu_selectsite";
constexpr std::string_view historyMenu = "mu_history";
const std::string noProgram = "select a program";
const std::string lineBreakInSite =
    "The site address holds a line break (a site list edited by hand or imported may have one), so it "
    "cannot be written into the history as one line.\r\nCorrect the address in the site list and pick the "
    "site again. Nothing was written.";

// The current program's history file, or nothing when its name would not
// be a plain file name; the user has been told why.
std::optional<std::string> historyName(MainWindow& window)
{
    std::string name = historyFileName(window.CurrentProgram);
    if (window.RefuseUnplainName(name))
        return std::nullopt;
    return name;
}

// As historyName, and nothing (with the message) while no program is loaded.
std::optional<std::string> programHistoryName(MainWindow& window)
{
    if (trim(window.CurrentProgram).empty()) {
        window.Message(noProgram);
        return std::nullopt;
    }
    return historyName(window);
}

// The history in name, which the caller made sure exists, read whole.
// Nothing when it cannot be read; the user has been told why.
std::optional<std::string> readHistory(MainWindow& window, const std::string& name)
{
    auto contents = readWholeFile(window.platform().files, name, historyByteLimit);
    if (!contents) {
        window.ReportFileError(contents.error());
        return std::nullopt;
    }
    return std::move(*contents);
}

// The entries of the distribution list of venue for the current program:
// the sites without a history line, or the one entry saying none is left.
// Nothing when a file cannot be named, created or read; the user has been
// told why.
std::optional<SiteEntries> distributionListEntries(MainWindow& window)
{
    const std::optional<std::string> name = historyName(window);
    if (!name)
        return std::nullopt;
    // Read without the lock: only a missing history or list, created
    // first, needs it.
    if (!window.EnsureFileExists(*name) || !window.EnsureFileExists(siteListFileName(window.venue)))
        return std::nullopt;
    const BusyCursor busy(window.platform().frame);
    UnrecordedSites unrecorded;
    if (Status read = unrecorded.readHistory(window.platform().files, *name); !read) {
        window.ReportFileError(read.error());
        return std::nullopt;
    }
    auto entries = readSiteEntries(window.platform().files, siteListFileName(window.venue),
                                   [&unrecorded](std::string_view record, std::uint64_t number) {
                                       return unrecorded.lists(record, number);
                                   });
    if (!entries) {
        window.ReportFileError(entries.error());
        return std::nullopt;
    }
    if (entries->empty())
        entries->add(allSubmittedEntry(window.CurrentProgram, window.venue));
    return std::move(*entries);
}

// Fills List1 with the distribution list of venue for the current program.
// Both files are read before the panel is touched, so a file that cannot be
// read leaves the panel and the menus as they were: closed, or still showing
// the list that was open. False when that happened; the user has been told.
bool fillDistributionList(MainWindow& window)
{
    std::optional<SiteEntries> entries = distributionListEntries(window);
    if (!entries)
        return false;
    window.LockMenus(selectSiteMenu);
    window.FillClientArea(window.List1.rect);
    window.List1.visible = true;
    window.List1.setItems(std::move(*entries));
    return true;
}

}  // namespace

void MainWindow::mu_listwebs_Click() { openDistributionList("web"); }
void MainWindow::mu_listemails_Click() { openDistributionList("mail"); }

void MainWindow::openDistributionList(std::string_view listVenue)
{
    if (trim(CurrentProgram).empty()) {
        Message(noProgram);
        return;
    }
    const bool previousMode = SubmitMode;
    std::string previousVenue = venue;
    SubmitMode = true;
    venue = listVenue;
    // The list that was not shown must not decide the list letter of the
    // next outcome.
    if (!PopDistList()) {
        SubmitMode = previousMode;
        venue = std::move(previousVenue);
    }
}

bool MainWindow::PopDistList() { return fillDistributionList(*this); }

void MainWindow::mu_closeLists_Click()
{
    List1.hide();
    UnlockMenus();
}

void MainWindow::List1_DblClick()
{
    if (!SubmitMode || List1.selected() < 0)
        return;
    std::string whole = List1.selectedText();
    std::string tech;
    std::string nick;
    SplitSite(whole, tech, nick);
    platform().clipboard.setText(tech);
    CurrentSite = tech;
    UpdateMainCaption();
    Message(tech + "\r\nis in the clipboard");
    List1.hide();
    UnlockMenus();
}

void MainWindow::mu_history_success_Click() { outcome(successOutcome, "Record Successfull Submission"); }
void MainWindow::mu_history_failure_Click()
{
    outcome(failureOutcome, "Record Failed / Passed Over Submission");
}

void MainWindow::outcome(std::string_view outcome, std::string_view title)
{
    // Everything that keeps the line from being written is refused before
    // asking, so the user is never asked to confirm what cannot be done.
    const std::optional<std::string> name = programHistoryName(*this);
    if (!name)
        return;
    // A line break would split the line, and the part after it would read
    // as a line of its own.
    if (CurrentSite.find_first_of("\r\n") != std::string::npos) {
        Message(lineBreakInSite);
        return;
    }
    const std::string stamp = dateStamp(platform().clock.today(),
                                        dateSeparatorOf(platform().regional.shortDatePattern()));
    const std::string line = historyLine(outcome, venue, stamp, CurrentSite);
    if (Status may = mayAppendLine(platform().files, *name, line, historyByteLimit); !may) {
        ReportFileError(may.error());
        return;
    }
    MessageAnswer answer = platform().messageBoxes.show({CurrentProgram + " ->\r\n" + CurrentSite,
                                                         std::string(title), MessageButtons::YesNoCancel,
                                                         MessageIcon::Question, 1});
    // Yes and No both record; only Cancel (or closing the box) abandons.
    if (answer != MessageAnswer::Yes && answer != MessageAnswer::No)
        return;
    // The line is added to the history as it is under the lock, and synced
    // before the outcome counts as recorded.
    std::optional<FolderLock> lock = LockFolder(*name, Change::InPlace);
    if (!lock)
        return;
    if (!WasDone(appendLine(platform().files, *name, line, historyByteLimit)))
        return;
    CurrentSite.clear();
    UpdateMainCaption();
}

void MainWindow::mu_history_show_Click()
{
    const std::optional<std::string> name = programHistoryName(*this);
    if (!name)
        return;
    // Read before the panel is touched: a history that cannot be read
    // leaves the panel as it was, closed or showing the last report.
    // Read without the lock: only a missing history, created first, needs it.
    if (!EnsureFileExists(*name))
        return;
    const BusyCursor busy(platform().frame);
    const std::optional<std::string> history = readHistory(*this, *name);
    if (!history)
        return;
    // Each history line is a line of the report, at most as long.
    if (std::optional<std::string> refusal = tooLongToShow(*name, *history)) {
        Message(*refusal);
        return;
    }
    const RecordSheet sheet{appName.text(),    appVer.text(),       appStatus.text(),
                            appRelease.text(), appKB.text(),        appCost.text(),
                            appOneLine.text(), appPrimaryDL.text(), appScreenShotDL.text()};
    const std::string date = platform().regional.shortDate(platform().clock.today());
    LockMenus(historyMenu);
    FillClientArea(Text1.rect);
    Text1.visible = true;
    Text1.setText(distributionRecord(CurrentProgram, date, sheet, *history));
    text1Holds_ = Text1Content::Report;
}

void MainWindow::mu_history_closerecord_Click()
{
    Text1.setText({});
    // Whatever Text1 held is gone now; marking it as the report keeps a later
    // notes save from taking the emptied panel for the notes.
    text1Holds_ = Text1Content::Report;
    Text1.visible = false;
    UnlockMenus();
}

}  // namespace velmora
