// The benchmarks, all through the real window on the offscreen platform
// unless another is chosen.

#include "Budgets.h"
#include "ui/Application.h"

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
    return velmora::bench::runBenchmarks(argc, argv);
}
