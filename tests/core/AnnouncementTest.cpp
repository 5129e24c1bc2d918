// "Compose" and "Close Mail Window": the announcement text, the panel and
// the menu lock of Email Editor.

#include "WindowFixture.h"

namespace velmora::test {
namespace {

using Announcement = WindowFixture;

// Compares the whole text at once, so a changed label, blank line or order fails as surely as a
// wrong value. The inputs are picked to show that values pass through untouched: quotes and a
// comma in the company name, and an empty fax that still gets its label.
TEST_F(Announcement, FilledSheetGivesTheWholeTextExactly)
{
    MainWindow& w = start();
    w.CoName.setText("Smith, \"Jones\" Ltd");
    w.CoAdd1.setText("12 Main St, Suite 4");
    // The blanks at both ends must come out again, as in "Address 2: Springfield ", which shows
    // that nothing trims the field.
    w.CoAdd2.setText(" Springfield ");
    w.CoPhone.setText("555-0100");
    w.CoFax.setText("");
    w.CoURL.setText("http://smith.example");
    w.CoContact.setText("Ann Smith");
    w.CoEmail.setText("ann@smith.example");
    w.appName.setText("Zip Tool");
    w.appVer.setText("2.1");
    w.appFileName.setText("ziptool.zip");  // the five unused fields must not show up
    w.appBytes.setText("123456");
    w.appMB.setText("0.12");
    w.appOldFile.setText("zip20.zip");
    w.appInfoHTML.setText("http://info.example");
    w.appStatus.setText("Shareware");
    w.appRelease.setText("04/17/99");
    // The size line takes this field and adds "kb" itself, giving "Size:121kb"; the byte and
    // megabyte fields set above play no part in it.
    w.appKB.setText("121");
    w.appCost.setText("15");
    w.appCategory.setText("Utilities");
    w.appOneLine.setText("Packs files");
    // Line ends inside a description are kept as they are, so one field may spread over several
    // lines of the announcement.
    w.app200.setText("First line.\r\nSecond line.");
    w.app500.setText("Long\r\n\r\ntext.");
    w.appPrimaryDL.setText("http://dl.example/zt.zip");
    w.appSecondaryDL.setText("http://dl2.example/zt.zip");
    w.appScreenShotDL.setText("http://shot.example/zt.gif");
    w.appPlatform.setText("Win 95-98");
    w.appSysReq.setText("8 MB RAM");

    // Asserted rather than expected, because comparing the text means nothing if the command did
    // not run.
    ASSERT_TRUE(w.trigger("mu_mailcompose"));
    EXPECT_EQ(w.Text1.text(),
              "Smith, \"Jones\" Ltd is pleased to announce the release of Zip Tool v.2.1\r\n"
              "Packs files\r\n"
              "\r\n"
              "Company Name:Smith, \"Jones\" Ltd\r\n"
              "Address 1:12 Main St, Suite 4\r\n"
              "Address 2: Springfield \r\n"
              "Phone:555-0100\r\n"
              "Fax:\r\n"
              "Company's URL:http://smith.example\r\n"
              "Contact Person:Ann Smith\r\n"
              "Contact EMail:ann@smith.example\r\n"
              "\r\n"
              "\r\n"
              "Program Name:Zip Tool\r\n"
              "\r\n"
              "Version:2.1\r\n"
              "\r\n"
              "Type:Shareware\r\n"
              "\r\n"
              "Release Date:04/17/99\r\n"
              "\r\n"
              "Size:121kb\r\n"
              "\r\n"
              "Cost:15\r\n"
              "\r\n"
              "Suggested Category:Utilities\r\n"
              "\r\n"
              "One Line Description:Packs files\r\n"
              "\r\n"
              "200 Byte Description:First line.\r\nSecond line.\r\n"
              "\r\n"
              "500 Byte Description:Long\r\n\r\ntext.\r\n"
              "\r\n"
              "Primary Download URL:http://dl.example/zt.zip\r\n"
              "\r\n"
              "Secondary Download URL:http://dl2.example/zt.zip\r\n"
              "\r\n"
              "Screen Shot URL:http://shot.example/zt.gif\r\n"
              "\r\n"
              "Supported Platform(s):Win 95-98\r\n"
              "\r\n"
              "System Requirements:8 MB RAM");
}

// With no program chosen the name and version are empty, which leaves two blanks before "v." in
// the first line. The size field's own text is already "kb", so with the added unit the line reads
// "Size:kbkb"; the expected text holds on to that result.
TEST_F(Announcement, DefaultSheetComposesWithoutAProgram)
{
    MainWindow& w = start();
    ASSERT_TRUE(w.trigger("mu_mailcompose"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(w.Text1.text(),
              "Text2 is pleased to announce the release of  v.\r\n"
              "one-line description\r\n"
              "\r\n"
              "Company Name:Text2\r\n"
              "Address 1:Text3\r\n"
              "Address 2:Text4\r\n"
              "Phone:Text5\r\n"
              "Fax:Text6\r\n"
              "Company's URL:Text7\r\n"
              "Contact Person:Text8\r\n"
              "Contact EMail:Text9\r\n"
              "\r\n"
              "\r\n"
              "Program Name:\r\n"
              "\r\n"
              "Version:\r\n"
              "\r\n"
              "Type:Shareware Freeware\r\n"
              "\r\n"
              "Release Date:release date\r\n"
              "\r\n"
              "Size:kbkb\r\n"
              "\r\n"
              "Cost:dollars\r\n"
              "\r\n"
              "Suggested Category:i.e. Games, Finance\r\n"
              "\r\n"
              "One Line Description:one-line description\r\n"
              "\r\n"
              "200 Byte Description:200 byte description\r\n"
              "\r\n"
              "500 Byte Description:500 byte description\r\n"
              "\r\n"
              "Primary Download URL:http://www (primary download)\r\n"
              "\r\n"
              "Secondary Download URL:http://www (secondary download)\r\n"
              "\r\n"
              "Screen Shot URL:http://www (screenshot file .gif)\r\n"
              "\r\n"
              "Supported Platform(s):Win 95-98\r\n"
              "\r\n"
              "System Requirements:8 MB RAM, Mouse");
    EXPECT_EQ(w.text1Name(), "Announcement");
}

// Follows one panel through composing, editing, composing again and closing. The steps build on
// each other, so their order matters.
TEST_F(Announcement, PanelFillsTheClientAreaAndLocksAllButEmailEditorAndHelp)
{
    MainWindow& w = start();
    // A size set by the test before the panel opens gives the rectangle below known numbers to
    // match.
    w.setClientArea(6000, 4000);
    ASSERT_TRUE(w.trigger("mu_mailcompose"));
    EXPECT_TRUE(w.Text1.visible);
    EXPECT_EQ(w.Text1.rect, (TwipRect{0, 0, 6000, 4000}));
    // Comparing the two truth values checks both directions at once: the two named menus must be
    // enabled and the others must not. The name is printed to tell which menu failed.
    for (const TopMenu& top : w.menus())
        EXPECT_EQ(top.enabled, top.name == "mu_email" || top.name == "mu_help") << top.name;

    // This edit is there to be lost: composing again must start from the fields, not from what the
    // panel holds.
    w.Text1.setText("edited in the panel");
    ASSERT_TRUE(w.trigger("mu_mailcompose"));  // builds the whole text again
    EXPECT_TRUE(w.Text1.text().starts_with("Text2 is pleased"));

    ASSERT_TRUE(w.trigger("mu_emailclose"));
    EXPECT_FALSE(w.Text1.visible);
    // Closing hides the panel but does not clear it.
    EXPECT_TRUE(w.Text1.text().starts_with("Text2 is pleased"));
    for (const TopMenu& top : w.menus())
        EXPECT_TRUE(top.enabled) << top.name;
    // The announcement lives in the panel alone; neither composing nor closing may leave its text
    // in the data directory.
    EXPECT_TRUE(dir.snapshot().find("Text2 is pleased") == std::string::npos);
}

}  // namespace
}  // namespace velmora::test
