/*
 * Keeps the targets that addTarget collects, runs the benchmarks and judges the measured cases
 * against those targets. While the library runs, ReportRuns files times and counters under each
 * run's case key. Finalize then looks the targets up by those same keys, prints the tables and
 * tallies the verdicts, so a target's case name must match the key exactly. A time that was not
 * measured is NaN: rows without their measured case are left out, and a missing floor shows as a
 * dash.
 */
#include "Targets.h"

#include "Cases.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>

namespace velmora::bench {

namespace {

struct Registry {
    std::vector<CommandTarget> commands;
    std::vector<RatioTarget> ratios;
    std::vector<CounterTarget> counters;
};

// Built on first use, so targets can be added even while other files' globals are still being
// initialised.
Registry& registry()
{
    static Registry targets;
    return targets;
}

using Run = benchmark::BenchmarkReporter::Run;

// What one case gave: the time of every repetition, or the median when only
// aggregates are reported.
struct Measured {
    std::vector<double> seconds;
    std::map<std::string, double> counters;
    // Negative until a median aggregate arrives; time and counter both choose their source by it.
    double median = -1;
    std::map<std::string, double> medianCounters;
    std::string error;

    // The reported median wins; otherwise the middle of the sorted repetitions, the upper one for
    // an even count: of 1, 2, 3 and 4 it takes 3.
    double time() const
    {
        if (median >= 0)
            return median;
        if (seconds.empty())
            return NAN;
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    double counter(const std::string& name) const
    {
        const auto& source = median >= 0 ? medianCounters : counters;
        auto found = source.find(name);
        return found == source.end() ? NAN : found->second;
    }
};

// The case's name as registered, with its size, without the time type.
std::string caseKey(const Run& run)
{
    // A function name "Load" with the argument 10000 gives "Load/10000", the form printCommands
    // builds from a name and a size.
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty())
        key += "/" + run.run_name.args;
    return key;
}

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Keeps about three digits at each scale: 0.0000042 s prints as 4.20 µs, 0.0125 s as 12.5 ms.
std::string duration(double seconds)
{
    if (std::isnan(seconds))
        return "-";
    double ms = seconds * 1e3;
    if (ms < 0.01)
        return format("%.2f µs", ms * 1e3);
    if (ms < 1)
        return format("%.3f ms", ms);
    if (ms < 10)
        return format("%.2f ms", ms);
    if (ms < 100)
        return format("%.1f ms", ms);
    return format("%.0f ms", ms);
}

std::string ratio(double value)
{
    if (std::isnan(value))
        return "-";
    return format(value < 10 ? "%.2fx" : value < 100 ? "%.1fx" : "%.0fx", value);
}

// Groups digits from the right: 1000000 first becomes 1000,000 and then 1,000,000. The loop stops
// before position 0, so 100000 gets no leading comma.
std::string size(long n)
{
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

const char* verdict(bool judged, bool met) { return !judged ? "" : met ? "met" : "**MISSED**"; }

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    // Called many times in one run, so results accumulate in measured_. The entry is created
    // before the error check, which lets Finalize list a case that only failed.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            Measured& m = measured_[caseKey(run)];
            if (run.error_occurred) {
                m.error = run.error_message;
                continue;
            }
            // The adjusted time is per iteration in the run's own unit; dividing by units per
            // second gives seconds, as 2.5 ms / 1000 = 0.0025.
            double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    m.median = seconds;
                    for (const auto& [name, counter] : run.counters)
                        m.medianCounters[name] = counter.value;
                }
                // Aggregates, such as the mean or the deviation, must not be mixed in with the
                // repetitions' times.
                continue;
            }
            m.seconds.push_back(seconds);
            // Later repetitions overwrite earlier ones, so without a median the last value stands.
            for (const auto& [name, counter] : run.counters)
                m.counters[name] = counter.value;
        }
    }

    // The tables come before the tally, because printing them is what calls judge and fills the
    // two counts.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        printCommands(out);
        printOthers(out);
        for (const auto& [name, m] : measured_)
            if (!m.error.empty())
                out << "\nFAILED CASE " << name << ": " << m.error << "\n";
        out << "\n" << met_ << " of " << judged_ << " targets met.\n";
    }

    bool anyFailed() const
    {
        return std::any_of(measured_.begin(), measured_.end(), [](const auto& m) { return !m.second.error.empty(); });
    }

