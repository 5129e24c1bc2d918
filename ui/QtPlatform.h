#pragma once
// The desktop behind the model's platform interfaces.

#include "DesktopUserGuide.h"
#include "app/Platform.h"
#include "storage/PosixFileSystem.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace velmora::ui {

class QtMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest& request) override;
    void setParent(QWidget* parent) { parent_ = parent; }
    // Runs before each box, so the window behind it already shows what the
    // command changed so far (the caption with the picked site, say).
    void setBeforeShow(std::function<void()> beforeShow) { beforeShow_ = std::move(beforeShow); }

private:
    QPointer<QWidget> parent_;
    std::function<void()> beforeShow_;
};

class QtClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override;
};

// Sizes in twips of the window's outer frame: border, caption and menu bar included.
class QtWindowFrame final : public WindowFrame {
public:
    void attach(QWidget* window) { window_ = window; }
    void minimize() override;
    bool isMinimized() const override;
    int outerWidth() const override;
    int outerHeight() const override;
    void setOuterWidth(int twips) override;
    void setOuterHeight(int twips) override;
    void showBusy(bool busy) override;

private:
    QPointer<QWidget> window_;
};

class QtProgramLauncher final : public ProgramLauncher {
public:
    bool startDetached(const std::string& program, const std::vector<std::string>& arguments) override;
};

class SystemClock final : public Clock {
public:
    Date today() const override;
};

class SystemRegionalSettings final : public RegionalSettings {
public:
    std::string shortDatePattern() const override;
    std::string shortDate(const Date& date) const override;
};

// Every platform part of one running program, wired into a Platform.
struct QtPlatform {
    QtMessageBoxes messageBoxes;
    QtClipboard clipboard;
    QtWindowFrame frame;
    QtProgramLauncher launcher;
    DesktopUserGuide guide{userGuidePlaces()};
    SystemClock clock;
    SystemRegionalSettings regional;
    PosixFileSystem files{"."};

    Platform platform() { return {messageBoxes, clipboard, frame, launcher, guide, clock, regional, files}; }
};

}  // namespace velmora::ui
