#pragma once
// The distribution record: a program's sheet and its history, grouped by
// outcome and list.

#include <cstddef>
#include <memory>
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

// The same record from a history given a piece at a time, so that a long one
// can be read through a small buffer the processor keeps in its cache.
class DistributionRecordWriter {
public:
    // historyBytes: about how long the history is, to make room once.
    DistributionRecordWriter(std::string_view program, std::string_view date, const RecordSheet& sheet,
                             std::size_t historyBytes);
    DistributionRecordWriter(const DistributionRecordWriter&) = delete;
    DistributionRecordWriter& operator=(const DistributionRecordWriter&) = delete;
    ~DistributionRecordWriter();

    // The history's next lines, each whole with its line end; only the last
    // piece may end in a line without one. The bytes are not kept.
    void add(std::string_view lines);
    std::string finish();

private:
    class Sections;
    std::string text_;
    std::unique_ptr<Sections> sections_;
};

}  // namespace velmora
