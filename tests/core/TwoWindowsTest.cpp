// Two windows on one folder: two processes, each an instance of the program
// of its own, running a writing command over and over at the same time.
// Afterwards every record and every line is there, once and whole; and a
// command that finds the folder kept by another window says so and changes
// nothing.

#include "ChildProcess.h"
#include "Instance.h"
#include "ReliabilityCommands.h"
#include "WindowFixture.h"
#include "storage/Text.h"

#include <fcntl.h>
#include <pwd.h>
#include <memory>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace velmora::test {
namespace {

constexpr int rounds = 60;
const std::vector<std::string> tags = {"first", "second"};

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without its line end";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Notes long enough that two saves at once would have time to mix.
std::string notesOf(const std::string& tag, int round)
{
    return tag + " round " + std::to_string(round) + "\r\n" + std::string(65536, tag[0]);
}

// Whether text is the notes some instance saved in some round.
bool isSavedNotes(const std::string& text)
{
    for (const std::string& tag : tags)
        for (int round = 0; round < rounds; ++round)
            if (text == notesOf(tag, round))
                return true;
    return false;
}

struct Scenario {
    const char* name;
    std::function<void(MainWindow&, const std::string& tag, int round)> round;
    std::function<void(const TempDir&)> check;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const Scenario scenarios[] = {
    {"AddSites",
     [](MainWindow& w, const std::string& tag, int round) {
         if (round == 0)
             trigger(w, "mu_maintWeb");
         trigger(w, "mu_maintAdd");
         w.SiteTech.setText("http://" + tag + "-" + std::to_string(round) + ".example");
         w.SiteNick.setText(tag);
         w.SiteSave.onClick();
     },
     [](const TempDir& dir) {
         const std::string list = dir.read("web.lst");
         ASSERT_EQ(list.size() % SiteRecord::length, 0u);
         EXPECT_EQ(list.substr(0, webList().size()), webList());
         const std::multiset<std::string> added = addressesIn(list, webList().size());
         std::multiset<std::string> expected;
         for (const std::string& tag : tags)
             for (int round = 0; round < rounds; ++round)
                 expected.insert("http://" + tag + "-" + std::to_string(round) + ".example");
         EXPECT_TRUE(added == expected) << added.size() << " records added, " << expected.size() << " saved";
     }},
    {"RecordOutcomes",
     [](MainWindow& w, const std::string& tag, int round) {
         if (round == 0)
             clickFile(w, "Widget_2.1._PI");
         w.venue = "web";
         w.CurrentSite = tag + "-" + std::to_string(round);
         trigger(w, "mu_history_success");
     },
     [](const TempDir& dir) {
         const std::string history = dir.read("Widget 2.1.hst");
         ASSERT_TRUE(history.starts_with(fullPageHistory()));
         const std::vector<std::string> lines = linesOf(history.substr(fullPageHistory().size()));
         const std::multiset<std::string> recorded(lines.begin(), lines.end());
         std::multiset<std::string> expected;
         for (const std::string& tag : tags)
             for (int round = 0; round < rounds; ++round)
                 expected.insert("OK W 12/03/99: " + tag + "-" + std::to_string(round));
         EXPECT_TRUE(recorded == expected) << lines.size() << " lines added, " << expected.size() << " recorded";
     }},
    {"SaveNotes",
     [](MainWindow& w, const std::string& tag, int round) {
         trigger(w, "mu_opennotes");
         // What is read back is always one whole save of either window.
         EXPECT_TRUE(round == 0 || isSavedNotes(w.Text1.text())) << w.Text1.text().substr(0, 40);
         w.Text1.setText(notesOf(tag, round));
         trigger(w, "mu_savenotes");
     },
     [](const TempDir& dir) {
         const std::string notes = dir.read("notes.txt");
         ASSERT_TRUE(notes.ends_with("\r\n"));
         EXPECT_TRUE(isSavedNotes(notes.substr(0, notes.size() - 2))) << notes.substr(0, 40);
     }},
    // Each round records into a history neither window has created yet.
    {"FirstHistories",
     [](MainWindow& w, const std::string& tag, int round) {
         w.CurrentProgram = "Program " + std::to_string(round);
         w.venue = "web";
         w.CurrentSite = tag;
         trigger(w, "mu_history_success");
     },
     [](const TempDir& dir) {
         for (int round = 0; round < rounds; ++round) {
             const std::vector<std::string> lines = linesOf(dir.read("Program " + std::to_string(round) + ".hst"));
             const std::multiset<std::string> recorded(lines.begin(), lines.end());
             EXPECT_TRUE(recorded == (std::multiset<std::string>{"OK W 12/03/99: first", "OK W 12/03/99: second"}))
                 << "round " << round << ": " << lines.size() << " lines";
         }
     }},
};

class TwoWindows : public WindowFixture, public ::testing::WithParamInterface<Scenario> {};

TEST_P(TwoWindows, LoseAndMixNothingAndReportOnlySuccess)
{
    const Scenario& s = GetParam();
    layOut(dir.path(), startingFiles());
    std::vector<std::unique_ptr<ChildProcess>> windows;
    for (const std::string& tag : tags)
        windows.push_back(std::make_unique<ChildProcess>([&, tag] {
            Instance instance(dir.path().string());
            for (int round = 0; round < rounds; ++round) {
                instance.boxes.answers = {MessageAnswer::Yes};
                s.round(instance.window, tag, round);
            }
            for (const std::string& text : instance.messages())
                EXPECT_FALSE(text.starts_with("Could not")) << tag << ": " << text;
        }));
    for (auto& window : windows)
        window->start();
    for (auto& window : windows)
        EXPECT_TRUE(window->succeeded());
    s.check(dir);
}

INSTANTIATE_TEST_SUITE_P(Commands, TwoWindows, ::testing::ValuesIn(scenarios),
                         [](const auto& info) { return std::string(info.param.name); });

class FolderKeptByAnotherWindow : public WindowFixture, public ::testing::WithParamInterface<WritingCommand> {};

// The window that keeps the folder is another file system on it, as another
// instance of the program would be. A command that changes a file says so
// at once and changes nothing; one that only reads takes no lock and runs.
TEST_P(FolderKeptByAnotherWindow, IsReportedAndNothingChangesOrOnlyReadsRun)
{
    const WritingCommand& c = GetParam();
    layOut(dir.path(), c.layout);
    const Files untouched = filesIn(dir.path());
    c.run(*beginCommand(c, platform(), boxes));
    const bool changesFiles = filesIn(dir.path()) != untouched;

    layOut(dir.path(), c.layout);
    auto w = beginCommand(c, platform(), boxes);
    const Files before = filesIn(dir.path());
    const Observed seenBefore = observe(*w);
    PosixFileSystem other(dir.path().string());
    ASSERT_TRUE(other.lockFolder({}, {}).ok());

    c.run(*w);

    std::vector<std::string> refusals = messages();
    std::erase_if(refusals, [](const std::string& text) {
        return !text.starts_with("Could not") && text != folderBusyReason;
    });
    if (changesFiles) {
        EXPECT_EQ(refusals, std::vector<std::string>{folderBusyReason});
        EXPECT_TRUE(filesIn(dir.path()) == before);
        for (const auto& [key, value] : observe(*w)) {
            if (isUserData(key)) {
                EXPECT_EQ(value, seenBefore.at(key)) << key;
            }
        }
    } else {
        EXPECT_EQ(refusals, std::vector<std::string>{});
    }

    // Once the other window is done, the command goes through.
    other.unlockFolder();
    boxes.shown.clear();
    boxes.answers.assign(c.answers.begin(), c.answers.end());
    c.run(*w);
    for (const std::string& text : messages())
        EXPECT_FALSE(text.starts_with("Could not") || text == folderBusyReason) << text;
}

// A window waits about a second for the lock, with the wait cursor up, and
// then says what it knows; a lock given up meanwhile lets the save through.
TEST(FolderLock, IsWaitedForAboutASecondUnderTheWaitCursor)
{
    TempDir dir;
    layOut(dir.path(), startingFiles());
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "given up after 300 ms" : "kept");
        Instance instance(dir.path().string());
        MainWindow& w = instance.window;
        trigger(w, "mu_opennotes");
        w.Text1.setText(released ? "saved once free" : "typed while kept");
        PosixFileSystem other(dir.path().string());
        ASSERT_TRUE(other.lockFolder({}, {}).ok());
        std::thread giver([&] {
            if (!released)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.unlockFolder();
        });
        const auto begun = std::chrono::steady_clock::now();
        trigger(w, "mu_savenotes");
        const auto took = std::chrono::steady_clock::now() - begun;
        giver.join();
        if (!released)
            other.unlockFolder();
        EXPECT_EQ(instance.frame.busyChanges, (std::vector<bool>{true, false}));
        if (released) {
            EXPECT_EQ(instance.messages(), std::vector<std::string>{});
            EXPECT_EQ(dir.read("notes.txt"), "saved once free\r\n");
            EXPECT_GE(took, std::chrono::milliseconds(250));
            EXPECT_LT(took, std::chrono::milliseconds(900));
        } else {
            EXPECT_EQ(instance.messages(), std::vector<std::string>{folderBusyReason});
            EXPECT_TRUE(w.Text1.visible);
            EXPECT_GE(took, std::chrono::milliseconds(950));
            EXPECT_LT(took, std::chrono::milliseconds(1500));
        }
    }
}

