// The company start-up step and the notes: Open Notes and Close/Save Notes
// for a 1 MB notes file, each against reading its file once.

#include "BenchData.h"
#include "BenchWindow.h"
#include "Cases.h"
#include "Floor.h"
#include "Targets.h"
#include "company/CompanyFile.h"
#include "company/NotesFile.h"

namespace velmora::bench {

namespace {

constexpr std::size_t notesSize = 1 << 20;

// A folder with the company file and a 1 MB notes file.
const BenchDir& companyFolder()
{
    static const BenchDir dir;
    static const bool made = [] {
        dir.write(companyFileName, "Bench Software\r\n1 Main Street\r\nSpringfield\r\n555-0100\r\n555-0101\r\n"
                                   "http://example.com\r\nA. Author\r\nauthor@example.com\r\n");
        dir.write(notesFileName, notesText(notesSize) + "\r\n");
        return true;
    }();
    (void)made;
    return dir;
}

void startup(benchmark::State& state)
{
    timeCommand(state, companyFolder().path(), &MainWindow::CompanyStartup);
}

void startupFloor(benchmark::State& state) { timeReading(state, companyFolder(), {companyFileName}); }

void openNotes(benchmark::State& state)
{
    BenchWindow w(companyFolder().path());
    for (auto _ : state) {
        w->mu_opennotes_Click();
        benchmark::DoNotOptimize(w->Text1.text().data());
        state.PauseTiming();
        w->mu_savenotes_Click();  // unchanged: closes without writing
        state.ResumeTiming();
    }
    w.check(state);
}

void closeNotes(benchmark::State& state)
{
    BenchWindow w(companyFolder().path());
    for (auto _ : state) {
        state.PauseTiming();
        w->mu_opennotes_Click();
        state.ResumeTiming();
        w->mu_savenotes_Click();
    }
    w.check(state);
}

void saveNotes(benchmark::State& state)
{
    BenchWindow w(companyFolder().path());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w->mu_opennotes_Click();
        std::string text = w->Text1.text();
        text.back() = ++round % 2 ? '!' : '.';
        w->Text1.setText(std::move(text));
        state.ResumeTiming();
        w->mu_savenotes_Click();
    }
    w.check(state);
}

void notesFloor(benchmark::State& state) { timeReading(state, companyFolder(), {notesFileName}); }

void saveNotesWriteFloor(benchmark::State& state)
{
    const std::string notes = notesText(notesSize) + "\r\n";
    for (auto _ : state)
        replaceDurably(companyFolder(), "floor.txt", notes);
}

void registerCases()
{
    addCase("CompanyStartup", startup);
    addCase("CompanyStartupFloor", startupFloor);
    addCase("NotesOpen", openNotes);
    addCase("NotesCloseUnchanged", closeNotes);
    addCase("NotesSave", saveNotes);
    addCase("NotesFloor", notesFloor);
    addCase("NotesSaveWriteFloor", saveNotesWriteFloor);
    addTarget(CommandTarget{"company start-up", "CompanyStartup", "CompanyStartupFloor", {}, {}});
    addTarget(CommandTarget{"Open Notes, 1 MB", "NotesOpen", "NotesFloor", {}, {}});
    addTarget(CommandTarget{"Close Notes, unchanged, 1 MB", "NotesCloseUnchanged", "NotesFloor", {}, {}});
    addTarget(CommandTarget{"Close/Save Notes, changed, 1 MB", "NotesSave", "NotesFloor", {}, "NotesSaveWriteFloor"});
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
