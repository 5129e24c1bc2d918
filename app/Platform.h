#pragma once
// What the window model needs from the desktop, as small interfaces: the Qt
// layer implements them for real, tests implement them with scripts.

#include "storage/DateStamp.h"
#include "storage/FileSystem.h"

#include <string>
#include <vector>

namespace velmora {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { None, Question };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
    std::string text;   // Windows-1252, line breaks as CR LF
    std::string title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    int defaultButton = 0;  // index into the buttons, from the left
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box and returns the button pressed; closing a box that
    // has a Cancel button counts as Cancel.
    virtual MessageAnswer show(const MessageRequest& request) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
};

// The top-level window as the window system sees it; sizes in twips.
class WindowFrame {
public:
    virtual ~WindowFrame() = default;
    virtual void minimize() = 0;
    virtual bool isMinimized() const = 0;
    virtual int outerWidth() const = 0;
    virtual int outerHeight() const = 0;
    virtual void setOuterWidth(int twips) = 0;
    virtual void setOuterHeight(int twips) = 0;
    // The wait cursor over the window on or off: while a command reads a
    // whole site list or history, or waits for another window. Calls nest.
    virtual void showBusy(bool busy) = 0;
};

// The wait cursor, shown for as long as this lives.
class BusyCursor {
public:
    explicit BusyCursor(WindowFrame& frame) : frame_(frame) { frame_.showBusy(true); }
    ~BusyCursor() { frame_.showBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    WindowFrame& frame_;
};

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts a program without waiting for it; false when it could not start.
    virtual bool startDetached(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The user guide, a page the desktop's web browser shows; Help opens it
// where the help viewer cannot start.
class UserGuide {
public:
    virtual ~UserGuide() = default;
    // Shows the guide without waiting; false when it is not installed or
    // nothing on the desktop could show it.
    virtual bool open() = 0;
    // Where the guide's page lies, for the user to open by hand; empty
    // when it is not installed.
    virtual std::string place() const = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
};

class RegionalSettings {
public:
    virtual ~RegionalSettings() = default;
    // The user's short date pattern, e.g. "M/d/yy".
    virtual std::string shortDatePattern() const = 0;
    // A date in the user's short date form.
    virtual std::string shortDate(const Date& date) const = 0;
};

struct Platform {
    MessageBoxes& messageBoxes;
    Clipboard& clipboard;
    WindowFrame& frame;
    ProgramLauncher& launcher;
    UserGuide& guide;
    Clock& clock;
    RegionalSettings& regional;
    FileSystem& files;
};

}  // namespace velmora
