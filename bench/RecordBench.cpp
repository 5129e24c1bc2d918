// The history through the window: Display Record at 10,000 and 100,000
// lines, the second against a bare QPlainTextEdit given the same text; and
// Record Success against its write floor, one line appended and synced.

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

void displayRecord(benchmark::State& state, long lines)
{
    RealWindow w(dataSet(lines).dir.path());
    w.retrieveBenchProgram();
    w.time(state, w.viewport("Text1"), [&w] { w.trigger("mu_history_show"); },
           [&w] { w.triggerAndWait("mu_history_closerecord"); });
}

void bareTextEdit(benchmark::State& state, long lines)
{
    RealWindow w(dataSet(lines).dir.path());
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
    addCase("DisplayRecord/10000", [](auto& state) { displayRecord(state, 10000); });
    addCase("DisplayRecord/100000", [](auto& state) { displayRecord(state, 100000); });
    addCase("BareTextEdit/100000", [](auto& state) { bareTextEdit(state, 100000); });
    addCase("RecordSuccess", recordSuccess);
    addCase("RecordSuccessWriteFloor", recordWriteFloor);
    atMost("\"Display Record\", 10,000 history lines", "DisplayRecord/10000", 30);
    ratioAtMost("\"Display Record\", 100,000 history lines: the window / a bare QPlainTextEdit",
               "DisplayRecord/100000", {"BareTextEdit/100000"}, 1.2);
    ratioAtMost("\"Record Success\", 100,000 history lines: the window / its write floor", "RecordSuccess",
               {"RecordSuccessWriteFloor"}, 2);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
