// The company frame: seeding and reading "company.dat" at start-up, showing
// the frame, saving it and closing it.

#include "app/MainWindow.h"
#include "company/CompanyFile.h"
#include "storage/FileReaders.h"
#include "storage/WholeFile.h"

namespace velmora {

namespace {

std::vector<std::string_view> companyTexts(MainWindow& window)
{
    std::vector<std::string_view> texts;
    for (TextBox* field : window.companyFields())
        texts.push_back(field->text());
    return texts;
}

// Whether a save may replace a company file that start-up could not read:
// the fields then hold the default texts, not what the file holds.
bool mayReplaceUnread(MainWindow& window)
{
    auto state = window.platform().files.state(std::string(companyFileName));
    if (state && *state == FileState::Missing)
        return true;
    MessageRequest ask{"\"company.dat\" could not be read when Velmora started, so the fields do not show "
                       "what it holds.\r\nReplace it with the fields as they are now?",
                       "Confirm", MessageButtons::YesNo, MessageIcon::Question, 1};
    return window.platform().messageBoxes.show(ask) == MessageAnswer::Yes;
}

}  // namespace

// A file that cannot be created or read is reported and start-up goes on
// with the default texts: the window must still come up.
void MainWindow::CompanyStartup()
{
    FileSystem& fs = platform().files;
    const std::string name(companyFileName);
    companyUnread_ = true;
    std::optional<FolderLock> lock = LockFolder();
    if (!lock)
        return;
    auto state = fs.state(name);
    if (!state) {
        ReportFileError(state.error());
        return;
    }
    // A missing file is not created empty first: the seed creates it whole,
    // so a failed or interrupted seed leaves no empty file behind.
    Result<std::vector<std::string>> lines = std::vector<std::string>();
    if (*state != FileState::Missing)
        lines = readFirstLines(fs, name, companyLineCount, companyLinesLimit);
    if (!lines) {
        ReportFileError(lines.error());
        return;
    }
    companyUnread_ = false;
    // No line at all means a missing or empty file: seed it with the fields'
    // current (default) texts, which they then already hold. A file with any
    // data is never written here.
    if (lines->empty()) {
        if (Status seeded = replaceFile(fs, name, companyFileText(companyTexts(*this))); !seeded)
            ReportFileError(seeded.error());
        return;
    }
    // A short file leaves the default text in the fields it has no line for.
    auto fields = companyFields();
    for (std::size_t i = 0; i < lines->size(); ++i)
        fields[i]->setText(std::move((*lines)[i]));
}

void MainWindow::mu_companyinfo_Click() { CompanyBox.visible = true; }

// On failure the frame stays open with the typed texts, so nothing is lost.
void MainWindow::CompanySave_Click()
{
    if (companyUnread_ && !mayReplaceUnread(*this))
        return;
    std::optional<FolderLock> lock = LockFolder();
    if (!lock)
        return;
    Status saved = replaceFile(platform().files, std::string(companyFileName),
                               companyFileText(companyTexts(*this)));
    if (!saved) {
        ReportFileError(saved.error());
        return;
    }
    companyUnread_ = false;
    CompanyBox.visible = false;
}

void MainWindow::CompanyClose_Click() { CompanyBox.visible = false; }

}  // namespace velmora
