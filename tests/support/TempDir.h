#pragma once
// A fresh directory per test, removed afterwards, with byte-exact file helpers.

#include <filesystem>
#include <string>

namespace velmora::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Every regular file and its bytes, for before/after comparisons; the
    // folder lock's file is no file of the user's.
    std::string snapshot() const;

private:
    std::filesystem::path path_;
};

}  // namespace velmora::test
