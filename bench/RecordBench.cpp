// The history through the window: Display Record at 10,000, 100,000 and
// 330,000 lines (16 MiB), each against a bare QPlainTextEdit given the same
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
    w.time(state, w.viewport("Text1"), [&w] { w.trigger("mu_history_show"); },
           [&w] { w.triggerAndWait("mu_history_closerecord"); });
    state.counters["history_MiB"] = static_cast<double>(set.historySize) / (1 << 20);
}

void bareTextEdit(benchmark::State& state, long sites)
{
    RealWindow w(dataSet(sites).dir.path());
    w.retrieveBenchProgram();
    timeBareTextEdit(state, w, "mu_history_show");
}

void recordSuccess(benchmark::State& state)
{
    const DataSet& set = dataSet(100000);
    RealWindow w(set.dir.path());
    w.retrieveBenchProgram();
    w.time(state, nullptr, [&w] { w.trigger("mu_history_success"); }, [&] {
        set.dir.truncate(benchHistory, set.historySize);
        set.dir.sync(benchHistory);
        // As a pick on the distribution list leaves them.
        w.view.run([&] {
            w.model.venue = "web";
            w.model.CurrentSite = set.addresses.front() + " ";
        });
    });
    if (!w.model.CurrentSite.empty())
        state.SkipWithError("the outcome was not recorded");
    set.dir.truncate(benchHistory, set.historySize);
}

void recordWriteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(100000);
    const std::string line =
        lineValue(historyLine(successOutcome, "web", "12/03/99", set.addresses.front() + " "));
    timeRounds(state, [&] { appendDurably(set.dir, benchHistory, line); }, [&] {
        set.dir.truncate(benchHistory, set.historySize);
        set.dir.sync(benchHistory);
    });
    set.dir.truncate(benchHistory, set.historySize);
}

void registerCases()
{
    for (long sites : {smallList, usualList, hugeList}) {
        const std::string size = std::to_string(sites);
        addCase("DisplayRecord/" + size, [sites](auto& state) { displayRecord(state, sites); });
        addCase("DisplayRecordFloor/" + size, [sites](auto& state) { bareTextEdit(state, sites); });
        ratioAtMost("\"Display Record\", " + withCommas(historyLines(sites)) +
                        " history lines: the window / a bare QPlainTextEdit",
                    Figure("DisplayRecord/" + size), Figure("DisplayRecordFloor/" + size), 1.2);
    }
    addCase("RecordSuccess", recordSuccess);
    addCase("RecordSuccessFloor", recordWriteFloor);
    ratioAtMost("\"Record Success\", 100,000 history lines: the window / a bare program", "RecordSuccess",
                "RecordSuccessFloor", 1.5);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
