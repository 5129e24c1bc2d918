// Every writing command, failed at each of its file operations in turn, and
// killed before each of them: nothing the user had is lost, nothing half
// written is left, and every failure that matters is reported.

#include "ReliabilityCommands.h"
#include "WindowFixture.h"

#include <cstdio>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::test {
namespace {

const std::string injectedReason = "No space left on device";

std::optional<std::string> fileIn(const Files& files, const std::string& name)
{
    auto found = files.find(name);
    return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::string shown(const std::optional<std::string>& bytes)
{
    if (!bytes)
        return "(missing)";
    return std::to_string(bytes->size()) + " bytes";
}

// Names of files that hold neither what they held before nor what the
// command leaves when nothing fails.
std::vector<std::string> mixedFiles(const Files& now, const Files& before, const Files& after,
                                    bool ignoreTemporaries = false)
{
    std::set<std::string> names;
    for (const Files* files : {&now, &before, &after})
        for (const auto& [name, bytes] : *files)
            names.insert(name);
    std::vector<std::string> mixed;
    for (const std::string& name : names) {
        if (ignoreTemporaries && name.ends_with(".tmp"))
            continue;
        auto held = fileIn(now, name);
        if (held != fileIn(before, name) && held != fileIn(after, name))
            mixed.push_back(name + " holds " + shown(held) + " (before " + shown(fileIn(before, name)) +
                            ", intended " + shown(fileIn(after, name)) + ")");
    }
    return mixed;
}

Files withoutTemporaries(Files files)
{
    std::erase_if(files, [](const auto& file) { return file.first.ends_with(".tmp"); });
    return files;
}

std::string cut(const std::string& text) { return text.size() > 60 ? text.substr(0, 60) + "..." : text; }

// The keys whose values are not what `allowed` accepts, with both values.
std::vector<std::string> offending(const Observed& now, const Observed& before, const Observed& after,
                                   const std::function<bool(const std::string&, const std::string&)>& allowed)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : now)
        if (!allowed(key, value))
            keys.push_back(key + " is \"" + cut(value) + "\", was \"" + cut(before.at(key)) + "\", clean run \"" +
                           cut(after.at(key)) + "\"");
    return keys;
}

// The file a failure report names: `Could not <action> "<file>":...`.
std::string namedFile(const std::string& message)
{
    auto open = message.find('"');
    auto close = open == std::string::npos ? open : message.find('"', open + 1);
    return close == std::string::npos ? std::string() : message.substr(open + 1, close - open - 1);
}

// A file the command works on; the working directory itself only when
// listing, syncing or locking it failed.
bool namesAFileOfTheCommand(const std::vector<std::string>& log, const std::string& failedOp,
                            const std::string& name)
{
    if (name == ".")
        return failedOp == "list" || failedOp == "syncdir" || failedOp == "lock";
    return std::any_of(log.begin(), log.end(), [&](const std::string& op) { return op.ends_with(" " + name); });
}

class WritingCommandWalk : public WindowFixture, public ::testing::WithParamInterface<WritingCommand> {
protected:
    // Lays out the row's files and brings a new window to where the command
    // begins, with nothing failing.
    MainWindow& begin()
    {
        files.failAt(0);
        layOut(dir.path(), GetParam().layout);
        window_ = beginCommand(GetParam(), platform(), boxes);
        return *window_;
    }

    // Runs the command once with nothing failing: what it leaves is what
    // every failed run is measured against.
    void runClean()
    {
        MainWindow& w = begin();
        before = filesIn(dir.path());
        seenBefore = observe(w);
        files.failAt(0);
        GetParam().run(w);
        after = filesIn(dir.path());
        seenAfter = observe(w);
        cleanMessages = messages();
        cleanLog = files.log();
        for (const std::string& text : cleanMessages)
            EXPECT_FALSE(text.starts_with("Could not")) << text;
        ASSERT_FALSE(cleanLog.empty()) << "the command touches no file";
    }

    std::unique_ptr<MainWindow> window_;
    Files before, after;
    Observed seenBefore, seenAfter;
    std::vector<std::string> cleanMessages, cleanLog;
};

