#include "PosixFileSystem.h"

#include "PlainName.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velmora {

namespace {

const std::string busyReason =
    "Another Velmora window is changing files in it right now.\r\nNothing was changed; try again in a moment.";

}  // namespace

PosixFileSystem::PosixFileSystem(std::string directory, std::chrono::milliseconds lockWait)
    : path_(std::move(directory)), lockWait_(lockWait)
{
}

PosixFileSystem::~PosixFileSystem()
{
    for (const auto& [fd, name] : names_)
        ::close(fd);
    // Closing the directory also releases a lock still held on it.
    if (directoryFd_ >= 0)
        ::close(directoryFd_);
}

IoError PosixFileSystem::failure(const std::string& file, const char* action, int error) const
{
    return IoError{file, action, std::strerror(error)};
}

IoError PosixFileSystem::failure(FileHandle file, const char* action, int error) const
{
    auto found = names_.find(file);
    return failure(found == names_.end() ? std::string("?") : found->second, action, error);
}

Status PosixFileSystem::openDirectory()
{
    // Opened once and kept: the directory is fixed for the whole run.
    if (directoryFd_ < 0)
        directoryFd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd_ < 0)
        return failure(path_, "open the directory of", errno);
    return {};
}

Status PosixFileSystem::reach(const std::string& name, const char* action)
{
    if (!isPlainName(name))
        return IoError{name, action, "not a plain file name in the working directory"};
    return openDirectory();
}

Result<FileHandle> PosixFileSystem::open(const std::string& name, OpenMode mode)
{
    if (Status reached = reach(name, "open"); !reached)
        return reached.error();
    int flags = 0;
    switch (mode) {
    case OpenMode::Read: flags = O_RDONLY; break;
    case OpenMode::Update: flags = O_RDWR | O_NOFOLLOW; break;
    case OpenMode::Append: flags = O_RDWR | O_APPEND | O_NOFOLLOW; break;
    case OpenMode::Create: flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    }
    return openChecked(name, flags, 0666);
}

