// Links planted in the folder: at every name a command builds a new file
// under, at every data file, and where a command creates a file. A link at
// a temporary name is removed, never followed, and nothing is created
// through a link; a link the user made to a data file is changed at the
// file it leads to, and stays a link.

#include "ChildProcess.h"
#include "ReliabilityCommands.h"
#include "WindowFixture.h"
#include "storage/WholeFile.h"

#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// The regular files of a folder that are no links, and their bytes.
Files ownFiles(const fs::path& dir)
{
    Files files = filesIn(dir);
    std::erase_if(files, [&](const auto& file) { return fs::is_symlink(dir / file.first); });
    return files;
}

class Links : public WindowFixture, public ::testing::WithParamInterface<WritingCommand> {
protected:
    // Where the links lead: another folder, as a list kept on another disk.
    TempDir outside;

    // Runs the command on its files with nothing planted.
    void runClean()
    {
        layOut(dir.path(), GetParam().layout);
        auto w = beginCommand(GetParam(), platform(), boxes);
        before = filesIn(dir.path());
        GetParam().run(*w);
        after = filesIn(dir.path());
        cleanMessages = messages();
    }

    // The command on its files, with plant() run once it is about to begin,
    // or before the window starts.
    void runWith(const std::function<void()>& plant, bool beforeStart = false)
    {
        layOut(dir.path(), GetParam().layout);
        if (beforeStart)
            plant();
        auto w = beginCommand(GetParam(), platform(), boxes);
        if (!beforeStart)
            plant();
        GetParam().run(*w);
    }

    void link(const std::string& name, const std::string& target) const
    {
        fs::remove(dir.file(name));
        fs::create_symlink(outside.file(target), dir.file(name));
    }

    std::vector<std::string> failures() const
    {
        std::vector<std::string> texts = messages();
        std::erase_if(texts, [](const std::string& text) { return !text.starts_with("Could not"); });
        return texts;
    }

    Files before, after;
    std::vector<std::string> cleanMessages;
};

// Every temporary name any file of the command could be built under: the
// hidden ones, the plain ones of earlier versions, and the site delete's.
std::set<std::string> temporaryNames(const Files& before, const Files& after)
{
    std::set<std::string> names = {"web.tmp", "mail.tmp"};
    for (const Files* files : {&before, &after})
        for (const auto& [name, bytes] : *files) {
            names.insert(temporaryNameFor(name));
            names.insert(name + ".tmp");
        }
    return names;
}

TEST_P(Links, AtTemporaryNamesAreRemovedNeverFollowed)
{
    ASSERT_NO_FATAL_FAILURE(runClean());
    const std::set<std::string> names = temporaryNames(before, after);
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling links" : "links to files");
        for (const std::string& name : names)
            outside.write("target " + name, "outside, keep me\n");
        if (dangling)
            layOut(outside.path(), {});
        const Files outsideBefore = filesIn(outside.path());
        boxes.shown.clear();
        runWith([&] {
            for (const std::string& name : names)
                link(name, "target " + name);
        });
        EXPECT_TRUE(filesIn(outside.path()) == outsideBefore) << "a file outside the folder was written";
        EXPECT_TRUE(ownFiles(dir.path()) == after) << "the command did not do what it does without the links";
        EXPECT_EQ(messages(), cleanMessages);
    }
}

// A list kept on another disk: the command changes the file the link leads
// to, as it would change the file itself, and the link stays a link.
TEST_P(Links, ToDataFilesAreChangedAtTheirTargetAndStayLinks)
{
    ASSERT_NO_FATAL_FAILURE(runClean());
    for (const auto& [name, bytes] : before) {
        SCOPED_TRACE(name + " is a link");
        layOut(outside.path(), {});
        boxes.shown.clear();
        runWith(
            [&, name = name, bytes = bytes] {
                outside.write(name, bytes);
                link(name, name);
            },
            true);
        EXPECT_TRUE(fs::is_symlink(dir.file(name))) << "the link was replaced";
        EXPECT_EQ(fs::read_symlink(dir.file(name)), outside.file(name));
        EXPECT_TRUE(filesIn(outside.path()) == (Files{{name, after.at(name)}}))
            << "the target does not hold what the file would, or a temporary file was left beside it";
        Files expected = after;
        expected.erase(name);
        EXPECT_TRUE(ownFiles(dir.path()) == expected);
        EXPECT_EQ(messages(), cleanMessages);
    }
}

