// The program sheet through the window, in a folder of many sheets: saving
// it in turn with a bare Qt program doing the same work (the sheet read once,
// the fields' texts put into it, the file replaced durably, the folder's
// sheets listed again and shown); and, for comparison, loading one by a
// click in the file list.

#include "BenchData.h"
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
// Where the bare program saves its sheet: a name the file lists pass over,
// so that both programs list the same sheets.
constexpr std::string_view floorSheet = "floor.sheet";

// Two sheets in turn, so that every click loads a sheet other than the one shown.
void load(benchmark::State& state)
{
    RealWindow w(dataSet(sites).dir.path());
    w.triggerAndWait("mu_retrievePI");
    const std::array<QPoint, 2> entries{w.showEntry("File1", benchSheet), w.showEntry("File1", otherSheet)};
    int round = 0;
    timeRounds(state, w.shown(w.widget("appName"), [&] { w.clickAt("File1", entries[++round % 2]); }));
    w.check(state);
    if (w.model.CurrentProgram != "Bench 1.0" && w.model.CurrentProgram != "Program 0 1.0")
        state.SkipWithError("the click loaded no sheet");
}

// With the file list shown, as the program was retrieved: the save reads it
// again. In turn with a bare Qt program that reads the sheet once, puts its
// fields' texts into it, replaces the file durably, and lists the folder's
// sheets again in a QListView.
void save(benchmark::State& state)
{
    const BenchDir& dir = dataSet(sites).dir;
    RealWindow w(dir.path());
    w.triggerAndWait("mu_retrievePI");
    w.clickEntry("File1", benchSheet);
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
    int round = 0;
    timeInTurn(state,
               w.shown(w.viewport("File1"), [&w] { w.trigger("mu_savePI"); }, beforeEachSave([&] {
                           w.type("appOneLine", ++round % 2 ? "Saved by the benchmark" : "Saved again");
                       })),
               {clocked(untilPainted(list.viewport(),
                                     [&] {
                                         std::string sheet = readOnce(dir, benchSheet);
                                         std::size_t at = 0;
                                         for (const auto& field : fields) {
                                             const std::string text = bytesOf(field->text());
                                             sheet.replace(at, text.size(), text);
                                             at += text.size();
                                         }
                                         replaceDurably(dir, floorSheet, sheet);
                                         names.setStringList(QDir(QString::fromStdString(dir.path()))
                                                                 .entryList({QStringLiteral("*._PI")}, QDir::Files,
                                                                            QDir::Name | QDir::IgnoreCase));
                                     })),
                beforeEachSave()});
    w.check(state);
    if (w.rows("File1") != sheetCount + 1)
        state.SkipWithError("the file list does not show every sheet");
    std::filesystem::remove(dir.file(floorSheet));
}

void registerCases()
{
    addCase("SheetLoad", load);
    addSaveCase("SheetSave", save);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
