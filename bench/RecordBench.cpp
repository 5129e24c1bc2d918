// The distribution record for a history of H lines, against reading the
// history once.

#include "BenchData.h"
#include "BenchWindow.h"
#include "Cases.h"
#include "Targets.h"

namespace velmora::bench {

namespace {

void record(benchmark::State& state)
{
    timeCommand(state, dataSet(state.range(0)).dir.path(), &MainWindow::mu_history_show_Click);
}

void recordFloor(benchmark::State& state) { timeReading(state, dataSet(state.range(0)).dir, {benchHistory}); }

void registerCases()
{
    addCase("Record", record, listSizes);
    addCase("RecordFloor", recordFloor, listSizes);
    addTarget(CommandTarget{"distribution record (Display Record)", "Record", "RecordFloor", listSizes, {}});
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
