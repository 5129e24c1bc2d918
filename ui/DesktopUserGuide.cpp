/*
 * Looks through the candidate paths afresh on every call, so opening and reporting the guide both
 * settle on the first one that is then a regular file.
 */
#include "DesktopUserGuide.h"

#include "Cp1252.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace velmora::ui {

QString DesktopUserGuide::page() const
{
    for (const QString& place : places_) {
        const QFileInfo page(place);
        if (page.isFile())
            return page.absoluteFilePath();
    }
    return {};
}

bool DesktopUserGuide::open()
{
    const QString found = page();
    // With no page found, the desktop is not called at all.
    return !found.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(found));
}

// A path character outside Windows-1252 comes back as "?", so this text may not name the real
// file; open() uses the unconverted path.
std::string DesktopUserGuide::place() const { return toCp1252(page()); }

QStringList userGuidePlaces()
{
    // The three paths come from the build (ui/CMakeLists.txt).
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(VELMORA_GUIDE_FROM_BINDIR)),
            QString::fromUtf8(VELMORA_GUIDE_INSTALLED), QString::fromUtf8(VELMORA_GUIDE_BUILT)};
}

}  // namespace velmora::ui
