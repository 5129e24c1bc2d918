// The PAD import over any file: it refuses with a reason or gives values;
// every sheet text it makes fits its field and no company line breaks a
// line; and what it made exports to a file that it reads again.

#include "FuzzCheck.h"
#include "pad/PadMapping.h"
#include "pad/PadXml.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The tool refuses larger files before it reads them.
    if (size > pad::padFileLimit)
        return 0;
    const pad::PadRead read = pad::readPad(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.error.empty()) {
        FUZZ_CHECK(read.values.empty());
        return 0;
    }
    const pad::Imported imported = pad::sheetFromPad(read.values);
    ProgramInfo sheet;
    for (std::size_t i = 0; i < imported.sheet.size(); ++i) {
        if (!imported.sheet[i])
            continue;
        FUZZ_CHECK(imported.sheet[i]->size() <= ProgramInfo::textFields[i].width);
        sheet.setText(i, *imported.sheet[i]);
    }
    for (const std::string& line : imported.company)
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);

    const pad::Exported exported = pad::padFromSheet(sheet, imported.company, "Velmora fuzz");
    const pad::PadRead again = pad::readPad(pad::writePad(exported.values));
    FUZZ_CHECK(again.error.empty());
    // Once made to fit, the texts fit as they are: nothing more is changed.
    FUZZ_CHECK(pad::sheetFromPad(again.values).changes.empty());
    return 0;
}
