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
        [&] {
            bare.box.show();
            QApplication::processEvents();
        });
}

void saveCompany(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    int round = 0;
    w.timeUntilSynced(state, [&w] { w.click("CompanySave"); }, [&] {
        w.triggerAndWait("mu_companyinfo");
        w.type("CoName", ++round % 2 ? "Bench Software Ltd" : "Bench Software");
    });
    if (w.model.CompanyBox.visible)
        state.SkipWithError("the company frame did not close");
    set.dir.write(companyFileName, companyText());
}

// The bare program's company form: eight line edits and its Save button.
void companyFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    std::vector<std::unique_ptr<QLineEdit>> fields;
    const QString text = QString::fromLatin1(companyText().c_str());
    for (const QString& line : text.split(QLatin1String("\r\n"), Qt::SkipEmptyParts))
        fields.push_back(std::make_unique<QLineEdit>(line));
    std::string read = companyText();
    set.dir.write("floor.dat", read);
    BareButton save([&] {
        std::string bytes;
        for (const auto& field : fields)
            bytes += bytesOf(field->text()) + "\r\n";
        replaceIfUnchanged(set.dir, "floor.dat", read, std::move(bytes));
    });
    // A name typed before each save, as in the window's rounds, which sets
    // them as far apart.
    int round = 0;
    timeRounds(state, [&] { save.click(); }, [&] {
        fields.front()->selectAll();
        QTest::keyClicks(fields.front().get(), ++round % 2 ? QStringLiteral("Bench Software Ltd")
                                                           : QStringLiteral("Bench Software"));
    });
}

void registerCases()
{
    addCase("Compose", compose);
    addCase("NotesOpen", openNotes);
    addCase("NotesOpenFloor", bareNotes);
    addCase("NotesSave", saveNotes);
    addCase("NotesSaveFloor", notesFloor);
    addCase("CompanySave", saveCompany);
    addCase("CompanySaveFloor", companyFloor);
    ratioAtMost("\"Open Notes\", 1 MB: the window / a bare QPlainTextEdit", "NotesOpen", "NotesOpenFloor", 1.2);
    ratioAtMost("\"Close/Save notes\" after a change, 1 MB: the window / a bare Qt program", "NotesSave",
                "NotesSaveFloor", 1.5);
    ratioAtMost("company Save, until synced: the window / a bare Qt program", "CompanySave", "CompanySaveFloor",
                1.5);
    forComparison("\"Compose\"", "Compose");
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
