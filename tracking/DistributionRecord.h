#pragma once
// The distribution record: a program's sheet and its history, grouped by
// outcome and list.

#include <string>
#include <string_view>

namespace velmora {

// The sheet texts the report shows, as they stand on screen.
struct RecordSheet {
    std::string_view name, version, type, release, kb, cost, oneLine, primaryDL, screenShotDL;
};

// program is shown trimmed; date is today in the user's short date form.
std::string distributionRecord(std::string_view program, std::string_view date, const RecordSheet& sheet,
                               std::string_view history);

}  // namespace velmora
