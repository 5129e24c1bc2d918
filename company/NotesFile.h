#pragma once
// "notes.txt": the notes text stored as one value, that is followed by one
// CR LF, and read back whole with that CR LF taken off again.

#include "storage/FileReaders.h"
#include "storage/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view notesFileName = "notes.txt";
// Far beyond any real notes, and as much as the text panel shows at once
// without keeping the user waiting.
inline constexpr std::uint64_t notesByteLimit = 16 << 20;

// The notes text held in a file's contents. Only the line end the writer
// added is removed, so a file written by hand without one loads whole.
std::string notesFromFileText(std::string contents);

// The notes as read from the file, and the mark of what was read.
struct NotesRead {
    std::string text;
    ReadMark mark;
};

// Reads the notes file whole; a file longer than notesByteLimit is refused.
// A missing file must have been created (empty) first.
Result<NotesRead> readNotes(FileSystem& fs);

// The mark of the notes file as it is now, to compare with the one read.
Result<ReadMark> notesMarkNow(FileSystem& fs);

// What telling whether the notes were changed needs of the notes put into
// the panel, instead of a second copy of megabytes: their size, and the
// panel's revision once they were in it.
struct NotesShown {
    std::size_t size = 0;
    std::uint64_t revision = 0;
};

// Whether text, the panel's at revision, differs from the notes shown. An
// unchanged revision is untouched text, and another size is changed text.
// Text of the same size is compared with the notes the file holds now; a
// file that cannot be read counts as changed, so changed text is never
// left unsaved.
bool notesChanged(FileSystem& fs, std::string_view text, std::uint64_t revision, const NotesShown& shown);

// Replaces the file with the text and its one closing CR LF. Notes that
// would be too long to open again are refused, and nothing is written.
Status writeNotes(FileSystem& fs, std::string_view text);
// What writeNotes would certainly refuse, found before anything is asked.
Status mayWriteNotes(FileSystem& fs, std::string_view text);

}  // namespace velmora
