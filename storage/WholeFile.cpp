#include "WholeFile.h"

#include "FileReaders.h"
#include "LineFile.h"

#include <algorithm>
#include <functional>

namespace velmora {

namespace {

// Writes the new contents into the temporary file.
using Fill = std::function<Status(FileHandle temp)>;

Status replaceThroughTemporary(FileSystem& fs, const std::string& name, const std::string& tempName,
                               const Fill& fill)
{
    auto handle = fs.createReplacement(tempName, name);
    if (!handle)
        return handle.error();
    OpenFile temp(fs, *handle);
    Status written = fill(temp.handle());
    if (written)
        written = fs.sync(temp.handle());
    if (written)
        written = temp.close();
    if (written)
        written = fs.rename(tempName, name);
    if (!written) {
        (void)temp.close();
        IoError failed = written.error();
        if (Status removed = fs.remove(tempName); !removed)
            failed.reason += "\r\nThe temporary file \"" + tempName + "\" could not be removed: " +
                             removed.error().reason;
        return failed;
    }
    // Renamed, the file holds the new contents: what fails now is told as
    // what it is, not as a failed save.
    if (Status synced = fs.syncDirectory(); !synced)
        return IoError{name, "the folder could not be synced", synced.error().reason, true};
    return {};
}

// The temporary file and the old file mean nothing to the user, who needs
// to know which file was not saved, and why.
Status savedAs(const std::string& name, const Status& replaced)
{
    if (!replaced)
        return IoError{name, "save", replaced.error().reason};
    return replaced;
}

// Copies bytes [begin, end) of one file into the same place of another,
// skipping the holes, and gives the copy the length end.
Status copyKeepingHoles(FileSystem& fs, FileHandle from, FileHandle to, std::uint64_t begin, std::uint64_t end)
{
    constexpr std::size_t piece = 65536;
    std::string buffer(piece, '\0');
    std::uint64_t at = begin;
    while (at < end) {
        auto extent = fs.nextData(from, at);
        if (!extent)
            return extent.error();
        if (extent->begin >= std::min(extent->end, end))
            break;
        at = extent->begin;
        const std::uint64_t stop = std::min(extent->end, end);
        while (at < stop) {
            const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(piece, stop - at));
            auto got = fs.readAt(from, at, buffer.data(), wanted);
            if (!got)
                return got.error();
            if (Status written = fs.writeAt(to, at, std::string_view(buffer.data(), *got)); !written)
                return written;
            at += *got;
            // Cut short since its size was taken: the copy ends where it does.
            if (*got < wanted)
                return fs.truncate(to, at);
        }
    }
    return fs.truncate(to, end);
}

}  // namespace

Result<FileState> changeableState(FileSystem& fs, const std::string& name, const char* action)
{
    auto state = fs.state(name);
    if (!state)
        return state.error();
    // A link is changed at the file it leads to, which the change itself
    // looks at; a directory or anything else is no file to change.
    if (*state != FileState::Missing && *state != FileState::Regular && *state != FileState::Link)
        return IoError{name, action, notAFileReason(*state)};
    return *state;
}

std::string temporaryNameFor(std::string_view name) { return "." + std::string(name) + ".tmp"; }

Status ensureFileExists(FileSystem& fs, const std::string& name)
{
    auto state = fs.state(name);
    if (!state)
        return state.error();
    if (*state != FileState::Missing)
        return {};
    // Created exclusively: a name that appeared meanwhile, a dangling link
    // included, is never opened through. Closing an empty new file loses
    // nothing, so its result does not matter.
    auto handle = fs.open(name, OpenMode::Create);
    if (!handle)
        return handle.error();
    OpenFile created(fs, *handle);
    return {};
}

Status replaceFile(FileSystem& fs, const std::string& name, const std::string& tempName, const Fill& fill)
{
    auto state = changeableState(fs, name, "save");
    if (!state)
        return savedAs(name, state.error());
    return savedAs(name, replaceThroughTemporary(fs, name, tempName, fill));
}

Status replaceFile(FileSystem& fs, const std::string& name, std::string_view contents,
                   const std::string& tempName)
{
    return replaceFile(fs, name, tempName, [&fs, contents](FileHandle temp) { return fs.writeAt(temp, 0, contents); });
}

Status replaceFile(FileSystem& fs, const std::string& name, std::string_view contents)
{
    return replaceFile(fs, name, contents, temporaryNameFor(name));
}

