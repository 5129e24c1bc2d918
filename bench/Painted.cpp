#include "Painted.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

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

void timeUntilPainted(benchmark::State& state, QWidget* painted, const std::function<void()>& command,
                      const std::function<void()>& between)
{
    const PaintCount paints(painted);
    timeRounds(
        state,
        [&] {
            const int before = paints.count();
            command();
            QApplication::processEvents();
            if (painted && painted->isVisible() && paints.count() == before)
                painted->repaint();
        },
        between);
}

}  // namespace velmora::bench
