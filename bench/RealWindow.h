#pragma once
// The real window on a benchmark folder, shown on the offscreen platform and
// driven as a user drives it: menu commands through their actions, buttons
// and list entries by mouse clicks. The message boxes, the clipboard and the
// help viewer are quiet stand-ins: questions are answered Yes, and any other
// message fails the case, since a measured command must not be a refused one.

#include "Cases.h"
#include "SyncClock.h"
#include "app/MainWindow.h"
#include "storage/PosixFileSystem.h"
#include "ui/MainWindowView.h"
#include "ui/QtPlatform.h"

#include <benchmark/benchmark.h>

#include <QPoint>

#include <functional>
#include <string>
#include <string_view>

class QAbstractItemView;

namespace velmora::bench {

class QuietBoxes final : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest& request) override;
    std::string unexpected;  // the first message that was not a question
};

class QuietClipboard final : public Clipboard {
public:
    void setText(const std::string&) override {}
};

class QuietLauncher final : public ProgramLauncher {
public:
    bool startDetached(const std::string&, const std::vector<std::string>&) override { return true; }
};

class NoUserGuide final : public UserGuide {
public:
    bool open() override { return true; }
    std::string place() const override { return {}; }
};

class FixedClock final : public Clock {
public:
    Date today() const override { return Date{1999, 12, 3}; }
};

class UsRegionalSettings final : public RegionalSettings {
public:
    std::string shortDatePattern() const override { return "M/d/yy"; }
    std::string shortDate(const Date& date) const override;
};

class RealWindow {
public:
    explicit RealWindow(const std::string& directory);

    // A menu command, as a click on its item gives it.
    void trigger(const char* action);
    // The same, and the events it caused handled: a step before a round.
    void triggerAndWait(const char* action);
    // A left click on a push button.
    void click(const char* button);
    // Scrolls a list control to the entry that shows text, and tells where
    // it is in the list's viewport.
    QPoint showEntry(const char* list, std::string_view text);
    // A left click at that point of a list control.
    void clickAt(const char* list, QPoint point);
    // A left click on the entry that shows text.
    void clickEntry(const char* list, std::string_view text) { clickAt(list, showEntry(list, text)); }
    // Replaces a single-line field's text by typing, as a user does.
    void type(const char* field, std::string_view text);
    // Loads the benchmark program's sheet by a click in the file list, and
    // hides the list again by a double click, as a user retrieves a program.
    void retrieveBenchProgram();

    QWidget* widget(const char* name) const;
    QAbstractItemView* itemView(const char* name) const;
    // Where an item view or a text box paints what it shows.
    QWidget* viewport(const char* name) const;
    // Rows the list control shows.
    int rows(const char* list) const;

    // Makes the window the active one, as it is while the user works in it.
    void activate();

    // A round of command, until the window has handled every event it
    // caused and painted has painted what it shows; between, when given,
    // runs untimed before each round.
    Side shown(QWidget* painted, std::function<void()> command, std::function<void()> between = {});
    // The same, each round timed only until the command's last sync came
    // back: a save's own work, without the list it then shows again.
    Side synced(std::function<void()> command, std::function<void()> between = {});
    // Ends the case with an error when a command showed a message or the
    // window could not be driven as asked; the first fault counts.
    void fail(const std::string& fault);
    void check(benchmark::State& state) const;

    QuietBoxes boxes;
    QuietClipboard clipboard;
    QuietLauncher launcher;
    NoUserGuide guide;
    FixedClock clock;
    UsRegionalSettings regional;
    PosixFileSystem files;
    SyncClock syncClock{files};
    ui::QtWindowFrame frame;
    MainWindow model;
    ui::MainWindowView view;

private:
    std::string fault_;
};

}  // namespace velmora::bench
