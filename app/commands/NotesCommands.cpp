// Notes: "notes.txt" edited in the text panel.

#include "app/MainWindow.h"
#include "app/ShownText.h"
#include "company/NotesFile.h"

namespace velmora {

// The file is read before the panel opens, so a failed read, or notes with
// a line too long to show, leaves the panel and the menus as they were
// (closed, or still open on the notes being edited). Reading takes no
// lock: only a missing file, created first, needs one.
void MainWindow::mu_opennotes_Click()
{
    if (!EnsureFileExists(std::string(notesFileName)))
        return;
    auto notes = readNotes(platform().files);
    if (!notes) {
        ReportFileError(notes.error());
        return;
    }
    if (std::optional<std::string> refusal = tooLongToShow(notesFileName, notes->text)) {
        Message(*refusal);
        return;
    }
    LockMenus("mu_notes");
    FillClientArea(Text1.rect);
    Text1.visible = true;
    notesAsLoaded_ = {notes->text.size(), 0};
    notesRead_ = notes->mark;
    Text1.setText(std::move(notes->text));
    notesAsLoaded_.revision = Text1.revision.value();
    text1Holds_ = Text1Content::Notes;
}

// Only the notes themselves are ever written back: while the panel holds
// something else (or nothing is open) the stored notes are left alone.
// Unchanged notes are not rewritten, so opening and closing never alters
// the file. Notes that cannot be saved, or could not be opened again, or
// whose file someone else changed and the user keeps, leave the panel open
// with the text.
void MainWindow::mu_savenotes_Click()
{
    if (Text1.visible && text1Holds_ == Text1Content::Notes &&
        notesChanged(platform().files, Text1.text(), Text1.revision.value(), notesAsLoaded_)) {
        FileSystem& fs = platform().files;
        // Notes with a line Open Notes would refuse are not written, and
        // the refusal is the one Open Notes would give.
        if (std::optional<std::string> refusal = tooLongToShow(notesFileName, Text1.text())) {
            Message(*refusal);
            return;
        }
        if (Status may = mayWriteNotes(fs, Text1.text()); !may) {
            ReportFileError(may.error());
            return;
        }
        // Locked while the file is compared with what was read and replaced.
        std::optional<FolderLock> lock =
            LockUnchanged(std::string(notesFileName), notesRead_, [&fs] { return notesMarkNow(fs); });
        if (!lock)
            return;
        if (!WasDone(writeNotes(fs, Text1.text())))
            return;
        notesAsLoaded_ = {Text1.text().size(), Text1.revision.value()};
    }
    Text1.visible = false;
    UnlockMenus();
}

}  // namespace velmora
