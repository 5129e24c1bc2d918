#include "Application.h"
#include "FieldWidgets.h"
#include "RunApplication.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <algorithm>

namespace velmora::ui {

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    // The designed font is rarely installed on Linux: use a sans face of
    // similar width, falling back to whatever sans the system has. The face
    // found is named outright: a font naming a missing face sends Qt through
    // the system's fallback faces at the first use of each font made from it.
    const QStringList faces{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(faces.first(), faces.mid(1));
    auto installed = std::ranges::find_if(faces, [](const QString& face) { return QFontDatabase::hasFamily(face); });
    QFont font(installed != faces.end() ? *installed : faces.first());
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
    installAccessibleViewports();
}

Application::Application() : model_(platform_.platform()), view_(model_)
{
    platform_.frame.attach(&view_);
    platform_.messageBoxes.setParent(&view_);
    platform_.messageBoxes.setBeforeShow([this] { view_.refresh(); });
}

void Application::start()
{
    view_.load();
    view_.show();
}

int runApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepareApplication();
    Application velmora;
    velmora.start();
    return app.exec();
}

}  // namespace velmora::ui
