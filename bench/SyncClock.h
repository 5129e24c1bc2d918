/*
 * Wraps another FileSystem and passes the calls through with their arguments and results
 * unchanged. The two sync calls also go through noted, which stores the time after the wrapped
 * call has returned. A benchmark can hand this object to the code under test and then read
 * lastSync to split the time up to the last sync from what follows it.
 */
#pragma once
// The disk as the window sees it, noting when the last sync of a file or the
// folder came back: where a save's own work ends, before the command goes
// on to show its list again.

#include "storage/FileSystem.h"

#include <chrono>

namespace velmora::bench {

class SyncClock final : public FileSystem {
public:
    // Only a reference is kept, so disk must outlive this object.
    explicit SyncClock(FileSystem& disk) : disk_(disk) {}

    // Before the first sync this is the clock's epoch, not a time within the run.
    std::chrono::steady_clock::time_point lastSync() const { return lastSync_; }

    Result<FileHandle> open(const std::string& name, OpenMode mode) override { return disk_.open(name, mode); }
    Result<FileHandle> createReplacement(const std::string& name, const std::string& replacing) override
    {
        return disk_.createReplacement(name, replacing);
    }
    Status mayChange(const std::string& name, Change change) override { return disk_.mayChange(name, change); }
    Result<std::size_t> readAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size) override
    {
        return disk_.readAt(file, offset, buffer, size);
    }
    Result<DataExtent> nextData(FileHandle file, std::uint64_t offset) override { return disk_.nextData(file, offset); }
    Status writeAt(FileHandle file, std::uint64_t offset, std::string_view bytes) override
    {
        return disk_.writeAt(file, offset, bytes);
    }
    Status append(FileHandle file, std::string_view bytes) override { return disk_.append(file, bytes); }
    Result<std::uint64_t> size(FileHandle file) override { return disk_.size(file); }
    Result<FileStamp> stamp(FileHandle file) override { return disk_.stamp(file); }
    Status truncate(FileHandle file, std::uint64_t length) override { return disk_.truncate(file, length); }
    // The argument is evaluated before noted runs, so the time taken includes the whole sync.
    Status sync(FileHandle file) override { return noted(disk_.sync(file)); }
    Status close(FileHandle file) override { return disk_.close(file); }
    Result<FileState> state(const std::string& name) override { return disk_.state(name); }
    Status remove(const std::string& name) override { return disk_.remove(name); }
    Status rename(const std::string& from, const std::string& to) override { return disk_.rename(from, to); }
    Status syncDirectory() override { return noted(disk_.syncDirectory()); }
    Result<std::vector<std::string>> listFiles() override { return disk_.listFiles(); }
    Status lockFolder(const std::function<void()>& waiting) override { return disk_.lockFolder(waiting); }
    void unlockFolder() override { disk_.unlockFolder(); }

private:
    // A failed sync sets the time as well; its status goes back to the caller untouched.
    Status noted(Status synced)
    {
        lastSync_ = std::chrono::steady_clock::now();
        return synced;
    }

    FileSystem& disk_;
    std::chrono::steady_clock::time_point lastSync_{};
};

}  // namespace velmora::bench
