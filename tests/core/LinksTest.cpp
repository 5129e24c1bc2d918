// Links planted in the folder: at every name a command builds a new file
// under, at every data file, and where a command creates a file. A link at
// a temporary name is removed, never followed, and nothing is created
// through a link; a link the user made to a data file is changed at the
// file it leads to, and stays a link.

#include "ReliabilityCommands.h"
#include "WindowFixture.h"
#include "storage/WholeFile.h"

#include <set>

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
