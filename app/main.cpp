// Velmora: started with no arguments in the folder whose files it keeps.

#include "ui/RunApplication.h"

int main(int argc, char* argv[]) { return velmora::ui::runApplication(argc, argv); }
