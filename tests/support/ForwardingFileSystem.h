/*
 * Passes each call with its arguments unchanged to the file system given at construction and
 * returns that one's result as it is. A derived double overrides the calls it cares about and
 * reaches the real work through inner(); what it leaves alone still behaves like the wrapped
 * system. Wrappers can be stacked, since the inner one is known only as a FileSystem.
 */
#pragma once
// A file system that hands every call to another one: the base of the test
// and benchmark doubles, which override only the calls they watch or break.

#include "storage/FileSystem.h"

namespace velmora::test {

class ForwardingFileSystem : public FileSystem {
public:
    // The inner file system is borrowed, so it has to outlive this object: declare it first, as a
    // member or local.
    explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

    Result<FileHandle> open(const std::string& name, OpenMode mode) override { return inner_.open(name, mode); }
    Result<FileHandle> createReplacement(const std::string& name, const std::string& replacing) override
    {
        return inner_.createReplacement(name, replacing);
    }
    Status mayChange(const std::string& name, Change change) override { return inner_.mayChange(name, change); }
    Result<std::size_t> readAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size) override
    {
        return inner_.readAt(file, offset, buffer, size);
    }
    Result<DataExtent> nextData(FileHandle file, std::uint64_t offset) override
    {
        return inner_.nextData(file, offset);
    }
    Status writeAt(FileHandle file, std::uint64_t offset, std::string_view bytes) override
    {
        return inner_.writeAt(file, offset, bytes);
    }
    Status append(FileHandle file, std::string_view bytes) override { return inner_.append(file, bytes); }
    Result<std::uint64_t> size(FileHandle file) override { return inner_.size(file); }
    Status truncate(FileHandle file, std::uint64_t length) override { return inner_.truncate(file, length); }
    Status sync(FileHandle file) override { return inner_.sync(file); }
    Status close(FileHandle file) override { return inner_.close(file); }
    Result<FileState> state(const std::string& name) override { return inner_.state(name); }
    Status remove(const std::string& name) override { return inner_.remove(name); }
    Status rename(const std::string& from, const std::string& to) override { return inner_.rename(from, to); }
    Status syncDirectory() override { return inner_.syncDirectory(); }
    Result<std::vector<std::string>> listFiles() override { return inner_.listFiles(); }
    Status lockFolder(const std::vector<std::string>& changing, const std::function<void()>& waiting) override
    {
        return inner_.lockFolder(changing, waiting);
    }
    // Returns nothing, so a double has no failure to report from here.
    void unlockFolder() override { inner_.unlockFolder(); }

protected:
    // An override continues through this; calling its own method of the same name instead would
    // recurse without end.
    FileSystem& inner() { return inner_; }

private:
    // Being a reference, it cannot be pointed at another file system later, and it makes the class
    // non-assignable.
    FileSystem& inner_;
};

}  // namespace velmora::test
