/*
 * Keeps each file's bytes in a map by name and gives out handles that are positions in a list of
 * names. Reads, writes and size queries go from handle to name to bytes, so a rename must update
 * the list as well as the map. Locking, syncing and closing report success without doing anything.
 */
#pragma once
// A folder held in memory, for the fuzz targets that drive a reader or a
// save through the file-system seam: every byte is data (no holes), no
// operation fails, and the bytes read are counted.

#include "storage/FileSystem.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

class MemoryFileSystem final : public velmora::FileSystem {
public:
    std::map<std::string, std::string> files;
    std::size_t bytesRead = 0;

    velmora::Result<velmora::FileHandle> open(const std::string& name, velmora::OpenMode mode) override
    {
        const bool exists = files.count(name) != 0;
        // Create needs the name to be free and other modes need it to exist, so equality means
        // failure both ways: true == true for creating an existing file, false == false for
        // opening a missing one.
        if (exists == (mode == velmora::OpenMode::Create))
            return velmora::IoError{name, "open", exists ? "File exists" : "No such file or directory"};
        files[name];
        return handleFor(name);
    }
    velmora::Result<velmora::FileHandle> createReplacement(const std::string& name, const std::string&) override
    {
        files[name].clear();
        return handleFor(name);
    }
    velmora::Status mayChange(const std::string&, velmora::Change) override { return {}; }
    velmora::Result<std::size_t> readAt(velmora::FileHandle file, std::uint64_t offset, char* buffer,
                                        std::size_t size) override
    {
        const std::string& bytes = contents(file);
        // Without this the subtraction below would wrap around past the end. With 10 bytes, a read
        // of 4096 at offset 8 gets 2.
        if (offset >= bytes.size())
            return std::size_t{0};
        const std::size_t got = std::min<std::size_t>(size, bytes.size() - offset);
        std::memcpy(buffer, bytes.data() + offset, got);
        bytesRead += got;
        return got;
    }
    velmora::Result<velmora::DataExtent> nextData(velmora::FileHandle file, std::uint64_t offset) override
    {
        // One extent runs from the offset to the end of the file; at or past the end it is empty,
        // since the maximum is then the offset itself.
        return velmora::DataExtent{offset, std::max<std::uint64_t>(offset, contents(file).size())};
    }
    velmora::Status writeAt(velmora::FileHandle file, std::uint64_t offset, std::string_view bytes) override
    {
        std::string& into = contents(file);
        // replace throws when the offset lies past the end, so the file grows first. Two bytes at
        // offset 5 of a 3-byte file make 7, with zeros at 3 and 4.
        if (into.size() < offset + bytes.size())
            into.resize(offset + bytes.size(), '\0');
        into.replace(offset, bytes.size(), bytes);
        return {};
    }
    velmora::Status append(velmora::FileHandle file, std::string_view bytes) override
    {
        contents(file).append(bytes);
        return {};
    }
    velmora::Result<std::uint64_t> size(velmora::FileHandle file) override { return std::uint64_t{contents(file).size()}; }
    velmora::Status truncate(velmora::FileHandle file, std::uint64_t length) override
    {
        contents(file).resize(length, '\0');
        return {};
    }
    velmora::Status sync(velmora::FileHandle) override { return {}; }
    velmora::Status close(velmora::FileHandle) override { return {}; }
    velmora::Result<velmora::FileState> state(const std::string& name) override
    {
        return files.count(name) ? velmora::FileState::Regular : velmora::FileState::Missing;
    }
    velmora::Status remove(const std::string& name) override
    {
        files.erase(name);
        return {};
    }
    velmora::Status rename(const std::string& from, const std::string& to) override
    {
        files[to] = std::move(files[from]);
        files.erase(from);
        // A handle names its file: one open under the old name follows it.
        std::replace(handles_.begin(), handles_.end(), from, to);
        return {};
    }
    velmora::Status syncDirectory() override { return {}; }
    velmora::Result<std::vector<std::string>> listFiles() override
    {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files)
            names.push_back(name);
        return names;
    }
    velmora::Status lockFolder(const std::vector<std::string>&, const std::function<void()>&) override { return {}; }
    void unlockFolder() override {}

private:
    velmora::FileHandle handleFor(const std::string& name)
    {
        // Names are added here and not taken out on close, so earlier handle numbers keep their
        // meaning; opening a file twice gives two handles to the same bytes.
        handles_.push_back(name);
        return static_cast<velmora::FileHandle>(handles_.size() - 1);
    }
    std::string& contents(velmora::FileHandle file) { return files[handles_.at(static_cast<std::size_t>(file))]; }

    std::vector<std::string> handles_;
};
