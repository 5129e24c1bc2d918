#pragma once
// "notes.txt": the whole notes text followed by one CR LF. Reading gives the
// text back without that CR LF.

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

// What we remember of the notes put into the panel, to tell later whether
// the user changed them: their size and the panel's revision right after.
// Keeping a second copy of megabytes of notes just for that would waste
// memory.
struct NotesShown {
    std::size_t size = 0;
    std::uint64_t revision = 0;
};

// Whether the panel's text (at the panel's revision) differs from the notes
// shown. The same revision means the user changed nothing; another size
// means they did. Text of the same size is compared with what the file holds
// now. A file that cannot be read counts as changed, so that an edit is
// never left unsaved.
bool notesChanged(FileSystem& fs, std::string_view text, std::uint64_t revision, const NotesShown& shown);

// Replaces the file with the text and its one closing CR LF. Notes that
// would be too long to open again are refused, and nothing is written.
Status writeNotes(FileSystem& fs, std::string_view text);
// What writeNotes would certainly refuse, found before anything is asked.
Status mayWriteNotes(FileSystem& fs, std::string_view text);

}  // namespace velmora
