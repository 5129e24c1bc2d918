#pragma once
// The working folders the benchmarks run the window in, generated once per
// process in a fresh temporary directory and removed at exit.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bench {

inline constexpr std::string_view benchProgram = "Bench 1.0";
inline constexpr std::string_view benchHistory = "Bench 1.0.hst";
inline constexpr std::string_view benchSheet = "Bench_1.0._PI";
inline constexpr std::string_view webList = "web.lst";
// A second sheet, for loading one sheet after the other.
inline constexpr std::string_view otherSheet = "Program 0_1.0._PI";

// Sheets beside the program's own: many releases of many programs.
inline constexpr long sheetCount = 1000;
inline constexpr std::size_t notesSize = 1 << 20;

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
    // Cuts a file back to length.
    void truncate(std::string_view name, std::size_t length) const;
    // Flushes a file set up between timed runs, so that its writing back
    // does not fall into the next run's own sync.
    void sync(std::string_view name) const;
    // Flushes everything written so far, so that writing back the generated
    // folder does not fall into the first case's rounds.
    void syncAll() const;

private:
    std::string path_;
};

// The sizes measured: up to a million sites, about the largest list the
// program accepts.
inline constexpr long smallList = 10000;
inline constexpr long usualList = 100000;
inline constexpr long hugeList = 1000000;

// History lines for a list of sites: as many as sites, up to 330,000, which
// fill nearly all of the 16 MiB a history may have.
constexpr long historyLines(long sites) { return sites < 330000 ? sites : 330000; }
// The sites those lines record, each twice: passed over, then done.
constexpr std::size_t recordedSites(long sites) { return static_cast<std::size_t>(historyLines(sites) / 2); }

// A user's folder at a size: S sites in web.lst; a history of
// historyLines(S) lines recording recordedSites(S) sites picked at random;
// the program's sheet and sheetCount others; company.dat; notes.txt of
// about notesSize bytes.
struct DataSet {
    BenchDir dir;
    std::string siteRecords;             // web.lst as generated
    std::vector<std::string> addresses;  // in file order
    std::size_t historySize = 0;
    std::string notes;                   // the notes' text, which notes.txt holds with a line end
    std::string notesFile() const { return notes + "\r\n"; }
};
const DataSet& dataSet(long sites);

std::string sheetBytes(std::string_view name, std::string_view version);
std::string companyText();

}  // namespace velmora::bench
