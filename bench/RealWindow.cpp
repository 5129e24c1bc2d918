/*
 * Drives the window by Qt actions and test events, and builds the timed rounds the benchmark cases
 * run. A step that finds its target missing, hidden or disabled doesn't throw: it records a fault
 * and returns, and the calls after it still run. Faults and unexpected messages therefore surface
 * only when a case calls check() once its rounds are over.
 */
#include "RealWindow.h"

#include "BenchData.h"
#include "Cases.h"
#include "Painted.h"
#include "ui/Cp1252.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace velmora::bench {

MessageAnswer QuietBoxes::show(const MessageRequest& request)
{
    if (request.buttons != MessageButtons::Ok)
        return MessageAnswer::Yes;
    // The first message is kept. An empty text gets a placeholder because check() reads an empty
    // string as no message at all.
    if (unexpected.empty())
        unexpected = request.text.empty() ? std::string("an empty message") : request.text;
    return MessageAnswer::Ok;
}

std::string UsRegionalSettings::shortDate(const Date& date) const
{
    char text[16];
    // Month and day go unpadded and the year as two digits: 3 December 1999 gives 12/3/99, and a
    // year of 2005 gives 05.
    std::snprintf(text, sizeof text, "%d/%d/%02d", date.month, date.day, date.year % 100);
    return text;
}

// The model is handed syncClock rather than files, so that its syncs are noted for synced(). What
// it is given is declared before it in the class, and so is built first and destroyed last.
RealWindow::RealWindow(const std::string& directory)
    : files(directory), model({boxes, clipboard, frame, launcher, guide, clock, regional, syncClock}), view(model)
{
    frame.attach(&view);
    view.load();
    view.show();
    QApplication::processEvents();
}

void RealWindow::trigger(const char* name)
{
    QAction* action = view.action(QString::fromLatin1(name));
    // An action whose parent is no menu leaves this null, and then only the action's own state
    // counts.
    auto* menu = action ? qobject_cast<QMenu*>(action->parent()) : nullptr;
    // A user reaches an item only through its top menu.
    if (!action || !action->isEnabled() || (menu && !menu->menuAction()->isEnabled())) {
        fail(std::string("the command cannot be reached: ") + name);
        return;
    }
    action->trigger();
}

void RealWindow::triggerAndWait(const char* action)
{
    trigger(action);
    QApplication::processEvents();
}

void RealWindow::click(const char* button)
{
    auto* widget = view.findChild<QPushButton*>(QString::fromLatin1(button));
    if (!widget || !widget->isVisible()) {
        fail(std::string("the button is not shown: ") + button);
        return;
    }
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Takes the first exact match from row 0 on. On a miss the fault is recorded and a null point
// returned, so check() fails the case whatever the caller does with the point.
QPoint RealWindow::showEntry(const char* list, std::string_view text)
{
    QAbstractItemView* items = itemView(list);
    const QModelIndexList found =
        items ? items->model()->match(items->model()->index(0, 0), Qt::DisplayRole, ui::fromCp1252(text), 1,
                                      Qt::MatchExactly)
              : QModelIndexList();
    if (found.isEmpty()) {
        fail(std::string(list) + " does not show " + std::string(text));
        return {};
    }
    // Scrolling must come first: visualRect() answers in viewport coordinates, which move with the
    // scroll position.
    items->scrollTo(found.front());
    return items->visualRect(found.front()).center();
}

void RealWindow::clickAt(const char* list, QPoint point)
{
    if (QAbstractItemView* items = itemView(list))
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, point);
}

void RealWindow::type(const char* field, std::string_view text)
{
    auto* edit = qobject_cast<QLineEdit*>(widget(field));
    if (!edit || !edit->isVisible()) {
        fail(std::string("the field is not shown: ") + field);
        return;
    }
    // Selects the old text, so that the first key typed replaces it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, ui::fromCp1252(text));
}

void RealWindow::retrieveBenchProgram()
{
    triggerAndWait("mu_retrievePI");
    // The point is kept so that the double click lands where the single click did.
    const QPoint entry = showEntry("File1", benchSheet);
    clickAt("File1", entry);
    if (QAbstractItemView* list = itemView("File1"))
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
    QApplication::processEvents();
    if (model.CurrentProgram != benchProgram)
        fail("the benchmark's program was not retrieved");
}

QWidget* RealWindow::widget(const char* name) const { return view.control(QString::fromLatin1(name)); }

QAbstractItemView* RealWindow::itemView(const char* name) const
{
    return qobject_cast<QAbstractItemView*>(widget(name));
}

// Item views and text boxes paint on an inner viewport widget, so paint events have to be awaited
// there. Any other control is returned as it is, null included.
QWidget* RealWindow::viewport(const char* name) const
{
    QWidget* control = widget(name);
    if (auto* items = qobject_cast<QAbstractItemView*>(control))
        return items->viewport();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return text->viewport();
    return control;
}

int RealWindow::rows(const char* list) const
{
    QAbstractItemView* items = itemView(list);
    // -1 keeps a missing list apart from an empty one, which has 0 rows.
    return items ? items->model()->rowCount() : -1;
}

void RealWindow::activate()
{
    view.activateWindow();
    if (!QTest::qWaitForWindowActive(&view))
        fail("the window did not become active");
}

Side RealWindow::shown(QWidget* painted, std::function<void()> command, std::function<void()> between)
{
    return {clocked(untilPainted(painted, std::move(command))), std::move(between)};
}

// The clock starts before the command and stops at the last sync noted, not at the return. With a
// start at 100 ms, a last sync at 112 ms and events handled until 130 ms, the round counts 12 ms.
// The returned Side holds this window's pointer, so the window must outlive it.
Side RealWindow::synced(std::function<void()> command, std::function<void()> between)
{
    return {[this, command = std::move(command)] {
                const auto started = std::chrono::steady_clock::now();
                command();
                QApplication::processEvents();
                const std::chrono::duration<double> took = syncClock.lastSync() - started;
                // With no sync in this round, lastSync() still holds an earlier time and the
                // difference is not positive.
                if (took.count() <= 0)
                    fail("the command synced nothing");
                return std::max(took.count(), 0.0);
            },
            std::move(between)};
}

void RealWindow::fail(const std::string& fault)
{
    // Later faults often follow from the first, so only that one is kept.
    if (fault_.empty())
        fault_ = fault;
}

void RealWindow::check(benchmark::State& state) const
{
    // A message the command showed is reported ahead of a driving fault.
    if (!boxes.unexpected.empty())
        state.SkipWithError(("the command showed: " + boxes.unexpected).c_str());
    else if (!fault_.empty())
        state.SkipWithError(fault_.c_str());
}

}  // namespace velmora::bench
