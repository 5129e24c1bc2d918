#pragma once
// A test body run in a process of its own: for two instances of the program
// at once, for a user other than root, and for the peak memory of one
// command, which a process measures for itself.

#include <functional>
#include <string>

#include <sys/types.h>

namespace velmora::test {

class ChildProcess {
public:
    // Forks a child that waits for start() and then runs body. A failed
    // expectation in the body is printed by the child and makes it end with
    // a nonzero status.
    explicit ChildProcess(std::function<void()> body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void start();
    // Waits for the child; true when its body ran through without a failure.
    bool succeeded();
    // How much the body raised the child's peak resident memory, in bytes.
    long long addedPeakBytes() const { return addedPeak_; }

private:
    pid_t pid_ = -1;
    int go_ = -1;      // parent's end: one byte starts the body
    int report_ = -1;  // parent's end: the peak the body added
    long long addedPeak_ = 0;
    bool waited_ = false;
    bool succeeded_ = false;
};

// Runs body in a child and waits for it.
bool runInChild(const std::function<void()>& body);

// Makes the calling process (a child) run as the named user, for good:
// its groups, group and user. Empty when that worked, else why not.
std::string becomeUser(const std::string& name);

// Why the named user cannot enter and list the folder (a TMPDIR only its
// owner may enter, say), found by a child that becomes that user; empty
// when the user can. A test that needs the user skips with this reason.
std::string whyUserCannotReach(const std::string& name, const std::string& folder);

}  // namespace velmora::test
