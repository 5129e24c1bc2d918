// Long texts in the multi-line boxes: a run without a place to break that is
// longer than the box can show is wrapped anywhere (word wrap lays such a run
// out in a time that grows with its square), ordinary text keeps word wrap,
// and the whole text is shown and kept.

#include "UiHarness.h"
#include "ui/FieldWidgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTest>

using namespace velmora;
using velmora::test::UiHarness;

namespace {

std::string ordinaryLines(std::size_t bytes)
{
    const std::string line = "Submitted to the portal, waiting for the editor's answer.\r\n";
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

std::string oneParagraph(std::size_t bytes)
{
    std::string text = ordinaryLines(bytes);
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

}  // namespace

class LongTextTest : public QObject {
    Q_OBJECT

private slots:
    void theNotesChooseTheirWrap_data()
    {
        QTest::addColumn<std::string>("notes");
        QTest::addColumn<QTextOption::WrapMode>("wrap");
        const QTextOption::WrapMode words = QTextOption::WrapAtWordBoundaryOrAnywhere;
        QTest::newRow("10 MB of ordinary lines") << ordinaryLines(10'000'000) << words;
        QTest::newRow("a long address among words")
            << "see http://downloads.example.com/" + std::string(150, 'x') + " for the form" << words;
        QTest::newRow("1 MB without a space") << std::string(1'000'000, 'x') << QTextOption::WrapAnywhere;
        QTest::newRow("the same behind ordinary lines")
            << ordinaryLines(100'000) + std::string(1'000'000, '=') << QTextOption::WrapAnywhere;
        QTest::newRow("16 MB of words without a line break") << oneParagraph(16'000'000) << words;
        QTest::newRow("16 MB without a space") << std::string(16'000'000, '#') << QTextOption::WrapAnywhere;
    }

    void theNotesChooseTheirWrap()
    {
        QFETCH(std::string, notes);
        QFETCH(QTextOption::WrapMode, wrap);
        UiHarness h;
        h.dir.write("notes.txt", notes + "\r\n");
        h.start();
        QVERIFY(h.triggerAction("mu_opennotes"));
        auto* panel = h.widget<QPlainTextEdit>("Text1");
        panel->viewport()->repaint();
        QCOMPARE(panel->wordWrapMode(), wrap);
        QVERIFY(static_cast<ui::FieldTextEdit*>(panel)->text() == notes);
        QVERIFY(h.triggerAction("mu_savenotes"));
        QVERIFY(h.dir.read("notes.txt") == notes + "\r\n");
    }

    void aHistoryLineOfAMegabyteWithoutASpaceIsWrappedAnywhere()
    {
        UiHarness h;
        const std::string address(1'000'000, 'a');
        h.dir.write("Zip 2.1.hst", "OK W 12/01/99: " + address + "\r\nNO W 12/02/99: http://b.example\r\n");
        h.start();
        h.model().CurrentProgram = "Zip 2.1";
        QVERIFY(h.triggerAction("mu_history_show"));
        auto* panel = h.widget<QPlainTextEdit>("Text1");
        panel->viewport()->repaint();
        QCOMPARE(panel->wordWrapMode(), QTextOption::WrapAnywhere);
        const std::string shown = static_cast<ui::FieldTextEdit*>(panel)->text();
        QVERIFY(shown.find("\r\n12/01/99: " + address + "\r\n") != std::string::npos);
        QVERIFY(shown.find("\r\n12/02/99: http://b.example\r\n") != std::string::npos);
        QVERIFY(h.triggerAction("mu_history_closerecord"));
    }

    void aPastedRunTooLongToShowSwitchesToWrapAnywhere()
    {
        UiHarness h;
        h.start();
        QVERIFY(h.triggerAction("mu_opennotes"));
        auto* panel = h.widget<QPlainTextEdit>("Text1");
        QTest::keyClicks(panel, "ordinary words, and a short paste: ");
        QGuiApplication::clipboard()->setText(QString(20, 'y'));
        QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(panel->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        QGuiApplication::clipboard()->setText(QStringLiteral("then a long one: ") + QString(100'000, 'y'));
        QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
        panel->viewport()->repaint();
        QCOMPARE(panel->wordWrapMode(), QTextOption::WrapAnywhere);
        QVERIFY(h.triggerAction("mu_savenotes"));
        QVERIFY(h.dir.read("notes.txt") == "ordinary words, and a short paste: " + std::string(20, 'y') +
                                               "then a long one: " + std::string(100'000, 'y') + "\r\n");
    }

    // Shown cut into pieces, a long paragraph still comes back whole, and a
    // line break typed inside a piece is a line break of its own.
    void aLongParagraphComesBackWholeThroughEdits()
    {
        UiHarness h;
        const std::string run(70'000, 'a');
        h.dir.write("notes.txt", run + "\r\nend\r\n");
        h.start();
        QVERIFY(h.triggerAction("mu_opennotes"));
        auto* panel = h.widget<QPlainTextEdit>("Text1");
        QVERIFY(panel->document()->blockCount() > 2);
        QTest::keyClick(panel, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(panel, "x");
        // Into the second piece, 1000 characters on.
        QTextCursor cursor(panel->document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 1000);
        panel->setTextCursor(cursor);
        const std::size_t before = 32'768 + 1000;
        QTest::keyClick(panel, Qt::Key_Return);
        QTest::keyClick(panel, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(panel, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(panel, "y");
        QVERIFY(h.triggerAction("mu_savenotes"));
        QVERIFY(h.dir.read("notes.txt") ==
                "x" + run.substr(0, before) + "\r\n" + run.substr(before) + "\r\nend\r\ny\r\n");
    }

    void aDescriptionChoosesItsWrapToo_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QTextOption::WrapMode>("wrap");
        QTest::newRow("ordinary description")
            << std::string("Packs folders into archives and unpacks them again with one click.")
            << QTextOption::WrapAtWordBoundaryOrAnywhere;
        QTest::newRow("one unbroken run filling the field") << std::string(500, 'z') << QTextOption::WrapAnywhere;
    }

    void aDescriptionChoosesItsWrapToo()
    {
        QFETCH(std::string, text);
        QFETCH(QTextOption::WrapMode, wrap);
        UiHarness h;
        h.start();
        h.model().app500.setText(text);
        h.view().refresh();
        QCOMPARE(h.widget<QPlainTextEdit>("app500")->wordWrapMode(), wrap);
    }
};

QTEST_MAIN(LongTextTest)
#include "LongTextTest.moc"
