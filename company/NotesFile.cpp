/*
 * Converts between the notes text and the stored bytes, which carry one closing CR LF more.
 * Reading strips that line end and marks the raw bytes; writing adds it back before checking the
 * size. notesChanged goes from the cheapest test to the dearest, reading the file only when the
 * revision differs and the size agrees.
 */
#include "NotesFile.h"

#include "storage/FileReaders.h"
#include "storage/LineFile.h"
#include "storage/WholeFile.h"

namespace velmora {

std::string notesFromFileText(std::string contents)
{
    // "a\r\n\r\n" gives "a\r\n": one line end goes, so blank lines at the end of the notes
    // survive.
    if (contents.ends_with(crlf))
        contents.resize(contents.size() - crlf.size());
    return contents;
}

Result<NotesRead> readNotes(FileSystem& fs)
{
    auto contents = readWholeFile(fs, std::string(notesFileName), notesByteLimit);
    if (!contents)
        return contents.error();
    // The digest covers the file's bytes with their closing CR LF, as in notesMarkNow, and must be
    // taken before the contents are moved away.
    const ReadMark mark{digestOf(*contents)};
    return NotesRead{notesFromFileText(std::move(*contents)), mark};
}

Result<ReadMark> notesMarkNow(FileSystem& fs)
{
    return markNow(fs, std::string(notesFileName), [](FileSystem& fs, const SizedFile& file) {
        auto contents = readWholeFile(fs, file, notesByteLimit);
        return contents ? Result<std::size_t>(digestOf(*contents)) : Result<std::size_t>(contents.error());
    });
}

bool notesChanged(FileSystem& fs, std::string_view text, std::uint64_t revision, const NotesShown& shown)
{
    if (revision == shown.revision)
        return false;
    if (text.size() != shown.size)
        return true;
    auto stored = readWholeFile(fs, std::string(notesFileName), notesByteLimit);
    return !stored || notesFromFileText(std::move(*stored)) != text;
}

namespace {

Status withinNotesLimit(std::size_t size)
{
    // The size includes the closing CR LF, so the text itself may have at most 16777216 - 2 =
    // 16777214 bytes.
    if (size > notesByteLimit)
        return IoError{std::string(notesFileName), "save",
                       "The notes are " + std::to_string(size) + " bytes long; at most " +
                           std::to_string(notesByteLimit) + " bytes can be opened again.\r\nNothing was written."};
    return {};
}

}  // namespace

Status mayWriteNotes(FileSystem& fs, std::string_view text)
{
    if (Status within = withinNotesLimit(lineValue(text).size()); !within)
        return within;
    if (auto state = changeableState(fs, std::string(notesFileName), "save"); !state)
        return state.error();
    return fs.mayChange(std::string(notesFileName), Change::Replace);
}

Status writeNotes(FileSystem& fs, std::string_view text)
{
    const std::string contents = lineValue(text);
    if (Status within = withinNotesLimit(contents.size()); !within)
        return within;
    return replaceFile(fs, std::string(notesFileName), contents);
}

}  // namespace velmora