Result<FileHandle> PosixFileSystem::openChecked(const std::string& name, int flags, unsigned mode)
{
    int fd;
    do {
        // Non-blocking: a FIFO in a file's place must not hang the open.
        fd = ::openat(directoryFd_, name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // A FIFO or socket without a reader refuses a non-blocking write open.
        if (error == ENXIO)
            return IoError{name, "open", notAFileReason(FileState::Other)};
        // Refused to follow: the name itself is a link.
        if (error == ELOOP && (flags & O_NOFOLLOW))
            return IoError{name, "open", linkReason};
        struct stat info {};
        if (error == ENOENT && ::fstatat(directoryFd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(info.st_mode))
            return IoError{name, "open", "It is a link to a file that does not exist."};
        return failure(name, "open", error);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return failure(name, "open", error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return IoError{name, "open", notAFileReason(S_ISDIR(info.st_mode) ? FileState::Directory : FileState::Other)};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    names_[fd] = name;
    return fd;
}

Result<FileHandle> PosixFileSystem::createReplacement(const std::string& name, const std::string& replacing)
{
    if (Status reached = reach(name, "create"); !reached)
        return reached.error();
    if (Status reached = reach(replacing, "save"); !reached)
        return reached.error();
    // Whatever an earlier run or someone else left there goes; unlinking a
    // link removes the link, never what it leads to.
    if (::unlinkat(directoryFd_, name.c_str(), 0) != 0 && errno != ENOENT)
        return failure(name, "create", errno);
    struct stat target {};
    const bool replacesAFile = ::fstatat(directoryFd_, replacing.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0 &&
                               S_ISREG(target.st_mode);
    // A file the user may not write is not replaced behind its back.
    if (replacesAFile && ::faccessat(directoryFd_, replacing.c_str(), W_OK, AT_EACCESS) != 0)
        return failure(replacing, "write to", errno);
    // Private until it has the target's mode: nothing is readable by others
    // that the target did not let them read.
    auto fd = openChecked(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, replacesAFile ? 0600 : 0666);
    if (!fd || !replacesAFile)
        return fd;
    // The owner can only be kept by root; the group wherever the user is in it.
    if (::fchown(*fd, target.st_uid, target.st_gid) != 0)
        (void)::fchown(*fd, static_cast<uid_t>(-1), target.st_gid);
    if (::fchmod(*fd, target.st_mode & 07777) != 0) {
        const int error = errno;
        (void)close(*fd);
        ::unlinkat(directoryFd_, name.c_str(), 0);
        return failure(name, "create", error);
    }
    return fd;
}

Result<std::size_t> PosixFileSystem::readAt(FileHandle file, std::uint64_t offset, char* buffer,
                                            std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(file, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failure(file, "read", errno);
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

Result<DataExtent> PosixFileSystem::nextData(FileHandle file, std::uint64_t offset)
{
    const off_t data = ::lseek(file, static_cast<off_t>(offset), SEEK_DATA);
    if (data < 0) {
        if (errno == ENXIO)
            return DataExtent{offset, offset};
        // A file system that cannot tell holes: all of the rest is data.
        if (errno == EINVAL || errno == EOPNOTSUPP) {
            auto length = size(file);
            if (!length)
                return length.error();
            return DataExtent{offset, *length > offset ? *length : offset};
        }
        return failure(file, "read", errno);
    }
    const off_t hole = ::lseek(file, data, SEEK_HOLE);
    if (hole < 0)
        return failure(file, "read", errno);
    return DataExtent{static_cast<std::uint64_t>(data), static_cast<std::uint64_t>(hole)};
}

Status PosixFileSystem::writeAll(FileHandle file, const std::uint64_t* offset, std::string_view bytes)
{
    // Loops until every byte is written: a short write is carried on, and a
    // write that makes no progress is a full disk, never a success.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const char* from = bytes.data() + done;
        std::size_t left = bytes.size() - done;
        ssize_t put = offset ? ::pwrite(file, from, left, static_cast<off_t>(*offset + done))
                             : ::write(file, from, left);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return failure(file, "write", errno);
        }
        if (put == 0)
            return failure(file, "write", ENOSPC);
        done += static_cast<std::size_t>(put);
    }
    return {};
}

Status PosixFileSystem::writeAt(FileHandle file, std::uint64_t offset, std::string_view bytes)
{
    return writeAll(file, &offset, bytes);
}

Status PosixFileSystem::append(FileHandle file, std::string_view bytes)
{
    return writeAll(file, nullptr, bytes);
}

Result<std::uint64_t> PosixFileSystem::size(FileHandle file)
{
    struct stat info {};
    if (::fstat(file, &info) != 0)
        return failure(file, "read the size of", errno);
    return static_cast<std::uint64_t>(info.st_size);
}

Status PosixFileSystem::truncate(FileHandle file, std::uint64_t length)
{
    if (::ftruncate(file, static_cast<off_t>(length)) != 0)
        return failure(file, "truncate", errno);
    return {};
}

Status PosixFileSystem::sync(FileHandle file)
{
    if (::fsync(file) != 0)
        return failure(file, "sync", errno);
    return {};
}

Status PosixFileSystem::close(FileHandle file)
{
    auto found = names_.find(file);
    std::string name = found == names_.end() ? std::string("?") : found->second;
    if (found != names_.end())
        names_.erase(found);
    // Linux releases the descriptor even when close reports an error: never retry.
    if (::close(file) != 0 && errno != EINTR)
        return failure(name, "close", errno);
    return {};
}

Result<FileState> PosixFileSystem::state(const std::string& name)
{
    if (Status reached = reach(name, "look up"); !reached)
        return reached.error();
    struct stat info {};
    if (::fstatat(directoryFd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return FileState::Missing;
        return failure(name, "look up", errno);
    }
    if (S_ISLNK(info.st_mode))
        return FileState::Link;
    if (S_ISDIR(info.st_mode))
        return FileState::Directory;
    return S_ISREG(info.st_mode) ? FileState::Regular : FileState::Other;
}

Status PosixFileSystem::remove(const std::string& name)
{
    if (Status reached = reach(name, "remove"); !reached)
        return reached;
    if (::unlinkat(directoryFd_, name.c_str(), 0) != 0)
        return failure(name, "remove", errno);
    return {};
}

Status PosixFileSystem::rename(const std::string& from, const std::string& to)
{
    if (Status reached = reach(from, "rename"); !reached)
        return reached;
    if (Status reached = reach(to, "rename"); !reached)
        return reached;
    if (::renameat(directoryFd_, from.c_str(), directoryFd_, to.c_str()) != 0)
        return IoError{to, "replace", std::string(std::strerror(errno)) + " (renaming \"" + from + "\")"};
    return {};
}

Status PosixFileSystem::syncDirectory()
{
    if (Status opened = openDirectory(); !opened)
        return opened;
    if (::fsync(directoryFd_) != 0)
        return failure(path_, "sync the directory", errno);
    return {};
}

Result<std::vector<std::string>> PosixFileSystem::listFiles()
{
    if (Status opened = openDirectory(); !opened)
        return opened.error();
    int copy = ::openat(directoryFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0)
        return failure(path_, "list the directory", errno);
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        int error = errno;
        ::close(copy);
        return failure(path_, "list the directory", error);
    }
    std::vector<std::string> names;
    int error = 0;
    for (;;) {
        // readdir tells the end from a failure only by errno.
        errno = 0;
        dirent* entry = ::readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        // The entry's own type spares a lookup for nearly every file; a link
        // counts by what it leads to, and some file systems give no type.
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            regular = ::fstatat(copy, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (regular)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    // A listing cut short would show as a shorter list of files.
    if (error != 0)
        return failure(path_, "list the directory", error);
    return names;
}

Status PosixFileSystem::lockFolder()
{
    if (lockDepth_ > 0) {
        ++lockDepth_;
        return {};
    }
    if (Status opened = openDirectory(); !opened)
        return opened;
    const auto deadline = std::chrono::steady_clock::now() + lockWait_;
    for (;;) {
        if (::flock(directoryFd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            break;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        // A file system without locks (some network or virtual ones) is
        // used as it always was.
        if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL)
            break;
        if (error != EWOULDBLOCK)
            return failure(path_, "lock the folder", error);
        if (std::chrono::steady_clock::now() >= deadline)
            return IoError{path_, "lock the folder", busyReason};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    lockDepth_ = 1;
    return {};
}

void PosixFileSystem::unlockFolder()
{
    if (lockDepth_ == 0 || --lockDepth_ > 0)
        return;
    if (locked_)
        ::flock(directoryFd_, LOCK_UN);
    locked_ = false;
}

}  // namespace velmora
