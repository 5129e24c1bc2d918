// Users who may write a folder but cannot open its lock file: root's lock
// file from before the folder was opened to everyone, or one planted
// readable only. Their windows still read, and every command that would
// change a file is refused, naming the lock file, the reason and the
// remedy, and changes nothing; none writes unlocked. And a lock file being
// made is never there, even for a moment, with a narrower mode than its
// own. Each runs as the user nobody, so needs root.

#include "ChildProcess.h"
#include "EntryTexts.h"
#include "Instance.h"
#include "RefusalLog.h"
#include "ReliabilityCommands.h"
#include "TempDir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

constexpr int users = 3;
constexpr int addsEach = 200;

std::string addressOf(int user, int n)
{
    return "http://user" + std::to_string(user) + "-" + std::to_string(n) + ".example";
}

// Opens the folder to everyone; why the test cannot run there, or empty.
std::string openToAll(const TempDir& dir)
{
    if (::geteuid() != 0)
        return "needs root, to leave a lock file others cannot open and to run as the user nobody";
    if (!::getpwnam("nobody"))
        return "there is no user \"nobody\" to run the windows as";
    if (::chmod(dir.path().c_str(), 0777) != 0)
        return "the folder cannot be opened to everyone";
    return whyUserCannotReach("nobody", dir.path().string());
}

// Root's first run, in the folder before it was opened to everyone: root
// adds a site, and the lock file is made for the folder as it was then.
void rootsFirstRun(const TempDir& dir)
{
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    Instance root(dir.path().string());
    trigger(root.window, "mu_maintWeb");
    trigger(root.window, "mu_maintAdd");
    root.window.SiteTech.setText("http://root.example");
    root.window.SiteSave.onClick();
    EXPECT_EQ(root.messages(), std::vector<std::string>{});
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
}

std::string lockRefusal(const TempDir& dir)
{
    return "Cannot take the lock \".velmora.lock\" in \"" + fs::canonical(dir.path()).string() +
           "\": Permission denied. Nothing was changed. Its owner can let everyone who may write the folder write "
           "it too (chmod 666 .velmora.lock), or remove it.";
}

struct LockFileCase {
    const char* name;
    // Leaves the folder, open to everyone, with root's lock file in it.
    std::function<void(const TempDir&)> setUp;
    // Whether the users' windows cannot take the lock at all; else they
    // only ever wait for each other.
    bool refused;
};

void PrintTo(const LockFileCase& c, std::ostream* os) { *os << c.name; }

const LockFileCase lockFileCases[] = {
    {"RootsFirstRunThenTheFolderOpenedToAll", rootsFirstRun, true},
    {"PlantedByRootReadableByAll",
     [](const TempDir& dir) {
         dir.write(folderLockName, "");
         ASSERT_EQ(::chmod(dir.file(folderLockName).c_str(), 0644), 0);
     },
     true},
    {"TheRemedyTaken",
     [](const TempDir& dir) {
         rootsFirstRun(dir);
         ASSERT_EQ(::chmod(dir.file(folderLockName).c_str(), 0666), 0);
     },
     false},
};

class OthersLockFile : public ::testing::TestWithParam<LockFileCase> {};

