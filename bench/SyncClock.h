#pragma once
// The disk as the window sees it, noting when the last sync of a file or the
// folder came back: where a save's own work ends, before the command goes
// on to show its list again.

#include "ForwardingFileSystem.h"

#include <chrono>

namespace velmora::bench {

class SyncClock final : public test::ForwardingFileSystem {
public:
    explicit SyncClock(FileSystem& disk) : ForwardingFileSystem(disk) {}

    // Before the first sync this is the clock's epoch, not a time within the run.
    std::chrono::steady_clock::time_point lastSync() const { return lastSync_; }

    Status sync(FileHandle file) override { return noted(ForwardingFileSystem::sync(file)); }
    Status syncDirectory() override { return noted(ForwardingFileSystem::syncDirectory()); }

private:
    // A failed sync sets the time as well; its status goes back to the caller untouched.
    Status noted(Status synced)
    {
        lastSync_ = std::chrono::steady_clock::now();
        return synced;
    }

    std::chrono::steady_clock::time_point lastSync_{};
};

}  // namespace velmora::bench
