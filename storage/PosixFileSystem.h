#pragma once
// FileSystem on one real directory (the working directory in the program,
// a temporary one in tests). Names are resolved relative to that directory
// and must be plain names.

#include "FileSystem.h"

#include <chrono>
#include <map>
#include <string>

namespace velmora {

class PosixFileSystem final : public FileSystem {
public:
    // How long a command waits for another window's command to finish with
    // the folder: far longer than any save takes, short enough to be told.
    static constexpr std::chrono::milliseconds defaultLockWait{5000};

    explicit PosixFileSystem(std::string directory = ".", std::chrono::milliseconds lockWait = defaultLockWait);
    ~PosixFileSystem() override;
    PosixFileSystem(const PosixFileSystem&) = delete;
    PosixFileSystem& operator=(const PosixFileSystem&) = delete;

    Result<FileHandle> open(const std::string& name, OpenMode mode) override;
    Result<FileHandle> createReplacement(const std::string& name, const std::string& replacing) override;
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

    Status lockFolder() override;
    void unlockFolder() override;

private:
    IoError failure(const std::string& file, const char* action, int error) const;
    IoError failure(FileHandle file, const char* action, int error) const;
    // The directory, opened once for the run, or why it cannot be.
    Status openDirectory();
    // The same, or why name is not a plain name in it.
    Status reach(const std::string& name, const char* action);
    Result<FileHandle> openChecked(const std::string& name, int flags, unsigned mode);
    Status writeAll(FileHandle file, const std::uint64_t* offset, std::string_view bytes);

    std::string path_;
    std::chrono::milliseconds lockWait_;
    int directoryFd_ = -1;
    int lockDepth_ = 0;
    bool locked_ = false;
    std::map<FileHandle, std::string> names_;
};

}  // namespace velmora
