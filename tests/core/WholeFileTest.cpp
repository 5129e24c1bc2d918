// Whole-file operations on a real directory, and their failure paths.

#include "FailingFileSystem.h"
#include "TempDir.h"
#include "storage/PosixFileSystem.h"
#include "storage/RecordFile.h"
#include "storage/WholeFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace velmora::test {
namespace {

class WholeFile : public ::testing::Test {
protected:
    TempDir dir;
    PosixFileSystem disk{dir.path().string()};
    FailingFileSystem files{disk};
};

TEST_F(WholeFile, EnsureExistsCreatesEmptyAndLeavesContent)
{
    ASSERT_TRUE(ensureFileExists(files, "a.hst").ok());
    EXPECT_EQ(dir.read("a.hst"), "");
    dir.write("b.hst", "OK W\r\n");
    ASSERT_TRUE(ensureFileExists(files, "b.hst").ok());
    EXPECT_EQ(dir.read("b.hst"), "OK W\r\n");
}

// Pieces of 8 bytes, so that lines fall across them, fill them exactly or
// outgrow them.
TEST_F(WholeFile, LinesInPiecesComeWholeAndAddUpToTheFile)
{
    const std::string contents[] = {
        "",
        "no line end",
        "a\r\nbb\r\n",
        "1234567\n",
        "a line longer than two pieces\r\nshort\r\n",
        "ab\ncd\nef\ngh\nij\nkl\nlast",
    };
    for (const std::string& content : contents) {
        dir.write("a.hst", content);
        std::string joined;
        int calls = 0;
        Status read = readWholeLinesInPieces(files, "a.hst", 8, [&](std::string_view lines, std::uint64_t size) {
            EXPECT_EQ(size, content.size());
            joined.append(lines);
            ++calls;
            if (joined.size() < content.size()) {
                EXPECT_TRUE(!lines.empty() && lines.back() == '\n') << "a piece ends inside a line: " << lines;
            }
        });
        ASSERT_TRUE(read.ok());
        EXPECT_GE(calls, 1);
        EXPECT_EQ(joined, content);
    }
}

TEST_F(WholeFile, ReplaceFailsAtEveryStepWithoutTouchingTheTarget)
{
    dir.write("notes.txt", "old\r\n");
    for (int n = 1;; ++n) {
        files.failAt(n);
        Status replaced = replaceFile(files, "notes.txt", "new\r\n");
        if (!files.failed()) {
            ASSERT_TRUE(replaced.ok());
            EXPECT_EQ(dir.read("notes.txt"), "new\r\n");
            break;
        }
        EXPECT_FALSE(replaced.ok()) << "step " << n << " " << files.log().back();
        std::string now = dir.read("notes.txt");
        EXPECT_TRUE(now == "old\r\n" || now == "new\r\n") << "step " << n;
        if (now == "old\r\n") {
            EXPECT_FALSE(dir.exists("notes.txt.tmp")) << "step " << n;
        }
        dir.write("notes.txt", "old\r\n");
    }
}

TEST_F(WholeFile, ReplaceEmptiesALeftoverTemporaryFile)
{
    dir.write("company.dat.tmp", std::string(5000, 'x'));
    ASSERT_TRUE(replaceFile(files, "company.dat", "a\r\n").ok());
    EXPECT_EQ(dir.read("company.dat"), "a\r\n");
    EXPECT_FALSE(dir.exists("company.dat.tmp"));
}

TEST_F(WholeFile, AppendThatFailsLeavesNoPartialLine)
{
    dir.write("p.hst", "one\r\n");
    for (int n = 1;; ++n) {
        files.failAt(n);
        Status appended = appendToFile(files, "p.hst", "two\r\n");
        if (!files.failed()) {
            ASSERT_TRUE(appended.ok());
            break;
        }
        EXPECT_FALSE(appended.ok());
        std::string now = dir.read("p.hst");
        EXPECT_TRUE(now == "one\r\n" || now == "one\r\ntwo\r\n") << "step " << n;
        dir.write("p.hst", "one\r\n");
    }
    EXPECT_EQ(dir.read("p.hst"), "one\r\ntwo\r\n");
}

TEST_F(WholeFile, ADirectoryOrUnplainNameIsAnErrorNotAFile)
{
    ::mkdir(dir.file("notes.txt").c_str(), 0755);
    auto read = readWholeFile(files, "notes.txt");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().file, "notes.txt");
    EXPECT_FALSE(replaceFile(files, "../escape", "x").ok());
    EXPECT_FALSE(dir.exists("../escape"));
}

TEST_F(WholeFile, RecordFileCreatesMissingFileAndReadsWholeRecordsOnly)
{
    {
        auto file = RecordFile::open(files, "web.lst", 200);
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(*file->length(), 0u);
    }
    EXPECT_TRUE(dir.exists("web.lst"));
    dir.write("web.lst", std::string(200, 'a') + std::string(200, 'b') + std::string(50, 'c'));
    auto file = RecordFile::open(files, "web.lst", 200);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->readWholeRecords()->size(), 400u);
    EXPECT_EQ(file->read(3)->size(), 50u);
    ASSERT_TRUE(file->write(3, std::string(200, 'd')).ok());
    EXPECT_EQ(*file->length(), 600u);
}

}  // namespace
}  // namespace velmora::test
