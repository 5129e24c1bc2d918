// The company frame: seeding and reading "company.dat" at start-up, showing
// the frame, saving it and closing it.

#include "app/MainWindow.h"
#include "company/CompanyFile.h"
#include "storage/FileReaders.h"
#include "storage/LineFile.h"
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

// The company file's mark as it is now: its first lines digested, as
// start-up reads them.
Result<ReadMark> companyMarkNow(FileSystem& fs)
{
    return markNow(fs, std::string(companyFileName), [](FileSystem& fs, const SizedFile& file) {
        auto lines = readFirstLines(fs, file, companyLineCount, companyLinesLimit);
        return lines ? Result<std::size_t>(digestOf(*lines)) : Result<std::size_t>(lines.error());
    });
}

// The company file's first lines and the mark of what was read; none for a
// missing file.
Result<std::vector<std::string>> readCompanyLines(FileSystem& fs, ReadMark& mark)
{
    const std::string name(companyFileName);
    auto state = fs.state(name);
    if (!state)
        return state.error();
    mark = {};
    if (*state == FileState::Missing)
        return std::vector<std::string>();
    auto lines = readFirstLines(fs, name, companyLineCount, companyLinesLimit);
    if (lines)
        mark.digest = digestOf(*lines);
    return lines;
}

// Replaces the file with the fields' texts. What was written is what the
// next save compares with: its mark is taken from the bytes themselves, so
// that no reading that fails afterwards can leave an old mark behind.
Status saveCompanyFile(MainWindow& window, ReadMark& mark)
{
    const std::string text = companyFileText(companyTexts(window));
    Status saved = replaceFile(window.platform().files, std::string(companyFileName), text);
    if (saved) {
        std::vector<std::string> lines;
        forEachLine(text, [&lines](std::string_view line) {
            if (lines.size() < companyLineCount)
                lines.emplace_back(line);
        });
        mark.digest = digestOf(lines);
    }
    return saved;
}

}  // namespace

// A file that cannot be created or read is reported and start-up goes on
// with the default texts: the window must still come up. Only seeding
// takes the folder lock, so a lock someone else keeps never leaves the
// file unread.
void MainWindow::CompanyStartup()
{
    FileSystem& fs = platform().files;
    companyUnread_ = true;
    auto lines = readCompanyLines(fs, companyRead_);
    if (!lines) {
        ReportFileError(lines.error());
        return;
    }
    companyUnread_ = false;
    // A short file leaves the default text in the fields it has no line for.
    const auto show = [this](std::vector<std::string>& read) {
        auto fields = companyFields();
        for (std::size_t i = 0; i < read.size(); ++i)
            fields[i]->setText(std::move(read[i]));
    };
    if (!lines->empty()) {
        show(*lines);
        return;
    }
    // No line at all means a missing or empty file: seed it with the fields'
    // current (default) texts, which they then already hold. A file with any
    // data is never written here; under the lock it is read again, since
    // another window may have seeded or saved it meanwhile.
    std::optional<FolderLock> lock = LockFolder(std::string(companyFileName), Change::Replace);
    if (!lock)
        return;
    lines = readCompanyLines(fs, companyRead_);
    if (!lines) {
        companyUnread_ = true;
        ReportFileError(lines.error());
        return;
    }
    if (!lines->empty()) {
        show(*lines);
        return;
    }
    (void)WasDone(saveCompanyFile(*this, companyRead_));
}

void MainWindow::mu_companyinfo_Click() { CompanyBox.visible = true; }

// On failure, or when the user keeps a file changed by someone else, the
// frame stays open with the typed texts, so nothing is lost.
void MainWindow::CompanySave_Click()
{
    FileSystem& fs = platform().files;
    const std::string name(companyFileName);
    // Whatever will certainly be refused is said before anything is asked.
    if (auto state = changeableState(fs, name, "save"); !state) {
        ReportFileError(state.error());
        return;
    }
    if (Status may = fs.mayChange(name, Change::Replace); !may) {
        ReportFileError(may.error());
        return;
    }
    if (companyUnread_ && !mayReplaceUnread(*this))
        return;
    // A file never read cannot be compared with what was read: the question
    // about that was asked instead.
    std::optional<ReadMark> expected;
    if (!companyUnread_)
        expected = companyRead_;
    // Locked while the file is compared and replaced.
    std::optional<FolderLock> lock = LockUnchanged(name, expected, [&fs] { return companyMarkNow(fs); });
    if (!lock)
        return;
    if (!WasDone(saveCompanyFile(*this, companyRead_)))
        return;
    companyUnread_ = false;
    CompanyBox.visible = false;
}

void MainWindow::CompanyClose_Click() { CompanyBox.visible = false; }

}  // namespace velmora
