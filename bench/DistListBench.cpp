// The distribution list through the window, and at 10,000 sites and history
// lines against the per-site reference.

#include "BenchData.h"
#include "Budgets.h"
#include "Cases.h"
#include "RealWindow.h"
#include "ReferenceDistList.h"
#include "storage/TextOrder.h"

#include <algorithm>

namespace velmora::bench {

namespace {

void distList(benchmark::State& state, long sites)
{
    RealWindow w(dataSet(sites).dir.path());
    w.retrieveBenchProgram();
    w.time(state, w.viewport("List1"), [&w] { w.trigger("mu_listwebs"); }, [&w] { w.triggerAndWait("mu_closeLists"); });
    // Half the sites have history lines.
    if (w.rows("List1") != sites - sites / 2)
        state.SkipWithError("the panel does not show the sites still to do");
}

void reference(benchmark::State& state, long sites)
{
    const DataSet& set = dataSet(sites);
    std::vector<std::string> entries;
    timeRounds(state, [&] {
        entries = referenceDistributionList(set.dir.file(webList), set.dir.file(benchHistory),
                                            std::string(benchProgram), "web");
    });
    // A fast list that lists other sites would prove nothing.
    sortIgnoringCase(entries);
    RealWindow w(set.dir.path());
    w.retrieveBenchProgram();
    w.trigger("mu_listwebs");
    w.check(state);
    if (!std::ranges::equal(entries, w.model.List1.items().views()))
        state.SkipWithError("the reference lists other sites than the window");
}

void registerCases()
{
    addCase("DistList/100000", [](auto& state) { distList(state, 100000); });
    addCase("DistList/10000", [](auto& state) { distList(state, 10000); });
    // About 20 s a round: one is enough, and more would be long.
    addCase("DistListReference/10000", [](auto& state) { reference(state, 10000); },
            [](auto* c) { c->Iterations(1)->Repetitions(1); });
    atMost("distribution list (\"Website Form Submissions\"), 100,000 sites, 100,000 history lines",
               "DistList/100000", 40);
    ratioAtLeast("distribution list at 10,000 sites and 10,000 history lines: per-site reference / the window",
               "DistListReference/10000", {"DistList/10000"}, 2000);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
