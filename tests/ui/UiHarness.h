#pragma once
// The real window on a temporary working directory. Message boxes are
// answered from a script (no modal loop in tests); the clipboard and the
// window frame are Qt's own.

#include "FakePlatform.h"
#include "TempDir.h"
#include "ui/MainWindowView.h"
#include "ui/QtPlatform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QString>
#include <QStringList>

namespace velmora::test {

// The separator inside a site entry as the lists show it.
inline const QString entrySeparator(QChar(0xB0));

// The commands that show both frames, the site editor on top.
inline const QStringList bothFramesShown{"mu_companyinfo", "mu_maintWeb", "mu_maintAdd"};
// Data rows for a test of each frame as it can show: "frame" (its name),
// "commands" (what shows it) and "caption" (as it reads on screen).
void addFrameRows();

// The name of the control that has the keyboard focus, or empty.
QString focusName();
// Keys pressed and released where a key goes: into the open menu, or else
// to the control that has the keyboard focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeKeys(const QString& keys);

class UiHarness {
public:
    // Lays out files first when given, then builds, loads, shows and
    // activates the window.
    UiHarness();
    void start();

    TempDir dir;
    PosixFileSystem files{dir.path().string()};
    ScriptedMessageBoxes boxes;
    ui::QtClipboard clipboard;
    ui::QtWindowFrame frame;
    FakeLauncher launcher;
    // No guide unless a test gives it places.
    ui::DesktopUserGuide guide;
    FakeClock clock;
    FakeRegionalSettings regional;

    MainWindow& model() { return *model_; }
    ui::MainWindowView& view() { return *view_; }

    // Triggers a menu command as the user would; false when the action is
    // missing or it or its top menu is disabled.
    bool triggerAction(const QString& name);
    // Triggers each in turn; false at the first that cannot run.
    bool triggerActions(const QStringList& names);
    template <class Widget>
    Widget* widget(const QString& name) const { return view_->findChild<Widget*>(name); }

    // The list control of that name ("List1", "File1").
    QAbstractItemView* list(const QString& name) const { return widget<QAbstractItemView>(name); }
    // The texts a list control shows, in order.
    QStringList entries(const QString& list) const;
    // The entry with this text, scrolled into view; invalid when it is not listed.
    QModelIndex entry(const QString& list, const QString& text) const;
    // Where the entry with this text lies in the list's viewport.
    QPoint entryCentre(const QString& list, const QString& text) const;

private:
    std::unique_ptr<MainWindow> model_;
    std::unique_ptr<ui::MainWindowView> view_;
};

}  // namespace velmora::test
