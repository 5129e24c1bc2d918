#pragma once
// A file of packed fixed-length records numbered from 1, with no header.

#include "FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Where an appended record goes: q + 1 with q = length / L, rounded to the
// nearest whole number, an exact half to the even neighbour.
std::uint64_t appendRecordNumber(std::uint64_t length, std::size_t recordLength);

class RecordFile {
public:
    // Opens an existing file; OpenMode::Read is enough to read records.
    static Result<RecordFile> open(FileSystem& fs, const std::string& name, std::size_t recordLength,
                                   OpenMode mode);

    const std::string& name() const { return name_; }
    Result<std::uint64_t> length();
    // The bytes of record n; fewer than L (possibly none) where it runs past the end.
    Result<std::string> read(std::uint64_t n);
    Status write(std::uint64_t n, std::string_view record);
    Status close() { return file_.close(); }

private:
    RecordFile(FileSystem& fs, FileHandle handle, std::string name, std::size_t recordLength)
        : fs_(&fs), file_(fs, handle), name_(std::move(name)), recordLength_(recordLength) {}

    FileSystem* fs_;
    OpenFile file_;
    std::string name_;
    std::size_t recordLength_;
};

}  // namespace velmora
