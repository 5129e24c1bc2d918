// The two full-window panels and the menu lock that keeps one of them in use
// at a time.

#include "MainWindow.h"

namespace velmora {

void MainWindow::FillClientArea(TwipRect& panel)
{
    panel.top = 0;
    panel.left = 0;
    panel.width = clientWidth_;
    panel.height = clientHeight_;
}

void MainWindow::LockMenus(std::string_view owner)
{
    for (TopMenu& top : menus_)
        if (top.lockable && top.name != owner)
            top.enabled = false;
    syncSiteButtons();
}

void MainWindow::UnlockMenus(std::string_view owner)
{
    for (TopMenu& top : menus_)
        if (top.lockable && top.name != owner)
            top.enabled = true;
    syncSiteButtons();
}

// The site editor's buttons belong to "Maintain Site Lists" and are locked
// with it: while another owner holds a panel they cannot stack the
// maintenance lock on top of that owner's, which would leave no menu that
// closes the list panel.
void MainWindow::syncSiteButtons()
{
    bool usable = menu("mu_sitemaint").enabled;
    SiteSave.enabled = usable;
    SiteDelete.enabled = usable;
    SiteClose.enabled = usable;
}

}  // namespace velmora
