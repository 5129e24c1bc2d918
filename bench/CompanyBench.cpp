// Company, announcement and notes through the window: Open Notes of 1 MB
// in turn with a bare QPlainTextEdit given the same text, Close/Save notes
// after a change and the company frame's Save, each in turn with a bare Qt program
// doing the same work: the text taken from its widgets, the file read and
// compared with what was read before (nobody else changed it), the text
// written to a new file, synced, renamed over the old one and the folder
// synced; for the notes also the text box hidden and what it covered
// painted, for the company frame's Save, a click timed until the last sync.
// A key typed into a notes line of 1,000,000 characters, in turn with a bare
// QPlainTextEdit. Compose is shown for comparison.

#include "BareTextEdit.h"
#include "BenchData.h"
#include "Cases.h"
#include "Floor.h"
#include "Painted.h"
#include "RealWindow.h"
#include "app/ShownText.h"
#include "company/CompanyFile.h"
#include "company/NotesFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

namespace velmora::bench {

namespace {

constexpr long sites = 100000;

void compose(benchmark::State& state)
{
    RealWindow w(dataSet(sites).dir.path());
    w.retrieveBenchProgram();
    timeRounds(state, w.shown(w.viewport("Text1"), [&w] { w.trigger("mu_mailcompose"); },
                              [&w] { w.triggerAndWait("mu_emailclose"); }));
    w.check(state);
}

void openNotes(benchmark::State& state)
{
    RealWindow w(dataSet(sites).dir.path());
    // Closed unchanged between rounds, which writes nothing.
    timeTextPanel(state, w, "mu_opennotes", "mu_savenotes");
    if (w.model.Text1.text() != dataSet(sites).notes)
        state.SkipWithError("the panel does not show the whole notes");
}

// A folder whose notes are one line of 1,000,000 characters in words, the
// longest line the text panel shows.
const BenchDir& longLineFolder()
{
    static const BenchDir dir;
    static const bool made = [] {
        std::string line;
        for (int n = 0; line.size() < longestShownLine; ++n)
            line += "word" + std::to_string(n % 97) + " ";
        line.resize(longestShownLine);
        dir.write(notesFileName, line + "\r\n");
        dir.syncAll();
        return true;
    }();
    (void)made;
    return dir;
}

// A key typed at the end of that line, Backspace and x in turn so that the
// line keeps its length, each until painted, in turn with a bare
// QPlainTextEdit of the panel's size and font holding the same text: Qt
// lays the whole paragraph out again after every key. Each box has the
// focus in the active window while it is typed into.
void typeInLongLine(benchmark::State& state)
{
    RealWindow w(longLineFolder().path());
    w.triggerAndWait("mu_opennotes");
    auto* panel = qobject_cast<QPlainTextEdit*>(w.widget("Text1"));
    if (!panel) {
        state.SkipWithError("the notes did not open");
        return;
    }
    QPlainTextEdit bare;
    bare.setFont(panel->font());
    bare.resize(panel->size());
    bare.setPlainText(panel->toPlainText());
    bare.show();
    QApplication::processEvents();
    auto typing = [](QPlainTextEdit* box, int& round) {
        return Side{clocked(untilPainted(box->viewport(),
                                         [box, &round] { QTest::keyClick(box, ++round % 2 ? Qt::Key_Backspace : Qt::Key_X); })),
                    [box] {
                        // Typed into with the focus, in the active window.
                        box->window()->activateWindow();
                        box->setFocus(Qt::OtherFocusReason);
                        if (!QTest::qWaitForWindowActive(box->window()))
                            throw std::runtime_error("the text box's window did not become active");
                        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
                        QApplication::processEvents();
                    }};
    };
    int windowRound = 0;
    int floorRound = 0;
    timeInTurn(state, typing(panel, windowRound), typing(&bare, floorRound));
    w.check(state);
    const qsizetype length = panel->toPlainText().size();
    if (length < static_cast<qsizetype>(longestShownLine) - 1 || length != bare.toPlainText().size())
        state.SkipWithError("the keys did not change the line as in the bare text box");
}

void restoreNotes(const DataSet& set)
{
    set.dir.write(notesFileName, set.notesFile());
    set.dir.sync(notesFileName);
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

// One character typed at the end of the notes, then Close/Save notes, in
// turn with the bare program saving the same text from its text box.
void saveNotes(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    // The panel as the window shows it, which sizes the bare text box.
    w.triggerAndWait("mu_opennotes");
    QString notes = QString::fromLatin1(set.notes.c_str()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    BareNotes bare(*w.widget("Text1"), notes + QLatin1Char('!'));
    w.triggerAndWait("mu_savenotes");
    std::string read = set.notesFile();
    set.dir.write("floor.txt", read);
    timeInTurn(state,
               w.shown(w.widget("client"), [&w] { w.trigger("mu_savenotes"); }, beforeEachSave([&] {
                           restoreNotes(set);
                           w.triggerAndWait("mu_opennotes");
                           QWidget* panel = w.widget("Text1");
                           QTest::keyClick(panel, Qt::Key_End, Qt::ControlModifier);
                           QTest::keyClick(panel, Qt::Key_Exclam);
                       })),
               {clocked(untilPainted(&bare.window,
                                     [&] {
                                         const QString text =
                                             bare.box.toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
                                         replaceIfUnchanged(set.dir, "floor.txt", read, bytesOf(text) + "\r\n");
                                         bare.box.hide();
                                     })),
                beforeEachSave([&] {
                    bare.box.show();
                    QApplication::processEvents();
                })});
    w.check(state);
    if (w.model.Text1.visible)
        state.SkipWithError("the notes panel did not close");
    restoreNotes(set);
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

// The company frame's Save in turn with the bare program's company form:
// eight line edits and its Save button. A name is typed before each save.
void saveCompany(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    std::string read = companyText();
    set.dir.write("floor.dat", read);
    BareForm form(companyLines(), [&] {
        std::string bytes;
        for (std::size_t field = 0; field < form.size(); ++field)
            bytes += bytesOf(form.text(field)) + "\r\n";
        replaceIfUnchanged(set.dir, "floor.dat", read, std::move(bytes));
    });
    int windowRound = 0;
    int floorRound = 0;
    timeInTurn(state,
               w.synced([&w] { w.click("CompanySave"); }, beforeEachSave([&] {
                            w.activate();
                            w.triggerAndWait("mu_companyinfo");
                            w.type("CoName", ++windowRound % 2 ? "Bench Software Ltd" : "Bench Software");
                        })),
               {clocked([&] { form.click(); }), beforeEachSave([&] {
                    form.activate();
                    form.type(0, ++floorRound % 2 ? QStringLiteral("Bench Software Ltd") : QStringLiteral("Bench Software"));
                })});
    w.check(state);
    if (w.model.CompanyBox.visible)
        state.SkipWithError("the company frame did not close");
    set.dir.write(companyFileName, companyText());
}

void registerCases()
{
    addCase("Compose", compose);
    addCase("NotesOpen", openNotes);
    addCase("NotesKeyInLongLine", typeInLongLine);
    addSaveCase("NotesSave", saveNotes);
    addSaveCase("CompanySave", saveCompany);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
