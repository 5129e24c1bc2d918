/*
 * Each operation first hands a text such as "open web.lst" to step, which counts it, logs it and
 * says whether it is to fail. If so, the caller gets an IoError with the scripted reason and the
 * wrapped file system is not touched, except in close, which has already released the handle.
 * Otherwise the call goes on to inner() and its own result comes back, real errors included. The
 * names of open handles are kept here, so that calls given only a handle can be logged and
 * reported by file name.
 */
#include "FailingFileSystem.h"

#include <unistd.h>

namespace velmora::test {

// Counting restarts here, so n is relative to this call, and alsoFail has to be called after it,
// as its prefix is cleared. names_ is kept: files opened earlier may still be in use.
void FailingFileSystem::failAt(int n, std::string reason)
{
    count_ = 0;
    failAt_ = n;
    crashAt_ = 0;
    failed_ = false;
    reason_ = std::move(reason);
    alsoFail_.clear();
    log_.clear();
    bytesRequested_ = 0;
}

void FailingFileSystem::crashAt(int n)
{
    // Must come first, because failAt sets crashAt_ back to 0.
    failAt(0);
    crashAt_ = n;
}

bool FailingFileSystem::step(const std::string& what)
{
    ++count_;
    // _exit runs no destructors or exit handlers and flushes no stdio buffers.
    if (crashAt_ != 0 && count_ == crashAt_)
        ::_exit(0);
    // One entry for each counted step keeps log_[n - 1] the nth operation, which failedOperation
    // relies on.
    log_.push_back(what);
    if (failAt_ != 0 && count_ == failAt_) {
        failed_ = true;
        return true;
    }
    // With failAt(3) and alsoFail("remove"), step 3 fails, then each later "remove ..." does,
    // while other steps pass. An empty prefix would match everything, hence the test for it.
    return failed_ && !alsoFail_.empty() && what.starts_with(alsoFail_);
}

IoError FailingFileSystem::injected(const std::string& file, const std::string& action) const
{
    return IoError{file, action, reason_};
}

std::string FailingFileSystem::nameOf(FileHandle file) const
{
    for (const auto& [handle, name] : names_)
        if (handle == file)
            return name;
    // The handle was not opened through this object, or is already closed.
    return "?";
}

Result<FileHandle> FailingFileSystem::open(const std::string& name, OpenMode mode)
{
    if (step("open " + name))
        return injected(name, "open");
    auto handle = inner().open(name, mode);
    if (handle)
        names_.emplace_back(*handle, name);
    return handle;
}

Result<FileHandle> FailingFileSystem::createReplacement(const std::string& name, const std::string& replacing)
{
    if (step("create " + name))
        return injected(name, "create");
    auto handle = inner().createReplacement(name, replacing);
    if (handle)
        names_.emplace_back(*handle, name);
    return handle;
}

Status FailingFileSystem::mayChange(const std::string& name, Change change)
{
    if (step("check " + name))
        return injected(name, change == Change::Replace ? "save" : "write to");
    return inner().mayChange(name, change);
}

Result<std::size_t> FailingFileSystem::readAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size)
{
    if (step("read " + nameOf(file)))
        return injected(nameOf(file), "read");
    // Counts the size asked for, even if the read returns less; a read made to fail adds nothing.
    bytesRequested_ += size;
    return inner().readAt(file, offset, buffer, size);
}

Result<DataExtent> FailingFileSystem::nextData(FileHandle file, std::uint64_t offset)
{
    if (step("data " + nameOf(file)))
        return injected(nameOf(file), "read");
    return inner().nextData(file, offset);
}

Status FailingFileSystem::writeAt(FileHandle file, std::uint64_t offset, std::string_view bytes)
{
    if (step("write " + nameOf(file)))
        return injected(nameOf(file), "write");
    return inner().writeAt(file, offset, bytes);
}

Status FailingFileSystem::append(FileHandle file, std::string_view bytes)
{
    // Logged as "write", like writeAt, so one prefix covers both.
    if (step("write " + nameOf(file)))
        return injected(nameOf(file), "write");
    return inner().append(file, bytes);
}

Result<std::uint64_t> FailingFileSystem::size(FileHandle file)
{
    if (step("size " + nameOf(file)))
        return injected(nameOf(file), "read the size of");
    return inner().size(file);
}

Status FailingFileSystem::truncate(FileHandle file, std::uint64_t length)
{
    if (step("truncate " + nameOf(file)))
        return injected(nameOf(file), "truncate");
    return inner().truncate(file, length);
}

Status FailingFileSystem::sync(FileHandle file)
{
    if (step("sync " + nameOf(file)))
        return injected(nameOf(file), "sync");
    return inner().sync(file);
}

Status FailingFileSystem::close(FileHandle file)
{
    std::string name = nameOf(file);
    for (auto it = names_.begin(); it != names_.end(); ++it)
        if (it->first == file) {
            // Handle values can be reused, and nameOf takes the first match, so a stale entry
            // would give a later file the wrong name.
            names_.erase(it);
            break;
        }
    // The descriptor is released either way, as close(2) does.
    Status closed = inner().close(file);
    if (step("close " + name))
        return injected(name, "close");
    return closed;
}

Result<FileState> FailingFileSystem::state(const std::string& name)
{
    if (step("state " + name))
        return injected(name, "look up");
    return inner().state(name);
}

Status FailingFileSystem::remove(const std::string& name)
{
    if (step("remove " + name))
        return injected(name, "remove");
    return inner().remove(name);
}

Status FailingFileSystem::rename(const std::string& from, const std::string& to)
{
    // The log holds both names, but the error names only the target.
    if (step("rename " + from + " " + to))
        return injected(to, "replace");
    return inner().rename(from, to);
}

Status FailingFileSystem::syncDirectory()
{
    // The prefix "sync" matches this step too; "sync " with the space matches only file syncs.
    if (step("syncdir"))
        return injected(".", "sync the directory");
    return inner().syncDirectory();
}

Result<std::vector<std::string>> FailingFileSystem::listFiles()
{
    if (step("list"))
        return injected(".", "list the directory");
    return inner().listFiles();
}

Status FailingFileSystem::lockFolder(const std::vector<std::string>& changing, const std::function<void()>& waiting)
{
    if (step("lock"))
        return injected(".", "lock the folder");
    return inner().lockFolder(changing, waiting);
}

}  // namespace velmora::test
