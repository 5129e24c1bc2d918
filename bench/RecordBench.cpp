// The history through the window: Display Record at 10,000, 100,000 and
// 330,000 lines (15.4 MiB), each against a bare QPlainTextEdit given the same
// text; and Record Success against a bare program appending the same line
// and syncing it.

#include "BareTextEdit.h"
#include "BenchData.h"
#include "Budgets.h"
#include "Cases.h"
#include "Floor.h"
#include "RealWindow.h"
#include "storage/LineFile.h"
#include "tracking/HistoryLine.h"

namespace velmora::bench {

namespace {

void displayRecord(benchmark::State& state, long sites)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    w.retrieveBenchProgram();
    timeTextPanel(state, w, "mu_history_show", "mu_history_closerecord");
    state.counters["history_MiB"] = static_cast<double>(set.historySize) / (1 << 20);
}

void recordSuccess(benchmark::State& state)
{
    const DataSet& set = dataSet(100000);
    RealWindow w(set.dir.path());
    w.retrieveBenchProgram();
    // Timed until the line's sync came back, as the floor, a program without
    // a window, is: what follows is the caption drawn again.
    w.timeUntilSynced(state, [&w] { w.trigger("mu_history_success"); }, beforeEachSave([&] {
        set.dir.truncate(benchHistory, set.historySize);
        set.dir.sync(benchHistory);
        // As a pick on the distribution list leaves them.
        w.view.run([&] {
            w.model.venue = "web";
            w.model.CurrentSite = set.addresses.front() + " ";
        });
    }));
    if (!w.model.CurrentSite.empty())
        state.SkipWithError("the outcome was not recorded");
    set.dir.truncate(benchHistory, set.historySize);
}

void recordWriteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(100000);
    const std::string line =
        lineValue(historyLine(successOutcome, "web", "12/03/99", set.addresses.front() + " "));
    timeRounds(state, [&] { appendDurably(set.dir, benchHistory, line); }, beforeEachSave([&] {
        set.dir.truncate(benchHistory, set.historySize);
        set.dir.sync(benchHistory);
    }));
    set.dir.truncate(benchHistory, set.historySize);
}

void registerCases()
{
    for (long sites : {smallList, usualList, hugeList}) {
        const std::string size = std::to_string(sites);
        addCase("DisplayRecord/" + size, [sites](auto& state) { displayRecord(state, sites); });
        ratioAtMost("\"Display Record\", " + withCommas(historyLines(sites)) +
                        " history lines: the window / a bare QPlainTextEdit",
                    {"DisplayRecord/" + size, windowCounter}, {"DisplayRecord/" + size, floorCounter}, 1.2);
    }
    addSaveCase("RecordSuccess", recordSuccess);
    addSaveCase("RecordSuccessFloor", recordWriteFloor);
    ratioAtMost("\"Record Success\", 100,000 history lines: the window / a bare program", "RecordSuccess",
                "RecordSuccessFloor", 1.5);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
