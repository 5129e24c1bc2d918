#include "BareTextEdit.h"

#include "Painted.h"
#include "RealWindow.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace velmora::bench {

void timeBareTextEdit(benchmark::State& state, RealWindow& window, const char* command)
{
    window.triggerAndWait(command);
    const auto* panel = qobject_cast<QPlainTextEdit*>(window.widget("Text1"));
    if (!panel || !panel->isVisible()) {
        state.SkipWithError("the text panel did not open");
        return;
    }
    const QString text = panel->toPlainText();

    QPlainTextEdit bare;
    bare.setFont(panel->font());
    bare.resize(panel->size());
    bare.show();
    QApplication::processEvents();
    timeUntilPainted(
        state, bare.viewport(), [&] { bare.setPlainText(text); },
        [&] {
            bare.clear();
            QApplication::processEvents();
        });
    window.check(state);
}

}  // namespace velmora::bench
