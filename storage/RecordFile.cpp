#include "RecordFile.h"

#include <algorithm>

namespace velmora {

std::uint64_t wholeRecords(std::uint64_t length, std::size_t recordLength)
{
    return length / recordLength;
}

std::uint64_t appendRecordNumber(std::uint64_t length, std::size_t recordLength)
{
    // Exact integer form of round-half-even(length / L + 1).
    std::uint64_t whole = length / recordLength + 1;
    std::uint64_t twiceRest = 2 * (length % recordLength);
    if (twiceRest < recordLength)
        return whole;
    if (twiceRest > recordLength)
        return whole + 1;
    return whole % 2 == 0 ? whole : whole + 1;
}

Result<RecordFile> RecordFile::open(FileSystem& fs, const std::string& name, std::size_t recordLength)
{
    auto handle = fs.open(name, OpenMode::ReadWrite);
    if (!handle)
        return handle.error();
    return RecordFile(fs, *handle, name, recordLength);
}

Result<std::uint64_t> RecordFile::length() { return fs_->size(file_.handle()); }

Result<std::string> RecordFile::read(std::uint64_t n)
{
    std::string bytes(recordLength_, '\0');
    auto got = fs_->readAt(file_.handle(), (n - 1) * recordLength_, bytes.data(), bytes.size());
    if (!got)
        return got.error();
    bytes.resize(*got);
    return bytes;
}

Result<ReadBuffer> RecordFile::readWholeRecords()
{
    auto size = length();
    if (!size)
        return size.error();
    ReadBuffer bytes(wholeRecords(*size, recordLength_) * recordLength_);
    auto got = fs_->readAt(file_.handle(), 0, bytes.data(), bytes.size());
    if (!got)
        return got.error();
    // A file cut short since its length was taken holds fewer whole records.
    bytes.shrink(*got / recordLength_ * recordLength_);
    return bytes;
}

Status readRecordsInPieces(FileSystem& fs, FileHandle file, std::uint64_t length, std::size_t recordLength,
                           std::size_t recordsPerPiece, const TakePiece& take)
{
    const std::uint64_t end = wholeRecords(length, recordLength) * recordLength;
    ReadBuffer piece(static_cast<std::size_t>(std::min<std::uint64_t>(recordsPerPiece * recordLength, end)));
    for (std::uint64_t at = 0; at < end;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), end - at));
        auto got = fs.readAt(file, at, piece.data(), wanted);
        if (!got)
            return got.error();
        // A file cut short since its length was taken holds fewer whole records.
        const std::size_t whole = *got / recordLength * recordLength;
        if (!take(std::string_view(piece.data(), whole), end) || *got < wanted)
            break;
        at += wanted;
    }
    return {};
}

Status RecordFile::readWholeRecordsInPieces(std::size_t recordsPerPiece, const TakePiece& take)
{
    auto size = length();
    if (!size)
        return size.error();
    return readRecordsInPieces(*fs_, file_.handle(), *size, recordLength_, recordsPerPiece, take);
}

Status RecordFile::write(std::uint64_t n, std::string_view record)
{
    return fs_->writeAt(file_.handle(), (n - 1) * recordLength_, record);
}

}  // namespace velmora
