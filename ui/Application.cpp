#include "Application.h"

#include <QApplication>
#include <QFont>

namespace velmora::ui {

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    // The designed font is rarely installed on Linux: use a sans face of
    // similar width, falling back to whatever sans the system has.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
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

}  // namespace velmora::ui