// A user who may only read the folder takes every lock it can on the folder
// and on every file in it, and holds them; the window opens the notes and
// saves notes and company data as if nobody were there.
TEST(FolderReadByAnotherUser, HoldsUpNoCommand)
{
    TempDir dir;
    layOut(dir.path(), startingFiles());
    const struct passwd* reader = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && !reader)
        GTEST_SKIP() << "running as root, and there is no user \"nobody\" to read the folder as";
    if (reader) {
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        if (const std::string why = whyUserCannotReach(reader->pw_name, dir.path().string()); !why.empty())
            GTEST_SKIP() << why;
    }
    // The lock file is there for the reader to try.
    {
        PosixFileSystem made(dir.path().string());
        ASSERT_TRUE(made.lockFolder({}, {}).ok());
        made.unlockFolder();
    }
    int locked[2], done[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(done), 0);
    ChildProcess holder([&] {
        ::close(locked[0]);
        ::close(done[1]);
        if (reader) {
            ASSERT_EQ(becomeUser(reader->pw_name), "");
        }
        std::vector<int> held;
        const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(folder, 0);
        EXPECT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            // The same user may write the folder, so may keep the others out.
            if (!reader && name == folderLockName)
                continue;
            const int fd = ::open(entry.path().c_str(), O_RDONLY);
            if (name == folderLockName) {
                EXPECT_LT(fd, 0) << "a reader could open the lock file";
                continue;
            }
            ASSERT_GE(fd, 0) << name;
            EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << name;
            struct flock lock {};
            lock.l_type = F_RDLCK;
            lock.l_whence = SEEK_SET;
            EXPECT_EQ(::fcntl(fd, F_SETLK, &lock), 0) << name;
            const int other = ::open(entry.path().c_str(), O_RDONLY);
            EXPECT_EQ(::fcntl(other, F_OFD_SETLK, &lock), 0) << name;
            held.insert(held.end(), {fd, other});
        }
        (void)!::write(locked[1], "L", 1);
        char byte;
        (void)!::read(done[0], &byte, 1);
    });
    ::close(locked[1]);
    ::close(done[0]);
    // Lets the holder go on every way out of the test, before it is waited for.
    std::unique_ptr<int, void (*)(int*)> release(&done[1], [](int* fd) { ::close(*fd); });
    holder.start();
    char byte;
    ASSERT_EQ(::read(locked[0], &byte, 1), 1);
    ::close(locked[0]);

    Instance instance(dir.path().string());
    MainWindow& w = instance.window;
    const auto timed = [](const std::function<void()>& step) {
        const auto begun = std::chrono::steady_clock::now();
        step();
        return std::chrono::steady_clock::now() - begun;
    };
    EXPECT_LT(timed([&] { trigger(w, "mu_opennotes"); }), std::chrono::seconds(1));
    w.Text1.setText("saved past the reader");
    EXPECT_LT(timed([&] { trigger(w, "mu_savenotes"); }), std::chrono::seconds(1));
    trigger(w, "mu_companyinfo");
    w.CoName.setText("Saved Co");
    EXPECT_LT(timed([&] { w.CompanySave.onClick(); }), std::chrono::seconds(1));
    EXPECT_EQ(instance.messages(), std::vector<std::string>{});
    EXPECT_EQ(dir.read("notes.txt"), "saved past the reader\r\n");
    EXPECT_TRUE(dir.read("company.dat").starts_with("Saved Co\r\n"));
    release.reset();
    EXPECT_TRUE(holder.succeeded());
}

