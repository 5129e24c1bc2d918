#pragma once
// A program's submission history: one line per recorded outcome, only ever
// appended. Every line starts with a 15-character prefix (outcome, list
// letter, date stamp) and the site address follows it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view successOutcome = "OK ";
inline constexpr std::string_view failureOutcome = "NO ";

// Where the site address begins in a history line.
inline constexpr std::size_t historyPrefixLength = 15;

// A longer history is refused: it would hold several hundred thousand
// outcomes, far beyond any real use, and is as much as the text panel shows
// without keeping the user waiting.
inline constexpr std::uint64_t historyByteLimit = 16 << 20;

// The history of a program: its trimmed name and version, then ".hst".
std::string historyFileName(std::string_view currentProgram);

// "W" for the web list, "M" for the mail list, nothing for any other venue
// (exact, case-sensitive comparison).
std::string_view listLetter(std::string_view venue);

// Outcome, list letter, " ", stamp, ": " and the site exactly as given; the
// line end is added by the writer.
std::string historyLine(std::string_view outcome, std::string_view venue, std::string_view stamp,
                        std::string_view site);

}  // namespace velmora