private:
    double time(const std::string& key) const
    {
        auto found = measured_.find(key);
        return found == measured_.end() ? NAN : found->second.time();
    }
    bool ran(const std::string& key) const { return !std::isnan(time(key)); }

    // Counts a target as a side effect, so it must be called exactly once for each one.
    bool judge(bool met)
    {
        ++judged_;
        if (met)
            ++met_;
        return met;
    }

    void printCommands(std::ostream& out)
    {
        const auto& commands = registry().commands;
        if (commands.empty())
            return;
        out << "\n| command | size | time | floor | x floor (<= 5) | x write floor | 100k / 10k (<= 12) | floor 100k / 10k "
               "| verdict |\n|---|---:|---:|---:|---:|---:|---:|---:|---|\n";
        for (const CommandTarget& c : commands) {
            // A single 0 stands for "no size": named then leaves the suffix off and the size
            // column shows a dash.
            std::vector<long> sizes = c.sizes.empty() ? std::vector<long>{0} : c.sizes;
            for (long n : sizes) {
                auto named = [n](const std::string& name) {
                    return n ? name + "/" + std::to_string(n) : name;
                };
                if (!ran(named(c.command)))
                    continue;
                double t = time(named(c.command));
                double f = time(named(c.floor));
                // Without a write floor this is NaN and its column shows a dash. A NaN ratio also
                // fails any comparison with a limit, so a floor that did not run counts as missed.
                double w = c.writeFloor.empty() ? NAN : time(named(c.writeFloor));
                // Sizes below 10,000 are shown for the trend only.
                bool judged = n == 0 || n >= 10000;
                // A command that must write durably is judged by the cost of that write.
                bool met = !judged || judge((c.writeFloor.empty() ? t / f : t / w) <= floorLimit);
                // The floor's own growth shows what the memory's caches add.
                std::string growth = "-";
                std::string floorGrowth = "-";
                if (n == 100000 && ran(c.command + "/10000")) {
                    // With 0.5 s at 100,000 and 0.05 s at 10,000 the growth is 10, within the
                    // limit of 12.
                    double g = t / time(c.command + "/10000");
                    growth = ratio(g);
                    floorGrowth = ratio(f / time(c.floor + "/10000"));
                    // judge stands first so that the growth is counted even when the floor target
                    // was missed; this row then adds two targets to the tally.
                    met = judge(g <= growthLimit) && met;
                }
                out << "| " << c.label << " | " << (n ? size(n) : "-") << " | " << duration(t) << " | "
                    << duration(f) << " | " << ratio(t / f) << " | " << ratio(t / w) << " | " << growth
                    << " | " << floorGrowth << " | " << verdict(judged, met) << " |\n";
            }
        }
    }

    void printOthers(std::ostream& out)
    {
        const auto& ratios = registry().ratios;
        const auto& counters = registry().counters;
        if (ratios.empty() && counters.empty())
            return;
        out << "\n| target | figure | limit | verdict |\n|---|---:|---:|---|\n";
        for (const RatioTarget& r : ratios) {
            if (!ran(r.numerator) || !ran(r.denominator))
                continue;
            double value = time(r.numerator) / time(r.denominator);
            bool met = judge(r.atLeast ? value >= r.limit : value <= r.limit);
            out << "| " << r.label << " (" << duration(time(r.numerator)) << " / "
                << duration(time(r.denominator)) << ") | " << ratio(value) << " | "
                << (r.atLeast ? ">= " : "<= ") << ratio(r.limit) << " | " << verdict(true, met) << " |\n";
        }
        for (const CounterTarget& c : counters) {
            auto found = measured_.find(c.caseName);
            if (found == measured_.end() || !ran(c.caseName))
                continue;
            // Seconds become milliseconds here, so a limit on a case's time is given in
            // milliseconds. A counter the case never reported is NaN and misses its limit.
            double value = c.counter.empty() ? time(c.caseName) * 1e3 : found->second.counter(c.counter);
            bool met = judge(value <= c.limit);
            out << "| " << c.label << " | " << format(value < 10 ? "%.3f" : "%.1f", value) << " | <= "
                << format(c.limit < 10 ? "%.2f" : "%.0f", c.limit)
                << " | " << verdict(true, met) << " |\n";
        }
    }

    std::map<std::string, Measured> measured_;
    int judged_ = 0;
    int met_ = 0;
};

}  // namespace

void addTarget(CommandTarget target) { registry().commands.push_back(std::move(target)); }
void addTarget(RatioTarget target) { registry().ratios.push_back(std::move(target)); }
void addTarget(CounterTarget target) { registry().counters.push_back(std::move(target)); }

int runBenchmarks(int argc, char** argv)
{
    // Must come before the run, which covers only cases already registered.
    registerAddedCases();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Only a case that reported an error makes the exit code 1; a missed target shows in the
    // tables alone.
    return reporter.anyFailed() ? 1 : 0;
}

}  // namespace velmora::bench
