// Whole-file operations on a real directory, and their failure paths.

#include "FailingFileSystem.h"
#include "ForwardingFileSystem.h"
#include "TempDir.h"
#include "sites/SiteListFile.h"
#include "sites/SiteRecord.h"
#include "storage/FileReaders.h"
#include "storage/PosixFileSystem.h"
#include "storage/RecordFile.h"
#include "storage/WholeFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace velmora::test {
namespace {

// These tests run whole-file saves, appends and reads on a real temporary directory and check both
// the returned status and the bytes left on disk. Test bodies set up and inspect files directly
// through dir, while the code under test mostly goes through files, which wraps disk and can be
// told to fail at a numbered operation. The failure sweeps raise that number by one per run until
// a run ends with no failure, so each operation gets its turn. Parameterized suites reuse the same
// fixture for tables of file contents, interfering writers and repairs that fail as well.
class WholeFile : public ::testing::Test {
protected:
    // The order of these three matters: disk needs the directory's path and files needs disk, and
    // members are built top down and destroyed in reverse.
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

TEST_F(WholeFile, ReplaceFailsAtEveryStepWithoutTouchingTheTarget)
{
    dir.write("notes.txt", "old\r\n");
    // The loop has no bound of its own. If a save takes k operations, runs 1 to k each fail once,
    // and run k + 1 meets no failure and breaks out.
    for (int n = 1;; ++n) {
        files.failAt(n);
        Status replaced = replaceFile(files, "notes.txt", "new\r\n");
        if (!files.failed()) {
            ASSERT_TRUE(replaced.ok());
            EXPECT_EQ(dir.read("notes.txt"), "new\r\n");
            break;
        }
        const std::string now = dir.read("notes.txt");
        EXPECT_FALSE(dir.exists(temporaryNameFor("notes.txt"))) << "step " << n;
        // Only the folder sync comes after the rename: the file is saved,
        // and the status tells what failed.
        if (files.log().back() == "syncdir") {
            EXPECT_TRUE(replaced.ok() && replaced.noted());
            EXPECT_EQ(now, "new\r\n");
        } else {
            EXPECT_FALSE(replaced.ok()) << "step " << n << " " << files.log().back();
            EXPECT_EQ(now, "old\r\n") << "step " << n;
        }
        // A failed folder sync leaves the new text in place, so the old text is put back before
        // the next step is tried.
        dir.write("notes.txt", "old\r\n");
    }
}

// Whatever was left under the temporary name, by a crash or by someone
// else, is removed and never written through; a directory is reported.
TEST_F(WholeFile, ReplaceRemovesWhatWasLeftUnderTheTemporaryName)
{
    const std::string temp = temporaryNameFor("company.dat");
    // Each leftover would betray a different shortcut: a longer file written over without
    // truncation would keep its tail, opening a FIFO for writing could block with no reader, and
    // writing through the dangling link would create "elsewhere".
    const std::vector<std::function<void()>> leftovers = {
        [&] { dir.write(temp, std::string(5000, 'x')); },
        [&] { ASSERT_EQ(::mkfifo(dir.file(temp).c_str(), 0600), 0); },
        [&] { std::filesystem::create_symlink(dir.file("elsewhere"), dir.file(temp)); },
    };
    for (const auto& leave : leftovers) {
        // With the target gone, the text read back below can come only from this pass's save.
        std::filesystem::remove(dir.file("company.dat"));
        leave();
        ASSERT_TRUE(replaceFile(files, "company.dat", "a\r\n").ok());
        EXPECT_EQ(dir.read("company.dat"), "a\r\n");
        // symlink_status looks at the link itself; a plain exists follows it and would report a
        // dangling link as gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.file(temp))));
        EXPECT_FALSE(dir.exists("elsewhere"));
    }
    // This comes after the loop because the directory stays in the way; company.dat still holds
    // the text of the last pass, which the refused save must leave alone.
    std::filesystem::create_directory(dir.file(temp));
    Status refused = replaceFile(files, "company.dat", "b\r\n");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(describe(refused.error()), "Could not save \"company.dat\":\r\nIs a directory");
    EXPECT_EQ(dir.read("company.dat"), "a\r\n");
}

struct StartCase {
    const char* name;
    std::string old;  // the file before, or nothing for none
    std::string after;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one WholeFile already has.
class ReplaceStart : public WholeFile, public ::testing::WithParamInterface<StartCase> {};

// Only the bytes after the new start are carried over; a file shorter than
// it keeps nothing.
TEST_P(ReplaceStart, KeepsOnlyWhatFollowsTheNewStart)
{
    const StartCase& c = GetParam();
    // The marker text leaves the file uncreated, which keeps that case apart from the empty
    // string, a file that exists with zero bytes.
    if (c.old != "<none>")
        dir.write("p._PI", c.old);
    ASSERT_TRUE(replaceFileStart(files, "p._PI", "NEW!").ok());
    EXPECT_EQ(dir.read("p._PI"), c.after);
    EXPECT_FALSE(dir.exists(temporaryNameFor("p._PI")));
}

// The new start is 4 bytes, so the old lengths sit around it: none, 0, 2, 4 and more. "ol" is
// covered entirely and gives "NEW!", while "oooosecond record" loses its first 4 bytes and keeps
// the other 13.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplaceStart,
    ::testing::Values(StartCase{"Missing", "<none>", "NEW!"}, StartCase{"Empty", "", "NEW!"},
                      StartCase{"Shorter", "ol", "NEW!"}, StartCase{"AsLong", "oooo", "NEW!"},
                      StartCase{"Longer", "oooosecond record", "NEW!second record"},
                      // Longer than a piece of the copy, with a byte of every value.
                      StartCase{"LongerThanAPiece", "oooo" + std::string(70000, '\0') + "\x01\xFF end",
                                "NEW!" + std::string(70000, '\0') + "\x01\xFF end"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WholeFile, ReplaceStartFailsAtEveryStepWithoutTouchingTheTarget)
{
    // At 100,008 bytes the file is longer than one piece of the copy, so the sweep also reaches
    // failures in the middle of copying.
    const std::string old = "old!" + std::string(100000, 'x') + "tail";
    const std::string saved = "new!" + old.substr(4);
    for (int n = 1;; ++n) {
        // Restoring the file at the top of the pass matters because some failing steps still end
        // with the new content saved.
        dir.write("p._PI", old);
        files.failAt(n);
        Status replaced = replaceFileStart(files, "p._PI", "new!");
        const std::string now = dir.read("p._PI");
        if (!files.failed()) {
            ASSERT_TRUE(replaced.ok());
            EXPECT_TRUE(now == saved);
            break;
        }
        // Operations count from 1 and the log from 0, so entry n - 1 is the one that failed. The
        // last entry would not do, since closing or repair operations may follow the failure.
        const std::string failedOp = files.log()[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE("step " + std::to_string(n) + " " + failedOp);
        EXPECT_FALSE(dir.exists(temporaryNameFor("p._PI")));
        // Closing the old file after it was copied loses nothing; a folder
        // sync that fails after the rename is told, but the file is saved.
        if (replaced.ok()) {
            if (failedOp == "syncdir") {
                EXPECT_TRUE(replaced.noted());
                EXPECT_EQ(describe(replaced.error()),
                          "\"p._PI\" was saved, but the folder could not be synced: Input/output error");
            } else {
                EXPECT_TRUE(failedOp.starts_with("close")) << failedOp;
            }
            EXPECT_TRUE(now == saved);
            continue;
        }
        // The error names the file the caller asked for, even when the step that failed was on the
        // temporary file.
        EXPECT_EQ(replaced.error().file, "p._PI");
        // Comparing inside EXPECT_TRUE keeps 100,000 bytes of text out of a failure message.
        EXPECT_TRUE(now == old);
    }
}

TEST_F(WholeFile, AppendThatFailsLeavesNoPartialLine)
{
    dir.write("p.hst", "one\r\n");
    for (int n = 1;; ++n) {
        files.failAt(n);
        Status appended = appendLine(files, "p.hst", "two", 1 << 20);
        // The clean run leaves before the reset at the end of the loop, so its appended line is
        // still there for the final check.
        if (!files.failed()) {
            ASSERT_TRUE(appended.ok());
            break;
        }
        const std::string failedOp = files.log()[static_cast<std::size_t>(n - 1)];
        std::string now = dir.read("p.hst");
        // Once the line is synced, closing the file cannot lose it.
        if (appended.ok())
            EXPECT_TRUE(now == "one\r\ntwo\r\n" && failedOp.starts_with("close")) << failedOp;
        else
            EXPECT_EQ(now, "one\r\n") << failedOp;
        dir.write("p.hst", "one\r\n");
    }
    EXPECT_EQ(dir.read("p.hst"), "one\r\ntwo\r\n");
}

// Another program writes to a history while a line is appended, whose
// sync then fails: the cut-back removes the line and nothing of the
// other program's, and never makes the file longer.
class OtherProgramAtTheAppend final : public ForwardingFileSystem {
public:
    OtherProgramAtTheAppend(FileSystem& inner, std::function<void()> before, std::function<void()> after)
        : ForwardingFileSystem(inner), before_(std::move(before)), after_(std::move(after))
    {
    }
    Status append(FileHandle file, std::string_view bytes) override
    {
        // The two hooks bracket the write: before_ runs when appendLine has already decided to
        // append, and after_ runs once the bytes are in the file but not yet synced. The append's
        // status is kept so that after_ cannot change it.
        before_();
        Status appended = inner().append(file, bytes);
        after_();
        return appended;
    }
    // The append's own sync fails; the cut-back's goes through.
    Status sync(FileHandle file) override
    {
        // The post-increment makes just the first sync on this object fail, so each test needs a
        // fresh one.
        if (synced_++ == 0)
            return IoError{"p.hst", "sync", "Input/output error"};
        return inner().sync(file);
    }

private:
    int synced_ = 0;
    std::function<void()> before_;
    std::function<void()> after_;
};

struct CutBackCase {
    const char* name;
    // Plain functions that take the directory, since the case table is built before any fixture
    // and its TempDir exist.
    void (*before)(const TempDir&);
    void (*after)(const TempDir&);
    std::string left;
    std::string told;  // what the report adds
};
void PrintTo(const CutBackCase& c, std::ostream* os) { *os << c.name; }

void nothing(const TempDir&) {}
// The stream is a temporary, closed at the end of the statement, so the bytes have reached the
// file before the append goes on.
void appendOther(const TempDir& dir) { std::ofstream(dir.file("p.hst"), std::ios::app) << "other\r\n"; }
void cutToTwoBytes(const TempDir& dir) { std::filesystem::resize_file(dir.file("p.hst"), 2); }

class FailedAppend : public WholeFile, public ::testing::WithParamInterface<CutBackCase> {};

TEST_P(FailedAppend, IsCutBackWithoutTouchingWhatAnotherProgramWrote)
{
    const CutBackCase& c = GetParam();
    dir.write("p.hst", "one\r\n");
    OtherProgramAtTheAppend other(disk, [&] { c.before(dir); }, [&] { c.after(dir); });
    // This runs over disk and not files, so the one injected failure is the first sync.
    Status appended = appendLine(other, "p.hst", "two", 1 << 20);
    ASSERT_FALSE(appended.ok());
    EXPECT_EQ(appended.error().reason, "Input/output error" + c.told);
    EXPECT_EQ(dir.read("p.hst"), c.left);
}

// "one" with its line end is 5 bytes and "other" is 7. Added before, it moves the appended line to
// offset 12, and a cut to the earlier length of 5 would lose it. Added after, it follows the line
// ending at 10, so the line has to stay and the report says so. Cut to 2 bytes, the file is
// already shorter than 5, and truncating to 5 would pad it with zeros.
INSTANTIATE_TEST_SUITE_P(
    Others, FailedAppend,
    ::testing::Values(CutBackCase{"NoneWrote", nothing, nothing, "one\r\n", ""},
                      CutBackCase{"ALineAddedBeforeIt", appendOther, nothing, "one\r\nother\r\n", ""},
                      CutBackCase{"ALineAddedAfterIt", nothing, appendOther, "one\r\ntwo\r\nother\r\n",
                                  "\r\nThe part of the line that was written could not be cut off again: another "
                                  "program wrote to the file after it"},
                      CutBackCase{"TheFileCutShortAfterIt", nothing, cutToTwoBytes, "on", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WholeFile, ADirectoryOrUnplainNameIsAnErrorNotAFile)
{
    ::mkdir(dir.file("notes.txt").c_str(), 0755);
    auto read = readWholeFile(files, "notes.txt", 100);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().file, "notes.txt");
    // A name that leads out of the folder is refused, and the next check makes sure nothing was
    // created in the parent directory.
    EXPECT_FALSE(replaceFile(files, "../escape", "x").ok());
    EXPECT_FALSE(dir.exists("../escape"));
}

TEST_F(WholeFile, ReadingRefusesAFileAboveItsBoundBeforeReadingIt)
{
    dir.write("a.hst", std::string(100, 'a'));
    auto whole = readWholeFile(files, "a.hst", 100);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole->size(), 100u);

    dir.write("a.hst", std::string(101, 'a'));
    // Zero arms no failure, as steps count from 1, but it restarts the counters, so the byte count
    // below covers just the refused read.
    files.failAt(0);
    auto refused = readWholeFile(files, "a.hst", 100);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(describe(refused.error()),
              "Could not read \"a.hst\":\r\nIt is 101 bytes long; at most 100 bytes of it can be read.\r\n"
              "Nothing was changed.");
    EXPECT_EQ(files.bytesRequested(), 0u);
}

struct FirstLinesCase {
    const char* name;
    std::string file;
    std::vector<std::string> lines;  // or empty with refused set
    bool refused;
};
void PrintTo(const FirstLinesCase& c, std::ostream* os) { *os << c.name; }

class FirstLines : public WholeFile, public ::testing::WithParamInterface<FirstLinesCase> {};

// Three lines wanted, at most 5000 bytes for them.
TEST_P(FirstLines, AreReadUpToTheirBound)
{
    const FirstLinesCase& c = GetParam();
    dir.write("company.dat", c.file);
    auto lines = readFirstLines(files, "company.dat", 3, 5000);
    ASSERT_EQ(lines.ok(), !c.refused);
    if (c.refused) {
        EXPECT_EQ(lines.error().file, "company.dat");
        // The refusal gives the size of the whole file, 20,003 bytes in the refused case, not the
        // number of bytes looked at.
        EXPECT_NE(lines.error().reason.find(std::to_string(c.file.size()) + " bytes long"), std::string::npos);
    } else {
        EXPECT_EQ(*lines, c.lines);
    }
    // 12,288 bytes is less than the three longest files here, so reading any of those whole would
    // fail this check.
    EXPECT_LE(files.bytesRequested(), 3u * 4096u);
}

// Lines may end in CR LF or in LF alone, and a last line needs no end. The long case fits because
// its three lines take 4,503 bytes with their ends, under 5,000; the 9,000 bytes after them do not
// count.
INSTANTIATE_TEST_SUITE_P(
    Files, FirstLines,
    ::testing::Values(FirstLinesCase{"Empty", "", {}, false},
                      FirstLinesCase{"FewerLines", "a\r\nb", {"a", "b"}, false},
                      FirstLinesCase{"MoreLines", "a\r\nb\nc\r\nd\r\n", {"a", "b", "c"}, false},
                      FirstLinesCase{"LongLinesWithinTheBound", std::string(4500, 'x') + "\n\n\n" + std::string(9000, 'z'),
                                     {std::string(4500, 'x'), "", ""}, false},
                      FirstLinesCase{"ALineLongerThanTheBound", "a\r\n" + std::string(20000, '\0'), {}, true},
                      // The bound is on the lines wanted, not on the file.
                      FirstLinesCase{"AHugeRestAfterTheLines", "a\nb\nc\n" + std::string(50000, 'r'),
                                     {"a", "b", "c"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WholeFile, RecordFileOpensOnlyAnExistingFileAndReadsAndWritesRecords)
{
    EXPECT_FALSE(RecordFile::open(files, "web.lst", 200, OpenMode::Update).ok());
    EXPECT_FALSE(dir.exists("web.lst"));
    // Records count from 1: at 200 bytes each, record 2 starts at offset 200, record 3 has 50
    // bytes left, and record 4 lies past the end and reads as empty, not as an error. Writing
    // record 3 in full grows the file from 450 to 600 bytes.
    dir.write("web.lst", std::string(200, 'a') + std::string(200, 'b') + std::string(50, 'c'));
    auto file = RecordFile::open(files, "web.lst", 200, OpenMode::Update);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(*file->read(2), std::string(200, 'b'));
    EXPECT_EQ(file->read(3)->size(), 50u);
    EXPECT_EQ(file->read(4)->size(), 0u);
    ASSERT_TRUE(file->write(3, std::string(200, 'd')).ok());
    EXPECT_EQ(*file->length(), 600u);
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// A failed write whose repair fails too: the report names both, so the
// user knows the file, or a temporary file beside it, needs a look.
struct RepairCase {
    const char* name;
    std::string file;
    std::string bytes;
    // Runs twice per test, once cleanly and once with failures, so it must take the same steps
    // each time from the same starting bytes.
    std::function<Status(FileSystem&)> change;
    std::string failing;   // the operation that fails first
    std::string repair;    // the operations that then fail too
    std::string told;      // what the report adds
};

void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

// Each failing entry is a point where bytes are already written but not yet synced, so there is
// something to undo: a line to cut off, a temporary file to remove, or an old record to write
// back. The text has to match a log entry exactly.
const RepairCase repairCases[] = {
    {"AppendNotCutBack", "p.hst", "one\r\n",
     [](FileSystem& fs) { return appendLine(fs, "p.hst", "two", 1 << 20); }, "sync p.hst", "truncate",
     "\r\nThe part of the line that was written could not be cut off again: Input/output error"},
    {"TemporaryFileNotRemoved", "notes.txt", "old\r\n",
     [](FileSystem& fs) { return replaceFile(fs, "notes.txt", "new\r\n"); }, "sync .notes.txt.tmp", "remove",
     "\r\nThe temporary file \".notes.txt.tmp\" could not be removed: Input/output error"},
    {"RecordNotPutBack", "web.lst", SiteRecord::encode("http://a/", "a"),
     [](FileSystem& fs) { return saveSite(fs, "web.lst", "http://a/", SiteRecord::encode("http://a/", "b")); },
     "sync web.lst", "write web.lst",
     "\r\nThe bytes the record was written over could not be put back: Input/output error"},
};

class FailedRepair : public WholeFile, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(FailedRepair, IsNamedWithTheFailure)
{
    const RepairCase& c = GetParam();
    dir.write(c.file, c.bytes);
    // The first run is clean and serves to learn the order of operations, so the failing one is
    // found by name and not by a fixed number.
    files.failAt(0);
    ASSERT_TRUE(c.change(files).ok());
    const std::vector<std::string> clean = files.log();
    const auto failing = std::find(clean.begin(), clean.end(), c.failing);
    ASSERT_NE(failing, clean.end());
    dir.write(c.file, c.bytes);
    // Turns the log index into a step number: an operation found at index 2 is step 3. The file
    // was reset just before so that the second run repeats the same steps.
    files.failAt(static_cast<int>(failing - clean.begin()) + 1);
    // The repair failure applies after the first one. In the record case both the save and its
    // repair are "write web.lst", and the save's own write has to succeed for the sync to be
    // reached.
    files.alsoFail(c.repair);
    Status changed = c.change(files);
    ASSERT_FALSE(changed.ok());
    EXPECT_EQ(changed.error().file, c.file);
    EXPECT_TRUE(changed.error().reason.ends_with("Input/output error" + c.told)) << changed.error().reason;
}

INSTANTIATE_TEST_SUITE_P(Changes, FailedRepair, ::testing::ValuesIn(repairCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
