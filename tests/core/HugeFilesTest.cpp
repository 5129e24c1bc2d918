// Files of a gigabyte, mostly holes, through every reader: each takes only
// what it uses (company.dat its first lines, a sheet its first record) or
// refuses the file with a message naming it and its size, and nothing
// changes. Each command runs in a process of its own, which measures how
// much memory it took.

#include "ChildProcess.h"
#include "Instance.h"
#include "ReliabilityCommands.h"
#include "WindowFixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::test {
namespace {

constexpr std::uint64_t gigabyte = 1ull << 30;
constexpr std::uint64_t farOffset = gigabyte / 2;
const std::string farData = "data far into the file";
// Far more than any reader holds, far less than any file read whole.
constexpr long long memoryBound = 32ll << 20;

std::string refusal(const std::string& name, std::uint64_t limit)
{
    return "Could not read \"" + name + "\":\r\nIt is 1073741824 bytes long; at most " + std::to_string(limit) +
           " bytes of it can be read.\r\nNothing was changed.";
}

// Makes the file a gigabyte long: its contents (or none), a hole, a little
// data half way, and a hole to the end.
void makeHuge(const std::filesystem::path& file, bool keepContents)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    if (!keepContents) {
        ASSERT_EQ(::ftruncate(fd, 0), 0);
    }
    ASSERT_EQ(::pwrite(fd, farData.data(), farData.size(), farOffset), static_cast<ssize_t>(farData.size()));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(gigabyte)), 0);
    ::close(fd);
}

struct stat statOf(const std::filesystem::path& file)
{
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return info;
}

std::string bytesAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t size)
{
    std::string bytes(size, '\0');
    const int fd = ::open(file.c_str(), O_RDONLY);
    EXPECT_GE(fd, 0);
    bytes.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::pread(fd, bytes.data(), size, offset))));
    ::close(fd);
    return bytes;
}

struct HugeCase {
    const char* name;
    std::string file;
    bool keepContents;  // the hole follows what the file held
    bool atStartUp;     // the command is the start-up itself
    std::function<void(MainWindow&)> prepare;
    std::function<void(MainWindow&)> command;
    std::vector<std::string> messages;
    std::function<void(MainWindow&)> check;
};

void PrintTo(const HugeCase& c, std::ostream* os) { *os << c.name; }

const auto nothing = [](MainWindow&) {};
const auto loadWidget = [](MainWindow& w) { clickFile(w, "Widget_2.1._PI"); };
const auto item = [](const char* name) { return [name](MainWindow& w) { trigger(w, name); }; };

const HugeCase hugeCases[] = {
    {"SiteListForMaintenance", "web.lst", true, false, nothing, item("mu_maintWeb"),
     {refusal("web.lst", 200'000'000)}, [](MainWindow& w) { EXPECT_FALSE(w.List1.visible); }},
    {"SiteListForTheDistributionList", "web.lst", true, false, loadWidget, item("mu_listwebs"),
     {refusal("web.lst", 200'000'000)}, [](MainWindow& w) { EXPECT_FALSE(w.List1.visible); }},
    // The list grew huge while the editor was open.
    {"SiteListWhenSavingASite", "web.lst", true, false,
     [](MainWindow& w) {
         trigger(w, "mu_maintWeb");
         trigger(w, "mu_maintAdd");
         w.SiteTech.setText("http://new.example");
     },
     [](MainWindow& w) { w.SiteSave.onClick(); }, {refusal("web.lst", 200'000'000)},
     [](MainWindow& w) { EXPECT_TRUE(w.SiteBox.visible); }},
    {"HistoryForTheDistributionList", "Widget 2.1.hst", true, false, loadWidget, item("mu_listwebs"),
     {refusal("Widget 2.1.hst", 16 << 20)}, [](MainWindow& w) { EXPECT_FALSE(w.List1.visible); }},
    {"HistoryForTheRecord", "Widget 2.1.hst", true, false, loadWidget, item("mu_history_show"),
     {refusal("Widget 2.1.hst", 16 << 20)}, [](MainWindow& w) { EXPECT_FALSE(w.Text1.visible); }},
    {"Notes", "notes.txt", true, false, nothing, item("mu_opennotes"), {refusal("notes.txt", 16 << 20)},
     [](MainWindow& w) { EXPECT_FALSE(w.Text1.visible); }},
    {"CompanyFileWithoutLineEnds", "company.dat", false, true, nothing, nothing, {refusal("company.dat", 1 << 20)},
     [](MainWindow& w) { EXPECT_EQ(w.CoName.text(), "Text2"); }},
    {"CompanyFileOfEightLines", "company.dat", true, true, nothing, nothing, {},
     [](MainWindow& w) { EXPECT_EQ(w.CoEmail.text(), "author@velmora.example"); }},
    {"SheetLoad", "Widget_2.1._PI", true, false, nothing, loadWidget, {},
     [](MainWindow& w) { EXPECT_EQ(w.CurrentProgram, "Widget 2.1"); }},
    {"SheetSave", "Widget_2.1._PI", true, false,
     [](MainWindow& w) {
         loadWidget(w);
         w.appOneLine.setText("saved over a gigabyte");
     },
     item("mu_savePI"), {"Save changes?"}, nothing},
};