Status replaceFileStart(FileSystem& fs, const std::string& name, std::string_view start)
{
    auto state = changeableState(fs, name, "save");
    if (!state)
        return savedAs(name, state.error());
    if (*state == FileState::Missing)
        return replaceFile(fs, name, start);
    auto old = openWithSize(fs, name, OpenMode::Read);
    if (!old)
        return savedAs(name, old.error());
    return savedAs(name, replaceThroughTemporary(fs, name, temporaryNameFor(name), [&](FileHandle temp) {
                       Status written = fs.writeAt(temp, 0, start);
                       if (written && old->size > start.size())
                           written = copyKeepingHoles(fs, old->file.handle(), temp, start.size(), old->size);
                       return written;
                   }));
}

namespace {

// The bytes appendLine adds to an existing file of the given size: a last
// line a hand edit left without its line end is ended first.
Result<std::string> appendedBytes(FileSystem& fs, const SizedFile& file, std::string_view value)
{
    std::string bytes;
    if (file.size > 0) {
        char last = '\n';
        auto got = fs.readAt(file.file.handle(), file.size - 1, &last, 1);
        if (!got)
            return got.error();
        if (last != '\n')
            bytes = crlf;
    }
    bytes += lineValue(value);
    return bytes;
}

// Cuts off what a failed append left at the end of a file of oldSize bytes,
// and only that: whatever another program added meanwhile stays.
Status cutBack(FileSystem& fs, FileHandle file, std::uint64_t oldSize, std::string_view appended)
{
    auto size = fs.size(file);
    if (!size)
        return size.error();
    // Nothing of it reached the file, or someone cut the file meanwhile;
    // cutting to the old size would then make it longer.
    if (*size <= oldSize)
        return {};
    const std::uint64_t added = *size - oldSize;
    std::string tail(static_cast<std::size_t>(std::min<std::uint64_t>(added, appended.size())), '\0');
    auto got = fs.readAt(file, *size - tail.size(), tail.data(), tail.size());
    if (!got)
        return got.error();
    tail.resize(*got);
    std::uint64_t keep = 0;
    if (added <= appended.size() && tail == appended.substr(0, tail.size()))
        keep = oldSize;  // all that was added is its own, whole or in part
    else if (tail == appended)
        keep = *size - appended.size();  // whole, after what another program added
    else
        return IoError{"", "cut back", "another program wrote to the file after it"};
    Status cut = fs.truncate(file, keep);
    if (cut)
        cut = fs.sync(file);
    return cut;
}

}  // namespace

Status mayAppendLine(FileSystem& fs, const std::string& name, std::string_view value, std::uint64_t limit)
{
    auto state = changeableState(fs, name, "write to");
    if (!state)
        return state.error();
    if (Status may = fs.mayChange(name, Change::InPlace); !may)
        return may;
    if (*state == FileState::Missing)
        return withinLimitAfter(name, 0, lineValue(value).size(), limit);
    auto opened = openWithSize(fs, name, OpenMode::Read);
    if (!opened)
        return opened.error();
    auto bytes = appendedBytes(fs, *opened, value);
    if (!bytes)
        return bytes.error();
    return withinLimitAfter(name, opened->size, opened->size + bytes->size(), limit);
}

Status appendLine(FileSystem& fs, const std::string& name, std::string_view value, std::uint64_t limit)
{
    auto state = changeableState(fs, name, "write to");
    if (!state)
        return state.error();
    // A file that does not exist yet is made with its first line in one
    // step, so neither a failure nor a crash leaves it behind empty.
    if (*state == FileState::Missing) {
        if (Status within = withinLimitAfter(name, 0, lineValue(value).size(), limit); !within)
            return within;
        return replaceFile(fs, name, lineValue(value));
    }
    auto opened = openWithSize(fs, name, OpenMode::Append);
    if (!opened)
        return opened.error();
    const FileHandle file = opened->file.handle();
    auto bytes = appendedBytes(fs, *opened, value);
    if (!bytes)
        return bytes.error();
    // A file over its bound, or one this line would take past it, could not
    // be read again: it is never appended to.
    if (Status within = withinLimitAfter(name, opened->size, opened->size + bytes->size(), limit); !within)
        return within;
    Status written = fs.append(file, *bytes);
    if (written)
        written = fs.sync(file);
    if (!written) {
        IoError failed = written.error();
        if (Status cut = cutBack(fs, file, opened->size, *bytes); !cut)
            failed.reason += "\r\nThe part of the line that was written could not be cut off again: " +
                             cut.error().reason;
        return failed;
    }
    // Synced, the line is kept whatever closing the file says.
    return {};
}

}  // namespace velmora
