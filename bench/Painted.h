#pragma once
// The end of a round as a user sees it: the events a command caused handled
// and the widget that shows its result painted. The window and every floor
// program are timed by this one rule.

#include <QObject>

#include <functional>

class QWidget;

namespace velmora::bench {

// Counts the paint events a widget receives.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget* widget);
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count_ = 0;
};

// A round that runs command and ends once the event loop has handled what
// it caused and painted (when given and shown) has painted; whatever the
// loop left unpainted is painted then. The widget must outlive the round.
std::function<void()> untilPainted(QWidget* painted, std::function<void()> command);

}  // namespace velmora::bench
