// The benchmarks, all through the real window on the offscreen platform
// unless another is chosen. bench/budgets.py reads what they report and
// tells which budgets were met.

#include "ui/Application.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says this for every window it shows; every other
// message of Qt's still shows.
void withoutPlatformNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints")))
        qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(withoutPlatformNotice);
    QApplication app(argc, argv);
    // The program's fonts, which its layout and painting depend on.
    velmora::ui::prepareApplication();
    // Told with the figures, beside what Google Benchmark tells of the machine.
    benchmark::AddCustomContext("build_type", VELMORA_BUILD_TYPE);
    benchmark::AddCustomContext("qt_version", qVersion());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
