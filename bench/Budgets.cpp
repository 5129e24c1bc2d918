/*
 * Holds the benchmarks' time and counter limits and judges a run against them. Cases register
 * budgets and comparisons by case name; runBenchmarks then runs the cases with a BudgetReporter,
 * which files each result under that name. Once all have run, Finalize looks the names up, prints
 * the table and notes what was missed or failed. The exit code follows from those notes, so
 * registration has to come before the run and allMet() after it.
 */
#include "Budgets.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <ostream>
#include <thread>
#include <vector>

namespace velmora::bench {

namespace {

// A limit on one figure. Without a floor the limit is in unit; with one it is a plain factor.
struct Budget {
    std::string label;
    Figure figure;
    std::optional<Figure> floor;  // given: the budget is the ratio figure / floor
    double limit;
    std::string unit;             // of the figure (and of its floor)
};

std::vector<Budget>& budgets()
{
    // Created on the first call, so budgets can be registered even while other static objects are
    // being initialised.
    static std::vector<Budget> all;
    return all;
}

// A figure printed for information, with no limit and no effect on the verdict.
struct Comparison {
    std::string label;
    Figure figure;
    std::string unit;
};

std::vector<Comparison>& comparisons()
{
    static std::vector<Comparison> all;
    return all;
}

using Run = benchmark::BenchmarkReporter::Run;

// What one case gave: each repetition's time (seconds) and counters, or,
// when only aggregates are reported, their medians.
struct Measured {
    std::vector<double> seconds;
    std::map<std::string, std::vector<double>> counters;
    // NAN until a median aggregate is reported; value() then falls back to the repetitions.
    double medianSeconds = NAN;
    std::map<std::string, double> medianCounters;
    std::string error;

    static double median(std::vector<double> values)
    {
        if (values.empty())
            return NAN;
        std::sort(values.begin(), values.end());
        // With an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3.
        return values[values.size() / 2];
    }
    double value(const std::string& counter) const
    {
        // An empty counter name asks for the time, kept in seconds and returned in milliseconds.
        if (counter.empty())
            return (std::isnan(medianSeconds) ? median(seconds) : medianSeconds) * 1e3;
        // A reported median goes before one worked out from the repetitions. A counter found in
        // neither gives NAN, which the table shows as not run.
        if (auto found = medianCounters.find(counter); found != medianCounters.end())
            return found->second;
        auto found = counters.find(counter);
        return found == counters.end() ? NAN : median(found->second);
    }
};

// The case's name as registered, without the time type.
std::string caseKey(const Run& run)
{
    // A function "Open" with the argument 10000 gives "Open/10000". A Figure's caseName must be
    // spelled the same way, or its budget counts as not run.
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

// Three significant digits or so, as the figures' noise allows.
std::string number(double value)
{
    if (std::isnan(value))
        return "-";
    // 0.1234 becomes "0.123", 5.678 "5.68", 56.78 "56.8" and 567.8 "568".
    return format(value < 1 ? "%.3f" : value < 10 ? "%.2f" : value < 100 ? "%.1f" : "%.0f", value);
}

std::string withUnit(double value, const std::string& unit) { return number(value) + " " + unit; }

// A ratio near its limit keeps a third decimal, so that a ratio shown as
// the limit itself cannot be the one that missed it.
std::string ratio(double value)
{
    if (std::isnan(value))
        return "-";
    return format(value < 10 ? "%.3fx" : value < 100 ? "%.1fx" : "%.0fx", value);
}

std::string limitText(double value) { return format("%g", value); }

std::string today()
{
    char text[16];
    std::time_t now = std::time(nullptr);
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

std::string processorName()
{
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line))
        if (line.starts_with("model name")) {
            std::size_t colon = line.find(':');
            // Skips the colon and the space after it. The first match is enough, as the file
            // repeats the line for each processor.
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    return "an unknown processor";
}

// Prints the usual console output and, beside it, collects the figures for the budget table
// printed at the end.
class BudgetReporter final : public benchmark::ConsoleReporter {
public:
    BudgetReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            Measured& m = measured_[caseKey(run)];
            if (run.error_occurred) {
                // One failed repetition is enough: value() then gives NAN for the whole case,
                // whatever its other repetitions measured.
                m.error = run.error_message;
                continue;
            }
            // The adjusted time is per iteration and in the run's own unit; 12.5 in milliseconds
            // is divided by 1000 to give 0.0125 seconds.
            double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Aggregates must not join the repetitions' samples, which would shift the median. Of
            // them only the median is kept.
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    m.medianSeconds = seconds;
                    for (const auto& [name, counter] : run.counters)
                        m.medianCounters[name] = counter.value;
                }
                continue;
            }
            m.seconds.push_back(seconds);
            for (const auto& [name, counter] : run.counters)
                m.counters[name].push_back(counter.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\nBudgets, each figure a median over the case's repetitions; measured " << today() << " on "
            << processorName() << ", " << std::thread::hardware_concurrency() << " cores, Qt " << qVersion()
            << ", " << VELMORA_BUILD_TYPE << " build.\n\n"
            << "| budget | floor | figure | ratio | limit | verdict |\n|---|---:|---:|---:|---:|---|\n";
        std::vector<std::string> missed;
        for (const Budget& budget : budgets())
            printBudget(out, budget, missed);
        // The heading is printed with the first comparison that has a figure, so a run without any
        // shows no empty section.
        bool comparisonShown = false;
        for (const Comparison& c : comparisons()) {
            const double figure = value(c.figure);
            if (std::isnan(figure))
                continue;
            out << (comparisonShown ? "" : "\nFor comparison:\n") << "- " << c.label << ": " << withUnit(figure, c.unit)
                << "\n";
            comparisonShown = true;
        }
        for (const auto& [name, m] : measured_)
            if (!m.error.empty()) {
                out << "\nFAILED CASE " << name << ": " << m.error << "\n";
                failed_ = true;
            }
        // A failed case does not count as missed, so this line can follow one; failed_ still makes
        // allMet() false.
        if (missed.empty()) {
            out << "\nEvery budget that ran was met.\n";
            return;
        }
        out << "\nMissed:";
        for (const std::string& label : missed)
            out << "\n- " << label;
        out << "\n";
    }

