#pragma once
// The plain-text release announcement, built from the company fields and the
// program sheet exactly as they stand on screen.

#include <string>
#include <string_view>

namespace velmora {

struct AnnouncementSource {
    std::string_view coName, coAdd1, coAdd2, coPhone, coFax, coURL, coContact, coEmail;
    std::string_view appName, appVer, appStatus, appRelease, appKB, appCost, appCategory, appOneLine,
        app200, app500, appPrimaryDL, appSecondaryDL, appScreenShotDL, appPlatform, appSysReq;
};

// Lines end in CR LF; the text itself ends with the system requirements.
std::string announcementText(const AnnouncementSource& s);

}  // namespace velmora
