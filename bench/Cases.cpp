#include "Cases.h"

#include <algorithm>

namespace velmora::bench {

namespace {

struct AddedCase {
    std::string name;
    CaseBody body;
    long size;  // 0 for a case without sizes
    CaseSettings settings;
};

std::vector<AddedCase>& added()
{
    static std::vector<AddedCase> cases;
    return cases;
}

}  // namespace

void addCase(const std::string& name, CaseBody body, const std::vector<long>& sizes, CaseSettings settings)
{
    if (sizes.empty())
        added().push_back({name, body, 0, settings});
    for (long size : sizes)
        added().push_back({name, body, size, settings});
}

void registerAddedCases()
{
    std::stable_sort(added().begin(), added().end(),
                     [](const AddedCase& a, const AddedCase& b) { return a.size < b.size; });
    for (const AddedCase& c : added()) {
        auto* registered = benchmark::RegisterBenchmark(c.name.c_str(), [body = c.body](benchmark::State& state) {
            body(state);
        });
        registered->UseRealTime()->Unit(benchmark::kMillisecond);
        if (c.size)
            registered->Arg(c.size);
        if (c.settings)
            c.settings(registered);
    }
    added().clear();
}

}  // namespace velmora::bench
