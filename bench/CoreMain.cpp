// The benchmarks of the commands, without a display.

#include "Targets.h"

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
