// The distribution record from any history: the header and the four
// headings always stand in their order, and every history line of one of
// the four kinds shows once, in its own section.

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "storage/LineFile.h"
#include "storage/Text.h"
#include "tracking/DistributionRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first file's text stands for the program and every sheet field.
    const auto [program, history] = twoFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    const RecordSheet sheet{program, program, program, program, program, program, program, program, program};
    const std::string text = distributionRecord(program, "12/3/1999", sheet, history);

    FUZZ_CHECK(text.starts_with("Distribution record for " + std::string(trim(program)) + " as of 12/3/1999\r\n"));
    std::size_t at = 0;
    for (const char* heading : {"\r\nSuccessful website submissions: \r\n", "\r\nSuccessful email submissions: \r\n",
                                "\r\nFailed / Passed Over website submissions: \r\n",
                                "\r\nFailed / Passed Over email submissions: \r\n"}) {
        // The sheet texts may hold a heading too: the real one is the first
        // one after the previous heading and the sheet lines.
        const std::size_t found = text.find(heading, at);
        FUZZ_CHECK(found != std::string::npos);
        at = found + 1;
    }

    std::size_t shown = 0, entryBytes = 0;
    LineReader lines(history);
    while (!lines.atEnd()) {
        const std::string_view line = trim(lines.next());
        if (line.size() > 5 && (line.starts_with("OK W") || line.starts_with("OK M") || line.starts_with("NO W") ||
                                line.starts_with("NO M"))) {
            ++shown;
            entryBytes += 2 + line.size() - 5;
        }
    }
    // Exactly those entries, each after a CR LF, follow the fixed texts.
    const std::string withoutEntries = distributionRecord(program, "12/3/1999", sheet, "");
    FUZZ_CHECK(text.size() == withoutEntries.size() + entryBytes);
    FUZZ_CHECK(shown == 0 || text != withoutEntries);
    return 0;
}
