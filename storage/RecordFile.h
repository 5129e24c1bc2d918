#pragma once
// A file of packed fixed-length records numbered from 1, with no header.

#include "FileSystem.h"
#include "ReadBuffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The number of complete records: the loop "n = 1, 2, ... while n <= length / L"
// with the quotient taken as a real number visits exactly these.
std::uint64_t wholeRecords(std::uint64_t length, std::size_t recordLength);

// Where an appended record goes: q + 1 with q = length / L, rounded to the
// nearest whole number, an exact half to the even neighbour.
std::uint64_t appendRecordNumber(std::uint64_t length, std::size_t recordLength);

// Given each piece of whole records read, and the bytes of all the whole
// records when the reading began; false stops the reading there.
using TakePiece = std::function<bool(std::string_view records, std::uint64_t allRecords)>;

// The whole records of an open file of the given length, read a piece of at
// most recordsPerPiece records at a time into one buffer, which take sees
// before the next piece is read.
Status readRecordsInPieces(FileSystem& fs, FileHandle file, std::uint64_t length, std::size_t recordLength,
                           std::size_t recordsPerPiece, const TakePiece& take);

class RecordFile {
public:
    // Opens for reading and writing; a missing file is created empty.
    static Result<RecordFile> open(FileSystem& fs, const std::string& name, std::size_t recordLength);

    const std::string& name() const { return name_; }
    Result<std::uint64_t> length();
    // The bytes of record n; fewer than L (possibly none) where it runs past the end.
    Result<std::string> read(std::uint64_t n);
    // Every whole record, read in one go.
    Result<ReadBuffer> readWholeRecords();
    // Every whole record, read in pieces as readRecordsInPieces does.
    Status readWholeRecordsInPieces(std::size_t recordsPerPiece, const TakePiece& take);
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
