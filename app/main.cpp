// Velmora: started with no arguments in the folder whose files it keeps.

#include "ui/Application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    velmora::ui::prepareApplication();
    velmora::ui::Application velmora;
    velmora.start();
    return app.exec();
}
