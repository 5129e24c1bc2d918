// Company information, the announcement and the notes.

#include "app/MainWindow.h"

namespace velmora {

void MainWindow::CompanyStartup() {}
void MainWindow::mu_companyinfo_Click() {}
void MainWindow::CompanySave_Click() {}
void MainWindow::CompanyClose_Click() {}
void MainWindow::mu_mailcompose_Click() {}
void MainWindow::mu_emailclose_Click() {}
void MainWindow::mu_opennotes_Click() {}
void MainWindow::mu_savenotes_Click() {}

}  // namespace velmora
