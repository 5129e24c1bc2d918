#pragma once
// "notes.txt": the notes text stored as one value, that is followed by one
// CR LF, and read back whole with that CR LF taken off again.

#include "storage/FileSystem.h"

#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view notesFileName = "notes.txt";

// The notes text held in a file's contents. Only the line end the writer
// added is removed, so a file written by hand without one loads whole.
std::string notesFromFileText(std::string contents);

// Creates a missing notes file empty, then reads it whole.
Result<std::string> readNotes(FileSystem& fs);

// Replaces the file with the text and its one closing CR LF.
Status writeNotes(FileSystem& fs, std::string_view text);

}  // namespace velmora
