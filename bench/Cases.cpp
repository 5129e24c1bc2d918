#include "Cases.h"

namespace velmora::bench {

benchmark::internal::Benchmark* addCase(const std::string& name, CaseBody body, const std::vector<long>& sizes)
{
    auto* added = benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); });
    added->UseRealTime()->Unit(benchmark::kMillisecond);
    for (long size : sizes)
        added->Arg(size);
    return added;
}

}  // namespace velmora::bench
