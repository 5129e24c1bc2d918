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
