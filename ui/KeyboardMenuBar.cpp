#include "KeyboardMenuBar.h"

#include <QKeyEvent>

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

void KeyboardMenuBar::keyPressEvent(QKeyEvent* event)
{
    QMenuBar::keyPressEvent(event);
    if (!activeAction())  // Escape left the menus
        giveFocusBack();
}

}  // namespace velmora::ui
