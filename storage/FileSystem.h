#pragma once
// The seam between every command and the disk. The program uses
// PosixFileSystem on the working directory; tests wrap it to make any single
// operation fail, so every failure path runs without a full disk or root.

#include "IoResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

using FileHandle = int;

// A data file that is a link the user made is used as the file it leads
// to; only Create never follows one, so nothing is created through a link.
enum class OpenMode {
    Read,    // an existing file, read only
    Update,  // an existing file, read and written in place
    Append,  // an existing file, read, and every write goes to the end
    Create,  // a new empty file; fails when anything of that name exists
};

// How a command is about to change a file, for the checks made before it
// asks anything.
enum class Change {
    Replace,  // a new file renamed over it (or created, when missing)
    InPlace,  // written where it is (or created whole, when missing)
};

enum class FileState { Missing, Regular, Link, Directory, Other };

// A stretch of a file that holds data: [begin, end). Empty when the rest of
// the file from where the search began is a hole.
struct DataExtent {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

// The hidden file in the folder whose lock the windows take turns with.
inline constexpr const char* folderLockName = ".velmora.lock";

// What a command says when another window held the folder lock for the whole wait.
inline const std::string folderBusyReason =
    "Another program is changing files in this folder right now. Nothing was changed; try again in a moment.";

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual Result<FileHandle> open(const std::string& name, OpenMode mode) = 0;
    // A new empty file for contents that will replace `replacing`: created
    // exclusively and never through a link; anything but a directory found
    // under the name first is a leftover and is removed, never followed. It
    // gets the mode, owner and group of `replacing` (the last two where the
    // process may set them), or the usual mode under the umask when there is
    // no such file. Fails when `replacing` exists but may not be written.
    // When `replacing` is a link, the new file is made beside the file it
    // leads to instead, and rename(name, replacing) puts it in that file's
    // place, leaving the link a link.
    virtual Result<FileHandle> createReplacement(const std::string& name, const std::string& replacing) = 0;
    // Whether the change could be made, as far as permissions, links, the
    // kind of file and the folder locks it needs tell, before anything is
    // asked or written.
    virtual Status mayChange(const std::string& name, Change change) = 0;
    // Reads up to size bytes; fewer only at the end of the file.
    virtual Result<std::size_t> readAt(FileHandle file, std::uint64_t offset, char* buffer,
                                       std::size_t size) = 0;
    // The first stretch of data at or after offset, so that a copy can keep
    // the holes of a sparse file.
    virtual Result<DataExtent> nextData(FileHandle file, std::uint64_t offset) = 0;
    // Writes every byte or fails; a short write is a failure.
    virtual Status writeAt(FileHandle file, std::uint64_t offset, std::string_view bytes) = 0;
    virtual Status append(FileHandle file, std::string_view bytes) = 0;
    virtual Result<std::uint64_t> size(FileHandle file) = 0;
    // Sets the length: cuts the file, or makes it longer with a hole.
    virtual Status truncate(FileHandle file, std::uint64_t length) = 0;
    virtual Status sync(FileHandle file) = 0;
    virtual Status close(FileHandle file) = 0;

    // What the name itself is: a link is a Link, whatever it leads to.
    virtual Result<FileState> state(const std::string& name) = 0;
    virtual Status remove(const std::string& name) = 0;
    // Replaces an existing file of the new name in one step.
    virtual Status rename(const std::string& from, const std::string& to) = 0;
    // Syncs the folder the last rename changed: the working directory, or
    // the folder of a link's file.
    virtual Status syncDirectory() = 0;
    // Names of the regular files in the directory, links to them included.
    virtual Result<std::vector<std::string>> listFiles() = 0;

    // The advisory locks a command that changes the files named in
    // `changing` holds from before it reads them until its last rename and
    // sync, so that the commands of two windows run one after the other:
    // the lock of the directory, and for a file that is a link, the lock of
    // the folder holding the file it leads to. Each folder is locked once,
    // and all in one order, so that two windows never wait on each other.
    // Fails, and takes none, where a lock file cannot be opened for writing
    // (the reason is then a whole message naming it and the remedy); waits
    // a short while for another holder, calling `waiting` first, and then
    // fails with folderBusyReason. Taken again while held, it is only
    // counted (and takes any folder not held yet); the last unlock releases
    // all. While it is held, a change in a folder it does not hold is
    // refused.
    virtual Status lockFolder(const std::vector<std::string>& changing, const std::function<void()>& waiting) = 0;
    virtual void unlockFolder() = 0;
};

// Closes a handle on every path out of a scope; a close that fails after all
// writes were checked and synced loses nothing, so its result is dropped.
class OpenFile {
public:
    OpenFile(FileSystem& fs, FileHandle handle) : fs_(&fs), handle_(handle) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile(OpenFile&& other) noexcept : fs_(std::exchange(other.fs_, nullptr)), handle_(other.handle_) {}
    ~OpenFile() { if (fs_) (void)fs_->close(handle_); }

    FileHandle handle() const { return handle_; }
    // Closes now and reports the result.
    Status close() {
        FileSystem* fs = std::exchange(fs_, nullptr);
        return fs ? fs->close(handle_) : Status{};
    }

private:
    FileSystem* fs_;
    FileHandle handle_;
};

// Holds the folder locks for changing some files for a scope.
class FolderLock {
public:
    static Result<FolderLock> take(FileSystem& fs, const std::vector<std::string>& changing = {},
                                   const std::function<void()>& waiting = {})
    {
        if (Status locked = fs.lockFolder(changing, waiting); !locked)
            return locked.error();
        return FolderLock(fs);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept : fs_(std::exchange(other.fs_, nullptr)) {}
    ~FolderLock() { if (fs_) fs_->unlockFolder(); }

private:
    explicit FolderLock(FileSystem& fs) : fs_(&fs) {}
    FileSystem* fs_;
};

// A file opened together with its name and size: how most reads and writes
// begin.
struct SizedFile {
    OpenFile file;
    std::string name;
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
    return SizedFile{std::move(file), name, *size};
}

// Why something that is not a file cannot be used as one.
inline std::string notAFileReason(FileState state)
{
    return state == FileState::Directory ? "Is a directory" : "Not a regular file";
}

// Why a link is not followed to create a file.
inline const std::string danglingLinkReason = "It is a link to a file that does not exist.";

}  // namespace velmora