// Three windows as nobody add sites at once: every site is in the list, or
// its window said why not.
TEST_P(OthersLockFile, EverySiteAddedIsKeptOrItsRefusalTold)
{
    const LockFileCase& c = GetParam();
    TempDir dir, results;
    if (const std::string why = openToAll(dir); !why.empty())
        GTEST_SKIP() << why;
    layOut(dir.path(), startingFiles());
    ASSERT_EQ(::chmod(dir.file("web.lst").c_str(), 0666), 0);
    ASSERT_NO_FATAL_FAILURE(c.setUp(dir));
    ASSERT_EQ(::chmod(results.path().c_str(), 0777), 0);
    const std::string before = dir.read("web.lst");
    const std::string told = c.refused ? lockRefusal(dir) : folderBusyReason;

    std::vector<RefusalLog> logs;
    std::vector<std::unique_ptr<ChildProcess>> windows;
    for (int user = 0; user < users; ++user) {
        logs.emplace_back(results.file("user" + std::to_string(user)));
        windows.push_back(std::make_unique<ChildProcess>([&, user] {
            ASSERT_EQ(becomeUser("nobody"), "");
            Instance window(dir.path().string());
            MainWindow& w = window.window;
            // Reading takes no lock.
            trigger(w, "mu_maintWeb");
            EXPECT_EQ(window.messages(), std::vector<std::string>{});
            for (int n = 0; n < addsEach; ++n) {
                trigger(w, "mu_maintAdd");
                w.SiteTech.setText(addressOf(user, n));
                w.SiteSave.onClick();
                logs[static_cast<std::size_t>(user)].noteIfRefused(window, addressOf(user, n), told);
            }
        }));
    }
    for (auto& window : windows)
        window->start();
    for (auto& window : windows)
        EXPECT_TRUE(window->succeeded());

    std::multiset<std::string> kept;
    std::size_t refusals = 0;
    for (int user = 0; user < users; ++user) {
        const std::multiset<std::string> refused = logs[static_cast<std::size_t>(user)].read();
        refusals += refused.size();
        for (int n = 0; n < addsEach; ++n)
            if (refused.count(addressOf(user, n)) == 0)
                kept.insert(addressOf(user, n));
    }
    const std::string after = dir.read("web.lst");
    EXPECT_EQ(after.substr(0, before.size()), before);
    const std::multiset<std::string> there = addressesIn(after, before.size());
    EXPECT_TRUE(there == kept) << there.size() << " sites in the list, " << kept.size() << " added and not refused";
    if (c.refused) {
        EXPECT_EQ(refusals, std::size_t{users * addsEach});
    }
}

INSTANTIATE_TEST_SUITE_P(LockFiles, OthersLockFile, ::testing::ValuesIn(lockFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Root makes the lock file over and over in a folder open to everyone while
// nobody opens it as fast as it can: nobody never finds it there with a
// mode that shuts it out, which would have it refused, or once have had it
// run unlocked.
TEST(NewLockFile, IsNeverSeenWithANarrowerModeThanItsOwn)
{
    TempDir dir;
    if (const std::string why = openToAll(dir); !why.empty())
        GTEST_SKIP() << why;
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::fcntl(stop[0], F_SETFL, O_NONBLOCK), 0);
    const std::string lockFile = dir.file(folderLockName).string();
    ChildProcess opener([&] {
        ::close(stop[1]);
        ASSERT_EQ(becomeUser("nobody"), "");
        long opened = 0;
        long shutOut = 0;
        char byte;
        // Until root is done and closes its end.
        while (::read(stop[0], &byte, 1) < 0 && errno == EAGAIN) {
            const int fd = ::open(lockFile.c_str(), O_RDWR);
            if (fd >= 0) {
                ++opened;
                ::close(fd);
            } else if (errno == EACCES) {
                ++shutOut;
            }
        }
        EXPECT_EQ(shutOut, 0) << "opened " << opened << " times";
        EXPECT_GT(opened, 0);
    });
    ::close(stop[0]);
    // Lets the opener go on every way out of the test, before it is waited for.
    std::unique_ptr<int, void (*)(int*)> done(&stop[1], [](int* fd) { ::close(*fd); });
    opener.start();
    for (int made = 0; made < 2000; ++made) {
        fs::remove(lockFile);
        PosixFileSystem window(dir.path().string());
        ASSERT_TRUE(window.lockFolder({}, {}).ok());
        window.unlockFolder();
        struct stat info {};
        ASSERT_EQ(::stat(lockFile.c_str(), &info), 0);
        ASSERT_EQ(info.st_mode & 07777, 0666u);
    }
    done.reset();
    EXPECT_TRUE(opener.succeeded());
    // Made under names of their own, none of which is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace velmora::test
