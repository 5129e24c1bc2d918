// The program-information record as read from any file: always one whole
// record, the file's bytes where it has them and spaces where it ends early;
// and a save of it over that file keeps whatever follows the record.

#include "FuzzCheck.h"
#include "MemoryFileSystem.h"
#include "program_info/ProgramInfo.h"
#include "storage/WholeFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const ProgramInfo record = programInfoFromFile(contents);
    FUZZ_CHECK(record.bytes.size() == ProgramInfo::length);
    const std::size_t read = size < ProgramInfo::length ? size : ProgramInfo::length;
    FUZZ_CHECK(std::string_view(record.bytes).substr(0, read) == contents.substr(0, read));
    FUZZ_CHECK(record.bytes.find_first_not_of(' ', read) == std::string::npos);

    std::size_t covered = 0;
    for (std::size_t field = 0; field < ProgramInfo::textFieldCount; ++field) {
        const std::string_view text = record.text(field);
        FUZZ_CHECK(text.size() == ProgramInfo::textFields[field].width);
        FUZZ_CHECK(ProgramInfo::textFields[field].offset == covered);
        covered += text.size();
    }
    FUZZ_CHECK(covered == 1361);

    MemoryFileSystem fs;
    fs.files["p._PI"] = std::string(contents);
    FUZZ_CHECK(replaceFileStart(fs, "p._PI", record.bytes).ok());
    const std::string& saved = fs.files["p._PI"];
    FUZZ_CHECK(saved.size() == (size > ProgramInfo::length ? size : ProgramInfo::length));
    FUZZ_CHECK(std::string_view(saved).substr(0, ProgramInfo::length) == record.bytes);
    if (size > ProgramInfo::length)
        FUZZ_CHECK(std::string_view(saved).substr(ProgramInfo::length) == contents.substr(ProgramInfo::length));
    FUZZ_CHECK(fs.files.size() == 1);
    return 0;
}
