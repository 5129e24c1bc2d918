/*
 * Lays out the program-information record and fills one from a file's first bytes; textFields is
 * indexed by ProgramInfo::Field, so both must keep the same order.
 */
#include "ProgramInfo.h"

#include "storage/Text.h"

#include <algorithm>

namespace velmora {

// Each offset is the previous offset plus its width; the last field ends at 861 + 500 = 1361,
// where reserved1 starts.
const std::array<FixedText, ProgramInfo::textFieldCount> ProgramInfo::textFields = {{
    {0, 40},    // Name
    {40, 12},   // Ver
    {52, 20},   // FileName
    {72, 8},    // Release
    {80, 10},   // Bytes
    {90, 6},    // KB
    {96, 5},    // MB
    {101, 20},  // OldFile
    {121, 10},  // Status
    {131, 10},  // Cost
    {141, 10},  // Platform
    {151, 20},  // Category
    {171, 20},  // SysReq
    {191, 100}, // PrimaryDL
    {291, 100}, // SecondaryDL
    {391, 100}, // InfoHTML
    {491, 100}, // ScreenShotDL
    {591, 70},  // OneLine
    {661, 200}, // Desc200
    {861, 500}, // Desc500
}};

ProgramInfo programInfoFromFile(std::string_view contents)
{
    ProgramInfo record;
    record.bytes.assign(ProgramInfo::length, ' ');
    // Replaces as many bytes as it inserts, so the record keeps its length.
    record.bytes.replace(0, std::min(contents.size(), ProgramInfo::length),
                         contents.substr(0, ProgramInfo::length));
    return record;
}

std::string programInfoFileName(std::string_view name, std::string_view version)
{
    std::string fileName(trim(name));
    fileName += '_';
    fileName += trim(version);
    fileName += "._PI";
    return fileName;
}

}  // namespace velmora
