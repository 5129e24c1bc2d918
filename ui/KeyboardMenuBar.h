#pragma once
// The menu bar, reached from the keyboard with F10 (the captions carry no
// access keys), as on other Linux desktops; the arrow keys then walk it. The
// control that had the focus gets it back as soon as a command is chosen or
// the menus are left. One Escape leaves them, open menu and bar alike: a key
// typed next goes where the user was typing.

#include <QMenuBar>
#include <QPointer>

namespace velmora::ui {

class KeyboardMenuBar final : public QMenuBar {
    Q_OBJECT
public:
    explicit KeyboardMenuBar(QWidget* parent);
    // Opens the first enabled menu on its first item, for the arrow keys.
    void open();
    // Gives the focus back to the control that had it before open().
    void giveFocusBack();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Each menu added is watched for the Escape that closes it.
    void actionEvent(QActionEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> lent_;
};

}  // namespace velmora::ui