using FailEachOperation = WritingCommandWalk;

TEST_P(FailEachOperation, LosesNothingWhicheverFileOperationFails)
{
    const WritingCommand& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(runClean());
    for (std::size_t n = 1; n <= cleanLog.size(); ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n) + ": " + cleanLog[n - 1]);
        MainWindow& w = begin();
        files.failAt(static_cast<int>(n), injectedReason);
        c.run(w);
        ASSERT_TRUE(files.failed());
        const Files now = filesIn(dir.path());
        const Observed seen = observe(w);
        EXPECT_EQ(mixedFiles(now, before, after), std::vector<std::string>{});

        std::vector<std::string> reports = messages();
        for (const std::string& expected : cleanMessages)
            if (auto found = std::find(reports.begin(), reports.end(), expected); found != reports.end())
                reports.erase(found);

        if (reports.empty()) {
            // Unreported only where nothing was lost: the outcome is the clean one.
            EXPECT_TRUE(now == after) << "an unreported failure changed what the command leaves";
            EXPECT_EQ(offending(seen, seenBefore, seenAfter,
                                [&](const std::string& key, const std::string& value) {
                                    return value == seenAfter.at(key);
                                }),
                      std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(reports.size(), 1u) << reports[0];
        const std::string& report = reports[0];
        EXPECT_NE(report.find(injectedReason), std::string::npos) << report;
        EXPECT_TRUE(namesAFileOfTheCommand(cleanLog, cleanLog[n - 1], namedFile(report))) << report;
        // A failure after the change took effect is told as what it is, and
        // the command ends as the clean run does.
        if (report.find("\" was saved, but ") != std::string::npos) {
            EXPECT_TRUE(now == after) << report;
            EXPECT_EQ(offending(seen, seenBefore, seenAfter,
                                [&](const std::string& key, const std::string& value) {
                                    return value == seenAfter.at(key);
                                }),
                      std::vector<std::string>{});
            continue;
        }
        // Once every file holds the intended bytes, what shows the result may
        // already show it; until then everything stays as it was. The run
        // state and the texts stay as they were in either case.
        const bool done = now == after && after != before;
        EXPECT_EQ(offending(seen, seenBefore, seenAfter,
                            [&](const std::string& key, const std::string& value) {
                                if (value == seenBefore.at(key))
                                    return true;
                                return done && !isUserData(key) && value == seenAfter.at(key);
                            }),
                  std::vector<std::string>{});
    }
}

using CrashBeforeEachOperation = WritingCommandWalk;

// A crash leaves every file as it was or as intended, with at most a
// temporary file beside it; the next run of the command then does it all.
TEST_P(CrashBeforeEachOperation, LeavesFilesWholeAndTheNextRunFinishesTheWork)
{
    const WritingCommand& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(runClean());
    for (std::size_t n = 1; n <= cleanLog.size(); ++n) {
        SCOPED_TRACE("crash before operation " + std::to_string(n) + ": " + cleanLog[n - 1]);
        std::fflush(nullptr);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            MainWindow& w = begin();
            files.crashAt(static_cast<int>(n));
            c.run(w);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

        const Files now = filesIn(dir.path());
        EXPECT_EQ(mixedFiles(now, before, after, true), std::vector<std::string>{});
        if (withoutTemporaries(now) == withoutTemporaries(after) && after != before) {
            EXPECT_TRUE(now == after) << "a temporary file outlived the change";
            continue;
        }
        // Run again on what the crash left, not on a fresh layout.
        files.failAt(0);
        auto again = beginCommand(c, platform(), boxes);
        c.run(*again);
        EXPECT_TRUE(filesIn(dir.path()) == after) << "the run after the crash did not finish the work";
        for (const std::string& text : messages())
            EXPECT_FALSE(text.starts_with("Could not")) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, FailEachOperation, ::testing::ValuesIn(writingCommands()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Commands, CrashBeforeEachOperation, ::testing::ValuesIn(writingCommands()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::test
