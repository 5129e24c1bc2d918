// Two folders joined by a link: a site list kept in one folder and reached
// from the other through a link. A command that changes a file through the
// link holds the lock of the folder that file is in as well as its own, so
// a window in either folder waits for the other's command; each folder is
// locked once, in one order, and nothing is changed in a folder whose lock
// the command does not hold.

#include "ChildProcess.h"
#include "EntryTexts.h"
#include "Instance.h"
#include "RefusalLog.h"
#include "ReliabilityCommands.h"
#include "TempDir.h"
#include "sites/SiteListFile.h"
#include "storage/WholeFile.h"

#include <atomic>
#include <thread>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// Makes `name` in `from` a link to the file `target` in the sibling folder
// `to`, by the relative path a user would give it.
void linkAcross(const TempDir& from, const TempDir& to, const std::string& name, const std::string& target)
{
    fs::create_symlink(fs::path("..") / to.path().filename() / target, from.file(name));
}

std::string doomed(int n) { return "http://doomed-" + std::to_string(n) + ".example"; }
std::string added(int n) { return "http://added-" + std::to_string(n) + ".example"; }

// SA/web.lst leads to SB/web.lst. A window in SA deletes the sites the list
// starts with while a window in SB adds others: afterwards every added site
// is there once and every deleted one gone, but for the commands refused,
// each of which said that the folder was busy.
TEST(TwoFoldersJoinedByALink, DeletingInOneWhileAddingInTheOtherLosesNoRecord)
{
    constexpr int deletes = 200;
    constexpr int adds = 300;
    TempDir sa, sb, results;
    std::string list;
    for (int n = 0; n < deletes; ++n)
        list += SiteRecord::encode(doomed(n), "doomed");
    sb.write("web.lst", list);
    linkAcross(sa, sb, "web.lst", "web.lst");
    const RefusalLog deletesRefused(results.file("deletes")), addsRefused(results.file("adds"));

    ChildProcess deleter([&] {
        Instance window(sa.path().string());
        MainWindow& w = window.window;
        trigger(w, "mu_maintWeb");
        for (int n = 0; n < deletes; ++n) {
            selectItem(w, doomed(n) + " ");
            trigger(w, "mu_maintEdit");
            w.SiteDelete.onClick();
            deletesRefused.noteIfRefused(window, doomed(n), folderBusyReason);
        }
    });
    ChildProcess adder([&] {
        Instance window(sb.path().string());
        MainWindow& w = window.window;
        trigger(w, "mu_maintWeb");
        for (int n = 0; n < adds; ++n) {
            trigger(w, "mu_maintAdd");
            w.SiteTech.setText(added(n));
            w.SiteSave.onClick();
            addsRefused.noteIfRefused(window, added(n), folderBusyReason);
        }
    });
    deleter.start();
    adder.start();
    EXPECT_TRUE(deleter.succeeded());
    EXPECT_TRUE(adder.succeeded());

    const std::multiset<std::string> deletesKept = deletesRefused.read();
    const std::multiset<std::string> addsLost = addsRefused.read();
    std::multiset<std::string> expected = deletesKept;
    for (int n = 0; n < adds; ++n)
        if (addsLost.count(added(n)) == 0)
            expected.insert(added(n));
    const std::string now = sb.read("web.lst");
    EXPECT_EQ(now.size() % SiteRecord::length, 0u);
    const std::multiset<std::string> there = addressesIn(now);
    EXPECT_TRUE(there == expected) << there.size() << " records in the list; " << adds - addsLost.size()
                                   << " sites added and " << deletes - deletesKept.size() << " deleted";
    EXPECT_TRUE(fs::is_symlink(sa.file("web.lst")));
    EXPECT_FALSE(fs::exists(sb.file(temporaryNameFor("web.lst"))));
}

