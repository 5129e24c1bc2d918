// Site list maintenance through the window at 100,000 sites: the list, and
// the editor's Save (of an added site and of an edited one) and Delete, each
// timed until its write is synced and held against its write floor: what
// the save must read and the same durable write, done with plain calls.

#include "BenchData.h"
#include "Budgets.h"
#include "Cases.h"
#include "Floor.h"
#include "RealWindow.h"
#include "sites/SiteRecord.h"

namespace velmora::bench {

namespace {

constexpr long sites = 100000;
const std::string addedSite = "http://www.added.example/submit.html";
const std::string addedComments = "added by the benchmark";

void siteList(benchmark::State& state)
{
    RealWindow w(dataSet(sites).dir.path());
    w.time(state, w.viewport("List1"), [&w] { w.trigger("mu_maintWeb"); }, [&w] { w.triggerAndWait("mu_maintClose"); });
    if (w.rows("List1") != sites)
        state.SkipWithError("the panel does not show the whole list");
}

// Puts the list back as generated and flushes it, so that its writing back
// stays out of the next round's sync.
void restoreList(const DataSet& set)
{
    set.dir.write(webList, set.siteRecords);
    set.dir.sync(webList);
}

void cutBackList(const DataSet& set)
{
    set.dir.truncate(webList, set.siteRecords.size());
    set.dir.sync(webList);
}

void saveAdded(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    w.trigger("mu_maintWeb");
    w.timeUntilSynced(state, [&w] { w.click("SiteSave"); }, [&] {
        cutBackList(set);
        w.triggerAndWait("mu_maintAdd");
        w.type("SiteTech", addedSite);
        w.type("SiteNick", addedComments);
    });
    if (w.rows("List1") != sites + 1)
        state.SkipWithError("the panel does not show the added site");
    cutBackList(set);
}

void addWriteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    const std::string record = SiteRecord::encode(addedSite, addedComments);
    timeRounds(
        state,
        [&] { writeInPlace(set.dir, webList, set.siteRecords.size(), record); },
        [&] { cutBackList(set); });
    cutBackList(set);
}

// The editor opened on the list's last site, as Edit Site opens it on the
// selected entry.
void editLastSite(RealWindow& w, const DataSet& set)
{
    const std::string prefix = set.addresses.back() + " " + siteSeparator;
    for (std::string_view entry : w.model.List1.items().views())
        if (entry.starts_with(prefix))
            w.clickEntry("List1", entry);
    w.triggerAndWait("mu_maintEdit");
    if (w.model.EditKey != set.addresses.back() + " ")
        w.fail("the editor is not open on the last site");
}

void saveEdited(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    w.trigger("mu_maintWeb");
    int round = 0;
    w.timeUntilSynced(state, [&w] { w.click("SiteSave"); }, [&] {
        editLastSite(w, set);
        w.type("SiteNick", ++round % 2 ? "edited by the benchmark" : "edited again");
    });
    if (w.rows("List1") != sites)
        state.SkipWithError("the panel does not show the whole list");
    restoreList(set);
}

void editWriteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    const std::size_t last = set.siteRecords.size() - SiteRecord::length;
    timeRounds(state, [&] {
        benchmark::DoNotOptimize(readOnce(set.dir, {webList}));
        writeInPlace(set.dir, webList, last, std::string_view(set.siteRecords).substr(last));
    });
}

void deleteLast(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    w.timeUntilSynced(state, [&w] { w.click("SiteDelete"); }, [&] {
        restoreList(set);
        w.triggerAndWait("mu_maintWeb");
        editLastSite(w, set);
    });
    if (w.rows("List1") != sites - 1)
        state.SkipWithError("the panel does not show the list without the deleted site");
    restoreList(set);
}

void deleteWriteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    const std::string_view kept =
        std::string_view(set.siteRecords).substr(0, set.siteRecords.size() - SiteRecord::length);
    timeRounds(state, [&] {
        benchmark::DoNotOptimize(readOnce(set.dir, {webList}));
        replaceDurably(set.dir, "floor.lst", kept);
    });
}

void registerCases()
{
    addCase("SiteList/100000", siteList);
    addCase("SiteSaveAdded/100000", saveAdded);
    addCase("SiteAddWriteFloor/100000", addWriteFloor);
    addCase("SiteSaveEdited/100000", saveEdited);
    addCase("SiteEditWriteFloor/100000", editWriteFloor);
    addCase("SiteDelete/100000", deleteLast);
    addCase("SiteDeleteWriteFloor/100000", deleteWriteFloor);
    atMost("maintenance list (\"Web Site List\"), 100,000 sites", "SiteList/100000", 40);
    // Each of the editor's buttons ends by showing the list again, which is
    // the maintenance list's budget: the save is timed until its last sync.
    ratioAtMost("site Save of an added site, 100,000 sites: the window until synced / its write floor",
                "SiteSaveAdded/100000", {"SiteAddWriteFloor/100000"}, 2);
    ratioAtMost("site Save of an edited site, 100,000 sites: the window until synced / its write floor",
                "SiteSaveEdited/100000", {"SiteEditWriteFloor/100000"}, 2);
    ratioAtMost("site Delete, 100,000 sites: the window until synced / its write floor", "SiteDelete/100000",
                {"SiteDeleteWriteFloor/100000"}, 2);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
