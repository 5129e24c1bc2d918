// Where the keyboard focus goes as panels and frames open and close, what
// Tab can reach while they are shown, and that focus alone picks no entry
// of a list. Keys go through the window system to whatever has the focus.

#include "UiHarness.h"
#include "sites/SiteRecord.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <set>

using namespace velmora;
using namespace velmora::test;

namespace {

// Puts the focus into a sheet field by a click, as the user would.
void clickInto(UiHarness& h, const QString& field)
{
    // The click lands in the middle of the field, which for a short text is behind its last
    // character. The cursor then stands at the end and typing adds to what is there.
    QTest::mouseClick(h.widget<QWidget>(field), Qt::LeftButton);
}

// Shows the site editor and leaves it open without a panel.
const QStringList siteEditorAlone{"mu_maintWeb", "mu_maintAdd", "mu_maintClose"};

// The names of the controls Tab (or Shift+Tab) goes through, once round.
QStringList tabRound(Qt::KeyboardModifiers modifiers)
{
    // Presses Tab until the focus is back where it began, noting each stop. If Tab goes nowhere
    // else, the first press already ends the loop and the list holds the start alone. The focus
    // ends where it started, so a second round can follow from the same control.
    QStringList seen;
    const QString start = focusName();
    // The bound ends a round that never comes back to its start; 60 is well above the longest list
    // expected below.
    for (int step = 0; step < 60; ++step) {
        press(Qt::Key_Tab, modifiers);
        if (focusName() == start)
            break;
        seen << focusName();
    }
    seen << start;
    return seen;
}

}  // namespace

