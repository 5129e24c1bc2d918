// What a screen reader hears: each panel named after what it shows now, the
// frames by their captions' words, and each field by the label beside it.

#include "UiHarness.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A widget without an accessible interface gives an empty name, so the comparison fails instead of
// the test crashing.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget);
    return shown ? shown->text(QAccessible::Name) : QString();
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds. Each
// run builds its own UiHarness, so no row sees the panels another one opened.
class AccessibleNamesTest : public QObject {
    Q_OBJECT

private slots:
    // Text1 and List1 each serve several purposes, so a row gives the commands to trigger in
    // order, the panel and the name expected at the end. The rows with several commands use the
    // same panel for one purpose and then another, which shows that the name follows the change
    // and does not stay as first set.
    void eachPanelIsNamedAfterWhatItShows_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("name");
        QTest::newRow("notes") << QStringList{"mu_opennotes"} << "Text1" << "Notes";
        QTest::newRow("announcement") << QStringList{"mu_mailcompose"} << "Text1" << "Announcement";
        QTest::newRow("distribution record") << QStringList{"mu_history_show"} << "Text1" << "Distribution record";
        QTest::newRow("notes after the announcement")
            << QStringList{"mu_mailcompose", "mu_emailclose", "mu_opennotes"} << "Text1" << "Notes";
        QTest::newRow("web list maintenance") << QStringList{"mu_maintWeb"} << "List1" << "Site list maintenance";
        QTest::newRow("distribution list") << QStringList{"mu_listwebs"} << "List1" << "Distribution list";
        QTest::newRow("the other list for maintenance after a distribution list")
            << QStringList{"mu_listwebs", "mu_closeLists", "mu_maintEmail"} << "List1" << "Site list maintenance";
        QTest::newRow("a distribution list after maintenance")
            << QStringList{"mu_maintWeb", "mu_maintClose", "mu_listemails"} << "List1" << "Distribution list";
    }

    void eachPanelIsNamedAfterWhatItShows()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, panel);
        QFETCH(QString, name);
        UiHarness h;
        h.start();
        // Set on the model after the start and before the commands, so that they run with a
        // program name in place.
        h.model().CurrentProgram = "Zip 2.1";
        QVERIFY(h.triggerActions(commands));
        QWidget* shown = h.widget<QWidget>(panel);
        // Checked first, so that the name compared is that of a panel really on screen.
        QVERIFY(shown->isVisible());
        QCOMPARE(accessibleName(shown), name);
    }

    // The caption keeps its padding spaces on screen; its name is the words.
    void aFrameIsNamedByItsCaptionsWords_data() { addFrameRows(); }

    void aFrameIsNamedByItsCaptionsWords()
    {
        // The rows come from the shared addFrameRows, which has to supply columns with these three
        // names.
        QFETCH(QString, frame);
        QFETCH(QStringList, commands);
        QFETCH(QString, caption);
        UiHarness h;
        h.start();
        QVERIFY(h.triggerActions(commands));
        auto* box = h.widget<QGroupBox>(frame);
        QVERIFY(box->isVisible());
        // Both comparisons are needed: this one fails if the spaces were taken off the visible
        // title, the next if they were left in the spoken name.
        QCOMPARE(box->title(), caption);
        QCOMPARE(accessibleName(box), caption.trimmed());
    }

    // Every label, in the sheet and in both frames, is the one a screen
    // reader finds for its field.
    void eachLabelIsTheLabelOfItsField()
    {
        UiHarness h;
        h.start();
        QVERIFY(h.triggerActions(bothFramesShown));
        for (Label* label : h.model().labels()) {
            auto* shown = h.widget<QLabel>(QString::fromStdString(label->name));
            // Also guards the next line, which goes through the label's field to find its widget.
            QVERIFY2(shown && label->field, label->name.c_str());
            QWidget* field = h.widget<QWidget>(QString::fromStdString(label->field->name));
            // The link is checked at both ends: first the buddy set on the label, then the
            // relation that the accessibility layer reports for the field.
            QCOMPARE(shown->buddy(), field);
            QList<QAccessibleInterface*> labelling;
            // Each pair holds a related interface and the kind of relation; the argument keeps
            // only the labelling ones.
            for (const auto& [other, relation] :
                 QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label))
                labelling << other;
            // Qt keeps one interface per object, so comparing pointers is enough. The field may
            // have further labels, hence a search and not an exact match.
            QVERIFY2(labelling.contains(QAccessible::queryAccessibleInterface(shown)), label->name.c_str());
        }
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
