#include "KeyboardMenuBar.h"

#include <QActionEvent>
#include <QKeyEvent>
#include <QMenu>

namespace velmora::ui {

KeyboardMenuBar::KeyboardMenuBar(QWidget* parent) : QMenuBar(parent) {}

void KeyboardMenuBar::open()
{
    for (QAction* top : actions()) {
        if (top->isEnabled()) {
            if (window()->focusWidget() != this)
                lent_ = window()->focusWidget();
            setFocus(Qt::ShortcutFocusReason);
            setActiveAction(top);
            // Qt opens the menu with no item active, where Enter would choose
            // nothing; the arrow keys open the next one on its first item.
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions())
                    if (item->isEnabled() && item->isVisible() && !item->isSeparator()) {
                        menu->setActiveAction(item);
                        break;
                    }
            return;
        }
    }
}

void KeyboardMenuBar::giveFocusBack()
{
    if (window()->focusWidget() == this && lent_)
        lent_->setFocus(Qt::OtherFocusReason);
    lent_ = nullptr;
}

void KeyboardMenuBar::actionEvent(QActionEvent* event)
{
    QMenuBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded && event->action()->menu())
        event->action()->menu()->installEventFilter(this);
}

// Qt's own Escape in an open menu closes only the menu and leaves the bar
// holding the focus, where the next key typed would be lost.
bool KeyboardMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    if (lent_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        static_cast<QMenu*>(watched)->hide();
        setActiveAction(nullptr);
        giveFocusBack();
        return true;
    }
    return false;
}

void KeyboardMenuBar::keyPressEvent(QKeyEvent* event)
{
    QMenuBar::keyPressEvent(event);
    if (!activeAction())  // Escape left the menus
        giveFocusBack();
}

}  // namespace velmora::ui
