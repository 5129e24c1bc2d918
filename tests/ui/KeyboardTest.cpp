// The keyboard alone: Enter on each list, and one whole submission with
// the menus reached by F10 and the arrow keys.

#include "UiHarness.h"
#include "sites/SiteRecord.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Chooses a menu item as a keyboard user does: F10, Right (or Left, the
// shorter way to Help) to the top menu, which opens on its first item, Down
// to the item, Enter. False when it cannot be reached.
bool chooseFromMenu(UiHarness& h, const QString& top, const QString& item)
{
    // The text of the active action is the only guide here: each loop stops when it equals the
    // wanted caption, when nothing is active any more, or after ten presses. The check after the
    // loop tells these cases apart, so a wrong caption gives false instead of circling through the
    // menus for ever.
    QMenuBar* bar = h.view().menuBar();
    press(Qt::Key_F10);
    // Left from the first menu wraps round to the last one, so Help takes a single press.
    const Qt::Key towards = top == QStringLiteral("Help") ? Qt::Key_Left : Qt::Key_Right;
    for (int step = 0; step < 10 && bar->activeAction() && bar->activeAction()->text() != top; ++step)
        press(towards);
    if (!bar->activeAction() || bar->activeAction()->text() != top)
        return false;
    // Menus open while the bar is walked, so the popup belongs to the top menu just reached. For
    // "Programs" the loop above presses nothing, and the popup is the one F10 opened.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    for (int step = 0; step < 10 && menu->activeAction() && menu->activeAction()->text() != item; ++step)
        press(Qt::Key_Down);
    if (!menu->activeAction() || menu->activeAction()->text() != item)
        return false;
    // True means only that Enter was sent on the right item; what the command did is for the
    // caller to check.
    press(Qt::Key_Return);
    return true;
}

// Builds the text of a sheet file: the name padded to 40 characters, the version to 12, then
// blanks up to 1385. "Zip Tool" gets 32 spaces, "2.1" gets 9, and 1333 more follow. The name may
// have at most 40 characters and the version at most 12: the subtraction is unsigned, so a longer
// one would ask for a huge string and throw.
std::string sheetRecord(const std::string& name, const std::string& version)
{
    std::string record = name + std::string(40 - name.size(), ' ') + version + std::string(12 - version.size(), ' ');
    return record + std::string(1385 - record.size(), ' ');
}

}  // namespace

