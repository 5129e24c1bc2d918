// The PAD import over any file: it refuses with a reason or gives values;
// every sheet text it makes fits its field whole or cut at a space, and no
// company line breaks a line; what it made exports to a file that it reads
// again; and written back into the file it came from, the sheet changes
// that file's bytes only where it changed a field.

#include "FuzzCheck.h"
#include "pad/PadExport.h"
#include "pad/PadImport.h"
#include "pad/PadXml.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace velmora;

namespace {

void checkFits(const pad::Imported& imported)
{
    for (std::size_t i = 0; i < imported.sheet.size(); ++i) {
        if (!imported.sheet[i])
            continue;
        const std::string& text = *imported.sheet[i];
        FUZZ_CHECK(text.size() <= ProgramInfo::textFields[i].width);
        // A cut never leaves half a CR LF behind.
        FUZZ_CHECK(text.empty() || text.back() != '\r');
    }
    for (const std::string& line : imported.company)
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The tool refuses larger files before it reads them.
    if (size > pad::padFileLimit)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pad::PadRead read = pad::readPad(bytes);
    if (!read.error.empty()) {
        FUZZ_CHECK(read.values.empty());
        return 0;
    }
    const pad::Imported imported = pad::sheetFromPad(read);
    checkFits(imported);
    ProgramInfo sheet;
    for (std::size_t i = 0; i < imported.sheet.size(); ++i)
        if (imported.sheet[i])
            sheet.setText(i, *imported.sheet[i]);

    const pad::Exported exported = pad::padFromSheet(sheet, imported.company, "Velmora fuzz");
    const pad::PadRead again = pad::readPad(pad::writePad(exported.values));
    FUZZ_CHECK(again.error.empty());
    // Once made to fit, the texts fit as they are: the sheet holds all of them.
    FUZZ_CHECK(pad::sheetFromPad(again).notHeld.empty());

    // Nothing changed: the file comes back byte for byte.
    const pad::Rewritten same = pad::padOntoBase(bytes, read, sheet, imported.company, "Velmora fuzz");
    FUZZ_CHECK(same.error.empty());
    FUZZ_CHECK(same.text == bytes);

    // Every field changed: padOntoBase reads its result again and refuses
    // one that does not hold exactly the new values and the old others.
    ProgramInfo changed = sheet;
    pad::CompanyLines company;
    for (std::size_t i = 0; i < ProgramInfo::textFieldCount; ++i)
        changed.setText(i, i == ProgramInfo::Release ? "01/02/03" : "Changed & <" + std::to_string(i) + ">");
    for (std::size_t i = 0; i < company.size(); ++i)
        company[i] = "Line " + std::to_string(i) + " & more";
    const pad::Rewritten rewritten = pad::padOntoBase(bytes, read, changed, company, "Velmora fuzz");
    FUZZ_CHECK(rewritten.error.empty());
    return 0;
}
