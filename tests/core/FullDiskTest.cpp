// Every writing command on a real, full disk: a small tmpfs filled to the
// last page. Needs root (as in CI) to mount it; skipped with the reason
// elsewhere. The injected failures of the failure walk cannot show what the
// kernel really does on a full disk: short writes, and writes into a page
// the file already has, which still succeed.

#include "ReliabilityCommands.h"
#include "WindowFixture.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace velmora::test {
namespace {

// A tmpfs of the given size on a fresh directory, unmounted and removed
// again on every way out of the test.
class TmpfsMount {
public:
    explicit TmpfsMount(const std::string& size)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-full-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            whyNot_ = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        path_ = pattern;
        if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, ("size=" + size).c_str()) != 0)
            whyNot_ = std::string("mount -t tmpfs: ") + std::strerror(errno);
        else
            mounted_ = true;
    }
    ~TmpfsMount()
    {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty())
            ::rmdir(path_.c_str());
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string whyNot_;
};

const std::string filler = "filler";

// Writes a filler file until the disk has not one free byte left.
void fillUp(const std::filesystem::path& dir)
{
    int fd = ::open((dir / filler).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::string chunk(65536, 'f');
    for (std::size_t size = chunk.size(); size > 0;) {
        if (::write(fd, chunk.data(), size) < 0) {
            ASSERT_EQ(errno, ENOSPC) << std::strerror(errno);
            size /= 2;
        }
    }
    ::close(fd);
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(dir.c_str(), &disk), 0);
    ASSERT_EQ(disk.f_bavail, 0u);
}

Files withoutFiller(Files files)
{
    files.erase(filler);
    return files;
}

// The commands that must find room on the disk: each grows a file past the
// pages it has, or writes a new one. Every other row only reads, creates an
// empty file or overwrites bytes in place, and runs through on a full disk.
const std::set<std::string> needRoom = {
    "SaveNewSheet",  "SaveOverSheet", "AddSite",  "DeleteSite",           "RecordSuccess",
    "RecordFailureIntoANewHistory", "SaveCompany", "SaveNotes", "SeedMissingCompanyFile", "SeedEmptyCompanyFile",
};

class FullDisk : public WindowFixture, public ::testing::WithParamInterface<WritingCommand> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        mount_ = std::make_unique<TmpfsMount>("256k");
        if (!mount_->mounted())
            GTEST_SKIP() << "cannot mount a tmpfs here (" << mount_->whyNot() << ")";
        fs_ = std::make_unique<PosixFileSystem>(mount_->path().string());
    }
    void TearDown() override
    {
        window_.reset();
        fs_.reset();
        mount_.reset();
    }

    MainWindow& begin()
    {
        window_.reset();
        layOut(mount_->path(), GetParam().layout);
        window_ = beginCommand(GetParam(), Platform{boxes, clipboard, frame, launcher, guide, clock, regional, *fs_}, boxes);
        return *window_;
    }

    std::unique_ptr<TmpfsMount> mount_;
    std::unique_ptr<PosixFileSystem> fs_;
    std::unique_ptr<MainWindow> window_;
};

TEST_P(FullDisk, ReportsAndKeepsTheOldFilesOrRunsThroughWithoutRoom)
{
    const WritingCommand& c = GetParam();
    // With room: what the command leaves.
    c.run(begin());
    const Files intended = filesIn(mount_->path());
    const std::vector<std::string> cleanMessages = messages();

    MainWindow& w = begin();
    const Files before = filesIn(mount_->path());
    ASSERT_NO_FATAL_FAILURE(fillUp(mount_->path()));
    c.run(w);
    const Files now = withoutFiller(filesIn(mount_->path()));

    if (needRoom.contains(c.name)) {
        EXPECT_TRUE(now == before) << "a file changed or a temporary file was left";
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_NE(boxes.last().text.find("No space left on device"), std::string::npos) << boxes.last().text;
        EXPECT_TRUE(boxes.last().text.starts_with("Could not ")) << boxes.last().text;
    } else {
        EXPECT_TRUE(now == intended);
        EXPECT_EQ(messages(), cleanMessages);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, FullDisk, ::testing::ValuesIn(writingCommands()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::test
