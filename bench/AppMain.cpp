// The program's start-up as ui::runApplication does it, quitting as soon as
// the window has been shown, so the start-up can be timed as a whole process.
// With "--open-web-list" it first opens the web site list through the
// window's menu and prints the resident memory and how long the list took.
// With "--peak COMMAND" it gives one command on the web list as a user does,
// through the menu, the site editor's fields and buttons, and prints the
// process's peak resident memory: "maintenance-list" and
// "distribution-list" open a list; "add", "edit" and "delete" open the
// maintenance list first, as a user must, and then change it; "change"
// deletes the first entry, adds a site and edits the first entry in a row.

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

QAbstractItemView* itemView(velmora::ui::Application& velmora, const char* name)
{
    return qobject_cast<QAbstractItemView*>(velmora.view().control(QString::fromLatin1(name)));
}

void clickRow(QAbstractItemView* list, int row)
{
    if (list)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    QApplication::processEvents();
}

// The benchmark's program retrieved by a click in the file list, which then
// shows it first of all the sheets, as they sort.
void retrieveProgram(velmora::ui::Application& velmora)
{
    command(velmora, "mu_retrievePI");
    QAbstractItemView* files = itemView(velmora, "File1");
    const QModelIndexList found = files->model()->match(files->model()->index(0, 0), Qt::DisplayRole,
                                                        QStringLiteral("Bench_1.0._PI"), 1, Qt::MatchExactly);
    if (!found.isEmpty())
        clickRow(files, found.front().row());
}

void addSite(velmora::ui::Application& velmora)
{
    command(velmora, "mu_maintAdd");
    type(velmora, "SiteTech", "http://added.example/");
    type(velmora, "SiteNick", "added");
    click(velmora, "SiteSave");
}

void editFirstEntry(velmora::ui::Application& velmora)
{
    clickRow(itemView(velmora, "List1"), 0);
    command(velmora, "mu_maintEdit");
}

// Gives the command; false for one the program does not know.
bool give(velmora::ui::Application& velmora, std::string_view name)
{
    if (name == "distribution-list") {
        retrieveProgram(velmora);
        command(velmora, "mu_listwebs");
        return true;
    }
    command(velmora, "mu_maintWeb");
    if (name == "maintenance-list")
        return true;
    if (name == "add") {
        addSite(velmora);
        return true;
    }
    editFirstEntry(velmora);
    if (name == "edit") {
        type(velmora, "SiteNick", "edited");
        click(velmora, "SiteSave");
        return true;
    }
    if (name == "delete" || name == "change")
        click(velmora, "SiteDelete");
    if (name == "change") {
        // Deleting first keeps a list of the largest size within its bound
        // once a site is added.
        addSite(velmora);
        editFirstEntry(velmora);
        type(velmora, "SiteNick", "edited");
        click(velmora, "SiteSave");
    }
    return name == "delete" || name == "change";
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

    const std::string_view option = argc > 1 ? argv[1] : "";
    int status = 0;
    if (option == "--open-web-list") {
        QTimer::singleShot(0, &app, [&velmora] {
            auto started = std::chrono::steady_clock::now();
            velmora.view().action(QStringLiteral("mu_maintWeb"))->trigger();
            QApplication::processEvents();
            std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
            std::printf("entries %zu\nopen_ms %.3f\nresident_kib %ld\n", velmora.model().List1.items().size(),
                        took.count(), residentKiB());
            QApplication::quit();
        });
    } else if (option == "--peak" && argc > 2) {
        QTimer::singleShot(0, &app, [&velmora, &status, name = std::string_view(argv[2])] {
            if (give(velmora, name))
                std::printf("entries %zu\npeak_kib %ld\n", velmora.model().List1.items().size(), peakResidentKiB());
            else
                status = 2;
            QApplication::quit();
        });
    } else {
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    const int quit = app.exec();
    return status ? status : quit;
}