// Each test builds its own harness and writes the files it needs before start(). Answers to
// message boxes are queued before the key or command that brings the box up.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // The caption and the number of messages are those after Down and Enter, so a row also fixes
    // what Down alone has done.
    void enterOnAnEntryDoesWhatADoubleClickDoes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("messages");
        QTest::newRow("distribution list: picks the site")
            << "mu_listwebs" << "List1" << true << "Zip Tool 2.1 -> http://a.example" << 1;
        // Down has already loaded the sheet and set this caption; Enter adds nothing but the
        // hiding of the list.
        QTest::newRow("file list: hides the list") << "mu_retrievePI" << "File1" << true << "Zip Tool 2.1 -> " << 0;
        QTest::newRow("maintenance list: nothing") << "mu_maintWeb" << "List1" << false
                                                   << "Velmora - Website List Maintenance" << 0;
    }

    void enterOnAnEntryDoesWhatADoubleClickDoes()
    {
        QFETCH(QString, command);
        QFETCH(QString, list);
        QFETCH(bool, closes);
        QFETCH(QString, caption);
        QFETCH(int, messages);
        UiHarness h;
        h.dir.write("Zip Tool_2.1._PI", sheetRecord("Zip Tool", "2.1"));
        h.dir.write("web.lst", SiteRecord::encode("http://a.example", ""));
        h.start();
        // Set directly, so that picking a site has a program to name in the caption without a
        // sheet being retrieved first.
        h.model().CurrentProgram = "Zip Tool 2.1";
        // Queued for every row, though only the distribution list brings up a box; the count of
        // boxes below tells the rows apart.
        h.boxes.answers.push_back(MessageAnswer::Ok);
        QVERIFY(h.triggerAction(command));
        // The command itself has to move the focus into the list: no click or Tab helps the two
        // keys that follow.
        QCOMPARE(focusName(), list);
        // No entry is current when the list opens, so the first Down lands on the first entry.
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QCOMPARE(h.list(list)->isVisible(), !closes);
        QCOMPARE(h.view().windowTitle(), caption);
        QCOMPARE(h.boxes.shown.size(), std::size_t(messages));
    }

    // No sheet is written, so the list is empty and Enter has no entry to act on; it must still
    // hide the list, or a keyboard user would be left in it.
    void enterOnTheFileListHidesItAlsoWithoutAnEntry()
    {
        UiHarness h;
        h.start();
        QVERIFY(h.triggerAction("mu_retrievePI"));
        QCOMPARE(focusName(), QStringLiteral("File1"));
        press(Qt::Key_Return);
        QVERIFY(!h.list("File1")->isVisible());
    }

    // A frame's buttons are reached with Tab from its fields; Enter on the
    // one with the focus presses it, as Space does.
    void enterPressesTheFrameButtonWithTheFocus_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("written");
        // The new site is added behind the record already in the file, so the expected bytes are
        // both records in that order.
        QTest::newRow("site editor: Save")
            << QStringList{"mu_maintWeb", "mu_maintAdd"} << "SiteSave" << "web.lst"
            << QByteArray::fromStdString(SiteRecord::encode("http://b.example", "") + SiteRecord::encode("Typed", ""));
        // Only the first of the eight lines changes: "Typed" replaces "Text2", and the other seven
        // must come through as they were.
        QTest::newRow("company frame: Save") << QStringList{"mu_companyinfo"} << "CompanySave" << "company.dat"
                                             << QByteArray("Typed\r\nText3\r\nText4\r\nText5\r\nText6\r\nText7\r\n"
                                                           "Text8\r\nText9\r\n");
        // Close drops what was typed: the first line is still "Text2".
        QTest::newRow("company frame: Close") << QStringList{"mu_companyinfo"} << "CompanyClose" << "company.dat"
                                              << QByteArray("Text2\r\nText3\r\nText4\r\nText5\r\nText6\r\nText7\r\n"
                                                            "Text8\r\nText9\r\n");
    }

    void enterPressesTheFrameButtonWithTheFocus()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QByteArray, written);
        UiHarness h;
        h.dir.write("web.lst", SiteRecord::encode("http://b.example", ""));
        h.start();
        QVERIFY(h.triggerActions(commands));
        // Selecting everything first makes the typed word replace the field's text; without it
        // "Typed" would be added to "Text2" in the company frame.
        press(Qt::Key_A, Qt::ControlModifier);
        typeKeys("Typed");
        // Bounded, so a button that Tab never reaches ends in the comparison below, which names
        // the widget that has the focus instead.
        for (int step = 0; step < 12 && focusName() != button; ++step)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), button);
        press(Qt::Key_Return);
        // Save and Close both take the frame away, so the button pressed is hidden with it.
        QVERIFY(!h.widget<QPushButton>(button)->isVisible());
        QCOMPARE(QByteArray::fromStdString(h.dir.read(file.toStdString())), written);
        QVERIFY(h.boxes.shown.empty());
    }

    // F10 lends the focus to the menu bar; whether a command is chosen or
    // the menus are left, the field gets it back and takes the next keys.
    void theMenusGiveTheFocusBack_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("item");  // empty: left with Escape
        QTest::newRow("left with Escape") << "Programs" << "";
        QTest::newRow("a command that opens nothing") << "Programs" << "Save Program Information";
        QTest::newRow("a command that shows a message") << "Help" << "About";
    }

    void theMenusGiveTheFocusBack()
    {
        QFETCH(QString, top);
        QFETCH(QString, item);
        UiHarness h;
        h.start();
        // The click decides which field must have the focus again at the end.
        QTest::mouseClick(h.widget<QWidget>("appVer"), Qt::LeftButton);
        if (item.isEmpty()) {
            press(Qt::Key_F10);
            press(Qt::Key_Escape);
            // One Escape is enough to leave an open menu, as oneEscapeLeavesAnOpenMenu checks;
            // after this second one the focus must still be in the field.
            press(Qt::Key_Escape);
        } else {
            QVERIFY(chooseFromMenu(h, top, item));
        }
        QCOMPARE(focusName(), QStringLiteral("appVer"));
        // Focus by name is not enough: the keys must arrive too, and the model must hold exactly
        // what was typed.
        typeKeys("2.1");
        QCOMPARE(h.model().appVer.text(), std::string("2.1"));
    }

    // A menu open (as F10 opens it on a desktop) is left with one Escape,
    // bar and all: the very next key goes into the field again.
    void oneEscapeLeavesAnOpenMenu()
    {
        UiHarness h;
        h.start();
        QTest::mouseClick(h.widget<QWidget>("appVer"), Qt::LeftButton);
        press(Qt::Key_F10);
        press(Qt::Key_Down);
        // Makes sure that a menu is really open; otherwise the Escape below would prove nothing.
        QVERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        press(Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(focusName(), QStringLiteral("appVer"));
        typeKeys("2.1");
        QCOMPARE(h.model().appVer.text(), std::string("2.1"));
    }

    // Whichever way a menu opens from the keyboard, it opens on its first
    // item: Enter chooses that, one Down the second.
    void aMenuOpenedFromTheKeyboardOpensOnItsFirstItem_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("active");
        QTest::newRow("F10") << QList<int>{Qt::Key_F10} << "Programs" << "Retrieve Program Information";
        QTest::newRow("F10, Down") << QList<int>{Qt::Key_F10, Qt::Key_Down} << "Programs" << "Save Program Information";
        QTest::newRow("F10, Right") << QList<int>{Qt::Key_F10, Qt::Key_Right} << "Select Site" << "Website Form Submissions";
        // Left from the first menu wraps round to the last, the way chooseFromMenu reaches Help.
        QTest::newRow("F10, Left") << QList<int>{Qt::Key_F10, Qt::Key_Left} << "Help" << "Contents";
        // Coming back to a menu left before starts on its first item again.
        QTest::newRow("F10, Right, Left") << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Left} << "Programs"
                                          << "Retrieve Program Information";
    }

    void aMenuOpenedFromTheKeyboardOpensOnItsFirstItem()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, menu);
        QFETCH(QString, active);
        UiHarness h;
        h.start();
        QTest::mouseClick(h.widget<QWidget>("appVer"), Qt::LeftButton);
        for (int key : keys)
            press(Qt::Key(key));
        // Null when only the bar has the focus and no menu has dropped down, which fails the test
        // for every row.
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(open);
        QCOMPARE(open->title(), menu);
        QVERIFY(open->activeAction());
        QCOMPARE(open->activeAction()->text(), active);
        press(Qt::Key_Escape);
    }

    void f10AndEnterChooseTheFirstItem()
    {
        UiHarness h;
        h.start();
        QTest::mouseClick(h.widget<QWidget>("appVer"), Qt::LeftButton);
        press(Qt::Key_F10);
        press(Qt::Key_Return);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(h.list("File1")->isVisible());  // Retrieve Program Information
        QCOMPARE(focusName(), QStringLiteral("File1"));
    }

    void oneSubmissionByKeyboardAlone()
    {
        UiHarness h;
        // Besides being listed, this sheet supplies the program's name and version for the caption
        // and, in step 5, for the name of the history file.
        h.dir.write("Zip Tool_2.1._PI", sheetRecord("Zip Tool", "2.1"));
        // Written with b before a, so that the order checked in step 2 can only come from the
        // list's own sorting.
        h.dir.write("web.lst", SiteRecord::encode("http://b.example", "") + SiteRecord::encode("http://a.example", ""));
        h.start();
        QTest::mouseClick(h.widget<QWidget>("appFileName"), Qt::LeftButton);

        // 1. Retrieve the sheet: the arrow key loads it, Enter hides the list.
        QVERIFY(chooseFromMenu(h, "Programs", "Retrieve Program Information"));
        QCOMPARE(focusName(), QStringLiteral("File1"));
        press(Qt::Key_Down);
        // Checked before Enter, to show that moving to the entry is what loads the sheet.
        QCOMPARE(h.view().windowTitle(), QStringLiteral("Zip Tool 2.1 -> "));
        press(Qt::Key_Return);
        QVERIFY(!h.list("File1")->isVisible());
        // Hiding the list hands the focus back to the field clicked at the start, and the two
        // Shift+Tab presses count from there.
        QCOMPARE(focusName(), QStringLiteral("appFileName"));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("appName"));

        // 2. and 3. Open the distribution list and pick the second site.
        QVERIFY(chooseFromMenu(h, "Select Site", "Website Form Submissions"));
        QCOMPARE(focusName(), QStringLiteral("List1"));
        QCOMPARE(h.entries("List1"),
                 (QStringList{"http://a.example " + entrySeparator + " ", "http://b.example " + entrySeparator + " "}));
        // The first Down reaches a.example, the second b.example.
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        h.boxes.answers.push_back(MessageAnswer::Ok);
        press(Qt::Key_Return);
        QCOMPARE(h.boxes.last().text, std::string("http://b.example \r\nis in the clipboard"));
        // The space at the end belongs to the address as copied; the history line in step 5
        // carries it as well.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("http://b.example "));
        QCOMPARE(focusName(), QStringLiteral("appName"));

        // 4. Copy a sheet field.
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_C, Qt::ControlModifier);
        // The blanks that pad the name to 40 characters in the file are not part of the field's
        // text.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Zip Tool"));

        // 5. Record the outcome.
        h.boxes.answers.push_back(MessageAnswer::Yes);
        QVERIFY(chooseFromMenu(h, "History", "Record Success"));
        // The date is a fixed text, so the program has to take the day from the harness and not
        // from the real clock.
        QCOMPARE(h.dir.read("Zip Tool 2.1.hst"), std::string("OK W 12/03/99: http://b.example \r\n"));
        // Recording the outcome also takes the site out of the caption, so the same site is not
        // recorded twice by mistake.
        QCOMPARE(h.view().windowTitle(), QStringLiteral("Zip Tool 2.1 -> "));

        // 6. The site is gone from the next list.
        QVERIFY(chooseFromMenu(h, "Select Site", "Website Form Submissions"));
        // The history now holds b.example for this program, and the list leaves such a site out
        // although web.lst still has it.
        QCOMPARE(h.entries("List1"), QStringList{"http://a.example " + entrySeparator + " "});
        QVERIFY(chooseFromMenu(h, "Select Site", "Close Site List"));
        QVERIFY(!h.list("List1")->isVisible());
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it;
// without that its meta-object, through which QTest finds the slots, would be missing.
QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
