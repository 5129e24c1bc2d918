// Permissions: every save keeps the mode of the file it replaces (and its
// owner and group where the process may set them), a new file gets the
// usual mode under the umask, and read-only files and folders can be
// viewed by a user who may not write them.

#include "ChildProcess.h"
#include "Instance.h"
#include "ReliabilityCommands.h"
#include "WindowFixture.h"

#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

struct stat statOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// The user the files are given to, when the test may give them away.
const struct passwd* otherOwner() { return ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr; }

// The lock file a first run of the user made while the folder could still
// be written: the user's own, so that the user may take the lock.
void makeLockFileOf(const fs::path& folder, const struct passwd* as)
{
    PosixFileSystem first(folder.string());
    ASSERT_TRUE(first.lockFolder({}, {}).ok());
    first.unlockFolder();
    if (as) {
        ASSERT_EQ(::chown((folder / folderLockName).c_str(), as->pw_uid, as->pw_gid), 0);
    }
}

// Sets the umask for a scope.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

class KeptModes : public WindowFixture, public ::testing::WithParamInterface<std::tuple<WritingCommand, mode_t>> {};

TEST_P(KeptModes, EverySaveKeepsTheModeAndOwnerAndANewFileFollowsTheUmask)
{
    const auto& [c, mode] = GetParam();
    const Umask umask(022);
    layOut(dir.path(), c.layout);
    const struct passwd* owner = otherOwner();
    for (const auto& [name, bytes] : c.layout) {
        ASSERT_EQ(::chmod(dir.file(name).c_str(), mode), 0);
        if (owner) {
            ASSERT_EQ(::chown(dir.file(name).c_str(), owner->pw_uid, owner->pw_gid), 0);
        }
    }
    auto w = beginCommand(c, platform(), boxes);
    c.run(*w);
    for (const std::string& text : messages())
        EXPECT_FALSE(text.starts_with("Could not")) << text;

    for (const auto& [name, bytes] : filesIn(dir.path())) {
        SCOPED_TRACE(name);
        const struct stat info = statOf(dir.file(name));
        if (c.layout.count(name)) {
            EXPECT_EQ(info.st_mode & 07777, mode);
            if (owner) {
                EXPECT_EQ(info.st_uid, owner->pw_uid);
                EXPECT_EQ(info.st_gid, owner->pw_gid);
            }
        } else {
            EXPECT_EQ(info.st_mode & 07777, 0644u);
            EXPECT_EQ(info.st_uid, ::geteuid());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, KeptModes,
                         ::testing::Combine(::testing::ValuesIn(writingCommands()), ::testing::Values(0600, 0640)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + (std::get<1>(info.param) == 0600 ? "At600" : "At640");
                         });

// ---- Read-only files and folders, viewed by a user who may not write them ----

struct ReadOnlyCase {
    const char* name;
    mode_t files;
    mode_t folder;
    bool historyWritable;  // the folder alone is read-only: a line is still added in place
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnly : public WindowFixture, public ::testing::WithParamInterface<ReadOnlyCase> {
protected:
    // Lays out the files with the case's modes, for the user `as`.
    void layOutFor(const struct passwd* as)
    {
        const ReadOnlyCase& c = GetParam();
        layOut(dir.path(), startingFiles());
        for (const auto& [name, bytes] : startingFiles()) {
            ASSERT_EQ(::chmod(dir.file(name).c_str(), c.files), 0);
            if (as) {
                ASSERT_EQ(::chown(dir.file(name).c_str(), as->pw_uid, as->pw_gid), 0);
            }
        }
        if (as) {
            ASSERT_EQ(::chown(dir.path().c_str(), as->pw_uid, as->pw_gid), 0);
        }
        ASSERT_NO_FATAL_FAILURE(makeLockFileOf(dir.path(), as));
        ASSERT_EQ(::chmod(dir.path().c_str(), c.folder), 0);
    }
};

// Root may write anything, so as root the child becomes the user nobody.
TEST_P(ReadOnly, IsViewedAndEveryWriteItRefusesNamesTheFile)
{
    const ReadOnlyCase& c = GetParam();
    const struct passwd* as = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && !as)
        GTEST_SKIP() << "running as root, and there is no user \"nobody\" to view the files as";
    ASSERT_NO_FATAL_FAILURE(layOutFor(as));
    if (as) {
        if (const std::string why = whyUserCannotReach(as->pw_name, dir.path().string()); !why.empty())
            GTEST_SKIP() << why;
    }
    const Files before = filesIn(dir.path());
    const std::string recorded = "OK W 12/03/99: " + siteAddress(3) + " \r\n";

    const auto viewAndTryToWrite = [&] {
        if (as) {
            ASSERT_EQ(becomeUser(as->pw_name), "");
        }
        Instance instance(dir.path().string());
        MainWindow& w = instance.window;
        EXPECT_EQ(w.CoName.text(), "Velmora Works");
        clickFile(w, "Widget_2.1._PI");
        EXPECT_EQ(w.appName.text(), "Widget");
        trigger(w, "mu_maintWeb");
        EXPECT_EQ(w.List1.items().size(), 20u);
        trigger(w, "mu_maintClose");
        trigger(w, "mu_history_show");
        EXPECT_NE(w.Text1.text().find("Failed / Passed Over website submissions: \r\n\r\n12/01/99: "),
                  std::string::npos);
        trigger(w, "mu_history_closerecord");
        trigger(w, "mu_opennotes");
        EXPECT_EQ(w.Text1.text(), "Ask the Gadget sites for a new category.\r\n\r\nSecond paragraph.");
        trigger(w, "mu_savenotes");
        trigger(w, "mu_listwebs");
        EXPECT_EQ(w.List1.items().size(), 20u);
        trigger(w, "mu_closeLists");
        EXPECT_EQ(instance.messages(), std::vector<std::string>{}) << "viewing needs no write";

        // What must write says which file it could not write, and keeps what was typed.
        trigger(w, "mu_companyinfo");
        w.CoName.setText("Typed Co");
        w.CompanySave.onClick();
        EXPECT_EQ(instance.messages().back(), "Could not save \"company.dat\":\r\nPermission denied");
        EXPECT_TRUE(w.CompanyBox.visible);

        instance.boxes.shown.clear();
        w.venue = "web";
        w.CurrentSite = siteAddress(3) + " ";
        instance.boxes.answers = {MessageAnswer::Yes};
        trigger(w, "mu_history_success");
        if (c.historyWritable) {
            EXPECT_EQ(instance.messages().size(), 1u) << "the confirmation only";
        } else {
            // Refused before the question, which would ask for nothing.
            EXPECT_EQ(instance.messages(), std::vector<std::string>{"Could not write to \"Widget 2.1.hst\":\r\n"
                                                                    "Permission denied"});
            EXPECT_EQ(w.CurrentSite, siteAddress(3) + " ");
        }
        // Last, since the notes stay open when they cannot be saved.
        trigger(w, "mu_opennotes");
        w.Text1.setText("typed");
        trigger(w, "mu_savenotes");
        EXPECT_EQ(instance.messages().back(), "Could not save \"notes.txt\":\r\nPermission denied");
        EXPECT_TRUE(w.Text1.visible);
    };
    EXPECT_TRUE(runInChild(viewAndTryToWrite));

    Files expected = before;
    if (c.historyWritable)
        expected["Widget 2.1.hst"] += recorded;
    EXPECT_TRUE(filesIn(dir.path()) == expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadOnly,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFiles", 0444, 0755, false},
                                           ReadOnlyCase{"ReadOnlyFolder", 0644, 0555, true},
                                           ReadOnlyCase{"Both", 0444, 0555, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// Every writing command in a folder its user may only read (the files
// themselves writable): a command that needs the folder is refused with one
// message and nothing asked before it, and changes nothing; one that writes
// a file in place runs where the user may take the folder's lock, and is
// refused, with the lock's message, where no lock file was made that the
// user may open. One that only reads always runs.
class InAReadOnlyFolder : public WindowFixture,
                          public ::testing::WithParamInterface<std::tuple<WritingCommand, bool>> {};

TEST_P(InAReadOnlyFolder, EveryCommandIsRefusedBeforeItAsksOrRuns)
{
    const auto& [c, lockFileMade] = GetParam();
    const struct passwd* as = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && !as)
        GTEST_SKIP() << "running as root, and there is no user \"nobody\" to run the command as";
    layOut(dir.path(), c.layout);
    if (as) {
        for (const auto& [name, bytes] : c.layout)
            ASSERT_EQ(::chown(dir.file(name).c_str(), as->pw_uid, as->pw_gid), 0);
        ASSERT_EQ(::chown(dir.path().c_str(), as->pw_uid, as->pw_gid), 0);
        if (const std::string why = whyUserCannotReach(as->pw_name, dir.path().string()); !why.empty())
            GTEST_SKIP() << why;
    }
    if (lockFileMade) {
        ASSERT_NO_FATAL_FAILURE(makeLockFileOf(dir.path(), as));
    }
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const Files before = filesIn(dir.path());
    EXPECT_TRUE(runInChild([&, &c = c, lockFileMade = lockFileMade] {
        if (as) {
            ASSERT_EQ(becomeUser(as->pw_name), "");
        }
        PosixFileSystem disk(dir.path().string(), std::chrono::milliseconds(0));
        ScriptedMessageBoxes boxes;
        const Platform platform{boxes, clipboard, frame, launcher, guide, clock, regional, disk};
        auto w = beginCommand(c, platform, boxes);
        c.run(*w);
        static const std::set<std::string> inPlace = {"AddSite", "EditSite", "RecordSuccess"};
        static const std::set<std::string> reading = {"RefillOpenDistributionList", "RedisplayRecord",
                                                      "LoadCompanyFile"};
        const bool lockRefused = inPlace.count(c.name) != 0 && !lockFileMade;
        if (reading.count(c.name) != 0 || (inPlace.count(c.name) != 0 && lockFileMade)) {
            for (const MessageRequest& box : boxes.shown)
                EXPECT_FALSE(box.text.starts_with("Could not") || box.text.starts_with("Cannot")) << box.text;
            return;
        }
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.size(), 1u) << "asked first: " << boxes.shown[0].text;
        const std::string& told = boxes.shown.back().text;
        if (lockRefused) {
            EXPECT_EQ(told, "Cannot take the lock \".velmora.lock\" in \"" + fs::canonical(dir.path()).string() +
                                "\": Permission denied. Nothing was changed. The folder's owner can make it for "
                                "everyone who may change files there (touch .velmora.lock; chmod 666 .velmora.lock).");
        } else {
            EXPECT_TRUE(told.starts_with("Could not") && told.ends_with(":\r\nPermission denied")) << told;
        }
        EXPECT_TRUE(filesIn(dir.path()) == before);
    }));
}

INSTANTIATE_TEST_SUITE_P(Commands, InAReadOnlyFolder,
                         ::testing::Combine(::testing::ValuesIn(writingCommands()), ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) ? "WithTheUsersLockFile" : "WithoutALockFile");
                         });

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// A user who may write a file of another owner and group, but is not in
// that group, cannot give the new file the old one's group: the save stops
// and says so, since the file would otherwise open to the user's own group.
using Ownership = WindowFixture;

TEST_F(Ownership, ASaveThatCannotKeepTheGroupStopsAndSaysSo)
{
    const struct passwd* as = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (!as)
        GTEST_SKIP() << "needs root, to give a file to another owner and run as the user nobody";
    layOut(dir.path(), startingFiles());
    ASSERT_EQ(::chmod(dir.file("company.dat").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    if (const std::string why = whyUserCannotReach(as->pw_name, dir.path().string()); !why.empty())
        GTEST_SKIP() << why;
    EXPECT_TRUE(runInChild([&] {
        ASSERT_EQ(becomeUser(as->pw_name), "");
        Instance instance(dir.path().string());
        MainWindow& w = instance.window;
        trigger(w, "mu_companyinfo");
        w.CoName.setText("Typed Co");
        w.CompanySave.onClick();
        EXPECT_EQ(instance.messages(), std::vector<std::string>{"Could not save \"company.dat\":\r\nIts group "
                                                                "could not be kept: Operation not permitted"});
        EXPECT_TRUE(w.CompanyBox.visible);
    }));
    EXPECT_EQ(dir.read("company.dat"), startingFiles().at("company.dat"));
    EXPECT_FALSE(dir.exists(".company.dat.tmp"));
}

}  // namespace
}  // namespace velmora::test
