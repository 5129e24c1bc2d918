#include "PosixFileSystem.h"

#include "PlainName.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

PosixFileSystem::PosixFileSystem(std::string directory) : path_(std::move(directory)) {}

PosixFileSystem::~PosixFileSystem()
{
    for (const auto& [fd, name] : names_)
        ::close(fd);
    if (directoryFd_ >= 0)
        ::close(directoryFd_);
}

int PosixFileSystem::directory()
{
    // Opened once and kept: the directory is fixed for the whole run.
    if (directoryFd_ < 0)
        directoryFd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return directoryFd_;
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

Status PosixFileSystem::checkName(const std::string& name, const char* action) const
{
    if (isPlainName(name))
        return {};
    return IoError{name, action, "not a plain file name in the working directory"};
}

Result<FileHandle> PosixFileSystem::open(const std::string& name, OpenMode mode)
{
    if (auto refused = checkName(name, "open"); !refused)
        return refused.error();
    if (directory() < 0)
        return failure(path_, "open the directory of", errno);

    int flags = O_CLOEXEC | O_NONBLOCK;  // a FIFO in a file's place must not hang the open
    switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; break;
    case OpenMode::ReadWrite: flags |= O_RDWR | O_CREAT; break;
    case OpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case OpenMode::Truncate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    }
    int fd;
    do {
        fd = ::openat(directoryFd_, name.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    // A FIFO or socket without a reader refuses a non-blocking write open.
    if (fd < 0 && errno == ENXIO)
        return IoError{name, "open", "Not a regular file"};
    if (fd < 0)
        return failure(name, "open", errno);

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return failure(name, "open", error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return IoError{name, "open", S_ISDIR(info.st_mode) ? "Is a directory" : "Not a regular file"};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    names_[fd] = name;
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
    if (auto refused = checkName(name, "look up"); !refused)
        return refused.error();
    if (directory() < 0)
        return failure(path_, "open the directory of", errno);
    struct stat info {};
    if (::fstatat(directoryFd_, name.c_str(), &info, 0) != 0) {
        if (errno == ENOENT)
            return FileState::Missing;
        return failure(name, "look up", errno);
    }
    return S_ISREG(info.st_mode) ? FileState::Regular : FileState::NotRegular;
}

Status PosixFileSystem::remove(const std::string& name)
{
    if (auto refused = checkName(name, "remove"); !refused)
        return refused;
    if (directory() < 0)
        return failure(path_, "open the directory of", errno);
    if (::unlinkat(directoryFd_, name.c_str(), 0) != 0)
        return failure(name, "remove", errno);
    return {};
}

Status PosixFileSystem::rename(const std::string& from, const std::string& to)
{
    if (auto refused = checkName(from, "rename"); !refused)
        return refused;
    if (auto refused = checkName(to, "rename"); !refused)
        return refused;
    if (directory() < 0)
        return failure(path_, "open the directory of", errno);
    if (::renameat(directoryFd_, from.c_str(), directoryFd_, to.c_str()) != 0)
        return IoError{to, "replace", std::string(std::strerror(errno)) + " (renaming \"" + from + "\")"};
    return {};
}

Status PosixFileSystem::syncDirectory()
{
    if (directory() < 0 || ::fsync(directoryFd_) != 0)
        return failure(path_, "sync the directory", errno);
    return {};
}

Result<std::vector<std::string>> PosixFileSystem::listFiles()
{
    if (directory() < 0)
        return failure(path_, "list the directory", errno);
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
    while (dirent* entry = ::readdir(dir)) {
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
    return names;
}

}  // namespace velmora
