// The program's start-up as ui::runApplication does it, quitting as soon as
// the window has been shown, so the start-up can be timed as a whole process.
// With "--open-web-list" it first opens the web site list through the
// window's menu and prints the resident memory and how long the list took.

#include "ui/Application.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <unistd.h>

namespace {

long residentKiB()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    velmora::ui::prepareApplication();
    velmora::ui::Application velmora;
    velmora.start();

    if (argc > 1 && std::string_view(argv[1]) == "--open-web-list") {
        QTimer::singleShot(0, &app, [&velmora] {
            auto started = std::chrono::steady_clock::now();
            velmora.view().action(QStringLiteral("mu_maintWeb"))->trigger();
            QApplication::processEvents();
            std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
            std::printf("entries %zu\nopen_ms %.3f\nresident_kib %ld\n", velmora.model().List1.items().size(),
                        took.count(), residentKiB());
            QApplication::quit();
        });
    } else {
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return app.exec();
}
