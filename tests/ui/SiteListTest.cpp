// Site list maintenance through the real widgets: the web list is opened,
// two sites are added and one edited through the editor, the other deleted,
// and the list file is compared byte for byte.

#include "UiHarness.h"
#include "sites/SiteRecord.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using velmora::test::UiHarness;

class SiteListTest : public QObject {
    Q_OBJECT

private:
    // One window serves the whole class. Qt Test runs the slots in declaration order, so the
    // second test starts with the web list still open and the records the first one left.
    UiHarness h;

    // Replaces the field's content: with everything selected, the first key overwrites what was
    // there. The edit step relies on this, where "edited" must replace "first" rather than follow
    // it.
    void type(const QString& field, const QString& text)
    {
        auto* edit = h.widget<QLineEdit>(field);
        QVERIFY(edit && edit->isVisible());
        edit->setFocus();
        edit->selectAll();
        // keyClicks knows only ASCII; other letters go in as typed text.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    void click(const QString& button)
    {
        auto* widget = h.widget<QPushButton>(button);
        // A mouse click on a disabled button does nothing, so the state is checked first and the
        // failure shows here instead of in a later comparison.
        QVERIFY(widget && widget->isVisible() && widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    void selectEntry(const QString& text)
    {
        QAbstractItemView* list = h.list("List1");
        QVERIFY(list && list->isVisible());
        // entry() also scrolls the row into view, so it has to run before visualRect() is asked
        // for the place to click.
        const QModelIndex found = h.entry("List1", text);
        QVERIFY(found.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found).center());
        // Confirms that the click landed on the intended row, since the edit command that follows
        // works on the selection.
        QCOMPARE(list->currentIndex(), found);
    }

private slots:
    void initTestCase() { h.start(); }

    void addEditAndDeleteThroughTheEditor()
    {
        const QString degree = QString(QChar(0xB0));
        QVERIFY(h.triggerAction("mu_maintWeb"));
        QCOMPARE(h.view().windowTitle(), QString("Velmora - Website List Maintenance"));
        QVERIFY(h.list("List1")->isVisible());
        // While the maintenance list is open, the program commands must be refused.
        QVERIFY(!h.triggerAction("mu_programs") && !h.triggerAction("mu_retrievePI"));

        QVERIFY(h.triggerAction("mu_maintAdd"));
        auto* frame = h.widget<QGroupBox>("SiteBox");
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->title(), QString(" web list "));
        // The blanks around the address are deliberate: the record compared below holds it without
        // them, and with the accented letter as the single byte E9.
        type("SiteTech", QString::fromUtf8("  http://café.example/submit "));
        type("SiteNick", "first");
        click("SiteSave");
        QVERIFY(!frame->isVisible());

        QVERIFY(h.triggerAction("mu_maintAdd"));
        type("SiteTech", "forms.example");
        type("SiteNick", "second");
        click("SiteSave");
        QCOMPARE(h.dir.read("web.lst"), SiteRecord::encode("http://caf\xE9.example/submit", "first") +
                                            SiteRecord::encode("forms.example", "second"));
        QCOMPARE(h.entries("List1"), (QStringList{"forms.example " + degree + " second",
                                              QString::fromUtf8("http://café.example/submit ") + degree + " first"}));

        selectEntry(QString::fromUtf8("http://café.example/submit ") + degree + " first");
        QVERIFY(h.triggerAction("mu_maintEdit"));
        // The field shows the address with the blank that precedes the separator in the list
        // entry. Saving must drop it again, as the byte comparison after the deletion checks.
        QCOMPARE(h.widget<QLineEdit>("SiteTech")->text(), QString::fromUtf8("http://café.example/submit "));
        QCOMPARE(h.widget<QLineEdit>("SiteNick")->text(), QString("first"));
        type("SiteNick", "edited");
        click("SiteSave");

        selectEntry("forms.example " + degree + " second");
        QVERIFY(h.triggerAction("mu_maintEdit"));
        click("SiteDelete");

        QCOMPARE(h.dir.read("web.lst"), SiteRecord::encode("http://caf\xE9.example/submit", "edited"));
        QCOMPARE(h.entries("List1"), QStringList{QString::fromUtf8("http://café.example/submit ") + degree + " edited"});
        QVERIFY(!frame->isVisible());
        // No temporary file may remain beside the list once the saves and the deletion are done.
        QVERIFY(!h.dir.exists("web.tmp"));
        QVERIFY(h.boxes.shown.empty());
    }

    // Closes the list while the editor is open. The caption returns to the plain name and the list
    // hides, but the editor stays. Closing the editor then brings the list back with the program
    // commands still refused, so a second close command is needed to leave maintenance.
    void closeSiteEditorLeavesTheEditorWorking()
    {
        QVERIFY(h.triggerAction("mu_maintAdd"));
        QVERIFY(h.triggerAction("mu_maintClose"));
        QCOMPARE(h.view().windowTitle(), QString("Velmora"));
        QVERIFY(!h.list("List1")->isVisible());
        QVERIFY(h.widget<QGroupBox>("SiteBox")->isVisible());
        click("SiteClose");
        QVERIFY(h.list("List1")->isVisible());
        QVERIFY(!h.widget<QGroupBox>("SiteBox")->isVisible());
        QVERIFY(!h.triggerAction("mu_retrievePI"));
        QVERIFY(h.triggerAction("mu_maintClose"));
        QVERIFY(h.boxes.shown.empty());
    }
};

QTEST_MAIN(SiteListTest)
#include "SiteListTest.moc"
