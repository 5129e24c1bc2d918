// Site list maintenance: the Maintain Site Lists menu and the site editor.

#include "app/MainWindow.h"
#include "sites/SiteRecord.h"

namespace velmora {

void MainWindow::mu_maintWeb_Click() {}
void MainWindow::mu_maintEmail_Click() {}
void MainWindow::mu_maintEdit_Click() {}
void MainWindow::mu_maintAdd_Click() {}
void MainWindow::mu_maintClose_Click() {}
void MainWindow::SiteSave_Click() {}
void MainWindow::SiteDelete_Click() {}
void MainWindow::SiteClose_Click() {}
void MainWindow::PopSiteList() {}
void MainWindow::SplitSite(std::string& whole, std::string& tech, std::string& nick) const
{
    splitSiteEntry(whole, tech, nick);
}

}  // namespace velmora
