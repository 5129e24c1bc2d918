#pragma once
// Scripted stand-ins for the desktop, so tests drive every command of the
// window model without a display.

#include "app/Platform.h"

#include <deque>
#include <string>
#include <vector>

namespace velmora::test {

class ScriptedMessageBoxes final : public MessageBoxes {
public:
    // Answers for the next boxes, in order. A box without a scripted answer
    // gets its default button, as pressing Enter would.
    std::deque<MessageAnswer> answers;
    std::vector<MessageRequest> shown;

    MessageAnswer show(const MessageRequest& request) override;
    const MessageRequest& last() const { return shown.back(); }
};

class FakeClipboard final : public Clipboard {
public:
    std::string text;
    int sets = 0;
    void setText(const std::string& value) override { text = value; ++sets; }
};

class FakeWindowFrame final : public WindowFrame {
public:
    int width = 7965;
    int height = 5835;
    bool minimized = false;
    int minimizeCalls = 0;
    std::vector<std::string> changes;  // "height=..." / "width=..." in the order made
    std::vector<bool> busyChanges;     // the wait cursor turned on (true) and off, in order

    void minimize() override { minimized = true; ++minimizeCalls; }
    bool isMinimized() const override { return minimized; }
    int outerWidth() const override { return width; }
    int outerHeight() const override { return height; }
    void setOuterWidth(int twips) override { width = twips; changes.push_back("width=" + std::to_string(twips)); }
    void setOuterHeight(int twips) override { height = twips; changes.push_back("height=" + std::to_string(twips)); }
    void showBusy(bool busy) override { busyChanges.push_back(busy); }
};

class FakeLauncher final : public ProgramLauncher {
public:
    bool succeeds = true;
    std::vector<std::string> started;  // program and arguments joined by spaces
    bool startDetached(const std::string& program, const std::vector<std::string>& arguments) override;
};

class FakeUserGuide final : public UserGuide {
public:
    bool succeeds = true;
    int opened = 0;  // how often it was asked to open
    bool open() override { ++opened; return succeeds; }
    std::string page = "/usr/share/doc/velmora/user-guide.html";
    std::string place() const override { return page; }
};

class FakeClock final : public Clock {
public:
    Date date{1999, 12, 3};
    Date today() const override { return date; }
};

// Formats dates by a pattern of d, dd, M, MM, yy and yyyy, as a locale would.
class FakeRegionalSettings final : public RegionalSettings {
public:
    std::string pattern = "M/d/yy";
    std::string shortDatePattern() const override { return pattern; }
    std::string shortDate(const Date& date) const override;
};

}  // namespace velmora::test
