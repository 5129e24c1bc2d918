#pragma once
// What a text panel costs Qt alone: a QPlainTextEdit with nothing set but the
// panel's size and font, given the text the panel shows.

#include <benchmark/benchmark.h>

namespace velmora::bench {

class RealWindow;

// Opens the text panel with command in the window once, then times giving
// its text to a bare QPlainTextEdit, until that has painted.
void timeBareTextEdit(benchmark::State& state, RealWindow& window, const char* command);

}  // namespace velmora::bench
