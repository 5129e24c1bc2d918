// The benchmarks that need the real window, on the offscreen platform unless
// another is chosen.

#include "Targets.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return velmora::bench::runBenchmarks(argc, argv);
}
