#pragma once
// What a text panel costs Qt alone: a QPlainTextEdit with nothing set but the
// panel's size and font, given the text the panel shows.

#include "Cases.h"

#include <QPlainTextEdit>
#include <QString>

namespace velmora::bench {

class RealWindow;

class BareTextEdit {
public:
    // Opens the text panel with command in the window once, to take its text
    // and its size and font, and closes it again with close.
    BareTextEdit(RealWindow& window, const char* command, const char* close);
    bool opened() const { return opened_; }
    // The text given and painted; emptied untimed before each round.
    Side side();

private:
    bool opened_ = false;
    QString text_;
    QPlainTextEdit box_;
};

// Times the window's command that opens the text panel, closed with close
// untimed before each round, in turn with a bare QPlainTextEdit given the
// same text.
void timeTextPanel(benchmark::State& state, RealWindow& window, const char* command, const char* close);

}  // namespace velmora::bench
