/*
 * Generates the benchmark folders and the file contents in them. dataSet() builds a folder on the
 * first request for a size and hands out the same one afterwards. makeDataSet() draws the site
 * list first, then a history that refers to those sites, then the sheets, company data and notes,
 * and flushes it all to disk last. Random choices come from generators with fixed seeds, so
 * repeated runs of one build measure the same data.
 */
#include "BenchData.h"

#include "company/CompanyFile.h"
#include "company/NotesFile.h"
#include "program_info/ProgramInfo.h"
#include "sites/SiteRecord.h"
#include "storage/LineFile.h"
#include "tracking/HistoryLine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace velmora::bench {

namespace {

// All lower case, which siteAddress relies on when it turns a first letter into a capital.
constexpr std::array<std::string_view, 24> words{
    "soft", "ware", "file", "net", "down", "load", "share", "free", "tools", "planet", "zone", "hub",
    "depot", "world", "archive", "central", "land", "base", "city", "pro", "nexus", "vault", "mirror", "spot"};
// Short enough that 330,000 history lines stay within the 16 MiB a history may have.
constexpr std::array<std::string_view, 4> pages{"", "add/", "submit/", "a.php"};

std::string pick(std::mt19937& random, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += words[random() % words.size()];
    }
    return text;
}

// A date as MM/DD/YY. Days stop at 28 so that each is valid in every month; years run from 00 to
// 29.
std::string stamp(std::mt19937& random)
{
    char text[16];
    auto below = [&random](unsigned limit) { return static_cast<unsigned>(random() % limit); };
    std::snprintf(text, sizeof text, "%02u/%02u/%02u", 1 + below(12), 1 + below(28), below(30));
    return text;
}

// The address of site n, drawn from a generator seeded with n, so it does not depend on the other
// sites. The number follows letters directly, which keeps the addresses of different n distinct.
std::string siteAddress(unsigned n)
{
    std::mt19937 random(n);
    std::string name(words[random() % words.size()]);
    // A third start with a capital, so the list's order ignoring case matters.
    if (random() % 3 == 0)
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "http://" + name + std::string(words[random() % words.size()]) + std::to_string(n) + ".com/" +
           std::string(pages[random() % pages.size()]);
}

// Text of about the given size in CR LF lines of typed length.
std::string notesText(std::size_t bytes)
{
    std::mt19937 random(7);
    std::string text;
    // The last line may run past bytes: 13 words of 7 letters with their spaces and CR LF make 105
    // characters, which the extra 128 covers.
    text.reserve(bytes + 128);
    while (text.size() + 2 < bytes) {
        text += pick(random, 6 + random() % 8);
        text += "\r\n";
    }
    return text;
}

std::unique_ptr<DataSet> makeDataSet(long sites)
{
    auto set = std::make_unique<DataSet>();
    std::mt19937 random(static_cast<unsigned>(sites));
    set->siteRecords.reserve(static_cast<std::size_t>(sites) * SiteRecord::length);
    for (long n = 0; n < sites; ++n) {
        set->addresses.push_back(siteAddress(static_cast<unsigned>(n)));
        set->siteRecords += SiteRecord::encode(set->addresses.back(), pick(random, 2 + random() % 4));
    }
    set->dir.write(webList, set->siteRecords);

    // Sites picked at random, each recorded twice; the address is written as
    // a pick leaves it, with the space before the separator.
    std::vector<std::size_t> order(set->addresses.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<std::string> lines;
    // Half as many sites as lines: 10,000 sites give 5,000 recorded sites and 10,000 lines,
    // 1,000,000 give 165,000 and 330,000. That is never more than the list holds, so order[i]
    // stays in range.
    for (std::size_t i = 0; i < recordedSites(sites); ++i) {
        const std::string site = set->addresses[order[i]] + " ";
        lines.push_back(lineValue(historyLine(failureOutcome, "web", stamp(random), site)));
        lines.push_back(lineValue(historyLine(successOutcome, "web", stamp(random), site)));
    }
    // Mixes the lines so that the two of one site do not simply lie next to each other.
    std::shuffle(lines.begin(), lines.end(), random);
    std::string history;
    for (const std::string& line : lines)
        history += line;
    set->dir.write(benchHistory, history);
    set->historySize = history.size();
    // Stops the run rather than measure a history over the limit; longer words or pages above
    // could lead here.
    if (set->historySize > historyByteLimit)
        throw std::runtime_error("the generated history is longer than a history may be");

    set->dir.write(benchSheet, sheetBytes("Bench", "1.0"));
    for (long n = 0; n < sheetCount; ++n) {
        // otherSheet names the sheet of "Program 0" at version 1.0, so this naming and the start
        // at 0 must keep matching it.
        std::string name = "Program " + std::to_string(n);
        set->dir.write(programInfoFileName(name, "1.0"), sheetBytes(name, "1.0"));
    }
    set->dir.write(companyFileName, companyText());
    set->notes = notesText(notesSize);
    set->dir.write(notesFileName, set->notesFile());
    // Comes after the last write, since it flushes only what has been written by then.
    set->dir.syncAll();
    return set;
}

}  // namespace

BenchDir::BenchDir()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the six X in place, so the pattern has to
    // be a writable string.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/velmora-bench-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a directory for the benchmark data");
    path_ = pattern;
}

BenchDir::~BenchDir()
{
    // With an error code the removal reports failure without a filesystem exception, which must
    // not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void BenchDir::write(std::string_view name, std::string_view bytes) const
{
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file(name));
}

void BenchDir::truncate(std::string_view name, std::size_t length) const
{
    // The system call also lengthens a file, filling it with zero bytes, when length lies past its
    // end.
    if (::truncate(file(name).c_str(), static_cast<off_t>(length)) != 0)
        throw std::runtime_error("cannot cut back " + file(name));
}

void BenchDir::syncAll() const
{
    // syncfs takes a descriptor and flushes the whole file system it lies on, not just this
    // folder.
    int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0)
        throw std::runtime_error("cannot sync " + path_);
    ::close(fd);
}

void BenchDir::sync(std::string_view name) const
{
    int fd = ::open(file(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        throw std::runtime_error("cannot sync " + file(name));
    ::close(fd);
}

const DataSet& dataSet(long sites)
{
    // Holds pointers, so a returned reference stays valid while other sizes are added. If
    // makeDataSet throws, the entry stays null and the next call tries again.
    static std::map<long, std::unique_ptr<DataSet>> made;
    auto& found = made[sites];
    if (!found)
        found = makeDataSet(sites);
    return *found;
}

std::string sheetBytes(std::string_view name, std::string_view version)
{
    ProgramInfo sheet;
    const std::array<std::string_view, ProgramInfo::textFieldCount> texts{
        name, version, "bench.zip", "12/03/99", "1048576", "1024", "1", "bench.old", "Shareware", "$20",
        "Linux", "Utilities", "64 MB RAM", "http://example.com/bench.zip", "http://mirror.example.com/bench.zip",
        "http://example.com/bench.html", "http://example.com/bench.png", "A tool measured at every size",
        "Two hundred characters about the program.", "Five hundred characters about the program."};
    // The position in texts is the field's index, so the order of the list above must follow the
    // fields of ProgramInfo.
    for (std::size_t i = 0; i < texts.size(); ++i)
        sheet.setText(i, texts[i]);
    return sheet.bytes;
}

std::string companyText()
{
    return "Bench Software\r\n1 Main Street\r\nSpringfield\r\n555-0100\r\n555-0101\r\n"
           "http://example.com\r\nA. Author\r\nauthor@example.com\r\n";
}

}  // namespace velmora::bench
