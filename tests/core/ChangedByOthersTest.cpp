// Close/Save notes and Company Save ask before replacing a file only when
// it holds other bytes than the window read: a file touched, rewritten or
// replaced with the same bytes is no change, whatever its time or inode
// say, and neither is a file this window saved itself and then could not
// read back. Other bytes of the same size, a deletion and a single byte
// changed in place are.

#include "ForwardingFileSystem.h"
#include "ReliabilityCommands.h"
#include "WindowFixture.h"

#include <fstream>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// A disk on which, while failing is on, every open after a save renamed its
// file into place fails: a save whose reading back fails.
class ReadingBackFails final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;
    bool failing = false;

    Result<FileHandle> open(const std::string& name, OpenMode mode) override
    {
        if (failing && renamed_)
            return IoError{name, "open", "Input/output error"};
        return inner().open(name, mode);
    }
    Status rename(const std::string& from, const std::string& to) override
    {
        Status renamed = inner().rename(from, to);
        renamed_ = failing && renamed.ok();
        return renamed;
    }

private:
    bool renamed_ = false;
};

// The window whose save is watched, with the file it has open.
struct Trial {
    const TempDir& dir;
    const EditedFile& edited;
    MainWindow& window;
    ReadingBackFails& files;
    fs::path path() const { return dir.file(edited.file); }
};

struct ChangeCase {
    const char* name;
    // What happens to the file while the window has it open.
    std::function<void(Trial&)> change;
    bool asks;
};

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

const ChangeCase changeCases[] = {
    {"Touched",
     [](Trial& t) { fs::last_write_time(t.path(), fs::last_write_time(t.path()) + std::chrono::seconds(5)); },
     false},
    {"RewrittenInPlaceWithTheSameBytes", [](Trial& t) { writeBytes(t.path(), t.dir.read(t.edited.file)); }, false},
    {"ReplacedByMovingACopyOfItOverIt",
     [](Trial& t) {
         const fs::path copy = t.dir.file("copy of it");
         fs::copy_file(t.path(), copy);
         fs::rename(copy, t.path());
     },
     false},
    {"SavedHereButNotReadBack",
     [](Trial& t) {
         t.files.failing = true;
         t.edited.typeAndSave(t.window, "saved here first");
         t.files.failing = false;
         ASSERT_TRUE(t.dir.read(t.edited.file).starts_with("saved here first\r\n"));
         t.edited.open(t.window);
     },
     false},
    {"OtherBytesOfTheSameSize",
     [](Trial& t) {
         std::string bytes = t.dir.read(t.edited.file);
         bytes[0] = bytes[0] == 'X' ? 'Y' : 'X';
         const fs::path other = t.dir.file("another window's save");
         writeBytes(other, bytes);
         fs::rename(other, t.path());
     },
     true},
    {"Deleted", [](Trial& t) { fs::remove(t.path()); }, true},
    {"OneByteChangedInPlace",
     [](Trial& t) {
         std::fstream file(t.path(), std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(3);
         file.put('#');
     },
     true},
};

struct ChangedCase {
    ChangeCase change;
    EditedFile edited;
};

void PrintTo(const ChangedCase& c, std::ostream* os) { *os << c.change.name << " " << c.edited.name; }

// Notes are closed by their save, so only the company frame saves twice
// from one reading.
std::vector<ChangedCase> changedCases()
{
    std::vector<ChangedCase> cases;
    for (const ChangeCase& change : changeCases)
        for (const EditedFile& edited : editedFiles())
            if (std::string(change.name) != "SavedHereButNotReadBack" || edited.file == "company.dat")
                cases.push_back({change, edited});
    return cases;
}

class ChangedByOthers : public WindowFixture, public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(ChangedByOthers, AsksOnlyWhenTheFileHoldsOtherBytes)
{
    const auto& [c, edited] = GetParam();
    layOut(dir.path(), startingFiles());
    ReadingBackFails reading(disk);
    MainWindow w(Platform{boxes, clipboard, frame, launcher, guide, clock, regional, reading});
    w.Form_Load();
    edited.open(w);
    Trial trial{dir, edited, w, reading};
    ASSERT_NO_FATAL_FAILURE(c.change(trial));
    const Files changed = filesIn(dir.path());
    boxes.shown.clear();
    boxes.answers = {MessageAnswer::No};

    edited.typeAndSave(w, "typed here");

    if (c.asks) {
        EXPECT_EQ(messages(), std::vector<std::string>{changedQuestion(edited.file)});
        EXPECT_TRUE(filesIn(dir.path()) == changed);
        EXPECT_TRUE(edited.stillOpen(w));
    } else {
        EXPECT_EQ(messages(), std::vector<std::string>{});
        EXPECT_TRUE(dir.read(edited.file).starts_with("typed here\r\n"));
        EXPECT_FALSE(edited.stillOpen(w));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedByOthers, ::testing::ValuesIn(changedCases()), [](const auto& info) {
    return std::string(info.param.change.name) + info.param.edited.name;
});

}  // namespace
}  // namespace velmora::test
