// Site list maintenance: the Maintain Site Lists menu and the site editor.

#include "app/MainWindow.h"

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
void MainWindow::SplitSite(std::string&, std::string&, std::string&) const {}

}  // namespace velmora
