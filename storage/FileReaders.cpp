#include "FileReaders.h"

#include "LineFile.h"

#include <algorithm>
#include <functional>

namespace velmora {

namespace {

IoError tooLarge(const std::string& name, std::uint64_t size, std::uint64_t limit)
{
    return IoError{name, "read",
                   "It is " + std::to_string(size) + " bytes long; at most " + std::to_string(limit) +
                       " bytes of it can be read.\r\nNothing was changed."};
}

}  // namespace

Status withinLimitAfter(const std::string& name, std::uint64_t size, std::uint64_t newSize, std::uint64_t limit)
{
    // A new size equal to the limit still passes; the old size serves only the message.
    if (newSize > limit)
        return IoError{name, "write to",
                       "It is " + std::to_string(size) + " bytes long and would be " + std::to_string(newSize) +
                           " bytes; at most " + std::to_string(limit) +
                           " bytes of it can be read.\r\nNothing was changed."};
    return {};
}

// std::hash promises equal results only within one run of the program, so digests are not fit to
// be stored.
std::size_t digestOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

std::size_t digestOf(const std::vector<std::string>& lines)
{
    // Each line with its length, so that lines split differently differ.
    std::string all;
    // For example, "ab", "c" becomes "2:ab1:c", while "a", "bc" becomes "1:a2:bc".
    for (const std::string& line : lines)
        all += std::to_string(line.size()) + ":" + line;
    return digestOf(all);
}

Status withinLimit(const SizedFile& file, std::uint64_t limit)
{
    if (file.size > limit)
        return tooLarge(file.name, file.size, limit);
    return {};
}

Result<std::string> readWholeFile(FileSystem& fs, const SizedFile& file, std::uint64_t limit)
{
    if (Status within = withinLimit(file, limit); !within)
        return within.error();
    std::string contents(static_cast<std::size_t>(file.size), '\0');
    auto got = fs.readAt(file.file.handle(), 0, contents.data(), contents.size());
    if (!got)
        return got.error();
    // A file cut short since its size was taken is read as it is now.
    contents.resize(*got);
    return contents;
}

Result<std::string> readWholeFile(FileSystem& fs, const std::string& name, std::uint64_t limit)
{
    auto opened = openWithSize(fs, name, OpenMode::Read);
    if (!opened)
        return opened.error();
    return readWholeFile(fs, *opened, limit);
}

Result<std::vector<std::string>> readFirstLines(FileSystem& fs, const std::string& name, std::size_t count,
                                                std::size_t limit)
{
    auto opened = openWithSize(fs, name, OpenMode::Read);
    if (!opened)
        return opened.error();
    return readFirstLines(fs, *opened, count, limit);
}

Result<std::vector<std::string>> readFirstLines(FileSystem& fs, const SizedFile& file, std::size_t count,
                                                std::size_t limit)
{
    constexpr std::size_t piece = 4096;
    const FileHandle handle = file.file.handle();

    std::string head;
    std::size_t lineEnds = 0;
    while (lineEnds < count) {
        // Tested before each piece, so head can pass the limit by less than one piece. With a
        // limit of 5000 and a file of 20000 bytes, 8192 bytes are read before the refusal, and
        // none follows if those already hold enough lines. A file that ends within what was read
        // is accepted.
        if (head.size() >= limit && head.size() < file.size)
            return tooLarge(file.name, file.size, limit);
        const std::size_t start = head.size();
        head.resize(start + piece);
        auto got = fs.readAt(handle, start, head.data() + start, piece);
        if (!got)
            return got.error();
        head.resize(start + *got);
        // Counts only the new piece, since earlier ones are already in the total.
        lineEnds += static_cast<std::size_t>(
            std::count(head.begin() + static_cast<std::ptrdiff_t>(start), head.end(), '\n'));
        // A short read is taken as the end of the file, where fewer lines than asked for are
        // accepted.
        if (*got < piece)
            break;
    }

    std::vector<std::string> lines;
    LineReader reader(head);
    // The last piece can hold more lines than wanted, so count is tested here too.
    while (lines.size() < count && !reader.atEnd())
        lines.emplace_back(reader.next());
    return lines;
}

Result<ReadMark> markNow(FileSystem& fs, const std::string& name, const Digest& digest)
{
    auto state = fs.state(name);
    if (!state)
        return state.error();
    if (*state == FileState::Missing)
        return ReadMark{};
    auto opened = openWithSize(fs, name, OpenMode::Read);
    if (!opened)
        return opened.error();
    auto digested = digest(fs, *opened);
    if (!digested)
        return digested.error();
    return ReadMark{*digested};
}

}  // namespace velmora
