// Company, announcement and notes through the window: Compose, Open Notes of
// 1 MB, and Close/Save notes after a change and the company frame's Save,
// each of those two against its write floor, the file replaced durably with
// plain calls.

#include "BareTextEdit.h"
#include "BenchData.h"
#include "Budgets.h"
#include "Cases.h"
#include "Floor.h"
#include "RealWindow.h"
#include "company/CompanyFile.h"
#include "company/NotesFile.h"

#include <QTest>

namespace velmora::bench {

namespace {

constexpr long sites = 100000;

void compose(benchmark::State& state)
{
    RealWindow w(dataSet(sites).dir.path());
    w.retrieveBenchProgram();
    w.time(state, w.viewport("Text1"), [&w] { w.trigger("mu_mailcompose"); },
           [&w] { w.triggerAndWait("mu_emailclose"); });
}

void openNotes(benchmark::State& state)
{
    RealWindow w(dataSet(sites).dir.path());
    // Closed unchanged between rounds, which writes nothing.
    w.time(state, w.viewport("Text1"), [&w] { w.trigger("mu_opennotes"); },
           [&w] { w.triggerAndWait("mu_savenotes"); });
    if (w.model.Text1.text() != dataSet(sites).notes)
        state.SkipWithError("the panel does not show the whole notes");
}

void bareNotes(benchmark::State& state)
{
    RealWindow w(dataSet(sites).dir.path());
    timeBareTextEdit(state, w, "mu_opennotes");
}

void restoreNotes(const DataSet& set)
{
    set.dir.write(notesFileName, set.notesFile());
    set.dir.sync(notesFileName);
}

// One character typed at the end of the notes, then Close/Save notes.
void saveNotes(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    w.time(state, w.widget("client"), [&w] { w.trigger("mu_savenotes"); }, [&] {
        restoreNotes(set);
        w.triggerAndWait("mu_opennotes");
        QWidget* panel = w.widget("Text1");
        QTest::keyClick(panel, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(panel, Qt::Key_Exclam);
    });
    if (w.model.Text1.visible)
        state.SkipWithError("the notes panel did not close");
    restoreNotes(set);
}

void notesWriteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    const std::string notes = set.notesFile();
    timeRounds(state, [&] { replaceDurably(set.dir, "floor.txt", notes); });
}

void saveCompany(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    int round = 0;
    w.time(state, w.widget("client"), [&w] { w.click("CompanySave"); }, [&] {
        w.triggerAndWait("mu_companyinfo");
        w.type("CoName", ++round % 2 ? "Bench Software Ltd" : "Bench Software");
    });
    if (w.model.CompanyBox.visible)
        state.SkipWithError("the company frame did not close");
    set.dir.write(companyFileName, companyText());
}

void companyWriteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    const std::string company = companyText();
    timeRounds(state, [&] { replaceDurably(set.dir, "floor.dat", company); });
}

void registerCases()
{
    addCase("Compose", compose);
    addCase("NotesOpen", openNotes);
    addCase("BareTextEdit/notes", bareNotes);
    addCase("NotesSave", saveNotes);
    addCase("NotesSaveWriteFloor", notesWriteFloor);
    addCase("CompanySave", saveCompany);
    addCase("CompanySaveWriteFloor", companyWriteFloor);
    atMost("\"Compose\"", "Compose", 20);
    atMost("\"Open Notes\", 1 MB", "NotesOpen", 20);
    forComparison("a bare QPlainTextEdit given the same 1 MB of notes", "BareTextEdit/notes");
    ratioAtMost("\"Close/Save notes\" after a change, 1 MB: the window / its write floor", "NotesSave",
               "NotesSaveWriteFloor", 2);
    ratioAtMost("company Save: the window / its write floor", "CompanySave", {"CompanySaveWriteFloor"}, 2);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
