// Velmora: started with no arguments in the folder whose files it keeps.

#include "app/MemoryTuning.h"
#include "ui/Application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    velmora::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    velmora::ui::prepareApplication();
    velmora::ui::Application velmora;
    velmora.start();
    return app.exec();
}
