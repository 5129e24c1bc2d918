#include "UiHarness.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace velmora::test {

UiHarness::UiHarness() = default;

void UiHarness::start()
{
    model_ = std::make_unique<MainWindow>(Platform{boxes, clipboard, frame, launcher, clock, regional, files});
    view_ = std::make_unique<ui::MainWindowView>(*model_);
    frame.attach(view_.get());
    view_->load();
    view_->show();
    if (!QTest::qWaitForWindowExposed(view_.get()))
        qWarning("the window under test was never exposed");
}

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

}  // namespace velmora::test
