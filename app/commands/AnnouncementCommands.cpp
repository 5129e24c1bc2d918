// Email Editor: the release announcement in the text panel.

#include "app/MainWindow.h"
#include "company/Announcement.h"

namespace velmora {

void MainWindow::mu_mailcompose_Click()
{
    LockMenus("mu_email");
    FillClientArea(Text1.rect);
    Text1.visible = true;
    Text1.setText(announcementText({
        .coName = CoName.text(), .coAdd1 = CoAdd1.text(), .coAdd2 = CoAdd2.text(),
        .coPhone = CoPhone.text(), .coFax = CoFax.text(), .coURL = CoURL.text(),
        .coContact = CoContact.text(), .coEmail = CoEmail.text(),
        .appName = appName.text(), .appVer = appVer.text(), .appStatus = appStatus.text(),
        .appRelease = appRelease.text(), .appKB = appKB.text(), .appCost = appCost.text(),
        .appCategory = appCategory.text(), .appOneLine = appOneLine.text(), .app200 = app200.text(),
        .app500 = app500.text(), .appPrimaryDL = appPrimaryDL.text(),
        .appSecondaryDL = appSecondaryDL.text(), .appScreenShotDL = appScreenShotDL.text(),
        .appPlatform = appPlatform.text(), .appSysReq = appSysReq.text(),
    }));
    text1Holds_ = Text1Content::Announcement;
}

// The text stays in the hidden panel; every command that shows it again
// replaces it.
void MainWindow::mu_emailclose_Click()
{
    Text1.visible = false;
    UnlockMenus();
}

}  // namespace velmora
