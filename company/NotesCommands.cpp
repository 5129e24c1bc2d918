// Notes: "notes.txt" edited in the text panel.

#include "app/MainWindow.h"
#include "app/ShownText.h"
#include "company/NotesFile.h"

namespace velmora {

// The file is read before the panel opens, so a failed read, or notes with
// a line too long to show, leaves the panel and the menus as they were
// (closed, or still open on the notes being edited).
void MainWindow::mu_opennotes_Click()
{
    std::optional<FolderLock> lock = LockFolder();
    if (!lock)
        return;
    auto notes = readNotes(platform().files);
    if (!notes) {
        ReportFileError(notes.error());
        return;
    }
    if (std::optional<std::string> refusal = tooLongToShow(notesFileName, *notes)) {
        Message(*refusal);
        return;
    }
    LockMenus("mu_notes");
    FillClientArea(Text1.rect);
    Text1.visible = true;
    notesAsLoaded_ = {notes->size(), 0};
    Text1.setText(std::move(*notes));
    notesAsLoaded_.revision = Text1.revision.value();
    text1Holds_ = Text1Content::Notes;
}

// Only the notes themselves are ever written back: while the panel holds
// something else (or nothing is open) the stored notes are left alone.
// Unchanged notes are not rewritten, so opening and closing never alters
// the file.
void MainWindow::mu_savenotes_Click()
{
    if (Text1.visible && text1Holds_ == Text1Content::Notes) {
        // Locked before the notes are compared with the file, so that what
        // is compared is what gets replaced.
        std::optional<FolderLock> lock = LockFolder();
        if (!lock)
            return;
        if (notesChanged(platform().files, Text1.text(), Text1.revision.value(), notesAsLoaded_)) {
            if (Status saved = writeNotes(platform().files, Text1.text()); !saved) {
                ReportFileError(saved.error());
                return;
            }
            notesAsLoaded_ = {Text1.text().size(), Text1.revision.value()};
        }
    }
    Text1.visible = false;
    UnlockMenus("mu_notes");
}

}  // namespace velmora
