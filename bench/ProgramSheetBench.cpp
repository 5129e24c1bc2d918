// Program-sheet Load and Save in a folder of N sheets: Load reads one sheet;
// Save reads it, replaces it durably and reads the folder's list again.

#include "BenchData.h"
#include "BenchWindow.h"
#include "Cases.h"
#include "Floor.h"
#include "Targets.h"

namespace velmora::bench {

namespace {

// The window with the benchmark's sheet chosen in the file list.
void chooseBenchSheet(BenchWindow& w, benchmark::State& state)
{
    const auto& entries = w->File1.entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == benchSheet)
            w->File1.select(static_cast<int>(i));
    if (w->File1.selected() < 0)
        state.SkipWithError("the sheet is not in the file list");
}

void load(benchmark::State& state)
{
    timeCommand(state, sheetFolder(state.range(0)).path(), &MainWindow::File1_Click,
                [&state](BenchWindow& w) { chooseBenchSheet(w, state); });
}

void loadFloor(benchmark::State& state) { timeReading(state, sheetFolder(state.range(0)), {benchSheet}); }

void save(benchmark::State& state)
{
    const BenchDir& dir = sheetFolder(state.range(0));
    BenchWindow w(dir.path());
    chooseBenchSheet(w, state);
    w->File1_Click();
    int round = 0;
    for (auto _ : state) {
        w->appOneLine.setText(++round % 2 ? "Saved by the benchmark" : "Saved again");
        w->mu_savePI_Click();
    }
    w.check(state);
}

void saveFloor(benchmark::State& state)
{
    const BenchDir& dir = sheetFolder(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readOnce(dir, {benchSheet}));
        benchmark::DoNotOptimize(listOnce(dir));
    }
}

void saveWriteFloor(benchmark::State& state)
{
    const BenchDir& dir = sheetFolder(state.range(0));
    const std::string sheet = sheetBytes("Bench", "1.0");
    for (auto _ : state) {
        benchmark::DoNotOptimize(readOnce(dir, {benchSheet}));
        replaceDurably(dir, benchSheet, sheet);
        benchmark::DoNotOptimize(listOnce(dir));
    }
}

void registerCases()
{
    addCase("SheetLoad", load, listSizes);
    addCase("SheetLoadFloor", loadFloor, listSizes);
    addCase("SheetSave", save, listSizes);
    addCase("SheetSaveFloor", saveFloor, listSizes);
    addCase("SheetSaveWriteFloor", saveWriteFloor, listSizes);
    addTarget(CommandTarget{"program-sheet Load, N sheets in the folder", "SheetLoad", "SheetLoadFloor",
                            listSizes, {}});
    addTarget(CommandTarget{"program-sheet Save, N sheets in the folder", "SheetSave", "SheetSaveFloor",
                            listSizes, "SheetSaveWriteFloor"});
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
