/*
 * Counts a widget's paint events and uses the count to end a command's round, repainting the
 * widget at once if handling the events did not paint it.
 */
#include "Painted.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <memory>

namespace velmora::bench {

PaintCount::PaintCount(QWidget* widget)
{
    if (widget)
        widget->installEventFilter(this);
}

bool PaintCount::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++count_;
    return false;
}

std::function<void()> untilPainted(QWidget* painted, std::function<void()> command)
{
    // Shared, because std::function needs a copyable callable and a QObject cannot be copied.
    auto paints = std::make_shared<PaintCount>(painted);
    return [painted, paints, command = std::move(command)] {
        const int before = paints->count();
        command();
        QApplication::processEvents();
        if (painted && painted->isVisible() && paints->count() == before)
            painted->repaint();
    };
}

}  // namespace velmora::bench
