// The line reader over any bytes: every value is the text between two line
// ends, in order, and no value holds a line end; the values and the line
// ends between them make up the whole input again. The walk over every
// line gives the same values.

#include "FuzzCheck.h"
#include "storage/LineFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> walked;
    forEachLine(contents, [&walked](std::string_view line) { walked.push_back(line); });
    LineReader lines(contents);
    std::size_t at = 0;
    std::size_t count = 0;
    while (!lines.atEnd()) {
        const std::string_view value = lines.next();
        FUZZ_CHECK(count < walked.size() && walked[count].data() == value.data() && walked[count] == value);
        ++count;
        FUZZ_CHECK(value.find('\n') == std::string_view::npos);
        FUZZ_CHECK(value.find("\r\n") == std::string_view::npos);
        // The value is the input's own bytes at the reading position.
        FUZZ_CHECK(value.data() == contents.data() + at);
        at += value.size();
        // Then CR LF, a lone LF, or the end of the input.
        if (contents.substr(at).starts_with("\r\n"))
            at += 2;
        else if (contents.substr(at).starts_with("\n"))
            at += 1;
        else
            FUZZ_CHECK(at == size);
        FUZZ_CHECK(lineValue(value) == std::string(value) + "\r\n");
    }
    FUZZ_CHECK(at == size);
    FUZZ_CHECK(count == walked.size());
    return 0;
}
