// Retrieve and save program information: the Programs menu and the file list.

#include "app/MainWindow.h"

namespace velmora {

void MainWindow::mu_retrievePI_Click() {}
void MainWindow::mu_savePI_Click() {}
void MainWindow::File1_Click() {}
void MainWindow::File1_DblClick() {}
void MainWindow::RefreshFileList() {}

}  // namespace velmora
