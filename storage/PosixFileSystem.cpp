#include "PosixFileSystem.h"

#include "PlainName.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velmora {

namespace {

// How many links in a row are followed to a data file, as the system does.
constexpr int linkDepth = 8;

// Why a user who may not write a lock file, or make one, cannot take it.
bool lockDenied(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// A lock file is writable, and readable, by exactly the classes of users
// that may write its folder: whoever may only read the folder cannot open
// it, so cannot take any lock on it and hold a command up.
mode_t lockFileMode(mode_t folder)
{
    mode_t mode = 0;
    if (folder & S_IWUSR) mode |= 0600;
    if (folder & S_IWGRP) mode |= 0060;
    if (folder & S_IWOTH) mode |= 0006;
    return mode;
}

}  // namespace

PosixFileSystem::Place::~Place()
{
    if (owned)
        ::close(folder);
}

PosixFileSystem::Place::Place(Place&& other) noexcept
    : folder(std::exchange(other.folder, -1)), owned(std::exchange(other.owned, false)),
      name(std::move(other.name)), exists(other.exists)
{
}

PosixFileSystem::Place& PosixFileSystem::Place::operator=(Place&& other) noexcept
{
    if (this != &other) {
        if (owned)
            ::close(folder);
        folder = std::exchange(other.folder, -1);
        owned = std::exchange(other.owned, false);
        name = std::move(other.name);
        exists = other.exists;
    }
    return *this;
}

PosixFileSystem::PosixFileSystem(std::string directory, std::chrono::milliseconds lockWait)
    : path_(std::move(directory)), lockWait_(lockWait)
{
}

PosixFileSystem::~PosixFileSystem()
{
    for (const auto& [fd, name] : names_)
        ::close(fd);
    // Closing a lock file also releases a lock still held on it.
    for (const HeldLock& lock : held_)
        if (lock.lockFd >= 0)
            ::close(lock.lockFd);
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
    // Opening an existing file follows a link the user made; without
    // O_CREAT a link to nothing is never created through.
    case OpenMode::Update: flags = O_RDWR; break;
    case OpenMode::Append: flags = O_RDWR | O_APPEND; break;
    case OpenMode::Create: flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    }
    if (mode != OpenMode::Update && mode != OpenMode::Append)
        return openChecked(directoryFd_, name, flags, 0666);
    // Written where it really is, so that the folder it is in is the one
    // whose lock was checked.
    auto place = placeOf(name, "open");
    if (!place)
        return place.error();
    if (Status held = mayChangeIn(place->folder, name, "write to"); !held)
        return held.error();
    auto fd = openChecked(place->folder, place->name, flags | O_NOFOLLOW, 0666);
    if (!fd)
        return IoError{name, "open", fd.error().reason};
    names_[*fd] = name;
    return fd;
}

