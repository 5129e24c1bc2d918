// Retrieve and save program information: the Programs menu and the file list.

#include "app/MainWindow.h"
#include "storage/RecordFile.h"
#include "storage/Text.h"
#include "storage/WholeFile.h"

#include <optional>
#include <utility>

namespace velmora {

namespace {

Result<std::vector<std::string>> matchingFiles(FileSystem& fs, std::string_view pattern)
{
    auto names = fs.listFiles();
    if (!names)
        return names.error();
    std::vector<std::string> matching;
    for (std::string& name : *names)
        if (matchesIgnoringCase(name, pattern))
            matching.push_back(std::move(name));
    return matching;
}

// Reads the directory into File1 again; when that fails the entries already
// shown stay and the user is told why the list may be out of date.
void rereadFileList(MainWindow& window)
{
    auto names = matchingFiles(window.platform().files, window.File1.pattern);
    if (!names) {
        window.ReportFileError(names.error());
        return;
    }
    window.File1.setEntries(std::move(*names));
}

// Whether saving over the sheet file replaces data, which the user is asked
// about first. What cannot be saved over was refused before the lock.
Result<bool> holdsData(FileSystem& fs, const std::string& name)
{
    auto state = changeableState(fs, name, "save");
    if (!state)
        return state.error();
    if (*state == FileState::Missing)
        return false;
    auto opened = openWithSize(fs, name, OpenMode::Read);
    if (!opened)
        return opened.error();
    return opened->size != 0;
}

bool confirmSaveOver(MainWindow& window)
{
    MessageRequest ask{"Save changes?", "Confirm", MessageButtons::YesNo, MessageIcon::Question, 1};
    return window.platform().messageBoxes.show(ask) == MessageAnswer::Yes;
}

}  // namespace

void MainWindow::mu_retrievePI_Click() { File1.visible = true; }

void MainWindow::File1_DblClick() { File1.visible = false; }

// Runs while the window is being built, before it can show a message: a
// directory that cannot be read gives an empty list, and the next save that
// meets the same fault reports it.
void MainWindow::RefreshFileList()
{
    auto names = matchingFiles(platform().files, File1.pattern);
    File1.setEntries(names ? std::move(*names) : std::vector<std::string>());
}

void MainWindow::File1_Click()
{
    const std::string name = File1.selectedEntry();
    if (name.empty())
        return;
    FileSystem& fs = platform().files;
    auto state = fs.state(name);
    if (!state) {
        ReportFileError(state.error());
        return;
    }
    // An entry deleted since the list was read is not created again empty:
    // that would show a blank sheet as if it were a saved program.
    if (*state == FileState::Missing) {
        Message("\"" + name + "\" no longer exists.\r\nThe list of program files has been read again.");
        rereadFileList(*this);
        return;
    }
    // Only record 1 is read, however long the file.
    auto file = RecordFile::open(fs, name, ProgramInfo::length, OpenMode::Read);
    auto head = file ? file->read(1) : Result<std::string>(file.error());
    if (!head) {
        ReportFileError(head.error());
        return;
    }
    workingRecord_ = programInfoFromFile(*head);
    auto fields = sheetFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(trimmed(workingRecord_.text(i)));
    CurrentProgram = appName.text() + " " + appVer.text();
    UpdateMainCaption();
}

void MainWindow::mu_savePI_Click()
{
    const std::string name = programInfoFileName(appName.text(), appVer.text());
    if (RefuseUnplainName(name))
        return;
    FileSystem& fs = platform().files;
    for (bool confirmed = false;;) {
        std::optional<FolderLock> lock = LockFolder(name, Change::Replace);
        if (!lock)
            return;
        auto holds = holdsData(fs, name);
        if (!holds) {
            ReportFileError(holds.error());
            return;
        }
        if (*holds && !confirmed) {
            // Never asked with the folder locked, which would keep another
            // window waiting on the answer; the file is looked at again
            // under the lock once the user said yes.
            lock.reset();
            if (!confirmSaveOver(*this))
                return;
            confirmed = true;
            continue;
        }
        // Filled on a copy so that a failed write leaves the working record as it was.
        ProgramInfo record = workingRecord_;
        auto fields = sheetFields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            record.setText(i, fields[i]->text());
        // What follows record 1 in the file is carried over as it is.
        if (!WasDone(replaceFileStart(fs, name, record.bytes)))
            return;
        workingRecord_ = std::move(record);
        break;
    }
    rereadFileList(*this);
}

}  // namespace velmora
