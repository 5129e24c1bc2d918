// The road of one submission through the real window: open the web
// distribution list, pick a site, record the outcome, see the site gone and
// read the distribution record.

#include "UiHarness.h"
#include "sites/SiteRecord.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

using namespace velmora;
using velmora::test::UiHarness;

namespace {

// The two addresses sort A before B, while the test writes B to the file first, so the expected
// entries also check that the list is sorted.
const std::string siteA = "http://a.example/submit";
const std::string siteB = "http://b.example/add";

}  // namespace

class SubmissionTest : public QObject {
    Q_OBJECT
private slots:
    void oneSubmissionEndToEnd();
};

void SubmissionTest::oneSubmissionEndToEnd()
{
    UiHarness h;
    h.dir.write("web.lst", SiteRecord::encode(siteB, "needs login") + SiteRecord::encode(siteA, ""));
    // This address belongs to neither site, so both are still offered. The line also gives the
    // final report an entry in its last section.
    h.dir.write("Widget 2.1.hst", "NO M 11/30/99: news@m.example\r\n");
    h.start();
    MainWindow& model = h.model();
    model.appName.setText("Widget");
    model.appVer.setText("2.1");
    // The history file takes its name from this value, here "Widget 2.1.hst", not from the two
    // fields above.
    model.CurrentProgram = "Widget 2.1";

    QVERIFY(h.triggerAction("mu_listwebs"));
    QAbstractItemView* list = h.list("List1");
    QVERIFY(list);
    QVERIFY(list->isVisible());
    const QString entryB = QString::fromStdString(siteB) + QStringLiteral(" \u00B0 needs login");
    QCOMPARE(h.entries("List1"), (QStringList{QString::fromStdString(siteA) + QStringLiteral(" \u00B0 "), entryB}));
    QVERIFY(!h.triggerAction("mu_history_success"));  // History is locked while the list is open

    // The answer is queued before the double click because the message box is shown while that
    // click is being handled.
    h.boxes.answers.push_back(MessageAnswer::Ok);
    const QPoint at = h.entryCentre("List1", entryB);
    // A double click as the user makes it: the first click selects the entry.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);

    // The copied address keeps the blank that stands before the separator in the entry; the
    // caption checked next shows it without that blank.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(siteB + " "));
    QCOMPARE(h.view().windowTitle(), QString::fromStdString("Widget 2.1 -> " + siteB));
    QCOMPARE(h.boxes.shown.size(), std::size_t{1});
    QCOMPARE(h.boxes.last().text, siteB + " \r\nis in the clipboard");
    QVERIFY(!list->isVisible());

    // Yes and No would both record the outcome as a success; only Cancel or closing the box leaves
    // the history alone.
    h.boxes.answers.push_back(MessageAnswer::Yes);
    QVERIFY(h.triggerAction("mu_history_success"));
    QCOMPARE(h.boxes.last().title, std::string("Record Successfull Submission"));
    // The new line is appended after the old one and keeps the blank after the address. Lines are
    // trimmed before addresses are compared, so the site still counts as recorded.
    QCOMPARE(h.dir.read("Widget 2.1.hst"),
             "NO M 11/30/99: news@m.example\r\nOK W 12/03/99: " + siteB + " \r\n");
    // Recording clears the current site, so nothing follows the arrow.
    QCOMPARE(h.view().windowTitle(), QStringLiteral("Widget 2.1 -> "));

    QVERIFY(h.triggerAction("mu_listwebs"));
    // Site B is gone because its address now stands in the history after the 15-character prefix.
    QCOMPARE(h.entries("List1"), QStringList{QString::fromStdString(siteA) + QStringLiteral(" \u00B0 ")});
    QVERIFY(h.triggerAction("mu_closeLists"));
    QVERIFY(!list->isVisible());

    QVERIFY(h.triggerAction("mu_history_show"));
    auto* text = h.widget<QPlainTextEdit>("Text1");
    QVERIFY(text);
    QVERIFY(text->isVisible());
    // The report drops the first five characters of a history line, so "OK W 12/03/99: ..." is
    // listed from the date on. "kbkb" is the field's own text "kb" followed by the unit the report
    // adds. The report is built with CR LF, but the text panel returns plain line feeds.
    const QString expected = QString::fromStdString(
        "Distribution record for Widget 2.1 as of 12/3/99\n"
        "\nProgram Name:Widget"
        "\nVersion:2.1"
        "\nType:Shareware Freeware"
        "\nRelease Date:release date"
        "\nSize:kbkb"
        "\nCost:dollars"
        "\nShort Description:one-line description"
        "\nDownload URL:http://www (primary download)"
        "\nScreen Shot URL:http://www (screenshot file .gif)\n"
        "\nSuccessful website submissions: \n"
        "\n12/03/99: " + siteB +
        "\n\nSuccessful email submissions: \n"
        "\n\nFailed / Passed Over website submissions: \n"
        "\n\nFailed / Passed Over email submissions: \n"
        "\n11/30/99: news@m.example");
    QCOMPARE(text->toPlainText(), expected);

    QVERIFY(h.triggerAction("mu_history_closerecord"));
    QVERIFY(!text->isVisible());
    QVERIFY(text->toPlainText().isEmpty());
    // Closing the record must also release the menus that showing it had locked.
    QVERIFY(h.view().action("mu_programs")->isEnabled());
}

QTEST_MAIN(SubmissionTest)
#include "SubmissionTest.moc"
