#pragma once
// FileSystem on one real directory (the working directory in the program,
// a temporary one in tests). Names are resolved relative to that directory
// and must be plain names.

#include "FileSystem.h"

#include <map>
#include <string>

namespace velmora {

class PosixFileSystem final : public FileSystem {
public:
    explicit PosixFileSystem(std::string directory = ".");
    ~PosixFileSystem() override;
    PosixFileSystem(const PosixFileSystem&) = delete;
    PosixFileSystem& operator=(const PosixFileSystem&) = delete;

    Result<FileHandle> open(const std::string& name, OpenMode mode) override;
    Result<std::size_t> readAt(FileHandle file, std::uint64_t offset, char* buffer,
                               std::size_t size) override;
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

private:
    IoError failure(const std::string& file, const char* action, int error) const;
    IoError failure(FileHandle file, const char* action, int error) const;
    Status checkName(const std::string& name, const char* action) const;
    Status writeAll(FileHandle file, const std::uint64_t* offset, std::string_view bytes);
    int directory();

    std::string path_;
    int directoryFd_ = -1;
    std::map<FileHandle, std::string> names_;
};

}  // namespace velmora
