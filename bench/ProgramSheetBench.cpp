// The program sheet through the window, in a folder of many sheets: saving
// it against a bare Qt program doing the same work (the sheet read once,
// the fields' texts put into it, the file replaced durably, the folder's
// sheets listed again and shown); and, for comparison, loading one by a
// click in the file list.

#include "BenchData.h"
#include "Budgets.h"
#include "Cases.h"
#include "Floor.h"
#include "Painted.h"
#include "RealWindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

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
           beforeEachSave([&] { w.type("appOneLine", ++round % 2 ? "Saved by the benchmark" : "Saved again"); }));
    if (w.rows("File1") != sheetCount + 1)
        state.SkipWithError("the file list does not show every sheet");
}

void saveFloor(benchmark::State& state)
{
    const BenchDir& dir = dataSet(sites).dir;
    RealWindow w(dir.path());
    w.triggerAndWait("mu_retrievePI");
    std::vector<std::unique_ptr<QLineEdit>> fields;
    for (int i = 0; i < 20; ++i)
        fields.push_back(std::make_unique<QLineEdit>(QStringLiteral("Saved by the benchmark")));
    QStringListModel names;
    QListView list;
    list.setModel(&names);
    list.setFont(w.widget("File1")->font());
    list.resize(w.widget("File1")->size());
    list.show();
    QApplication::processEvents();
    timeUntilPainted(state, list.viewport(), [&] {
        std::string sheet = readOnce(dir, benchSheet);
        std::size_t at = 0;
        for (const auto& field : fields) {
            const std::string text = bytesOf(field->text());
            sheet.replace(at, text.size(), text);
            at += text.size();
        }
        replaceDurably(dir, "floor._PI", sheet);
        names.setStringList(QDir(QString::fromStdString(dir.path()))
                                .entryList({QStringLiteral("*._PI")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    }, beforeEachSave());
    dir.truncate("floor._PI", 0);
    std::filesystem::remove(dir.file("floor._PI"));
}

void registerCases()
{
    addCase("SheetLoad", load);
    addSaveCase("SheetSave", save);
    addSaveCase("SheetSaveFloor", saveFloor);
    ratioAtMost("sheet Save (\"Save Program Information\"), 1,001 sheets: the window / a bare Qt program",
                "SheetSave", "SheetSaveFloor", 1.5);
    forComparison("sheet load (a click in the file list of 1,001 sheets)", "SheetLoad");
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
