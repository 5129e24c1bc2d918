// The history through the window: Display Record at 10,000, 100,000 and
// 330,000 lines (15.4 MiB), each in turn with a bare QPlainTextEdit given the
// same text; and Record Success in turn with a bare program appending the
// same line and syncing it.

#include "BareTextEdit.h"
#include "BenchData.h"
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

// Timed until the line's sync came back, in turn with a bare program
// appending the same line and syncing it: what follows in the window is the
// caption drawn again.
void recordSuccess(benchmark::State& state)
{
    const DataSet& set = dataSet(usualList);
    RealWindow w(set.dir.path());
    w.retrieveBenchProgram();
    auto cutBack = [&set] {
        set.dir.truncate(benchHistory, set.historySize);
        set.dir.sync(benchHistory);
    };
    const std::string line =
        lineValue(historyLine(successOutcome, "web", "12/03/99", set.addresses.front() + " "));
    timeInTurn(state,
               w.synced([&w] { w.trigger("mu_history_success"); }, beforeEachSave([&] {
                            cutBack();
                            // As a pick on the distribution list leaves them.
                            w.view.run([&] {
                                w.model.venue = "web";
                                w.model.CurrentSite = set.addresses.front() + " ";
                            });
                        })),
               {clocked([&] { appendDurably(set.dir, benchHistory, line); }), beforeEachSave(cutBack)});
    w.check(state);
    if (!w.model.CurrentSite.empty())
        state.SkipWithError("the outcome was not recorded");
    set.dir.truncate(benchHistory, set.historySize);
}

void registerCases()
{
    for (long sites : {smallList, usualList, hugeList})
        addCase("DisplayRecord/" + std::to_string(sites), [sites](auto& state) { displayRecord(state, sites); });
    addSaveCase("RecordSuccess", recordSuccess);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
