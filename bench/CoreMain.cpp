// The benchmarks of the commands, without a display.

#include "Targets.h"
#include "app/MemoryTuning.h"

int main(int argc, char** argv)
{
    // As the program itself runs.
    velmora::keepFreedMemoryForReuse();
    return velmora::bench::runBenchmarks(argc, argv);
}
