// The program sheet through the window, in a folder of many sheets: loading
// one by a click in the file list, and saving it against its write floor:
// the sheet read once, replaced durably and the folder listed again, with
// plain calls.

#include "BenchData.h"
#include "Budgets.h"
#include "Cases.h"
#include "Floor.h"
#include "RealWindow.h"


#include <array>

namespace velmora::bench {

namespace {

constexpr long sites = 100000;

// Two sheets in turn, so that every click loads a sheet other than the one shown.
void load(benchmark::State& state)
{
    RealWindow w(dataSet(sites).dir.path());
    w.triggerAndWait("mu_retrievePI");
    const std::array<QPoint, 2> entries{w.showEntry("File1", benchSheet), w.showEntry("File1", otherSheet)};
    int round = 0;
    w.time(state, w.widget("appName"), [&] { w.clickAt("File1", entries[++round % 2]); });
    if (w.model.CurrentProgram != "Bench 1.0" && w.model.CurrentProgram != "Program 0 1.0")
        state.SkipWithError("the click loaded no sheet");
}

// With the file list shown, as the program was retrieved: the save reads it again.
void save(benchmark::State& state)
{
    RealWindow w(dataSet(sites).dir.path());
    w.triggerAndWait("mu_retrievePI");
    w.clickEntry("File1", benchSheet);
    int round = 0;
    w.time(state, w.viewport("File1"), [&w] { w.trigger("mu_savePI"); },
           [&] { w.type("appOneLine", ++round % 2 ? "Saved by the benchmark" : "Saved again"); });
    if (w.rows("File1") != sheetCount + 1)
        state.SkipWithError("the file list does not show every sheet");
}

void saveWriteFloor(benchmark::State& state)
{
    const BenchDir& dir = dataSet(sites).dir;
    const std::string sheet = sheetBytes("Bench", "1.0");
    timeRounds(state, [&] {
        benchmark::DoNotOptimize(readOnce(dir, {benchSheet}));
        replaceDurably(dir, benchSheet, sheet);
        benchmark::DoNotOptimize(listOnce(dir));
    });
}

void registerCases()
{
    addCase("SheetLoad", load);
    addCase("SheetSave", save);
    addCase("SheetSaveWriteFloor", saveWriteFloor);
    atMost("sheet load (a click in the file list of 1,001 sheets)", "SheetLoad", 20);
    ratioAtMost("sheet Save (\"Save Program Information\"), 1,001 sheets: the window / its write floor",
               "SheetSave", {"SheetSaveWriteFloor"}, 2);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
