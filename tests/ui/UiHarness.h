#pragma once
// The real window on a temporary working directory. Message boxes are
// answered from a script (no modal loop in tests); the clipboard and the
// window frame are Qt's own.

#include "FakePlatform.h"
#include "TempDir.h"
#include "ui/MainWindowView.h"
#include "ui/QtPlatform.h"

#include <QAction>
#include <QString>

namespace velmora::test {

class UiHarness {
public:
    // Lays out files first when given, then builds, loads and shows the window.
    UiHarness();
    void start();

    TempDir dir;
    PosixFileSystem files{dir.path().string()};
    ScriptedMessageBoxes boxes;
    ui::QtClipboard clipboard;
    ui::QtWindowFrame frame;
    FakeLauncher launcher;
    FakeClock clock;
    FakeRegionalSettings regional;

    MainWindow& model() { return *model_; }
    ui::MainWindowView& view() { return *view_; }

    // Triggers a menu command as the user would; false when the action is
    // missing or it or its top menu is disabled.
    bool triggerAction(const QString& name);
    template <class Widget>
    Widget* widget(const QString& name) const { return view_->findChild<Widget*>(name); }

private:
    std::unique_ptr<MainWindow> model_;
    std::unique_ptr<ui::MainWindowView> view_;
};

}  // namespace velmora::test
