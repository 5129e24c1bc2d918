// The distribution list: the command through the window, the per-site
// reference, and the floor of reading the site list and the history once.

#include "BenchData.h"
#include "BenchWindow.h"
#include "Cases.h"
#include "ReferenceDistList.h"
#include "Targets.h"

namespace velmora::bench {

namespace {

void distList(benchmark::State& state)
{
    timeCommand(state, dataSet(state.range(0)).dir.path(), &MainWindow::mu_listwebs_Click);
}

void distListFloor(benchmark::State& state) { timeReading(state, dataSet(state.range(0)).dir, {webList, benchHistory}); }

void reference(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    std::vector<std::string> entries;
    for (auto _ : state)
        entries = referenceDistributionList(set.dir.file(webList), set.dir.file(benchHistory),
                                            std::string(benchProgram), "web");
    // A fast list that lists other sites would prove nothing.
    ListPanel inPanelOrder;
    inPanelOrder.setItems(entries);
    BenchWindow w(set.dir.path());
    w->mu_listwebs_Click();
    w.check(state);
    if (inPanelOrder.items() != w->List1.items())
        state.SkipWithError("the reference lists other sites than the command");
}

void registerCases()
{
    addCase("DistList", distList, listSizes);
    addCase("DistListFloor", distListFloor, listSizes);
    // About 18 s at 10,000 x 10,000: one run is enough, and more would be long.
    addCase("DistListReference", reference, {1000, 10000}, [](auto* c) { c->Repetitions(1); });
    addTarget(CommandTarget{"distribution list (PopDistList)", "DistList", "DistListFloor", listSizes, {}});
    addTarget(RatioTarget{"distribution list 10,000 x 10,000: reference / command", "DistListReference/10000",
                          "DistList/10000", 2000, true});
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
