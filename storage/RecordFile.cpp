/*
 * Places record n at byte (n - 1) * L and hands reads and writes to a FileSystem kept by pointer,
 * which must therefore outlive the RecordFile.
 */
#include "RecordFile.h"

namespace velmora {

std::uint64_t appendRecordNumber(std::uint64_t length, std::size_t recordLength)
{
    // Exact integer form of round-half-even(length / L + 1).
    std::uint64_t whole = length / recordLength + 1;
    std::uint64_t twiceRest = 2 * (length % recordLength);
    if (twiceRest < recordLength)
        return whole;
    if (twiceRest > recordLength)
        return whole + 1;
    // With L = 100, length 250 gives whole 3 and an exact half, so 4; length 350 gives 4, already
    // even, so 4.
    return whole % 2 == 0 ? whole : whole + 1;
}

Result<RecordFile> RecordFile::open(FileSystem& fs, const std::string& name, std::size_t recordLength,
                                    OpenMode mode)
{
    auto handle = fs.open(name, mode);
    if (!handle)
        return handle.error();
    return RecordFile(fs, *handle, name, recordLength);
}

Result<std::uint64_t> RecordFile::length() { return fs_->size(file_.handle()); }

Result<std::string> RecordFile::read(std::uint64_t n)
{
    std::string bytes(recordLength_, '\0');
    // n starts at 1; 0 would wrap the unsigned offset.
    auto got = fs_->readAt(file_.handle(), (n - 1) * recordLength_, bytes.data(), bytes.size());
    if (!got)
        return got.error();
    bytes.resize(*got);
    return bytes;
}

Status RecordFile::write(std::uint64_t n, std::string_view record)
{
    return fs_->writeAt(file_.handle(), (n - 1) * recordLength_, record);
}

}  // namespace velmora
