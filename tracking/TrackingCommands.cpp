// Submission tracking: the Select Site and History menus.

#include "app/MainWindow.h"
#include "sites/SiteListFile.h"
#include "sites/SiteRecord.h"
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

// The name of the current program's history, created empty when missing.
// Nothing when the file cannot be named or created; the user has been told
// why.
std::optional<std::string> existingHistory(MainWindow& window)
{
    std::string name = historyFileName(window.CurrentProgram);
    if (window.RefuseUnplainName(name))
        return std::nullopt;
    if (Status made = ensureFileExists(window.platform().files, name); !made) {
        window.ReportFileError(made.error());
        return std::nullopt;
    }
    return name;
}

// The current program's history, created empty when missing. Nothing when
// the file cannot be named, created or read; the user has been told why.
std::optional<ReadBuffer> readHistory(MainWindow& window)
{
    const std::optional<std::string> name = existingHistory(window);
    if (!name)
        return std::nullopt;
    auto contents = readWholeFileToScan(window.platform().files, *name);
    if (!contents) {
        window.ReportFileError(contents.error());
        return std::nullopt;
    }
    return std::move(*contents);
}

// Fills List1 with the distribution list of venue for the current program.
// Both files are read before the panel is touched, so a file that cannot be
// read leaves the panel and the menus as they were: closed, or still showing
// the list that was open. False when that happened; the user has been told.
bool fillDistributionList(MainWindow& window)
{
    std::vector<std::string> entries;
    // Without a program there is no history to name; the panel opens empty.
    if (!trim(window.CurrentProgram).empty()) {
        std::optional<ReadBuffer> history = readHistory(window);
        if (!history)
            return false;
        // The site list is created empty when missing.
        auto records = readSiteRecords(window.platform().files, siteListFileName(window.venue));
        if (!records) {
            window.ReportFileError(records.error());
            return false;
        }
        entries = distributionEntries(*records, *history);
        if (entries.empty())
            entries.push_back(allSubmittedEntry(window.CurrentProgram, window.venue));
    }
    window.LockMenus(selectSiteMenu);
    window.FillClientArea(window.List1.rect);
    window.List1.visible = true;
    window.List1.setItems(std::move(entries));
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
    List1.visible = false;
    UnlockMenus(selectSiteMenu);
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
    List1.visible = false;
    UnlockMenus(selectSiteMenu);
}

void MainWindow::mu_history_success_Click() { outcome(successOutcome, "Record Successfull Submission"); }
void MainWindow::mu_history_failure_Click()
{
    outcome(failureOutcome, "Record Failed / Passed Over Submission");
}

void MainWindow::outcome(std::string_view outcome, std::string_view title)
{
    if (trim(CurrentProgram).empty()) {
        Message(noProgram);
        return;
    }
    // Refused before asking, so the user is never asked to confirm what
    // cannot be written.
    const std::string name = historyFileName(CurrentProgram);
    if (RefuseUnplainName(name))
        return;
    MessageAnswer answer = platform().messageBoxes.show({CurrentProgram + " ->\r\n" + CurrentSite,
                                                         std::string(title), MessageButtons::YesNoCancel,
                                                         MessageIcon::Question, 1});
    // Yes and No both record; only Cancel (or closing the box) abandons.
    if (answer != MessageAnswer::Yes && answer != MessageAnswer::No)
        return;
    const std::string stamp = dateStamp(platform().clock.today(),
                                        dateSeparatorOf(platform().regional.shortDatePattern()));
    Status appended = appendLine(platform().files, name, historyLine(outcome, venue, stamp, CurrentSite));
    if (!appended) {
        ReportFileError(appended.error());
        return;
    }
    CurrentSite.clear();
    UpdateMainCaption();
}

void MainWindow::mu_history_show_Click()
{
    if (trim(CurrentProgram).empty()) {
        Message(noProgram);
        return;
    }
    // Read before the panel is touched: a history that cannot be read
    // leaves the panel as it was, closed or showing the last report.
    const std::optional<ReadBuffer> history = readHistory(*this);
    if (!history)
        return;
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
    UnlockMenus(historyMenu);
}

}  // namespace velmora