TEST_P(Links, ThatDangleWhereAFileIsCreatedAreNeverCreatedThrough)
{
    ASSERT_NO_FATAL_FAILURE(runClean());
    for (const auto& [name, bytes] : after) {
        if (before.count(name))
            continue;
        SCOPED_TRACE(name + " dangles");
        boxes.shown.clear();
        runWith([&, name = name] { link(name, name); });
        EXPECT_FALSE(fs::exists(outside.file(name))) << "created through the link";
        EXPECT_TRUE(fs::is_symlink(dir.file(name)));
        ASSERT_EQ(failures().size(), 1u);
        EXPECT_NE(failures()[0].find("\"" + name + "\":\r\n"), std::string::npos) << failures()[0];
        Files expected = before;
        EXPECT_TRUE(ownFiles(dir.path()) == expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, Links, ::testing::ValuesIn(writingCommands()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// A link whose file cannot be replaced, as its folder may not be written,
// is refused before any question, with nothing written on either side. Root may write any folder, so as root the
// commands run as the user nobody.
struct UnreplaceableCase {
    const char* name;
    const char* command;  // a row of the writing commands
    std::string file;
};

void PrintTo(const UnreplaceableCase& c, std::ostream* os) { *os << c.name; }

const UnreplaceableCase unreplaceableCases[] = {
    {"SheetInAReadOnlyFolder", "SaveOverSheet", "Widget_2.1._PI"},
    {"CompanyFileInAReadOnlyFolder", "SaveCompany", "company.dat"},
    {"NotesInAReadOnlyFolder", "SaveNotes", "notes.txt"},
    {"SiteListInAReadOnlyFolder", "DeleteSite", "web.lst"},
};

class LinkNotReplaceable : public WindowFixture, public ::testing::WithParamInterface<UnreplaceableCase> {};

TEST_P(LinkNotReplaceable, IsRefusedBeforeAnyQuestion)
{
    const UnreplaceableCase& c = GetParam();
    const WritingCommand& command = writingCommand(c.command);
    TempDir outside;
    const struct passwd* as = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && !as)
        GTEST_SKIP() << "running as root, and there is no user \"nobody\" to run the command as";
    layOut(dir.path(), command.layout);
    std::filesystem::remove(dir.file(c.file));
    std::filesystem::create_symlink(outside.file(c.file), dir.file(c.file));
    outside.write(c.file, command.layout.at(c.file));
    if (as) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            ASSERT_EQ(::lchown(entry.path().c_str(), as->pw_uid, as->pw_gid), 0);
        ASSERT_EQ(::chown(dir.path().c_str(), as->pw_uid, as->pw_gid), 0);
        ASSERT_EQ(::chown(outside.file(c.file).c_str(), as->pw_uid, as->pw_gid), 0);
    }
    ASSERT_EQ(::chmod(outside.path().c_str(), 0555), 0);
    if (as) {
        for (const auto& folder : {dir.path(), outside.path()})
            if (const std::string why = whyUserCannotReach(as->pw_name, folder.string()); !why.empty())
                GTEST_SKIP() << why;
    }
    const Files before = filesIn(dir.path());
    const Files outsideBefore = filesIn(outside.path());
    EXPECT_TRUE(runInChild([&] {
        if (as) {
            ASSERT_EQ(becomeUser(as->pw_name), "");
        }
        PosixFileSystem disk(dir.path().string(), std::chrono::milliseconds(0));
        ScriptedMessageBoxes boxes;
        auto w = beginCommand(command, {boxes, clipboard, frame, launcher, guide, clock, regional, disk}, boxes);
        command.run(*w);
        std::vector<std::string> shown;
        for (const MessageRequest& box : boxes.shown)
            shown.push_back(box.text);
        ASSERT_EQ(shown.size(), 1u) << shown[0];
        EXPECT_TRUE(shown[0].starts_with("Could not ")) << shown[0];
        EXPECT_TRUE(shown[0].ends_with("\"" + c.file + "\":\r\nPermission denied")) << shown[0];
    }));
    EXPECT_TRUE(filesIn(dir.path()) == before);
    EXPECT_TRUE(filesIn(outside.path()) == outsideBefore);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(c.file)));
    ::chmod(outside.path().c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkNotReplaceable, ::testing::ValuesIn(unreplaceableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
