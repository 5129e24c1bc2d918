/*
 * Opens the window's text panel once to copy its text, font and size into a plain box, then times
 * panel and box in turn, so that both rounds show the same text at the same size.
 */
#include "BareTextEdit.h"

#include "Painted.h"
#include "RealWindow.h"

#include <QApplication>

namespace velmora::bench {

BareTextEdit::BareTextEdit(RealWindow& window, const char* command, const char* close)
{
    window.triggerAndWait(command);
    const auto* panel = qobject_cast<QPlainTextEdit*>(window.widget("Text1"));
    if (!panel || !panel->isVisible())
        return;
    // Reached only with a visible panel; otherwise the box stays empty and timeTextPanel skips the
    // case.
    opened_ = true;
    text_ = panel->toPlainText();
    box_.setFont(panel->font());
    box_.resize(panel->size());
    window.triggerAndWait(close);
    box_.show();
    QApplication::processEvents();
}

Side BareTextEdit::side()
{
    // Both closures hold this, so the object must outlive the timing. Events are processed after
    // clearing to keep that repaint untimed.
    return {clocked(untilPainted(box_.viewport(), [this] { box_.setPlainText(text_); })), [this] {
                box_.clear();
                QApplication::processEvents();
            }};
}

void timeTextPanel(benchmark::State& state, RealWindow& window, const char* command, const char* close)
{
    BareTextEdit bare(window, command, close);
    if (!bare.opened()) {
        state.SkipWithError("the text panel did not open");
        return;
    }
    timeInTurn(state,
               window.shown(window.viewport("Text1"), [&window, command] { window.trigger(command); },
                            [&window, close] { window.triggerAndWait(close); }),
               bare.side());
    window.check(state);
}

}  // namespace velmora::bench
