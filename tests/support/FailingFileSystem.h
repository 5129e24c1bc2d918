#pragma once
// Wraps a real file system and makes one chosen operation fail, counting from
// 1 in the order the command performs them; or ends the process before it,
// as a crash or a power cut would.

#include "ForwardingFileSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::test {

class FailingFileSystem final : public ForwardingFileSystem {
public:
    explicit FailingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

    // Fails the nth operation from now on (0: none) with the given reason.
    void failAt(int n, std::string reason = "Input/output error");
    // Once that failure happened, fails every later operation whose log
    // entry begins with `what` too: the repair of a failure failing as well.
    void alsoFail(std::string what) { alsoFail_ = std::move(what); }
    // Ends the process at once before the nth operation from now on: nothing
    // after it reaches the disk and nothing is cleaned up.
    void crashAt(int n);
    int operations() const { return count_; }
    bool failed() const { return failed_; }
    // The operation that was made to fail, as the log names it; empty while none was.
    std::string failedOperation() const { return failed_ ? log_[static_cast<std::size_t>(failAt_ - 1)] : ""; }
    // The bytes the reads asked for since the last failAt.
    std::uint64_t bytesRequested() const { return bytesRequested_; }
    // "open web.lst", "write web.tmp", ... in order.
    const std::vector<std::string>& log() const { return log_; }

    Result<FileHandle> open(const std::string& name, OpenMode mode) override;
    Result<FileHandle> createReplacement(const std::string& name, const std::string& replacing) override;
    Status mayChange(const std::string& name, Change change) override;
    Result<std::size_t> readAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size) override;
    Result<DataExtent> nextData(FileHandle file, std::uint64_t offset) override;
    Status writeAt(FileHandle file, std::uint64_t offset, std::string_view bytes) override;
    Status append(FileHandle file, std::string_view bytes) override;
    Result<std::uint64_t> size(FileHandle file) override;
    Status truncate(FileHandle file, std::uint64_t length) override;
    Status sync(FileHandle file) override;
    Status close(FileHandle file) override;
    Result<FileState> state(const std::string& name) override;
    Status remove(const std::string& name) override;
    Status rename(const std::string& from, const std::string& to) override;
    Status syncDirectory() override;
    Result<std::vector<std::string>> listFiles() override;
    // Releasing the lock is not a step: it cannot fail.
    Status lockFolder(const std::vector<std::string>& changing, const std::function<void()>& waiting) override;

private:
    // True when this operation is the one to fail.
    bool step(const std::string& what);
    IoError injected(const std::string& file, const std::string& action) const;
    std::string nameOf(FileHandle file) const;

    int count_ = 0;
    int failAt_ = 0;
    std::string alsoFail_;
    int crashAt_ = 0;
    bool failed_ = false;
    std::uint64_t bytesRequested_ = 0;
    std::string reason_;
    std::vector<std::string> log_;
    std::vector<std::pair<FileHandle, std::string>> names_;
};

}  // namespace velmora::test
