#pragma once
// Generated working directories: a site list, a history and a sheet at a
// given size, or a folder of many sheets. Each is made once per process in a
// fresh temporary directory and removed at exit.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bench {

inline constexpr std::string_view benchProgram = "Bench 1.0";
inline constexpr std::string_view benchHistory = "Bench 1.0.hst";
inline constexpr std::string_view benchSheet = "Bench_1.0._PI";
inline constexpr std::string_view webList = "web.lst";

class BenchDir {
public:
    BenchDir();
    ~BenchDir();
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    // Plain write, no sync: setting up, not measured.
    void write(std::string_view name, std::string_view bytes) const;
    // Flushes a file set up between timed runs, so that its writing back
    // does not fall into the next run's own sync.
    void sync(std::string_view name) const;

private:
    std::string path_;
};

// S sites in web.lst, S history lines in which half the sites are recorded
// (each twice: passed over, then done), and the program's sheet.
struct DataSet {
    BenchDir dir;
    std::string siteRecords;             // web.lst as generated
    std::vector<std::string> addresses;  // in file order
};
const DataSet& dataSet(long sites);

// count sheet files and the program's own sheet, for the commands that list
// the folder.
const BenchDir& sheetFolder(long count);

// The pieces, for cases that build their own files.
std::string siteAddress(unsigned n);
std::string sheetBytes(std::string_view name, std::string_view version);
// Text of about the given size in CR LF lines, ending with CR LF.
std::string notesText(std::size_t bytes);

}  // namespace velmora::bench
