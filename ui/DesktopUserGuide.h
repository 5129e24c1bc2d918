#pragma once
// The user guide page, shown by the desktop's handler for local pages (its
// web browser, as a rule).

#include "app/Platform.h"

#include <QStringList>

#include <string>

namespace velmora::ui {

class DesktopUserGuide final : public UserGuide {
public:
    // The places the page may lie, in the order they are tried.
    explicit DesktopUserGuide(QStringList places = {}) : places_(std::move(places)) {}
    // Opens the first place that holds the page; false when none does, or
    // when the desktop could not open it.
    bool open() override;
    // The first place that holds the page, or empty.
    std::string place() const override;

private:
    QString page() const;

    QStringList places_;
};

// Where this build of the program looks for the guide: beside itself as the
// install lays it out (right wherever the tree was installed or unpacked),
// where the configured prefix installs it, and in the build folder.
QStringList userGuidePlaces();

}  // namespace velmora::ui