// Two windows take turns on the notes and on the company data: the one that
// read the file first and saves last is asked, No keeps the other's text
// and its own panel or frame open, and Yes replaces it.
class InTurn : public ::testing::TestWithParam<EditedFile> {};

TEST_P(InTurn, TheLaterSaveAsksAndNoKeepsTheOthersText)
{
    const EditedFile& c = GetParam();
    TempDir dir;
    layOut(dir.path(), startingFiles());
    Instance first(dir.path().string());
    c.open(first.window);
    EXPECT_TRUE(runInChild([&] {
        Instance second(dir.path().string());
        c.open(second.window);
        c.typeAndSave(second.window, "second's text");
        EXPECT_EQ(second.messages(), std::vector<std::string>{});
    }));
    const std::string secondsFile = dir.read(c.file);
    ASSERT_TRUE(secondsFile.starts_with("second's text\r\n"));

    first.boxes.answers = {MessageAnswer::No};
    c.typeAndSave(first.window, "first's text");
    ASSERT_EQ(first.boxes.shown.size(), 1u);
    const MessageRequest& asked = first.boxes.shown[0];
    EXPECT_EQ(asked.text, changedQuestion(c.file));
    EXPECT_EQ(asked.title, "Confirm");
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_EQ(asked.defaultButton, 1);
    EXPECT_EQ(dir.read(c.file), secondsFile);
    EXPECT_TRUE(c.stillOpen(first.window));

    first.boxes.shown.clear();
    first.boxes.answers = {MessageAnswer::Yes};
    c.typeAndSave(first.window, "first's text");
    EXPECT_EQ(first.boxes.shown.size(), 1u);
    EXPECT_TRUE(dir.read(c.file).starts_with("first's text\r\n"));
    EXPECT_FALSE(c.stillOpen(first.window));

    // What this window saved is what it compares with next.
    first.boxes.shown.clear();
    c.open(first.window);
    c.typeAndSave(first.window, "first's again");
    EXPECT_EQ(first.messages(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Files, InTurn, ::testing::ValuesIn(editedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock file opens only to the classes of users that may write the
// folder, so only they can take a lock on it.
TEST(FolderLock, FileOpensOnlyToThoseWhoMayWriteTheFolder)
{
    for (const auto& [folder, lockFile] : std::vector<std::pair<mode_t, mode_t>>{
             {0755, 0600}, {0775, 0660}, {0777, 0666}, {0700, 0600}}) {
        TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), folder), 0);
        PosixFileSystem window(dir.path().string());
        ASSERT_TRUE(window.lockFolder({}, {}).ok());
        window.unlockFolder();
        struct stat info {};
        ASSERT_EQ(::lstat(dir.file(folderLockName).c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, lockFile) << std::oct << folder;
    }
}

// A command that takes the lock while it holds it (a save, then the list
// shown again) keeps it until its outermost hold ends.
TEST(FolderLock, IsKeptUntilTheLastHoldEnds)
{
    TempDir dir;
    PosixFileSystem window(dir.path().string());
    PosixFileSystem other(dir.path().string(), std::chrono::milliseconds(0));
    ASSERT_TRUE(window.lockFolder({}, {}).ok());
    ASSERT_TRUE(window.lockFolder({}, {}).ok());
    window.unlockFolder();
    EXPECT_FALSE(other.lockFolder({}, {}).ok());
    window.unlockFolder();
    ASSERT_TRUE(other.lockFolder({}, {}).ok());
    other.unlockFolder();
}

INSTANTIATE_TEST_SUITE_P(Commands, FolderKeptByAnotherWindow, ::testing::ValuesIn(writingCommands()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::test