// Each test puts the focus somewhere by a click or a command, opens or closes panels and frames
// through menu commands, and then asks for the name of the focused control. Most go on to type,
// because the model's text shows where keys really arrive. The harness is made anew for every row,
// so no focus or selection carries over.
class FocusTest : public QObject {
    Q_OBJECT

private slots:
    // The commands run in order and the last one opens what should take the focus. takesText is
    // false for the lists, where typed letters leave no text behind to look for.
    void typingRightAfterAnOpeningGoesIntoWhatOpened_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("takesFocus");
        QTest::addColumn<bool>("takesText");
        QTest::newRow("Open Notes") << QStringList{"mu_opennotes"} << "Text1" << true;
        QTest::newRow("Compose") << QStringList{"mu_mailcompose"} << "Text1" << true;
        QTest::newRow("Display Record") << QStringList{"mu_history_show"} << "Text1" << true;
        QTest::newRow("distribution list") << QStringList{"mu_listwebs"} << "List1" << false;
        QTest::newRow("site list") << QStringList{"mu_maintWeb"} << "List1" << false;
        QTest::newRow("Add Site") << QStringList{"mu_maintWeb", "mu_maintAdd"} << "SiteTech" << true;
        QTest::newRow("Company Info") << QStringList{"mu_companyinfo"} << "CoName" << true;
    }

    void typingRightAfterAnOpeningGoesIntoWhatOpened()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, takesFocus);
        QFETCH(bool, takesText);
        UiHarness h;
        // Two sites are written before the start, so the list rows open on lists that have
        // entries.
        h.dir.write("web.lst", SiteRecord::encode("http://a.example", "") + SiteRecord::encode("http://h.example", ""));
        h.start();
        h.model().CurrentProgram = "Zip 2.1";
        // The sheet field is left focused with a known text. If an opening failed to move the
        // focus, "hello" would turn its "2.1" into "2.1hello".
        clickInto(h, "appVer");
        typeKeys("2.1");
        QCOMPARE(h.model().appVer.text(), std::string("2.1"));

        for (const QString& command : commands)
            QVERIFY(h.triggerAction(command));
        QCOMPARE(focusName(), takesFocus);
        typeKeys("hello");
        // Both the widget and the model are checked for stray keys, so a key that reached only one
        // of them is noticed.
        QCOMPARE(h.widget<QLineEdit>("appVer")->text(), QStringLiteral("2.1"));
        QCOMPARE(h.model().appVer.text(), std::string("2.1"));
        if (takesText) {
            QWidget* target = h.widget<QWidget>(takesFocus);
            auto* line = qobject_cast<QLineEdit*>(target);
            const QString shown = line ? line->text() : qobject_cast<QPlainTextEdit*>(target)->toPlainText();
            // It is enough that the text contains "hello", since the control may have held text
            // before and the cursor may stand anywhere in it.
            QVERIFY2(shown.contains("hello"), qPrintable(shown));
        }
    }

    void editSiteFromTheKeyboardOpensOnTheFirstFieldOfTheFrame()
    {
        UiHarness h;
        h.dir.write("web.lst", SiteRecord::encode("http://a.example", "first"));
        h.start();
        QVERIFY(h.triggerAction("mu_maintWeb"));
        // The list opens with no entry picked, so Down picks the first, which Edit Site then works
        // on.
        press(Qt::Key_Down);
        QVERIFY(h.triggerAction("mu_maintEdit"));
        QCOMPARE(focusName(), QStringLiteral("SiteTech"));
        press(Qt::Key_End);
        typeKeys("x");
        // The loaded field ends in a space, as the expected text shows, so End puts the "x" after
        // that space.
        QCOMPARE(h.model().SiteTech.text(), std::string("http://a.example x"));
    }

    // The rows name sets of controls, not an order. A control wholly covered by a panel or frame
    // must be missing from its row, and one that shows in part, by more than its border, must be
    // there.
    void tabGoesOnlyAmongTheControlsTheUserCanSee_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("reachable");
        // The panel fills the window, so no sheet field under it may be reached and Tab comes
        // straight back to the text.
        QTest::newRow("notes alone") << QStringList{"mu_opennotes"} << QStringList{"Text1"};
        QTest::newRow("site list alone") << QStringList{"mu_maintWeb"} << QStringList{"List1"};
        // The company frame lies over the panel: its own controls join it.
        QTest::newRow("company frame over the notes")
            << QStringList{"mu_companyinfo", "mu_opennotes"}
            << QStringList{"Text1", "CoName", "CoAdd1", "CoAdd2", "CoPhone", "CoFax", "CoURL", "CoContact",
                           "CoEmail", "CompanyClose", "CompanySave"};
        // The site frame hides the company frame's top: its buttons, CoName and CoAdd1.
        QTest::newRow("both frames over the site list")
            << QStringList{"mu_companyinfo", "mu_maintWeb", "mu_maintAdd"}
            << QStringList{"List1", "CoAdd2", "CoPhone", "CoFax", "CoURL", "CoContact", "CoEmail", "SiteTech",
                           "SiteNick", "SiteSave", "SiteClose", "SiteDelete"};
        // Without a panel the company frame hides the sheet fields wholly
        // beneath it; those it covers in part stay in the round.
        QTest::newRow("company frame over the sheet")
            << QStringList{"mu_companyinfo"}
            << QStringList{"appName", "appVer", "appFileName", "appRelease", "appMB", "appOldFile", "appCost",
                           "appPlatform", "appSysReq", "appPrimaryDL", "appSecondaryDL", "appInfoHTML",
                           "appScreenShotDL", "appOneLine", "app200", "app500", "CoName", "CoAdd1", "CoAdd2",
                           "CoPhone", "CoFax", "CoURL", "CoContact", "CoEmail", "CompanyClose", "CompanySave"};
        // Only its bottom border shows of "Type" and "$" below the site editor.
        QTest::newRow("site editor over the sheet")
            << siteEditorAlone
            << QStringList{"appVer", "appRelease", "appOldFile", "appPlatform", "appCategory", "appSysReq",
                           "appPrimaryDL", "appSecondaryDL", "appInfoHTML", "appScreenShotDL", "appOneLine",
                           "app200", "app500", "SiteTech", "SiteNick", "SiteSave", "SiteClose", "SiteDelete"};
        // The sheet fields left are those that both rows above have. appName is missing from the
        // site editor's row and appCategory from the company frame's, so neither is here, while
        // appVer is in both and stays.
        QTest::newRow("both frames over the sheet")
            << QStringList{"mu_companyinfo"} + siteEditorAlone
            << QStringList{"appVer", "appRelease", "appOldFile", "appPlatform", "appSysReq",
                           "appPrimaryDL", "appSecondaryDL", "appInfoHTML", "appScreenShotDL", "appOneLine",
                           "app200", "app500", "CoAdd2", "CoPhone", "CoFax", "CoURL", "CoContact", "CoEmail",
                           "SiteTech", "SiteNick", "SiteSave", "SiteClose", "SiteDelete"};
    }

    void tabGoesOnlyAmongTheControlsTheUserCanSee()
    {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, reachable);
        UiHarness h;
        h.dir.write("web.lst", SiteRecord::encode("http://a.example", ""));
        h.start();
        // The focus starts in the sheet, so the commands have to move it if what they open covers
        // that field.
        clickInto(h, "appVer");
        for (const QString& command : commands)
            QVERIFY(h.triggerAction(command));
        // The forward round ends on the control it began with, so the backward round starts from
        // the same place.
        const QStringList forward = tabRound(Qt::NoModifier);
        const QStringList backward = tabRound(Qt::ShiftModifier);
        // Sets are compared, so order and repeats do not count, but a missing control and a
        // surplus one both fail.
        QCOMPARE(std::set<QString>(forward.begin(), forward.end()),
                 std::set<QString>(reachable.begin(), reachable.end()));
        // Going backward is checked on its own, since a control skipped in one direction could
        // still be met in the other.
        QCOMPARE(std::set<QString>(backward.begin(), backward.end()),
                 std::set<QString>(reachable.begin(), reachable.end()));
    }

    // A click on the part of a field beside the frames gives it the focus,
    // and the keys go into it, not into the frame.
    void aClickBesideTheFramesGoesIntoTheFieldPartlyUnderThem_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("field");
        for (const char* field : {"appName", "appFileName", "appPrimaryDL", "appSecondaryDL", "appInfoHTML",
                                  "appScreenShotDL", "appOneLine"})
            QTest::newRow((std::string("company frame, ") + field).c_str()) << QStringList{"mu_companyinfo"} << field;
        // appName and appFileName are left out here: with both frames open they are wholly
        // covered, and Tab does not reach them either.
        for (const char* field : {"appPrimaryDL", "appSecondaryDL", "appInfoHTML", "appScreenShotDL", "appOneLine"})
            QTest::newRow((std::string("both frames, ") + field).c_str())
                << QStringList{"mu_companyinfo"} + siteEditorAlone << field;
        QTest::newRow("company frame over the notes, its caption's right")
            << QStringList{"mu_companyinfo", "mu_opennotes"} << "Text1";
    }

    void aClickBesideTheFramesGoesIntoTheFieldPartlyUnderThem()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, field);
        UiHarness h;
        h.start();
        QVERIFY(h.triggerActions(commands));
        // The frames' fields are remembered now, to show at the end that the typed keys did not go
        // into them.
        const std::string coName = h.model().CoName.text();
        const std::string siteTech = h.model().SiteTech.text();
        QWidget* widget = h.widget<QWidget>(field);
        QVERIFY(widget->isVisible());
        // A text editor takes its mouse clicks in its viewport, a child widget, so both the click
        // and its coordinates must belong to that.
        if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
            widget = text->viewport();
        // Eight pixels in from the right edge, at half height: the part of the field that sticks
        // out beside the frames.
        const QPoint at(widget->width() - 8, widget->height() / 2);
        const QPoint inWindow = widget->mapTo(&h.view(), at);
        for (const char* frame : {"CompanyBox", "SiteBox"}) {
            QWidget* box = h.widget<QWidget>(frame);
            // The click below is sent straight to the widget and would arrive even if a frame lay
            // on top, so this proves that a user could click there. A frame's geometry is in its
            // parent's coordinates, hence the mapping. A frame that does not exist or is hidden
            // covers nothing.
            QVERIFY(!box || !box->isVisible() || !box->geometry().contains(box->parentWidget()->mapFrom(&h.view(), inWindow)));
        }
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QCOMPARE(focusName(), field);
        typeKeys("QQ");
        TextBox* box = nullptr;
        for (TextBox* each : h.model().textBoxes())
            box = each->name == field.toStdString() ? each : box;
        h.view().run([] {});
        // The letters go in wherever the click put the cursor, so the test looks for them anywhere
        // in the text.
        QVERIFY2(box->text().find("QQ") != std::string::npos, box->text().c_str());
        QCOMPARE(h.model().CoName.text(), coName);
        QCOMPARE(h.model().SiteTech.text(), siteTech);
    }

    void closingGivesTheFocusBack_data()
    {
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QString>("close");  // a menu item, or a button clicked with the mouse
        QTest::newRow("notes") << QStringList{"mu_opennotes"} << "mu_savenotes";
        QTest::newRow("announcement") << QStringList{"mu_mailcompose"} << "mu_emailclose";
        QTest::newRow("site list") << QStringList{"mu_maintWeb"} << "mu_maintClose";
        QTest::newRow("company frame") << QStringList{"mu_companyinfo"} << "CompanyClose";
        // "Enter" is neither a menu item nor a button; the test below turns it into a key press.
        QTest::newRow("file list") << QStringList{"mu_retrievePI"} << "Enter";
    }

    void closingGivesTheFocusBack()
    {
        QFETCH(QStringList, open);
        QFETCH(QString, close);
        UiHarness h;
        h.start();
        clickInto(h, "appName");
        typeKeys("Zip");
        for (const QString& command : open)
            QVERIFY(h.triggerAction(command));
        // Without this check, an opening that never took the focus would pass the comparison at
        // the end.
        QVERIFY(focusName() != QStringLiteral("appName"));
        // The kinds of closing are told apart in order: the key first, then a button if one has
        // that name, and otherwise a menu command.
        if (close == QStringLiteral("Enter"))
            press(Qt::Key_Return);
        else if (auto* button = h.widget<QPushButton>(close))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QVERIFY(h.triggerAction(close));
        QCOMPARE(focusName(), QStringLiteral("appName"));
        // Given back, not passed on as by Tab, which would select the whole
        // text for the next key to replace.
        typeKeys("x");
        // Added at the cursor, the "x" makes "Zipx"; with the text selected it would have left "x"
        // alone.
        QCOMPARE(h.model().appName.text(), std::string("Zipx"));
    }

    // The control that had the focus is wholly under a frame by the time the
    // file list closes: the frame's first field takes it instead.
    void aControlCoveredMeanwhileDoesNotGetTheFocusBack()
    {
        UiHarness h;
        h.start();
        // appBytes has the focus when the file list opens, so it is where closing the list would
        // normally return. The company frame opened next covers it wholly.
        clickInto(h, "appBytes");
        QVERIFY(h.triggerAction("mu_retrievePI"));
        QVERIFY(h.triggerAction("mu_companyinfo"));
        QCOMPARE(focusName(), QStringLiteral("CoName"));
        // The company frame has taken the focus, so a click brings it back to the list, which
        // Enter then closes.
        QTest::mouseClick(h.list("File1")->viewport(), Qt::LeftButton);
        QCOMPARE(focusName(), QStringLiteral("File1"));
        press(Qt::Key_Return);
        QVERIFY(!h.list("File1")->isVisible());
        QCOMPARE(focusName(), QStringLiteral("CoName"));
        typeKeys("!");
        // The "!" must not have gone into the hidden field, which still holds its default text.
        QCOMPARE(h.model().appBytes.text(), std::string("size bytes"));
    }

    void tabIntoTheFileListLoadsNothingUntilAnEntryIsPicked()
    {
        UiHarness h;
        h.start();
        for (const char* name : {"Alpha", "Beta"}) {
            h.model().appName.setText(name);
            h.model().appVer.setText("1");
            // The names are set in the model, so the widgets are brought into line before the
            // record is saved.
            h.view().refresh();
            QVERIFY(h.triggerAction("mu_savePI"));
        }
        clickInto(h, "appName");
        // This text is in no file. Loading a record would overwrite it, which makes an unwanted
        // load visible.
        typeKeys(" typed");
        QVERIFY(h.triggerAction("mu_retrievePI"));
        QCOMPARE(focusName(), QStringLiteral("File1"));
        QAbstractItemView* files = h.list("File1");
        // Qt's item views tend to make an entry current when they gain the focus without one. Here
        // that would count as a pick and load a record, so the test leaves the list and comes
        // back.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("File1"));
        QVERIFY(!files->currentIndex().isValid());
        // The view, the model, the sheet field and the window title are each checked, since a pick
        // would show in all of them.
        QCOMPARE(h.model().File1.selected(), -1);
        QCOMPARE(h.model().appName.text(), std::string("Beta typed"));
        QCOMPARE(h.view().windowTitle(), QStringLiteral("Velmora"));

        // With nothing current, Down goes to the first entry, and the title takes on the name and
        // version of the record loaded.
        press(Qt::Key_Down);  // the keyboard's click
        QCOMPARE(h.model().appName.text(), std::string("Alpha"));
        QCOMPARE(h.view().windowTitle(), QStringLiteral("Alpha 1 -> "));
        press(Qt::Key_Down);
        QCOMPARE(h.view().windowTitle(), QStringLiteral("Beta 1 -> "));
    }

    void editSiteAfterTheEditorsButtonAsksForASite_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Save") << "SiteSave";
        QTest::newRow("Delete") << "SiteDelete";
        QTest::newRow("Close") << "SiteClose";
    }

    void editSiteAfterTheEditorsButtonAsksForASite()
    {
        QFETCH(QString, button);
        UiHarness h;
        h.dir.write("web.lst", SiteRecord::encode("http://a.example", "") + SiteRecord::encode("http://b.example", ""));
        h.start();
        QVERIFY(h.triggerAction("mu_maintWeb"));
        QAbstractItemView* list = h.list("List1");
        // An entry reads as the address with a space after it, the separator, a space and the
        // second value, which is empty here. The second site is clicked, so the pick is a real one
        // before the editor opens.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, h.entryCentre("List1", "http://b.example " + entrySeparator + " "));
        QVERIFY(h.triggerAction("mu_maintEdit"));
        QTest::mouseClick(h.widget<QPushButton>(button), Qt::LeftButton);
        QCOMPARE(focusName(), QStringLiteral("List1"));
        // The list has the focus again but no current entry, so the site edited before is no
        // longer picked.
        QVERIFY(!list->currentIndex().isValid());

        // The answer is queued before the command, because the message asks for it while the
        // command is still running.
        h.boxes.answers.push_back(MessageAnswer::Ok);
        QVERIFY(h.triggerAction("mu_maintEdit"));
        QCOMPARE(h.boxes.last().text, std::string("select a site to edit"));
        // The refused command must leave the site frame closed as well as show the message.
        QVERIFY(!h.widget<QWidget>("SiteBox")->isVisible());
    }

    void tabIntoTheSiteListArmsNoEditSite()
    {
        UiHarness h;
        h.dir.write("web.lst", SiteRecord::encode("http://a.example", ""));
        h.start();
        QVERIFY(h.triggerAction("mu_maintWeb"));
        QVERIFY(h.triggerAction("mu_maintAdd"));
        QCOMPARE(focusName(), QStringLiteral("SiteTech"));
        // This proves that Tab reaches the list; otherwise the loop below would never end.
        QVERIFY(tabRound(Qt::NoModifier).contains("List1"));
        while (focusName() != QStringLiteral("List1"))
            press(Qt::Key_Tab);
        // Reaching the list by Tab gives it the focus but picks nothing, so Edit Site has no site
        // to work on and asks for one.
        QVERIFY(!h.list("List1")->currentIndex().isValid());
        h.boxes.answers.push_back(MessageAnswer::Ok);
        QVERIFY(h.triggerAction("mu_maintEdit"));
        QCOMPARE(h.boxes.last().text, std::string("select a site to edit"));
    }
};

QTEST_MAIN(FocusTest)
#include "FocusTest.moc"
