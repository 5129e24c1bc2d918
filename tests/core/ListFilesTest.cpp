// The folder listing behind the program file list: regular files only, and
// links by what they lead to, whether or not the entry's type was given.

#include "TempDir.h"
#include "storage/PosixFileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

namespace velmora {
namespace {

TEST(ListFiles, GivesRegularFilesAndLinksToThemOnly)
{
    test::TempDir dir;
    dir.write("plain._PI", "x");
    std::filesystem::create_directory(dir.file("folder._PI"));
    std::filesystem::create_symlink("plain._PI", dir.file("link._PI"));
    std::filesystem::create_symlink("missing._PI", dir.file("dead._PI"));
    std::filesystem::create_directory_symlink("folder._PI", dir.file("folderlink._PI"));
    ASSERT_EQ(::mkfifo(dir.file("pipe._PI").c_str(), 0600), 0);

    PosixFileSystem files(dir.path().string());
    auto names = files.listFiles();
    ASSERT_TRUE(names);
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"link._PI", "plain._PI"}));
}

}  // namespace
}  // namespace velmora
