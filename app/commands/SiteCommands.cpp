// Site list maintenance: the Maintain Site Lists menu and the site editor.

#include "app/MainWindow.h"
#include "sites/SiteListFile.h"
#include "sites/SiteRecord.h"
#include "storage/Text.h"

#include <optional>
#include <utility>

namespace velmora {

namespace {

constexpr std::string_view owner = "mu_sitemaint";

// Fills the list panel from the list named by venue. The file is read before
// the panel is touched, so a list that cannot be read leaves the panel and
// the menus as they were.
bool showSiteList(MainWindow& w)
{
    // Read without the lock: only a missing list, created first, needs it.
    if (!w.EnsureFileExists(siteListFileName(w.venue)))
        return false;
    const BusyCursor busy(w.platform().frame);
    auto entries = readSiteEntries(w.platform().files, siteListFileName(w.venue));
    if (!entries) {
        w.ReportFileError(entries.error());
        return false;
    }
    w.LockMenus(owner);
    w.List1.clear();
    w.FillClientArea(w.List1.rect);
    w.List1.visible = true;
    w.List1.setItems(std::move(*entries));
    return true;
}

void showSiteEditor(MainWindow& w)
{
    w.SiteBox.caption = " " + w.venue + " list ";
    w.SiteBox.visible = true;
}

// Ends a frame button's command whose change reached the file.
void refillAndHideEditor(MainWindow& w)
{
    // The change is in the file even when the list cannot be shown again, so
    // the editor closes either way rather than invite a second save.
    (void)w.PopSiteList();
    w.SiteBox.visible = false;
}

}  // namespace

void MainWindow::openSiteList(std::string_view listVenue, std::string_view caption)
{
    std::string previous = std::exchange(venue, std::string(listVenue));
    if (!PopSiteList()) {
        venue = std::move(previous);
        return;
    }
    setCaption(std::string(caption));
    SubmitMode = false;
}

void MainWindow::mu_maintWeb_Click() { openSiteList("web", "Velmora - Website List Maintenance"); }

void MainWindow::mu_maintEmail_Click() { openSiteList("mail", "Velmora - Email List Maintenance"); }

void MainWindow::mu_maintAdd_Click()
{
    if (!List1.visible) {
        Message("The site list needs to be visible");
        return;
    }
    SiteTech.setText("");
    SiteNick.setText("");
    showSiteEditor(*this);
    EditKey.clear();
}

void MainWindow::mu_maintEdit_Click()
{
    if (!List1.visible) {
        Message("The site list needs to be visible");
        return;
    }
    std::string whole = List1.selectedText();
    if (trim(whole).empty()) {
        Message("select a site to edit");
        return;
    }
    std::string tech, nick;
    SplitSite(whole, tech, nick);
    SiteTech.setText(tech);
    SiteNick.setText(nick);
    showSiteEditor(*this);
    EditKey = std::move(tech);
}

void MainWindow::mu_maintClose_Click()
{
    List1.hide();
    UnlockMenus();
    if (CurrentProgram.empty())
        setCaption(std::string(appTitle));
    else
        UpdateMainCaption();
}

void MainWindow::SiteSave_Click()
{
    std::optional<FolderLock> lock = LockFolder(siteListFileName(venue), Change::InPlace);
    if (!lock)
        return;
    const BusyCursor busy(platform().frame);
    if (!WasDone(saveSite(platform().files, siteListFileName(venue), EditKey,
                          SiteRecord::encode(SiteTech.text(), SiteNick.text()))))
        return;
    refillAndHideEditor(*this);
}

void MainWindow::SiteDelete_Click()
{
    std::optional<FolderLock> lock = LockFolder(siteListFileName(venue), Change::Replace);
    if (!lock)
        return;
    const BusyCursor busy(platform().frame);
    if (!WasDone(deleteSites(platform().files, siteListFileName(venue), siteTempFileName(venue), EditKey)))
        return;
    refillAndHideEditor(*this);
}

void MainWindow::SiteClose_Click()
{
    if (PopSiteList())
        SiteBox.visible = false;
}

bool MainWindow::PopSiteList() { return showSiteList(*this); }

void MainWindow::SplitSite(std::string& whole, std::string& tech, std::string& nick) const
{
    splitSiteEntry(whole, tech, nick);
}

}  // namespace velmora
