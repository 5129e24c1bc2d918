// Submission tracking: the Select Site and History menus.

#include "app/MainWindow.h"

namespace velmora {

void MainWindow::mu_listwebs_Click() {}
void MainWindow::mu_listemails_Click() {}
void MainWindow::mu_closeLists_Click() {}
void MainWindow::List1_DblClick() {}
void MainWindow::PopDistList() {}
void MainWindow::mu_history_success_Click() {}
void MainWindow::mu_history_failure_Click() {}
void MainWindow::mu_history_show_Click() {}
void MainWindow::mu_history_closerecord_Click() {}

}  // namespace velmora
