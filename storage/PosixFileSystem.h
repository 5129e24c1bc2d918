#pragma once
// FileSystem on one real directory (the working directory in the program,
// a temporary one in tests). Names are resolved relative to that directory
// and must be plain names.

#include "FileSystem.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmora {

class PosixFileSystem final : public FileSystem {
public:
    // How long a command waits for another window's command to finish with
    // the folder: longer than a save takes, short enough not to freeze the
    // window.
    static constexpr std::chrono::milliseconds defaultLockWait{1000};

    explicit PosixFileSystem(std::string directory = ".", std::chrono::milliseconds lockWait = defaultLockWait);
    ~PosixFileSystem() override;
    PosixFileSystem(const PosixFileSystem&) = delete;
    PosixFileSystem& operator=(const PosixFileSystem&) = delete;

    Result<FileHandle> open(const std::string& name, OpenMode mode) override;
    Result<FileHandle> createReplacement(const std::string& name, const std::string& replacing) override;
    Status mayChange(const std::string& name, Change change) override;
    Result<std::size_t> readAt(FileHandle file, std::uint64_t offset, char* buffer,
                               std::size_t size) override;
    Result<DataExtent> nextData(FileHandle file, std::uint64_t offset) override;
    Status writeAt(FileHandle file, std::uint64_t offset, std::string_view bytes) override;
    Status append(FileHandle file, std::string_view bytes) override;
    Result<std::uint64_t> size(FileHandle file) override;
    Status truncate(FileHandle file, std::uint64_t length) override;
    Status sync(FileHandle file) override;
    Status close(FileHandle file) override;

    Result<FileState> state(const std::string& name) override;
    Status remove(const std::string& name) override;
    Status rename(const std::string& from, const std::string& to) override;
    Status syncDirectory() override;
    Result<std::vector<std::string>> listFiles() override;

    Status lockFolder(const std::vector<std::string>& changing, const std::function<void()>& waiting) override;
    void unlockFolder() override;

private:
    // Where a name of the folder really is: the folder itself, or, for a
    // link, the folder and name of the file it leads to.
    struct Place {
        int folder = -1;
        bool owned = false;  // folder is a descriptor of its own, closed with it
        std::string name;
        bool exists = false;
        ~Place();
        Place() = default;
        Place(Place&& other) noexcept;
        Place& operator=(Place&& other) noexcept;
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
    };
    Result<Place> placeOf(const std::string& name, const char* action);

    // A folder by its device and inode, so that two ways to one folder are
    // one folder, and folders sort the same in every window.
    struct FolderId {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        auto operator<=>(const FolderId&) const = default;
    };
    // A folder whose lock is held: lockFd is -1 where its file system has
    // no such locks.
    struct HeldLock {
        FolderId folder;
        int lockFd = -1;
    };
    Result<FolderId> idOf(int folder) const;
    bool isHeld(const FolderId& folder) const;
    // The folders to lock for changing the named files, in the order they
    // are locked; each once, and none already held.
    Result<std::map<FolderId, Place>> foldersToLock(const std::vector<std::string>& changing);
    Result<HeldLock> lockOne(const FolderId& id, int folder, std::chrono::steady_clock::time_point deadline,
                             const std::function<void()>& waited);
    // The folder's lock file opened for writing, made first where missing.
    Result<int> openLockFile(int folder);
    // A new lock file; -1 when another window made one first.
    Result<int> makeLockFile(int folder);
    // Whether this user could take the folder's lock, found without taking it.
    Status mayLock(int folder);
    // Why the folder's lock cannot be taken by this user, and the remedy.
    IoError lockRefusal(int folder, int error, bool lockFileExists) const;
    // Refuses a change in a folder whose lock is not held while others are.
    Status mayChangeIn(int folder, const std::string& name, const char* action) const;
    // The folder's path as the user would type it, for messages.
    std::string pathOf(int folder) const;
    IoError failure(const std::string& file, const char* action, int error) const;
    IoError failure(FileHandle file, const char* action, int error) const;
    // The directory, opened once for the run, or why it cannot be.
    Status openDirectory();
    // The same, or why name is not a plain name in it.
    Status reach(const std::string& name, const char* action);
    Result<FileHandle> openChecked(int folder, const std::string& name, int flags, unsigned mode);
    Status writeAll(FileHandle file, const std::uint64_t* offset, std::string_view bytes);

    std::string path_;
    std::chrono::milliseconds lockWait_;
    int directoryFd_ = -1;
    int lockDepth_ = 0;
    std::vector<HeldLock> held_;
    std::map<FileHandle, std::string> names_;
    // Temporary files made beside a link's file, by their name in the folder.
    std::map<std::string, Place> beside_;
    // The folder of a link's file that the last rename changed, to sync.
    Place renamedIn_;
};

}  // namespace velmora
