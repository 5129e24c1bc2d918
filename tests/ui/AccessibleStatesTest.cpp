// What a screen reader is told of what shows and what has the focus: every
// control of the accessible tree, list entries included, read against what
// the window shows; hidden and wholly covered controls are not showing, and
// one control at a time is focused.

#include "UiHarness.h"
#include "sites/SiteRecord.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Collected in tree order, a parent before its children. Nodes that end up without a name are left
// out.
struct Told {
    QStringList showing;  // object names of the widgets told as showing, and "List1[row]" for entries
    QStringList focused;
};

// Each node by its own state, as a screen reader asks each one.
void walk(QAccessibleInterface* node, Told& told)
{
    // Ends only this branch; the siblings are still visited.
    if (!node || !node->isValid())
        return;
    const QAccessible::State state = node->state();
    const bool showing = !state.invisible;
    QString name = node->object() ? node->object()->objectName() : QString();
    // A list entry is no QObject and has no object name, so it is named by its list and its text,
    // as in "File1[Zip_2.1._PI]".
    if (name.isEmpty() && node->parent() && node->parent()->object() &&
        node->role() == QAccessible::ListItem)
        name = node->parent()->object()->objectName() + "[" + node->text(QAccessible::Name) + "]";
    if (showing && !name.isEmpty())
        told.showing << name;
    if (state.focused && !name.isEmpty())
        told.focused << name;
    // Goes on below a node that is not showing or has no name, so an entry told as showing inside
    // a hidden list is still caught.
    for (int child = 0; child < node->childCount(); ++child)
        walk(node->child(child), told);
}

Told tell(UiHarness& h)
{
    Told told;
    walk(QAccessible::queryAccessibleInterface(&h.view()), told);
    return told;
}

}  // namespace

// Drives the window with clicks, keys and menu actions, then compares the states told by the
// accessible tree with what each row expects.
class AccessibleStatesTest : public QObject {
    Q_OBJECT

private slots:
    // A command is an action's name or one of three steps the test itself carries out: "pick ..."
    // with an entry, "hide the file list" and "Enter". The focused column holds exactly one name,
    // while the other two lists are samples and need not be complete.
    void whatShowsAndWhatHasTheFocusIsTold_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("showing");     // some of what must be told as showing
        QTest::addColumn<QStringList>("notShowing");  // some of what must not
        QTest::newRow("the sheet") << QStringList{} << "appName" << QStringList{"appName", "app500", "Label15"}
                                   << QStringList{"File1", "List1", "Text1", "CompanyBox", "SiteBox"};
        QTest::newRow("a sheet picked, the file list hidden again")
            << QStringList{"mu_retrievePI", "pick Zip_2.1._PI", "hide the file list"} << "appName"
            << QStringList{"appName"} << QStringList{"File1", "File1[Zip_2.1._PI]"};
        QTest::newRow("a site picked, the distribution list closed")
            << QStringList{"mu_listwebs", "pick http://a.example", "Enter"} << "appName" << QStringList{"appName"}
            << QStringList{"List1", "List1[http://a.example \u00b0 ]"};
        QTest::newRow("the notes after a site was picked")
            << QStringList{"mu_listwebs", "pick http://a.example", "Enter", "mu_opennotes"} << "Text1"
            << QStringList{"Text1"} << QStringList{"List1", "List1[http://a.example \u00b0 ]", "appName", "Label1"};
        // The frame covers part of the sheet only: appName stays showing beside it, while appBytes
        // lies wholly beneath it and must not be told as showing.
        QTest::newRow("the company frame over the sheet")
            << QStringList{"mu_companyinfo"} << "CoName"
            << QStringList{"CoName", "CompanySave", "appName", "appPrimaryDL", "appVer"}
            << QStringList{"appBytes", "appStatus", "Label1", "Label16"};
        // Here the second frame lies over the first, so CoAdd2 is still showing while CoName and
        // CoAdd1 are covered.
        QTest::newRow("both frames over the site list")
            << QStringList{"mu_companyinfo", "mu_maintWeb", "mu_maintAdd"} << "SiteTech"
            << QStringList{"SiteTech", "CoAdd2", "List1"}
            << QStringList{"CoName", "CoAdd1", "CompanySave", "appOneLine", "Label21"};
    }

    void whatShowsAndWhatHasTheFocusIsTold()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, focused);
        QFETCH(QStringList, showing);
        QFETCH(QStringList, notShowing);
        UiHarness h;
        // "Zip" and 37 spaces make 40 characters, so "2.1" starts at offset 40. The next line pads
        // these 43 characters with 1342 spaces to a sheet of 1385 bytes.
        std::string sheet = "Zip" + std::string(37, ' ') + "2.1";
        h.dir.write("Zip_2.1._PI", sheet + std::string(1385 - sheet.size(), ' '));
        h.dir.write("web.lst", SiteRecord::encode("http://a.example", ""));
        h.dir.write("Zip 2.1.hst", "");
        h.start();
        // Starts each row from the same field, so the rows that end back on the sheet can expect
        // the focus in appName.
        QTest::mouseClick(h.widget<QWidget>("appName"), Qt::LeftButton);
        for (const QString& command : commands) {
            if (command.startsWith("pick ")) {
                // Both lists share the word "pick"; the file list is meant whenever it is visible,
                // the site list otherwise.
                const QString list = h.widget<QWidget>("File1")->isVisible() ? "File1" : "List1";
                QString entry = command.mid(5);
                // An entry of the site list goes on after the address with a space, the separator
                // and a space, so the rows can name the address alone.
                if (list == "List1")
                    entry += " " + entrySeparator + " ";
                QTest::mouseClick(h.list(list)->viewport(), Qt::LeftButton, {}, h.entryCentre(list, entry));
            } else if (command == "hide the file list") {
                // Always double-clicks this one entry, whatever was picked before.
                QTest::mouseDClick(h.list("File1")->viewport(), Qt::LeftButton, {},
                                   h.entryCentre("File1", "Zip_2.1._PI"));
            } else if (command == "Enter") {
                // Queued before the key press, since the box takes its answer while the key is
                // being handled.
                h.boxes.answers.push_back(MessageAnswer::Ok);
                press(Qt::Key_Return);
            } else {
                QVERIFY2(h.triggerAction(command), qPrintable(command));
            }
        }
        QCOMPARE(focusName(), focused);
        const Told told = tell(h);
        // Joining the names makes a second focused node fail too: "appName, List1" is not
        // "appName".
        QCOMPARE(told.focused.join(", "), focused);
        for (const QString& name : showing)
            QVERIFY2(told.showing.contains(name), qPrintable(name));
        for (const QString& name : notShowing)
            QVERIFY2(!told.showing.contains(name), qPrintable(name));
    }
};

QTEST_MAIN(AccessibleStatesTest)
#include "AccessibleStatesTest.moc"
