/*
 * Makes a uniquely named directory for its owner and deletes it with everything in it at the end.
 * The helpers read and write whole files in binary mode, and the snapshot is built on the same
 * reading helper.
 */
#include "TempDir.h"

#include "storage/FileSystem.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace velmora::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so the string must be writable and holds the
    // real path only after this call.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // A test may have taken rights away from the folder; without them the removal could not list
    // or delete its files. The error code keeps the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::read(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

std::string TempDir::snapshot() const
{
    // The map sorts by name, since a directory is iterated in no specified order and two snapshots
    // must compare equal.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        if (entry.is_regular_file() && entry.path().filename() != velmora::folderLockName)
            files[entry.path().filename().string()] = read(entry.path().filename().string());
    std::string out;
    for (const auto& [name, bytes] : files)
        out += "== " + name + " (" + std::to_string(bytes.size()) + " bytes)\n" + bytes + "\n";
    return out;
}

}  // namespace velmora::test
