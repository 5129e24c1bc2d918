#include "NotesFile.h"

#include "storage/FileReaders.h"
#include "storage/LineFile.h"
#include "storage/WholeFile.h"

namespace velmora {

std::string notesFromFileText(std::string contents)
{
    if (contents.ends_with(crlf))
        contents.resize(contents.size() - crlf.size());
    return contents;
}

Result<std::string> readNotes(FileSystem& fs)
{
    const std::string name(notesFileName);
    if (Status exists = ensureFileExists(fs, name); !exists)
        return exists.error();
    auto contents = readWholeFile(fs, name, notesByteLimit);
    if (!contents)
        return contents.error();
    return notesFromFileText(std::move(*contents));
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

Status writeNotes(FileSystem& fs, std::string_view text)
{
    const std::string contents = lineValue(text);
    if (contents.size() > notesByteLimit)
        return IoError{std::string(notesFileName), "save",
                       "The notes are " + std::to_string(contents.size()) + " bytes long; at most " +
                           std::to_string(notesByteLimit) + " bytes can be opened again.\r\nNothing was written."};
    return replaceFile(fs, std::string(notesFileName), contents);
}

}  // namespace velmora