// Each folder is locked once however many names lead to it: a second lock
// of one folder would keep the window out of its own folder.
TEST(LocksThroughLinks, AreTakenOfEveryFolderAFileIsChangedInOnce)
{
    TempDir sa, sb;
    sb.write("web.lst", "");
    sb.write("mail.lst", "");
    sa.write("kept notes", "");
    linkAcross(sa, sb, "web.lst", "web.lst");
    linkAcross(sa, sb, "mail.lst", "mail.lst");
    fs::create_symlink("kept notes", sa.file("notes.txt"));
    PosixFileSystem window(sa.path().string(), std::chrono::milliseconds(0));
    PosixFileSystem inSA(sa.path().string(), std::chrono::milliseconds(0));
    PosixFileSystem inSB(sb.path().string(), std::chrono::milliseconds(0));

    const Status locked = window.lockFolder({"web.lst", "mail.lst", "notes.txt"}, {});
    ASSERT_TRUE(locked.ok()) << describe(locked.error());
    EXPECT_EQ(describe(inSA.lockFolder({}, {}).error()), folderBusyReason);
    EXPECT_EQ(describe(inSB.lockFolder({}, {}).error()), folderBusyReason);
    EXPECT_TRUE(fs::is_regular_file(sb.file(folderLockName)));
    window.unlockFolder();
    ASSERT_TRUE(inSB.lockFolder({}, {}).ok());
    inSB.unlockFolder();

    // Changing a file of its own folder only, the window leaves SB free.
    ASSERT_TRUE(window.lockFolder({"company.dat"}, {}).ok());
    EXPECT_TRUE(inSB.lockFolder({}, {}).ok());
    inSB.unlockFolder();
    window.unlockFolder();
}

// Windows in two folders that each change a file of the other's through a
// link need both locks. Taken in one order, neither ever holds one while
// waiting for the other, so no wait runs out while the other's commands
// are short; taken each in its own order, both would wait out their time.
TEST(LocksThroughLinks, AreTakenInOneOrderSoTwoWindowsNeverWaitOnEachOther)
{
    constexpr int rounds = 1000;
    TempDir sa, sb;
    sa.write("mail.lst", "");
    sb.write("web.lst", "");
    linkAcross(sa, sb, "web.lst", "web.lst");
    linkAcross(sb, sa, "mail.lst", "mail.lst");
    std::atomic<int> refused{0};
    const auto changeTheOthersFile = [&](const TempDir& folder, const std::string& through) {
        PosixFileSystem window(folder.path().string(), std::chrono::seconds(2));
        for (int round = 0; round < rounds; ++round) {
            if (!window.lockFolder({through}, {}).ok()) {
                ++refused;
                continue;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            window.unlockFolder();
        }
    };
    std::thread first(changeTheOthersFile, std::cref(sa), "web.lst");
    std::thread second(changeTheOthersFile, std::cref(sb), "mail.lst");
    first.join();
    second.join();
    EXPECT_EQ(refused.load(), 0);
}

// A link changed while a command holds its locks leads into a folder the
// command did not lock: no change is made there, in place or by a new file.
TEST(LocksThroughLinks, NoChangeIsMadeInAFolderWhoseLockIsNotHeld)
{
    TempDir sa, sb, sc;
    const std::string record = SiteRecord::encode("http://a.example", "a");
    const std::vector<std::pair<const char*, std::function<Status(FileSystem&)>>> changes = {
        {"replace", [](FileSystem& fs) { return replaceFile(fs, "web.lst", "new"); }},
        {"append", [](FileSystem& fs) { return appendLine(fs, "web.lst", "line", 1 << 20); }},
        {"write in place", [&](FileSystem& fs) { return saveSite(fs, "web.lst", "http://a.example", record); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        sb.write("web.lst", record);
        sc.write("web.lst", record);
        fs::remove(sa.file("web.lst"));
        linkAcross(sa, sb, "web.lst", "web.lst");
        PosixFileSystem window(sa.path().string());
        ASSERT_TRUE(window.lockFolder({"web.lst"}, {}).ok());
        fs::remove(sa.file("web.lst"));
        linkAcross(sa, sc, "web.lst", "web.lst");
        const Status changed = change(window);
        window.unlockFolder();
        ASSERT_FALSE(changed.ok());
        EXPECT_EQ(describe(changed.error()),
                  "Could not " + changed.error().action +
                      " \"web.lst\":\r\nIts folder is not locked for this change: a link on the way to it was "
                      "changed while the command ran. Nothing was changed; try again.");
        EXPECT_TRUE(filesIn(sc.path()) == (Files{{"web.lst", record}}));
        EXPECT_TRUE(filesIn(sb.path()) == (Files{{"web.lst", record}}));
    }
}

}  // namespace
}  // namespace velmora::test
