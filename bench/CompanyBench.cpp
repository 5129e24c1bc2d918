// Company, announcement and notes through the window: Open Notes of 1 MB
// against a bare QPlainTextEdit given the same text, Close/Save notes after
// a change and the company frame's Save, each against a bare Qt program
// doing the same work: the text taken from its widgets, the file read and
// compared with what was read before (nobody else changed it), the text
// written to a new file, synced, renamed over the old one and the folder
// synced; for the notes also the text box hidden and what it covered
// painted, for the company frame's Save, a click timed until the last sync.
// Compose is shown for comparison.

#include "BareTextEdit.h"
#include "BenchData.h"
#include "Budgets.h"
#include "Cases.h"
#include "Floor.h"
#include "Painted.h"
#include "RealWindow.h"
#include "company/CompanyFile.h"
#include "company/NotesFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>
#include <vector>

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
    timeTextPanel(state, w, "mu_opennotes", "mu_savenotes");
    if (w.model.Text1.text() != dataSet(sites).notes)
        state.SkipWithError("the panel does not show the whole notes");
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
    w.time(state, w.widget("client"), [&w] { w.trigger("mu_savenotes"); }, beforeEachSave([&] {
        restoreNotes(set);
        w.triggerAndWait("mu_opennotes");
        QWidget* panel = w.widget("Text1");
        QTest::keyClick(panel, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(panel, Qt::Key_Exclam);
    }));
    if (w.model.Text1.visible)
        state.SkipWithError("the notes panel did not close");
    restoreNotes(set);
}

// A bare program's text box on its window, of the panel's size and font.
struct BareNotes {
    explicit BareNotes(const QWidget& panel, const QString& text)
    {
        window.resize(panel.parentWidget()->size());
        box.setFont(panel.font());
        box.setGeometry(panel.geometry());
        box.setPlainText(text);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    QPlainTextEdit box{&window};
};

void notesFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    QString notes = QString::fromLatin1(set.notes.c_str()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    BareNotes bare(*w.widget("Text1"), notes + QLatin1Char('!'));
    std::string read = set.notesFile();
    set.dir.write("floor.txt", read);
    timeUntilPainted(
        state, &bare.window,
        [&] {
            const QString text = bare.box.toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
            replaceIfUnchanged(set.dir, "floor.txt", read, bytesOf(text) + "\r\n");
            bare.box.hide();
        },
        beforeEachSave([&] {
            bare.box.show();
            QApplication::processEvents();
        }));
}

void saveCompany(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    int round = 0;
    w.timeUntilSynced(state, [&w] { w.click("CompanySave"); }, beforeEachSave([&] {
        w.triggerAndWait("mu_companyinfo");
        w.type("CoName", ++round % 2 ? "Bench Software Ltd" : "Bench Software");
    }));
    if (w.model.CompanyBox.visible)
        state.SkipWithError("the company frame did not close");
    set.dir.write(companyFileName, companyText());
}

// The lines of the company data as it is written.
std::vector<std::string> companyLines()
{
    std::vector<std::string> lines;
    const std::string text = companyText();
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// The bare program's company form: eight line edits and its Save button.
void companyFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    std::string read = companyText();
    set.dir.write("floor.dat", read);
    BareForm form(companyLines(), [&] {
        std::string bytes;
        for (std::size_t field = 0; field < form.size(); ++field)
            bytes += bytesOf(form.text(field)) + "\r\n";
        replaceIfUnchanged(set.dir, "floor.dat", read, std::move(bytes));
    });
    // A name typed before each save, as in the window's rounds.
    int round = 0;
    timeRounds(state, [&] { form.click(); }, beforeEachSave([&] {
        form.type(0, ++round % 2 ? QStringLiteral("Bench Software Ltd") : QStringLiteral("Bench Software"));
    }));
}

void registerCases()
{
    addCase("Compose", compose);
    addCase("NotesOpen", openNotes);
    addSaveCase("NotesSave", saveNotes);
    addSaveCase("NotesSaveFloor", notesFloor);
    addSaveCase("CompanySave", saveCompany);
    addSaveCase("CompanySaveFloor", companyFloor);
    ratioAtMost("\"Open Notes\", 1 MB: the window / a bare QPlainTextEdit", {"NotesOpen", windowCounter},
                {"NotesOpen", floorCounter}, 1.2);
    ratioAtMost("\"Close/Save notes\" after a change, 1 MB: the window / a bare Qt program", "NotesSave",
                "NotesSaveFloor", 1.5);
    ratioAtMost("company Save, until synced: the window / a bare Qt program", "CompanySave", "CompanySaveFloor",
                1.5);
    forComparison("\"Compose\"", "Compose");
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
