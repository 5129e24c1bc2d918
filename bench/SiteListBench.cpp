// Site list maintenance: the list, Save as an append and as an edit of the
// last record, and Delete, each against reading the list once and against
// the same durable write done with plain calls.

#include "BenchData.h"
#include "BenchWindow.h"
#include "Cases.h"
#include "Floor.h"
#include "Targets.h"
#include "sites/SiteRecord.h"

#include <unistd.h>

namespace velmora::bench {

namespace {

const std::string addedSite = "http://www.added.example/submit.html";

void siteList(benchmark::State& state)
{
    timeCommand(state, dataSet(state.range(0)).dir.path(), &MainWindow::mu_maintWeb_Click);
}

void siteListFloor(benchmark::State& state) { timeReading(state, dataSet(state.range(0)).dir, {webList}); }

// Puts the list back as generated, between timed runs.
void restoreList(benchmark::State& state, const DataSet& set)
{
    state.PauseTiming();
    set.dir.write(webList, set.siteRecords);
    set.dir.sync(webList);
    state.ResumeTiming();
}

void cutBackList(benchmark::State& state, const DataSet& set)
{
    state.PauseTiming();
    if (::truncate(set.dir.file(webList).c_str(), static_cast<off_t>(set.siteRecords.size())) != 0)
        state.SkipWithError("cannot cut the list back");
    set.dir.sync(webList);
    state.ResumeTiming();
}

void saveAppend(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    BenchWindow w(set.dir.path());
    w->mu_maintWeb_Click();
    for (auto _ : state) {
        w->mu_maintAdd_Click();
        w->SiteTech.setText(addedSite);
        w->SiteNick.setText("added by the benchmark");
        w->SiteSave_Click();
        cutBackList(state, set);
    }
    w.check(state);
}

void appendWriteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    const std::string record = SiteRecord::encode(addedSite, "added by the benchmark");
    for (auto _ : state) {
        benchmark::DoNotOptimize(readOnce(set.dir, {webList}));
        writeInPlace(set.dir, webList, set.siteRecords.size(), record);
        cutBackList(state, set);
    }
}

// The editor open on the list's last record, as Edit Site leaves it.
void editLastSite(BenchWindow& w, const DataSet& set)
{
    w->mu_maintWeb_Click();
    w->List1.select(rowOf(w->List1, set.addresses.back()));
    w->mu_maintEdit_Click();
}

void saveEdit(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    BenchWindow w(set.dir.path());
    editLastSite(w, set);
    int round = 0;
    for (auto _ : state) {
        w->SiteNick.setText(++round % 2 ? "edited by the benchmark" : "edited again");
        w->SiteSave_Click();
    }
    w.check(state);
    if (w->EditKey != set.addresses.back() + " ")
        state.SkipWithError("the editor was not open on the last site");
    set.dir.write(webList, set.siteRecords);
}

void editWriteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    const std::size_t last = set.siteRecords.size() - SiteRecord::length;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readOnce(set.dir, {webList}));
        writeInPlace(set.dir, webList, last, std::string_view(set.siteRecords).substr(last));
    }
}

void deleteSite(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    BenchWindow w(set.dir.path());
    editLastSite(w, set);
    for (auto _ : state) {
        w->SiteDelete_Click();
        restoreList(state, set);
    }
    w.check(state);
}

void deleteWriteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    const std::string_view kept =
        std::string_view(set.siteRecords).substr(0, set.siteRecords.size() - SiteRecord::length);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readOnce(set.dir, {webList}));
        replaceDurably(set.dir, "floor.lst", kept);
    }
}

void registerCases()
{
    addCase("SiteList", siteList, listSizes);
    addCase("SiteListFloor", siteListFloor, listSizes);
    addCase("SiteSaveAppend", saveAppend, listSizes);
    addCase("SiteAppendWriteFloor", appendWriteFloor, listSizes);
    addCase("SiteSaveEdit", saveEdit, listSizes);
    addCase("SiteEditWriteFloor", editWriteFloor, listSizes);
    addCase("SiteDelete", deleteSite, listSizes);
    addCase("SiteDeleteWriteFloor", deleteWriteFloor, listSizes);
    addTarget(CommandTarget{"maintenance list (PopSiteList)", "SiteList", "SiteListFloor", listSizes, {}});
    addTarget(CommandTarget{"site Save, append", "SiteSaveAppend", "SiteListFloor", listSizes,
                            "SiteAppendWriteFloor"});
    addTarget(CommandTarget{"site Save, edit of the last record", "SiteSaveEdit", "SiteListFloor", listSizes,
                            "SiteEditWriteFloor"});
    addTarget(CommandTarget{"site Delete", "SiteDelete", "SiteListFloor", listSizes, "SiteDeleteWriteFloor"});
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