Result<FileHandle> PosixFileSystem::openChecked(int folder, const std::string& name, int flags, unsigned mode)
{
    int fd;
    do {
        // Non-blocking: a FIFO in a file's place must not hang the open.
        fd = ::openat(folder, name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // A FIFO or socket without a reader refuses a non-blocking write open.
        if (error == ENXIO)
            return IoError{name, "open", notAFileReason(FileState::Other)};
        struct stat info {};
        if (error == ENOENT && ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(info.st_mode))
            return IoError{name, "open", danglingLinkReason};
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

Result<PosixFileSystem::Place> PosixFileSystem::placeOf(const std::string& name, const char* action)
{
    if (Status reached = reach(name, action); !reached)
        return reached.error();
    Place place;
    place.folder = directoryFd_;
    place.name = name;
    for (int depth = 0;; ++depth) {
        struct stat info {};
        if (::fstatat(place.folder, place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return failure(name, action, errno);
            if (depth > 0)
                return IoError{name, action, danglingLinkReason};
            return place;
        }
        if (!S_ISLNK(info.st_mode)) {
            if (!S_ISREG(info.st_mode))
                return IoError{name, action, notAFileReason(S_ISDIR(info.st_mode) ? FileState::Directory
                                                                                  : FileState::Other)};
            place.exists = true;
            return place;
        }
        if (depth == linkDepth)
            return failure(name, action, ELOOP);
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(place.folder, place.name.c_str(), target.data(), target.size());
        if (length < 0)
            return failure(name, action, errno);
        // A target that fills the buffer may have been cut short: it is too
        // long to use, never used cut.
        if (length >= static_cast<ssize_t>(target.size()))
            return failure(name, action, ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(length));
        // The link's folder part is reached as the system would; its last
        // part is the file, looked at again in case it is a link too.
        const std::size_t slash = target.rfind('/');
        const std::string folderPart =
            slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
        const std::string last = slash == std::string::npos ? target : target.substr(slash + 1);
        if (last.empty() || last == "." || last == "..")
            return IoError{name, action, notAFileReason(FileState::Directory)};
        const int next = ::openat(place.folder, folderPart.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (next < 0)
            return errno == ENOENT ? IoError{name, action, danglingLinkReason} : failure(name, action, errno);
        Place followed;
        followed.folder = next;
        followed.owned = true;
        followed.name = last;
        place = std::move(followed);
    }
}

Status PosixFileSystem::mayChange(const std::string& name, Change change)
{
    const char* action = change == Change::Replace ? "save" : "write to";
    auto place = placeOf(name, action);
    if (!place)
        return place.error();
    // A missing file is made whole under a temporary name and renamed into
    // place, and a replaced one too: both need the folder.
    if (!place->exists || change == Change::Replace)
        if (::faccessat(place->folder, ".", W_OK | X_OK, AT_EACCESS) != 0)
            return failure(name, action, errno);
    if (place->exists && ::faccessat(place->folder, place->name.c_str(), W_OK, AT_EACCESS) != 0)
        return failure(name, action, errno);
    // Every change holds the directory's lock, and that of the folder the
    // file is really in.
    if (Status lockable = mayLock(directoryFd_); !lockable)
        return lockable;
    return mayLock(place->folder);
}

Result<FileHandle> PosixFileSystem::createReplacement(const std::string& name, const std::string& replacing)
{
    if (Status reached = reach(name, "create"); !reached)
        return reached.error();
    auto target = placeOf(replacing, "save");
    if (!target)
        return target.error();
    if (Status held = mayChangeIn(target->folder, replacing, "save"); !held)
        return held.error();
    const bool besideALink = target->owned;
    // Beside a link's file the temporary name is made from that file's.
    const std::string tempName = besideALink ? "." + target->name + ".tmp" : name;
    const int folder = target->folder;
    // Whatever an earlier run or someone else left there goes; unlinking a
    // link removes the link, never what it leads to.
    if (::unlinkat(folder, tempName.c_str(), 0) != 0 && errno != ENOENT)
        return failure(name, "create", errno);
    struct stat info {};
    const bool replacesAFile = target->exists &&
                               ::fstatat(folder, target->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                               S_ISREG(info.st_mode);
    // A file the user may not write is not replaced behind its back.
    if (replacesAFile && ::faccessat(folder, target->name.c_str(), W_OK, AT_EACCESS) != 0)
        return failure(replacing, "write to", errno);
    // Private until it has the target's mode: nothing is readable by others
    // that the target did not let them read.
    auto fd = openChecked(folder, tempName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, replacesAFile ? 0600 : 0666);
    if (!fd)
        return IoError{name, "create", fd.error().reason};
    names_[*fd] = name;
    const auto undo = [&](const std::string& why, int error) {
        (void)close(*fd);
        std::string reason = why + std::strerror(error);
        if (::unlinkat(folder, tempName.c_str(), 0) != 0)
            reason += "\r\nThe temporary file \"" + tempName + "\" could not be removed: " + std::strerror(errno);
        return IoError{name, "create", reason};
    };
    if (replacesAFile) {
        // The owner can only be kept by root, the group wherever the user is
        // in it. A file that could not keep its group would open the old
        // file's group permissions to the user's own group, so the save
        // stops and says why.
        if (::fchown(*fd, info.st_uid, info.st_gid) != 0 &&
            ::fchown(*fd, static_cast<uid_t>(-1), info.st_gid) != 0)
            return undo("Its group could not be kept: ", errno);
        if (::fchmod(*fd, info.st_mode & 07777) != 0)
            return undo("", errno);
    }
    if (besideALink)
        beside_[name] = std::move(*target);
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
    if (auto made = beside_.find(name); made != beside_.end()) {
        const Place place = std::move(made->second);
        beside_.erase(made);
        if (::unlinkat(place.folder, ("." + place.name + ".tmp").c_str(), 0) != 0)
            return failure(name, "remove", errno);
        return {};
    }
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
    auto made = beside_.find(from);
    if (made == beside_.end()) {
        if (::renameat(directoryFd_, from.c_str(), directoryFd_, to.c_str()) != 0)
            return IoError{to, "replace", std::string(std::strerror(errno)) + " (renaming \"" + from + "\")"};
        renamedIn_ = Place();
        return {};
    }
    // Made beside the file a link leads to: it takes that file's place.
    const Place& place = made->second;
    const std::string temp = "." + place.name + ".tmp";
    if (::renameat(place.folder, temp.c_str(), place.folder, place.name.c_str()) != 0)
        return IoError{to, "replace", std::string(std::strerror(errno)) + " (renaming \"" + temp + "\")"};
    renamedIn_ = std::move(made->second);
    beside_.erase(made);
    return {};
}

Status PosixFileSystem::syncDirectory()
{
    if (Status opened = openDirectory(); !opened)
        return opened;
    const Place renamed = std::move(renamedIn_);
    renamedIn_ = Place();
    if (::fsync(renamed.owned ? renamed.folder : directoryFd_) != 0)
        return failure(renamed.owned ? "the folder of " + renamed.name : path_, "sync the directory", errno);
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

Result<PosixFileSystem::FolderId> PosixFileSystem::idOf(int folder) const
{
    struct stat info {};
    if (::fstat(folder, &info) != 0)
        return failure(pathOf(folder), "lock the folder", errno);
    return FolderId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool PosixFileSystem::isHeld(const FolderId& folder) const
{
    return std::any_of(held_.begin(), held_.end(), [&](const HeldLock& lock) { return lock.folder == folder; });
}

std::string PosixFileSystem::pathOf(int folder) const
{
    if (folder == directoryFd_) {
        char* whole = ::realpath(path_.c_str(), nullptr);
        std::string path = whole ? whole : path_;
        std::free(whole);
        return path;
    }
    const std::string link = "/proc/self/fd/" + std::to_string(folder);
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
    if (length <= 0 || length >= static_cast<ssize_t>(path.size()))
        return "the folder a link leads to";
    path.resize(static_cast<std::size_t>(length));
    return path;
}

Result<std::map<PosixFileSystem::FolderId, PosixFileSystem::Place>>
PosixFileSystem::foldersToLock(const std::vector<std::string>& changing)
{
    std::map<FolderId, Place> folders;
    const auto add = [&](Place place) -> Status {
        auto id = idOf(place.folder);
        if (!id)
            return id.error();
        if (!isHeld(*id))
            folders.try_emplace(*id, std::move(place));
        return {};
    };
    Place directory;
    directory.folder = directoryFd_;
    if (Status added = add(std::move(directory)); !added)
        return added.error();
    for (const std::string& name : changing) {
        // A name that leads to no file is left to the command, which meets
        // it and says so; nothing is changed through it.
        auto place = placeOf(name, "lock");
        if (!place)
            continue;
        if (Status added = add(std::move(*place)); !added)
            return added.error();
    }
    return folders;
}

Status PosixFileSystem::mayLock(int folder)
{
    if (::faccessat(folder, folderLockName, R_OK | W_OK, AT_EACCESS) == 0)
        return {};
    const int error = errno;
    if (error == ENOENT) {
        if (::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) == 0)
            return {};
        return lockRefusal(folder, errno, false);
    }
    if (lockDenied(error))
        return lockRefusal(folder, error, true);
    // Anything else is met, and told, when the lock is taken.
    return {};
}

IoError PosixFileSystem::lockRefusal(int folder, int error, bool lockFileExists) const
{
    const std::string lockFile(folderLockName);
    std::string text = "Cannot take the lock \"" + lockFile + "\" in \"" + pathOf(folder) +
                       "\": " + std::strerror(error) + ". Nothing was changed.";
    struct stat info {};
    if (error == EROFS) {
        // Nothing can be written there, so there is nothing to remedy.
    } else if (lockFileExists && ::fstat(folder, &info) == 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(lockFileMode(info.st_mode)));
        text += " Its owner can let everyone who may write the folder write it too (chmod " + std::string(mode) +
                " " + lockFile + "), or remove it.";
    } else {
        text += " The folder's owner can make it for everyone who may change files there (touch " + lockFile +
                "; chmod 666 " + lockFile + ").";
    }
    return IoError{lockFile, "lock the folder with", text, false, true};
}

Status PosixFileSystem::mayChangeIn(int folder, const std::string& name, const char* action) const
{
    if (lockDepth_ == 0)
        return {};
    auto id = idOf(folder);
    if (!id)
        return id.error();
    if (isHeld(*id))
        return {};
    return IoError{name, action,
                   "Its folder is not locked for this change: a link on the way to it was changed while the "
                   "command ran. Nothing was changed; try again."};
}

Result<int> PosixFileSystem::makeLockFile(int folder)
{
    struct stat info {};
    if (::fstat(folder, &info) != 0)
        return failure(folderLockName, "create", errno);
    // Made whole under a name of its own and only then linked into place,
    // so that nobody ever finds it with a narrower mode than its own and
    // goes without the lock, or is refused it, for that moment.
    static std::atomic<unsigned> made{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = std::string(folderLockName) + "." + std::to_string(::getpid()) + "." + std::to_string(++made) + ".tmp";
        fd = ::openat(folder, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            break;
        const int error = errno;
        // A leftover of a process that had this number: another name.
        if ((error == EEXIST || error == EINTR) && attempt < 100)
            continue;
        if (lockDenied(error))
            return lockRefusal(folder, error, false);
        return failure(folderLockName, "create", error);
    }
    // Best effort: a user of the folder's group who cannot open a lock file
    // of another group is refused with the remedy, never left unlocked.
    (void)::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
    (void)::fchmod(fd, lockFileMode(info.st_mode));
    const int linked = ::linkat(folder, temp.c_str(), folder, folderLockName, 0);
    const int error = errno;
    (void)::unlinkat(folder, temp.c_str(), 0);
    if (linked == 0)
        return fd;
    ::close(fd);
    if (error == EEXIST)
        return -1;
    // A file system without hard links (FAT) has no modes to narrow either:
    // the file is made in place there.
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) {
        fd = ::openat(folder, folderLockName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      lockFileMode(info.st_mode));
        if (fd >= 0 || errno == EEXIST)
            return fd;
        return failure(folderLockName, "create", errno);
    }
    return failure(folderLockName, "create", error);
}

Result<int> PosixFileSystem::openLockFile(int folder)
{
    for (;;) {
        int fd = ::openat(folder, folderLockName, O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            if (error != ENOENT) {
                if (lockDenied(error))
                    return lockRefusal(folder, error, true);
                return failure(folderLockName, "open", error);
            }
            auto made = makeLockFile(folder);
            if (!made)
                return made.error();
            // Made by another window at the same moment: theirs is opened.
            if (*made < 0)
                continue;
            fd = *made;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            return failure(folderLockName, "lock the folder with", error);
        }
        if (!S_ISREG(info.st_mode)) {
            ::close(fd);
            return IoError{folderLockName, "lock the folder with", notAFileReason(FileState::Other)};
        }
        return fd;
    }
}

Result<PosixFileSystem::HeldLock> PosixFileSystem::lockOne(const FolderId& id, int folder,
                                                           std::chrono::steady_clock::time_point deadline,
                                                           const std::function<void()>& waited)
{
    for (;;) {
        auto fd = openLockFile(folder);
        if (!fd)
            return fd.error();
        for (;;) {
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            if (::fcntl(*fd, F_OFD_SETLK, &lock) == 0)
                break;
            const int error = errno;
            if (error == EINTR)
                continue;
            // A file system without such locks (some network or virtual
            // ones) is used as it always was.
            if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL) {
                ::close(*fd);
                return HeldLock{id, -1};
            }
            if (error != EAGAIN && error != EACCES) {
                ::close(*fd);
                return failure(folderLockName, "lock the folder with", error);
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(*fd);
                return IoError{path_, "lock the folder", folderBusyReason, false, true};
            }
            waited();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A lock file removed or replaced since it was opened (as the remedy
        // for one others cannot open says) keeps nobody out: the one now in
        // its place is locked instead.
        struct stat locked {};
        struct stat inPlace {};
        if (::fstat(*fd, &locked) != 0 ||
            ::fstatat(folder, folderLockName, &inPlace, AT_SYMLINK_NOFOLLOW) != 0 ||
            (locked.st_dev == inPlace.st_dev && locked.st_ino == inPlace.st_ino))
            return HeldLock{id, *fd};
        ::close(*fd);
        if (std::chrono::steady_clock::now() >= deadline)
            return IoError{path_, "lock the folder", folderBusyReason, false, true};
    }
}

Status PosixFileSystem::lockFolder(const std::vector<std::string>& changing, const std::function<void()>& waiting)
{
    if (Status opened = openDirectory(); !opened)
        return opened;
    auto folders = foldersToLock(changing);
    if (!folders)
        return folders.error();
    const auto deadline = std::chrono::steady_clock::now() + lockWait_;
    bool waited = false;
    const auto wait = [&] {
        if (!waited && waiting)
            waiting();
        waited = true;
    };
    // In the order of the folders' device and inode, the same in every
    // window: two windows that need the same two folders never each hold
    // one and wait for the other.
    std::vector<HeldLock> taken;
    for (const auto& [id, place] : *folders) {
        auto held = lockOne(id, place.folder, deadline, wait);
        if (!held) {
            for (const HeldLock& lock : taken)
                if (lock.lockFd >= 0)
                    ::close(lock.lockFd);
            return held.error();
        }
        taken.push_back(*held);
    }
    held_.insert(held_.end(), taken.begin(), taken.end());
    ++lockDepth_;
    return {};
}

void PosixFileSystem::unlockFolder()
{
    if (lockDepth_ == 0 || --lockDepth_ > 0)
        return;
    // Closing a lock file's only descriptor releases its lock.
    for (const HeldLock& lock : held_)
        if (lock.lockFd >= 0)
            ::close(lock.lockFd);
    held_.clear();
}

}  // namespace velmora
