// The distribution list through the window in turn with its floor, at
// 10,000, 100,000 and 1,000,000 sites; and at 10,000 sites the per-site
// reference, which must list the same sites as the window.

#include "BenchData.h"
#include "Cases.h"
#include "ListFloor.h"
#include "RealWindow.h"
#include "ReferenceDistList.h"

#include <algorithm>

namespace velmora::bench {

namespace {

long stillToDo(long sites) { return sites - static_cast<long>(recordedSites(sites)); }

void distList(benchmark::State& state, long sites)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    w.retrieveBenchProgram();
    // The panel as the window shows it, which sizes the floor's list.
    w.triggerAndWait("mu_listwebs");
    ListFloor floor(*w.widget("List1"));
    w.triggerAndWait("mu_closeLists");
    timeListsInTurn(state, w, "mu_listwebs", "mu_closeLists", floor,
                    [&] { floor.showDistributionList(set.dir.file(webList), set.dir.file(benchHistory)); });
    if (w.rows("List1") != stillToDo(sites))
        state.SkipWithError("the panel does not show the sites still to do");
    else if (static_cast<long>(floor.size()) != stillToDo(sites))
        state.SkipWithError("the floor does not list the sites still to do");
}

void reference(benchmark::State& state, long sites)
{
    const DataSet& set = dataSet(sites);
    std::vector<std::string> entries;
    timeRounds(state, [&] {
        entries = referenceDistributionList(set.dir.file(webList), set.dir.file(benchHistory),
                                            std::string(benchProgram), "web");
    });
    RealWindow w(set.dir.path());
    w.retrieveBenchProgram();
    w.trigger("mu_listwebs");
    w.check(state);
    std::vector<std::string> shown;
    for (std::string_view entry : w.model.List1.items().views())
        shown.emplace_back(entry);
    std::sort(entries.begin(), entries.end());
    std::sort(shown.begin(), shown.end());
    if (entries != shown)
        state.SkipWithError("the reference lists other sites than the window");
}

void registerCases()
{
    for (long sites : {smallList, usualList, hugeList})
        addCase("DistList/" + std::to_string(sites), [sites](auto& state) { distList(state, sites); });
    // About 12 s a round: one is enough. A check, not a budget: it fails the
    // case when the window lists other sites than the plainest reading.
    addCase("DistListReference/10000", [](auto& state) { reference(state, smallList); },
            [](auto* c) { c->Iterations(1)->Repetitions(1); });
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