    // Both flags are set in Finalize, so the answer holds only after the run. Budgets that did not
    // run leave it true, which lets a filtered run pass.
    bool allMet() const { return !failed_ && !anyMissed_; }

private:
    // NAN when the case did not run or failed.
    double value(const Figure& figure) const
    {
        auto found = measured_.find(figure.caseName);
        if (found == measured_.end() || !found->second.error.empty())
            return NAN;
        return found->second.value(figure.counter);
    }

    void printBudget(std::ostream& out, const Budget& budget, std::vector<std::string>& missed)
    {
        const double measured = value(budget.figure);
        // A floor of 1 leaves the figure as measured. With a floor, 12 ms over 10 ms gives 1.2,
        // which meets a limit of 1.5. NAN on either side carries through the division, so a ratio
        // needs both cases to have run.
        const double floor = budget.floor ? value(*budget.floor) : 1.0;
        const double figure = measured / floor;
        const std::string limit = "<= " + limitText(budget.limit) + (budget.floor ? std::string("x") : " " + budget.unit);
        const std::string floorShown = budget.floor ? withUnit(floor, budget.unit) : "-";
        if (std::isnan(figure)) {
            out << "| " << budget.label << " | - | - | - | " << limit << " | not run |\n";
            return;
        }
        // The limit itself still counts as met.
        const bool met = figure <= budget.limit;
        if (!met) {
            missed.push_back(budget.label);
            anyMissed_ = true;
        }
        out << "| " << budget.label << " | " << floorShown << " | " << withUnit(measured, budget.unit) << " | "
            << (budget.floor ? ratio(figure) : "-") << " | " << limit << " | " << (met ? "met" : "**MISSED**")
            << " |\n";
    }

    std::map<std::string, Measured> measured_;
    bool failed_ = false;
    bool anyMissed_ = false;
};

}  // namespace

std::string withCommas(long count)
{
    const std::string digits = std::to_string(count);
    std::string shown;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes wherever a multiple of three digits remains: in 1234567 before the 2 and
        // the 5, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            shown += ',';
        shown += digits[i];
    }
    return shown;
}

void atMost(std::string label, Figure figure, double limit, std::string unit)
{
    budgets().push_back({std::move(label), std::move(figure), std::nullopt, limit, std::move(unit)});
}

void ratioAtMost(std::string label, Figure figure, Figure floor, double limit, std::string unit)
{
    budgets().push_back({std::move(label), std::move(figure), std::move(floor), limit, std::move(unit)});
}

void forComparison(std::string label, Figure figure, std::string unit)
{
    comparisons().push_back({std::move(label), std::move(figure), std::move(unit)});
}

// Returns 0 when no budget was missed and no case failed, 1 otherwise, and 2 for arguments that
// are not understood.
int runBenchmarks(int argc, char** argv)
{
    // Takes the options it knows out of argv, so whatever is left afterwards is unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.allMet() ? 0 : 1;
}

}  // namespace velmora::bench
