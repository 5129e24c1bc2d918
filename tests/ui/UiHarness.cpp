/*
 * Runs the real main window for the UI tests and gives them ways to drive it. start() builds the
 * model on the harness's platform objects, then the view on that model, and must come before any
 * call that reaches either. Menu commands go through the view's actions, keys go to an open popup
 * or the focused control, and list entries are found by their shown text, which yields the point
 * to click.
 */
#include "UiHarness.h"
#include "ui/Application.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>

namespace velmora::test {

QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

namespace {

// The offscreen platform may leave a closed menu as the focus window, so the
// target is found as the window system would deliver the key.
QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

}  // namespace

// Each row must supply its values in the order and types of the three columns. The editor rows
// open their list first, because the editor is reached from there.
void addFrameRows()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("caption");
    QTest::newRow("company information") << "CompanyBox" << QStringList{"mu_companyinfo"} << " Company Information ";
    QTest::newRow("web site editor") << "SiteBox" << QStringList{"mu_maintWeb", "mu_maintAdd"} << " web list ";
    QTest::newRow("mail site editor") << "SiteBox" << QStringList{"mu_maintEmail", "mu_maintAdd"} << " mail list ";
}

// The target is looked up anew for each press, so a key that opens a menu sends the next one into
// it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(keyTarget(), key, modifiers); }

void typeKeys(const QString& keys) { QTest::keyClicks(keyTarget(), keys); }

UiHarness::UiHarness() = default;

void UiHarness::start()
{
    // The program's fonts, as it runs.
    static const bool fontsSet = (ui::prepareApplication(), true);
    (void)fontsSet;
    model_ = std::make_unique<MainWindow>(Platform{boxes, clipboard, frame, launcher, guide, clock, regional, files});
    view_ = std::make_unique<ui::MainWindowView>(*model_);
    // Attached before load() and show(), so the frame object already has its window when they run.
    frame.attach(view_.get());
    view_->load();
    view_->show();
    view_->activateWindow();
    if (!QTest::qWaitForWindowActive(view_.get()))
        qWarning("the window was not activated");
}

// True means only that the action was triggered, not that the command succeeded.
bool UiHarness::triggerAction(const QString& name)
{
    QAction* action = view_->action(name);
    if (!action || !action->isEnabled())
        return false;
    // An item is reachable only while its top menu is enabled.
    for (QAction* top : view_->menuBar()->actions())
        if (top->menu() && top->menu()->actions().contains(action) && !top->isEnabled())
            return false;
    action->trigger();
    return true;
}

bool UiHarness::triggerActions(const QStringList& names)
{
    // Stops at the first refusal; commands already triggered stay in effect.
    return std::ranges::all_of(names, [this](const QString& name) { return triggerAction(name); });
}

QStringList UiHarness::entries(const QString& name) const
{
    QStringList texts;
    const QAbstractItemModel* model = list(name)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

QModelIndex UiHarness::entry(const QString& name, const QString& text) const
{
    QAbstractItemView* view = list(name);
    // With equal texts the first row is taken.
    const int row = static_cast<int>(entries(name).indexOf(text));
    if (row < 0)
        return {};
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    return index;
}

QPoint UiHarness::entryCentre(const QString& name, const QString& text) const
{
    // entry() scrolls before the rectangle is measured, so the point holds until the list scrolls
    // again.
    return list(name)->visualRect(entry(name, text)).center();
}

}  // namespace velmora::test
