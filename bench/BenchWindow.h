#pragma once
// The window model on a benchmark directory, with quiet stand-ins for the
// desktop: questions are answered Yes, and any other message counts as a
// failed command, since a measured command must not be a refused one.

#include "app/MainWindow.h"
#include "storage/PosixFileSystem.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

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

class QuietFrame final : public WindowFrame {
public:
    void minimize() override {}
    bool isMinimized() const override { return false; }
    int outerWidth() const override { return MainWindow::maxOuterWidth; }
    int outerHeight() const override { return MainWindow::maxOuterHeight; }
    void setOuterWidth(int) override {}
    void setOuterHeight(int) override {}
};

class QuietLauncher final : public ProgramLauncher {
public:
    bool startDetached(const std::string&, const std::vector<std::string>&) override { return true; }
};

class NoUserGuide final : public UserGuide {
public:
    bool open() override { return false; }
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

// Every platform part but the frame, which the view may supply.
struct QuietPlatform {
    explicit QuietPlatform(const std::string& directory) : files(directory) {}
    QuietBoxes boxes;
    QuietClipboard clipboard;
    QuietLauncher launcher;
    NoUserGuide guide;
    FixedClock clock;
    UsRegionalSettings regional;
    PosixFileSystem files;

    Platform platform(WindowFrame& frame) { return {boxes, clipboard, frame, launcher, guide, clock, regional, files}; }
};

// A loaded window whose current program is the benchmark's program.
class BenchWindow {
public:
    explicit BenchWindow(const std::string& directory);
    MainWindow& operator*() { return window; }
    MainWindow* operator->() { return &window; }

    // Ends the case with an error when a command reported one.
    void check(benchmark::State& state) const;

    QuietPlatform parts;
    QuietFrame frame;
    MainWindow window;
};

class BenchDir;

// Times a command of a loaded window on directory, run again in each round;
// prepare, when given, runs once before the timing starts.
void timeCommand(benchmark::State& state, const std::string& directory, void (MainWindow::*command)(),
                 const std::function<void(BenchWindow&)>& prepare = {});

// Times reading the files once with plain calls.
void timeReading(benchmark::State& state, const BenchDir& dir, std::initializer_list<std::string_view> names);

// The row of the list panel that shows the given address, or -1.
int rowOf(const ListPanel& list, const std::string& address);

}  // namespace velmora::bench
