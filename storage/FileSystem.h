#pragma once
// The seam between every command and the disk. The program uses
// PosixFileSystem on the working directory; tests wrap it to make any single
// operation fail, so every failure path runs without a full disk or root.

#include "IoResult.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

using FileHandle = int;

enum class OpenMode {
    Read,       // existing file only
    ReadWrite,  // created empty when missing, never emptied
    Append,     // created empty when missing, every write goes to the end
    Truncate,   // created, or emptied when it exists
};

enum class FileState { Missing, Regular, NotRegular };

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual Result<FileHandle> open(const std::string& name, OpenMode mode) = 0;
    // Reads up to size bytes; fewer only at the end of the file.
    virtual Result<std::size_t> readAt(FileHandle file, std::uint64_t offset, char* buffer,
                                       std::size_t size) = 0;
    // Writes every byte or fails; a short write is a failure.
    virtual Status writeAt(FileHandle file, std::uint64_t offset, std::string_view bytes) = 0;
    virtual Status append(FileHandle file, std::string_view bytes) = 0;
    virtual Result<std::uint64_t> size(FileHandle file) = 0;
    virtual Status truncate(FileHandle file, std::uint64_t length) = 0;
    virtual Status sync(FileHandle file) = 0;
    virtual Status close(FileHandle file) = 0;

    virtual Result<FileState> state(const std::string& name) = 0;
    virtual Status remove(const std::string& name) = 0;
    // Replaces an existing file of the new name in one step.
    virtual Status rename(const std::string& from, const std::string& to) = 0;
    virtual Status syncDirectory() = 0;
    // Names of the regular files in the directory.
    virtual Result<std::vector<std::string>> listFiles() = 0;
};

// Closes a handle on every path out of a scope; a close that fails after all
// writes were checked and synced loses nothing, so its result is dropped.
class OpenFile {
public:
    OpenFile(FileSystem& fs, FileHandle handle) : fs_(&fs), handle_(handle) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile(OpenFile&& other) noexcept : fs_(other.fs_), handle_(other.handle_) { other.fs_ = nullptr; }
    ~OpenFile() { if (fs_) (void)fs_->close(handle_); }

    FileHandle handle() const { return handle_; }
    // Closes now and reports the result.
    Status close() {
        FileSystem* fs = fs_;
        fs_ = nullptr;
        return fs ? fs->close(handle_) : Status{};
    }

private:
    FileSystem* fs_;
    FileHandle handle_;
};

// A file opened together with its size: how most reads and writes begin.
struct SizedFile {
    OpenFile file;
    std::uint64_t size;
};

inline Result<SizedFile> openWithSize(FileSystem& fs, const std::string& name, OpenMode mode)
{
    auto handle = fs.open(name, mode);
    if (!handle)
        return handle.error();
    OpenFile file(fs, *handle);
    auto size = fs.size(file.handle());
    if (!size)
        return size.error();
    return SizedFile{std::move(file), *size};
}

}  // namespace velmora
