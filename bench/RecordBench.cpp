// The distribution record for a history of H lines, against reading the
// history once.

#include "BenchData.h"
#include "BenchWindow.h"
#include "Cases.h"
#include "Floor.h"
#include "Targets.h"

namespace velmora::bench {

namespace {

void record(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    BenchWindow w(set.dir.path());
    for (auto _ : state) {
        w->mu_history_show_Click();
        benchmark::DoNotOptimize(w->Text1.text().data());
    }
    w.check(state);
}

void recordFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(readOnce(set.dir, {benchHistory}));
}

void registerCases()
{
    addCase("Record", record, listSizes);
    addCase("RecordFloor", recordFloor, listSizes);
    addTarget(CommandTarget{"distribution record (Display Record)", "Record", "RecordFloor", listSizes, {}});
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