class HugeFile : public WindowFixture, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeFile, TakesOnlyWhatItUsesOrIsRefused)
{
    const HugeCase& c = GetParam();
    layOut(dir.path(), startingFiles());
    const std::filesystem::path huge = dir.file(c.file);
    ChildProcess command([&] {
        if (c.atStartUp)
            makeHuge(huge, c.keepContents);
        Instance instance(dir.path().string());
        c.prepare(instance.window);
        if (!c.atStartUp) {
            makeHuge(huge, c.keepContents);
            instance.boxes.shown.clear();
        }
        instance.boxes.answers = {MessageAnswer::Yes};
        c.command(instance.window);
        EXPECT_EQ(instance.messages(), c.messages);
        c.check(instance.window);
    });
    command.start();
    EXPECT_TRUE(command.succeeded());
    EXPECT_LT(command.addedPeakBytes(), memoryBound);

    // Holes stay holes and the data far in stays where it was.
    const struct stat after = statOf(huge);
    EXPECT_EQ(static_cast<std::uint64_t>(after.st_size), gigabyte);
    EXPECT_LT(after.st_blocks * 512, 1 << 20);
    EXPECT_EQ(bytesAt(huge, farOffset, farData.size()), farData);
    const std::string& start = startingFiles().at(c.file);
    if (c.name == std::string("SheetSave")) {
        EXPECT_EQ(bytesAt(huge, 591, 21), "saved over a gigabyte");
    } else if (c.keepContents) {
        EXPECT_EQ(bytesAt(huge, 0, start.size()), start) << "a refused file was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, HugeFile, ::testing::ValuesIn(hugeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// ---- The bounds kept by the program's own writes ----
//
// A site list and a history made, mostly of holes, to lie a record or a line
// below, at or above the bound at which they are read: a write that would
// take the file past it is refused before anything is written or asked,
// with the file's size and the bound; one that ends at the bound or below
// it is made.

constexpr std::uint64_t listBound = 200'000'000;
constexpr std::uint64_t historyBound = 16 << 20;
const std::string picked = "http://picked.example/ ";
const std::string recordedLine = "OK W 12/03/99: " + picked + "\r\n";

// A file of `size` bytes: `start` at its beginning, `end` at its end, and a
// hole between.
void makeSparse(const std::filesystem::path& file, std::uint64_t size, const std::string& start,
                const std::string& end = "")
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    if (!end.empty()) {
        ASSERT_EQ(::pwrite(fd, end.data(), end.size(), static_cast<off_t>(size - end.size())),
                  static_cast<ssize_t>(end.size()));
    }
    ::close(fd);
}

std::string tooLongAfter(const std::string& file, std::uint64_t size, std::uint64_t wouldBe, std::uint64_t bound)
{
    return "Could not write to \"" + file + "\":\r\nIt is " + std::to_string(size) + " bytes long and would be " +
           std::to_string(wouldBe) + " bytes; at most " + std::to_string(bound) +
           " bytes of it can be read.\r\nNothing was changed.";
}

enum class Write { AddSite, EditSite, EditUnlistedSite, Record };

struct BoundCase {
    const char* name;
    Write write;
    std::uint64_t size;
    std::uint64_t sizeAfter;  // as large as before when refused
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

const BoundCase boundCases[] = {
    {"AddSiteToAListARecordShort", Write::AddSite, listBound - 200, listBound},
    // The trailing piece of 1 byte is written over by the new record.
    {"AddSiteToAList199BytesShort", Write::AddSite, listBound - 199, listBound},
    {"AddSiteToAListAtTheBound", Write::AddSite, listBound, listBound},
    {"EditSiteInPlaceAtTheBound", Write::EditSite, listBound, listBound},
    {"EditUnlistedSiteAtTheBound", Write::EditUnlistedSite, listBound, listBound},
    {"RecordEndingAByteBelowTheBound", Write::Record, historyBound - recordedLine.size() - 1, historyBound - 1},
    {"RecordEndingAtTheBound", Write::Record, historyBound - recordedLine.size(), historyBound},
    {"RecordEndingAByteAboveTheBound", Write::Record, historyBound - recordedLine.size() + 1,
     historyBound - recordedLine.size() + 1},
    {"RecordIntoAHistoryOverTheBound", Write::Record, historyBound + 10, historyBound + 10},
};

class Bounds : public WindowFixture, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(Bounds, AreKeptByEveryWrite)
{
    const BoundCase& c = GetParam();
    const bool toList = c.write != Write::Record;
    const std::string file = toList ? "web.lst" : "Widget 2.1.hst";
    const std::uint64_t bound = toList ? listBound : historyBound;
    const std::string first = SiteRecord::encode(siteAddress(1), "first");
    layOut(dir.path(), startingFiles());
    ASSERT_NO_FATAL_FAILURE(makeSparse(dir.file(file), c.size, toList ? first : fullPageHistory(),
                                       toList ? "" : "\r\n"));
    MainWindow& w = window();
    w.venue = "web";
    switch (c.write) {
    case Write::AddSite:
    case Write::EditSite:
    case Write::EditUnlistedSite:
        w.EditKey = c.write == Write::AddSite ? "" : c.write == Write::EditSite ? siteAddress(1) + " " : "http://else/";
        w.SiteTech.setText("http://saved.example/");
        w.SiteNick.setText("saved");
        w.SiteBox.visible = true;
        w.SiteSave.onClick();
        break;
    case Write::Record:
        clickFile(w, "Widget_2.1._PI");
        w.CurrentSite = picked;
        boxes.shown.clear();
        boxes.answers = {MessageAnswer::Yes};
        trigger(w, "mu_history_success");
        break;
    }
    const bool made = c.sizeAfter != c.size || c.write == Write::EditSite;
    EXPECT_EQ(std::filesystem::file_size(dir.file(file)), c.sizeAfter);
    if (made) {
        for (const std::string& text : messages())
            EXPECT_FALSE(text.starts_with("Could not")) << text;
        if (toList) {
            const std::uint64_t at = c.write == Write::EditSite ? 0 : listBound - SiteRecord::length;
            EXPECT_EQ(bytesAt(dir.file(file), at, SiteRecord::length),
                      SiteRecord::encode("http://saved.example/", "saved"));
        } else {
            EXPECT_EQ(bytesAt(dir.file(file), c.sizeAfter - recordedLine.size(), recordedLine.size()),
                      recordedLine);
        }
        return;
    }
    // Refused at once, the question included, and nothing written.
    const std::uint64_t wouldBe = toList ? c.size + SiteRecord::length : c.size + recordedLine.size();
    EXPECT_EQ(messages(), std::vector<std::string>{tooLongAfter(file, c.size, wouldBe, bound)});
    if (toList) {
        EXPECT_EQ(bytesAt(dir.file(file), 0, SiteRecord::length), first);
        EXPECT_TRUE(w.SiteBox.visible);
    } else {
        EXPECT_EQ(w.CurrentSite, picked);
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, Bounds, ::testing::ValuesIn(boundCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
