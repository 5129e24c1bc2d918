// A sheet typed into the real fields, saved, found in the file list and
// loaded back by a click.

#include "UiHarness.h"

#include <QLineEdit>
#include <QTest>

namespace velmora::test {

class ProgramSheetTest : public QObject {
    Q_OBJECT

private slots:
    void typedSheetIsSavedListedAndLoadedByAClick();
};

void ProgramSheetTest::typedSheetIsSavedListedAndLoadedByAClick()
{
    UiHarness ui;
    ui.start();
    auto* name = ui.widget<QLineEdit>("appName");
    auto* version = ui.widget<QLineEdit>("appVer");
    QAbstractItemView* list = ui.list("File1");
    QVERIFY(name && version && list);
    // The list is asserted hidden first, so its later appearance can only come from the retrieve
    // command.
    QVERIFY(!list->isVisible());

    QTest::keyClicks(name, "Zip Tool");
    QTest::keyClicks(version, "2.1");
    QVERIFY(ui.triggerAction("mu_savePI"));
    // The file name joins name and version with an underscore, then adds "._PI".
    QVERIFY(ui.dir.exists("Zip Tool_2.1._PI"));
    QVERIFY(ui.boxes.shown.empty());
    // Saving does not make the sheet the current program.
    QCOMPARE(ui.view().windowTitle(), QStringLiteral("Velmora"));

    // The typed text makes the field read "Zip Tool changed", so finding "Zip Tool" there later
    // proves that the click reloaded the saved sheet.
    QTest::keyClicks(name, " changed");
    QVERIFY(ui.triggerAction("mu_retrievePI"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->toolTip(), QStringLiteral("double click to select / clear this box"));
    QCOMPARE(ui.entries("File1"), QStringList{"Zip Tool_2.1._PI"});

    // Taken while the list is visible, and reused for the double click because the list stays open
    // after the single one.
    const QPoint entry = ui.entryCentre("File1", "Zip Tool_2.1._PI");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
    QCOMPARE(ui.view().windowTitle(), QStringLiteral("Zip Tool 2.1 -> "));
    QCOMPARE(name->text(), QStringLiteral("Zip Tool"));
    // One click loads the sheet but keeps the list open; the double click below is what closes it,
    // without changing the caption.
    QVERIFY(list->isVisible());

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
    QVERIFY(!list->isVisible());
    QCOMPARE(ui.view().windowTitle(), QStringLiteral("Zip Tool 2.1 -> "));
}

}  // namespace velmora::test

QTEST_MAIN(velmora::test::ProgramSheetTest)
#include "ProgramSheetTest.moc"
