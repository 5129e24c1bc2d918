/*
 * Runs test code in forked children and brings the outcome back through pipes and the exit status.
 * A ChildProcess child waits on one pipe until the parent sends a byte, runs the body, and writes
 * its added peak memory to the other. Waiting for the result starts a child not yet started, and
 * only then is the added peak known. Changing user cannot be undone, so the check of a user's
 * access forks a child of its own.
 */
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::test {

namespace {

long long peakBytes()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives the peak in kilobytes, so 2048 becomes 2097152 bytes.
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

}  // namespace

ChildProcess::ChildProcess(std::function<void()> body)
{
    int go[2];
    int report[2];
    if (::pipe(go) != 0 || ::pipe(report) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    // Whatever the parent buffered must not be printed twice.
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        ::close(go[1]);
        ::close(report[0]);
        char byte = 0;
        // A closed pipe with no byte in it means the parent gave up, so the child ends without
        // running the body.
        if (::read(go[0], &byte, 1) != 1)
            ::_exit(2);
        // A forked child starts with a peak of its own, not the parent's.
        const long long before = peakBytes();
        body();
        const long long added = peakBytes() - before;
        (void)!::write(report[1], &added, sizeof added);
        // The exit below skips the flushing of stdio, so printed failures would be lost without
        // this.
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ::close(go[0]);
    ::close(report[1]);
    go_ = go[1];
    report_ = report[0];
}

ChildProcess::~ChildProcess()
{
    if (!waited_) {
        if (go_ >= 0)
            ::close(go_);
        // With the pipe closed and marked so, the call below does not start the body; it only
        // collects the child.
        go_ = -1;
        (void)succeeded();
    }
}

void ChildProcess::start()
{
    const char byte = 1;
    (void)!::write(go_, &byte, 1);
    ::close(go_);
    go_ = -1;
}

bool ChildProcess::succeeded()
{
    if (waited_)
        return succeeded_;
    waited_ = true;
    if (go_ >= 0)
        start();
    // Blocks until the child reports or ends. Without a full report the peak is -1.
    if (::read(report_, &addedPeak_, sizeof addedPeak_) != sizeof addedPeak_)
        addedPeak_ = -1;
    ::close(report_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal has no exit status, so it counts as failed.
    succeeded_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return succeeded_;
}

bool runInChild(const std::function<void()>& body)
{
    ChildProcess child(body);
    child.start();
    return child.succeeded();
}

std::string becomeUser(const std::string& name)
{
    const struct passwd* user = ::getpwnam(name.c_str());
    if (!user)
        return "there is no user \"" + name + "\"";
    // The user must change last: once root is given up, the groups can no longer be set.
    if (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 || ::setuid(user->pw_uid) != 0)
        return std::string("cannot become ") + name + ": " + std::strerror(errno);
    return {};
}

std::string whyUserCannotReach(const std::string& name, const std::string& folder)
{
    int answer[2];
    if (::pipe(answer) != 0)
        return std::string("pipe: ") + std::strerror(errno);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return std::string("fork: ") + std::strerror(errno);
    if (child == 0) {
        ::close(answer[0]);
        std::string why = becomeUser(name);
        if (why.empty() && ::access(folder.c_str(), R_OK | X_OK) != 0)
            why = "the user " + name + " cannot reach " + folder + ": " + std::strerror(errno);
        (void)!::write(answer[1], why.data(), why.size());
        ::_exit(0);
    }
    ::close(answer[1]);
    std::string why;
    char buffer[256];
    // Ends when the child closes its end; no bytes at all mean the user can reach the folder.
    for (ssize_t got; (got = ::read(answer[0], buffer, sizeof buffer)) > 0;)
        why.append(buffer, static_cast<std::size_t>(got));
    ::close(answer[0]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return why;
}

}  // namespace velmora::test
