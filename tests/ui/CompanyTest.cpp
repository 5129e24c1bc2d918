// The company frame, the announcement and the notes through the real widgets.

#include "UiHarness.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using velmora::test::UiHarness;

// Each test starts a window of its own and checks the widgets as well as the bytes left in the
// folder.
class CompanyTest : public QObject {
    Q_OBJECT

private slots:
    void composeUsesTheNameTypedInTheFrameWithoutSaving()
    {
        UiHarness h;
        h.start();
        // Read after the start, so the comparison below shows that closing the frame wrote nothing
        // new.
        const std::string seeded = h.dir.read("company.dat");
        QVERIFY(h.triggerAction("mu_companyinfo"));
        auto* box = h.widget<QGroupBox>("CompanyBox");
        QVERIFY(box && box->isVisible());

        auto* name = h.widget<QLineEdit>("CoName");
        QVERIFY(name);
        // Selects the present name so that the typing replaces it and is not added to it.
        name->selectAll();
        QTest::keyClicks(name, "Acme, \"Tools\"");
        QTest::mouseClick(h.widget<QPushButton>("CompanyClose"), Qt::LeftButton);
        QVERIFY(!box->isVisible());
        QCOMPARE(h.dir.read("company.dat"), seeded);

        QVERIFY(h.triggerAction("mu_mailcompose"));
        auto* panel = h.widget<QPlainTextEdit>("Text1");
        QVERIFY(panel && panel->isVisible());
        // Only the first line is compared. No program name or version was entered, which is why
        // "of" and "v." have two spaces between them.
        QCOMPARE(panel->toPlainText().section('\n', 0, 0),
                 QStringLiteral("Acme, \"Tools\" is pleased to announce the release of  v."));
    }

    void notesTypedOnSeveralLinesAreStoredWithCrLf()
    {
        UiHarness h;
        h.start();
        QVERIFY(h.triggerAction("mu_opennotes"));
        auto* panel = h.widget<QPlainTextEdit>("Text1");
        QVERIFY(panel && panel->isVisible());
        QTest::keyClicks(panel, "one, \"two\"");
        QTest::keyClick(panel, Qt::Key_Return);
        // The second Return leaves an empty line, stored as a CR LF pair of its own.
        QTest::keyClick(panel, Qt::Key_Return);
        QTest::keyClicks(panel, "three");
        QVERIFY(h.triggerAction("mu_savenotes"));
        QVERIFY(!panel->isVisible());
        QCOMPARE(h.dir.read("notes.txt"), std::string("one, \"two\"\r\n\r\nthree\r\n"));

        // Opening drops the last line end and saving puts it back, so saving again unchanged must
        // give the same bytes and not one more empty line.
        QVERIFY(h.triggerAction("mu_opennotes"));
        QCOMPARE(panel->toPlainText(), QStringLiteral("one, \"two\"\n\nthree"));
        QVERIFY(h.triggerAction("mu_savenotes"));
        QCOMPARE(h.dir.read("notes.txt"), std::string("one, \"two\"\r\n\r\nthree\r\n"));
    }
};

QTEST_MAIN(CompanyTest)
#include "CompanyTest.moc"
