// The company reader over any file: it reads in chunks only as far as the
// eighth line, and gives exactly the first eight values the line reader
// gives for the whole file, or refuses lines longer than its bound.

#include "FuzzCheck.h"
#include "MemoryFileSystem.h"
#include "company/CompanyFile.h"
#include "storage/FileReaders.h"
#include "storage/LineFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    MemoryFileSystem fs;
    fs.files[std::string(companyFileName)] = contents;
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
