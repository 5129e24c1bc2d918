// The program's start-up as ui::runApplication does it, quitting as soon as
// the window has been shown, so the start-up can be timed as a whole process.
// With "--open-web-list" it first opens the web site list through the
// window's menu and prints the resident memory and how long the list took.
// With "--change-web-list" it opens the list, deletes the first entry,
// adds a site and edits the first entry, as a user does through the menu, the site editor's
// fields and buttons, and prints the peak resident memory.

#include "ui/Application.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <unistd.h>

namespace {

// The process's peak resident memory, from /proc/self/status.
long peakResidentKiB()
{
    long peak = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld", &peak) == 1)
                break;
        std::fclose(status);
    }
    return peak;
}

void click(velmora::ui::Application& velmora, const char* button)
{
    if (auto* widget = velmora.view().findChild<QPushButton*>(QString::fromLatin1(button)))
        QTest::mouseClick(widget, Qt::LeftButton);
    QApplication::processEvents();
}

void command(velmora::ui::Application& velmora, const char* action)
{
    velmora.view().action(QString::fromLatin1(action))->trigger();
    QApplication::processEvents();
}

void type(velmora::ui::Application& velmora, const char* field, const char* text)
{
    // Typed, as the window takes what the user types.
    if (auto* edit = qobject_cast<QLineEdit*>(velmora.view().control(QString::fromLatin1(field)))) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
}

void pickFirstEntry(velmora::ui::Application& velmora)
{
    if (auto* list = qobject_cast<QAbstractItemView*>(velmora.view().control(QStringLiteral("List1"))))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
}

// Delete, Add Site and Edit Site on the web list: deleting first keeps a
// list of the largest size within the bound once a site is added.
void changeWebList(velmora::ui::Application& velmora)
{
    command(velmora, "mu_maintWeb");
    pickFirstEntry(velmora);
    command(velmora, "mu_maintEdit");
    click(velmora, "SiteDelete");
    command(velmora, "mu_maintAdd");
    type(velmora, "SiteTech", "http://added.example/");
    type(velmora, "SiteNick", "added");
    click(velmora, "SiteSave");
    pickFirstEntry(velmora);
    command(velmora, "mu_maintEdit");
    type(velmora, "SiteNick", "edited");
    click(velmora, "SiteSave");
    std::printf("entries %zu\npeak_kib %ld\n", velmora.model().List1.items().size(), peakResidentKiB());
}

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
    } else if (argc > 1 && std::string_view(argv[1]) == "--change-web-list") {
        QTimer::singleShot(0, &app, [&velmora] {
            changeWebList(velmora);
            QApplication::quit();
        });
    } else {
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return app.exec();
}
