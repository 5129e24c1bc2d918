// The company reader over any file: it reads in chunks only as far as the
// eighth line, and gives exactly the first eight values the line reader
// gives for the whole file, or refuses lines longer than its bound.

#include "FuzzCheck.h"
#include "company/CompanyFile.h"
#include "storage/FileReaders.h"
#include "storage/LineFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using namespace velmora;

namespace {

// One read-only file in memory; every other operation is refused.
class OneFile final : public FileSystem {
public:
    explicit OneFile(std::string_view contents) : contents_(contents) {}
    std::size_t bytesRead = 0;

    Result<FileHandle> open(const std::string& name, OpenMode mode) override
    {
        if (name != companyFileName || mode != OpenMode::Read)
            return refused(name);
        return FileHandle{3};
    }
    Result<std::size_t> readAt(FileHandle, std::uint64_t offset, char* buffer, std::size_t size) override
    {
        if (offset >= contents_.size())
            return std::size_t{0};
        const std::size_t got = std::min<std::size_t>(size, contents_.size() - offset);
        std::memcpy(buffer, contents_.data() + offset, got);
        bytesRead += got;
        return got;
    }
    Result<DataExtent> nextData(FileHandle, std::uint64_t offset) override
    {
        return DataExtent{offset, std::max<std::uint64_t>(offset, contents_.size())};
    }
    Result<std::uint64_t> size(FileHandle) override { return std::uint64_t{contents_.size()}; }
    Status close(FileHandle) override { return {}; }
    Result<FileHandle> createReplacement(const std::string& name, const std::string&) override
    {
        return refused(name);
    }
    Status writeAt(FileHandle, std::uint64_t, std::string_view) override { return refused("write"); }
    Status append(FileHandle, std::string_view) override { return refused("append"); }
    Status truncate(FileHandle, std::uint64_t) override { return refused("truncate"); }
    Status sync(FileHandle) override { return refused("sync"); }
    Result<FileState> state(const std::string&) override { return FileState::Regular; }
    Status remove(const std::string& name) override { return refused(name); }
    Status rename(const std::string& from, const std::string&) override { return refused(from); }
    Status syncDirectory() override { return refused("."); }
    Result<std::vector<std::string>> listFiles() override { return std::vector<std::string>{std::string(companyFileName)}; }
    Status lockFolder() override { return {}; }
    void unlockFolder() override {}

private:
    static IoError refused(const std::string& what) { return IoError{what, "use", "not in this test"}; }
    std::string_view contents_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    OneFile fs(contents);
    auto lines = readFirstLines(fs, std::string(companyFileName), companyLineCount, companyLinesLimit);
    // Lines longer than the bound are refused, never read whole.
    if (!lines.ok()) {
        FUZZ_CHECK(size > companyLinesLimit && fs.bytesRead <= companyLinesLimit + 4096);
        return 0;
    }

    std::vector<std::string_view> expected;
    LineReader reader(contents);
    while (expected.size() < companyLineCount && !reader.atEnd())
        expected.push_back(reader.next());
    FUZZ_CHECK(lines->size() == expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        FUZZ_CHECK((*lines)[i] == expected[i]);

    // Only the chunks up to the one holding the eighth line end are read.
    std::size_t needed = 0;
    for (std::size_t ends = 0; needed < size && ends < companyLineCount; ++needed)
        ends += contents[needed] == '\n';
    FUZZ_CHECK(fs.bytesRead <= needed + 4096);

    // Written back, the values read the same again.
    std::vector<std::string_view> values(lines->begin(), lines->end());
    const std::string rewritten = companyFileText(values);
    LineReader again(rewritten);
    for (const std::string& line : *lines)
        FUZZ_CHECK(!again.atEnd() && again.next() == line);
    FUZZ_CHECK(again.atEnd());
    return 0;
}
