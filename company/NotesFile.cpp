#include "NotesFile.h"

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
    Status exists = ensureFileExists(fs, name);
    if (!exists)
        return exists.error();
    auto contents = readWholeFile(fs, name);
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
    auto stored = readWholeFile(fs, std::string(notesFileName));
    return !stored || notesFromFileText(std::move(*stored)) != text;
}

Status writeNotes(FileSystem& fs, std::string_view text)
{
    return replaceFile(fs, std::string(notesFileName), lineValue(text));
}

}  // namespace velmora
