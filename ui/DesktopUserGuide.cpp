#include "DesktopUserGuide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace velmora::ui {

bool DesktopUserGuide::open()
{
    for (const QString& place : places_) {
        const QFileInfo page(place);
        if (page.isFile())
            return QDesktopServices::openUrl(QUrl::fromLocalFile(page.absoluteFilePath()));
    }
    return false;
}

QStringList userGuidePlaces()
{
    // The three paths come from the build (ui/CMakeLists.txt).
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(VELMORA_GUIDE_FROM_BINDIR)),
            QString::fromUtf8(VELMORA_GUIDE_INSTALLED), QString::fromUtf8(VELMORA_GUIDE_BUILT)};
}

}  // namespace velmora::ui
