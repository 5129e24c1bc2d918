#include "WholeFile.h"

#include "LineFile.h"

#include <cstring>

namespace velmora {

namespace {

// Up to limit bytes of an existing file: its first ones, or its last ones.
enum class From { Start, End };

// Room for size bytes, and keeping only the first ones read into it.
template <class Bytes>
Bytes roomFor(std::size_t size) { return Bytes(size); }
template <>
std::string roomFor<std::string>(std::size_t size) { return std::string(size, '\0'); }
void keepFirst(std::string& bytes, std::size_t size) { bytes.resize(size); }
void keepFirst(ReadBuffer& bytes, std::size_t size) { bytes.shrink(size); }

template <class Bytes = std::string>
Result<Bytes> readUpTo(FileSystem& fs, const std::string& name, std::size_t limit, From from = From::Start)
{
    auto opened = openWithSize(fs, name, OpenMode::Read);
    if (!opened)
        return opened.error();
    const std::uint64_t size = opened->size;
    std::size_t wanted = size < limit ? static_cast<std::size_t>(size) : limit;
    std::uint64_t offset = from == From::End ? size - wanted : 0;
    Bytes contents = roomFor<Bytes>(wanted);
    auto got = fs.readAt(opened->file.handle(), offset, contents.data(), contents.size());
    if (!got)
        return got.error();
    keepFirst(contents, *got);
    return contents;
}

}  // namespace

Result<std::string> readWholeFile(FileSystem& fs, const std::string& name)
{
    return readUpTo(fs, name, static_cast<std::size_t>(-1));
}

Result<ReadBuffer> readWholeFileToScan(FileSystem& fs, const std::string& name)
{
    return readUpTo<ReadBuffer>(fs, name, static_cast<std::size_t>(-1));
}

Status readWholeLinesInPieces(FileSystem& fs, const std::string& name, std::size_t pieceBytes,
                              const TakeLines& take)
{
    auto opened = openWithSize(fs, name, OpenMode::Read);
    if (!opened)
        return opened.error();
    const FileHandle file = opened->file.handle();
    const std::uint64_t size = opened->size;
    ReadBuffer buffer(pieceBytes);
    std::size_t kept = 0;  // the start of a line the last piece ended in
    for (std::uint64_t offset = 0;;) {
        const std::size_t room = buffer.size() - kept;
        auto got = fs.readAt(file, offset, buffer.data() + kept, room);
        if (!got)
            return got.error();
        offset += *got;
        const std::string_view bytes(buffer.data(), kept + *got);
        // A short read is the end of the file, with the last line whole.
        if (*got < room) {
            take(bytes, size);
            return {};
        }
        const std::size_t lineEnd = bytes.rfind('\n');
        if (lineEnd == std::string_view::npos) {
            // One line longer than the buffer: a buffer twice as long.
            ReadBuffer longer(2 * buffer.size());
            std::memcpy(longer.data(), buffer.data(), bytes.size());
            buffer = std::move(longer);
            kept = bytes.size();
            continue;
        }
        take(bytes.substr(0, lineEnd + 1), size);
        kept = bytes.size() - (lineEnd + 1);
        std::memmove(buffer.data(), buffer.data() + lineEnd + 1, kept);
    }
}

Result<std::string> readFileHead(FileSystem& fs, const std::string& name, std::size_t limit)
{
    return readUpTo(fs, name, limit);
}

Status ensureFileExists(FileSystem& fs, const std::string& name)
{
    auto handle = fs.open(name, OpenMode::Append);
    if (!handle)
        return handle.error();
    return fs.close(*handle);
}

namespace {

Status replaceThroughTemporary(FileSystem& fs, const std::string& name, std::string_view contents,
                               const std::string& tempName)
{
    auto handle = fs.open(tempName, OpenMode::Truncate);
    if (!handle)
        return handle.error();
    OpenFile temp(fs, *handle);
    Status written = fs.writeAt(temp.handle(), 0, contents);
    if (written)
        written = fs.sync(temp.handle());
    if (written)
        written = temp.close();
    if (written)
        written = fs.rename(tempName, name);
    if (!written) {
        (void)temp.close();
        (void)fs.remove(tempName);
        return written;
    }
    return fs.syncDirectory();
}

}  // namespace

Status replaceFile(FileSystem& fs, const std::string& name, std::string_view contents,
                   const std::string& tempName)
{
    // The temporary file and the directory sync mean nothing to the user, who
    // needs to know which file was not saved, and why.
    Status replaced = replaceThroughTemporary(fs, name, contents, tempName);
    if (!replaced)
        return IoError{name, "save", replaced.error().reason};
    return replaced;
}

Status replaceFile(FileSystem& fs, const std::string& name, std::string_view contents)
{
    return replaceFile(fs, name, contents, name + ".tmp");
}

Status appendToFile(FileSystem& fs, const std::string& name, std::string_view bytes)
{
    // A file that does not exist yet is made with its first bytes in one
    // step, so neither a failure nor a crash leaves it behind empty.
    auto state = fs.state(name);
    if (!state)
        return state.error();
    if (*state == FileState::Missing)
        return replaceFile(fs, name, bytes);
    auto opened = openWithSize(fs, name, OpenMode::Append);
    if (!opened)
        return opened.error();
    OpenFile& file = opened->file;
    Status written = fs.append(file.handle(), bytes);
    if (!written) {
        (void)fs.truncate(file.handle(), opened->size);
        return written;
    }
    return file.close();
}


Status appendLine(FileSystem& fs, const std::string& name, std::string_view value)
{
    auto state = fs.state(name);
    if (!state)
        return state.error();
    std::string bytes;
    if (*state == FileState::Regular) {
        auto last = readUpTo(fs, name, 1, From::End);
        if (!last)
            return last.error();
        if (!last->empty() && *last != "\n")
            bytes = crlf;
    }
    bytes += lineValue(value);
    return appendToFile(fs, name, bytes);
}

}  // namespace velmora
