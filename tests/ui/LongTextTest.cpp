// Long texts in the multi-line boxes: a run without a place to break that is
// longer than the box can show is wrapped anywhere (word wrap lays such a run
// out in a time that grows with its square), ordinary text keeps word wrap;
// long paragraphs are shown as Qt's own paragraphs, so every edit comes back
// byte for byte, and a line longer than the panel shows is refused.

#include "UiHarness.h"
#include "app/ShownText.h"
#include "ui/FieldWidgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using namespace velmora;
using velmora::test::UiHarness;

namespace {

// Whole lines only, so the result is at least the size asked for and runs over by less than one
// line. A line has 59 bytes with its CR LF: asking for 100 gives two lines, 118 bytes. The text
// ends with CR LF.
std::string ordinaryLines(std::size_t bytes)
{
    const std::string line = "Submitted to the portal, waiting for the editor's answer.\r\n";
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

// Each line end becomes two spaces, which leaves a single paragraph with many places to break.
// ordinaryLines never returns too little, so the resize only cuts and the length is exact.
std::string oneParagraph(std::size_t bytes)
{
    std::string text = ordinaryLines(bytes);
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    text.resize(bytes);
    return text;
}

// Numbered words, so that a piece lost, doubled or moved shows in the bytes.
std::string numberedWords(std::size_t length)
{
    // Each word takes 8 bytes with its space, as "w100000 " does, so 32,768 bytes are 4,096 whole
    // words, while 32,767 lose the last space.
    std::string text;
    text.reserve(length + 8);
    for (int word = 0; text.size() < length; ++word)
        text += "w" + std::to_string(100000 + word) + " ";
    text.resize(length);
    return text;
}

// The notes as the panel holds them: "\n" between paragraphs.
struct Notes {
    // Null until the notes are open; the test sets it before it hands the struct to an edit.
    QPlainTextEdit* panel;
    std::string text;  // what the file should hold once saved, before the closing CR LF, with "\n" for CR LF

    // An index into text serves directly as a cursor position: the document counts one position
    // for a paragraph break, as text has one "\n", and the test texts are plain ASCII. With CR LF
    // in text each line would shift the positions by one.
    void select(int from, int to)
    {
        QTextCursor cursor(panel->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        panel->setTextCursor(cursor);
    }
    void placeAt(int at) { select(at, at); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(panel, key, modifiers); }
    // Cuts or copies [from, to) with the keys, checking what the clipboard got.
    void take(int from, int to, Qt::Key key)
    {
        select(from, to);
        this->key(key, Qt::ControlModifier);
        const std::string taken = text.substr(from, to - from);
        // A failed QCOMPARE returns from this method only, not from the test; the test asks
        // currentTestFailed() after the edit for that reason.
        QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), taken);
        // Copying leaves the panel as it is, so only a cut is repeated in the expected text.
        if (key == Qt::Key_X)
            text.erase(from, to - from);
    }
    // Sends only Ctrl+V, so the caller must pass exactly what is on the clipboard; otherwise panel
    // and expected text part ways.
    void pasteAt(int at, const std::string& pasted)
    {
        placeAt(at);
        key(Qt::Key_V, Qt::ControlModifier);
        text.insert(at, pasted);
    }
};

// Turns the expected text into the file's bytes, with the CR LF that closes the file: "x\ny"
// becomes "x\r\ny\r\n".
std::string onDisk(std::string text)
{
    std::string bytes;
    for (char c : text)
        bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return bytes + "\r\n";
}

using Edit = std::function<void(Notes&)>;

}  // namespace

// Lets an edit be a column of test data. The macro specialises a Qt template and so has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class LongTextTest : public QObject {
    Q_OBJECT

private slots:
    void theNotesChooseTheirWrap_data()
    {
        QTest::addColumn<std::string>("notes");
        QTest::addColumn<QTextOption::WrapMode>("wrap");
        const QTextOption::WrapMode words = QTextOption::WrapAtWordBoundaryOrAnywhere;
        QTest::newRow("10 MB of ordinary lines") << ordinaryLines(10'000'000) << words;
        // A run of this length has no place to break either, but it is short enough for word wrap
        // to stay.
        QTest::newRow("a long address among words")
            << "see http://downloads.example.com/" + std::string(150, 'x') + " for the form" << words;
        QTest::newRow("the longest line shown, without a space")
            << std::string(longestShownLine, 'x') << QTextOption::WrapAnywhere;
        // The long run is in the last paragraph here, so looking at the start of the text is not
        // enough to choose the wrap.
        QTest::newRow("the same behind ordinary lines")
            << ordinaryLines(100'000) + std::string(longestShownLine, '=') << QTextOption::WrapAnywhere;
        // As long as the row of "x" above, but with spaces: the unbroken run decides, not the
        // length of the line.
        QTest::newRow("the longest line shown, of words") << oneParagraph(longestShownLine) << words;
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
        // Paints at once, so the text is really laid out with the wrap chosen before anything is
        // compared.
        panel->viewport()->repaint();
        QCOMPARE(panel->wordWrapMode(), wrap);
        // The panel's text comes without the CR LF that closes the file; saving puts it back, so
        // notes opened and saved unchanged give the same bytes.
        QVERIFY(static_cast<ui::FieldTextEdit*>(panel)->text() == notes);
        QVERIFY(h.triggerAction("mu_savenotes"));
        QVERIFY(h.dir.read("notes.txt") == notes + "\r\n");
    }

    void aHistoryLineWithoutASpaceIsWrappedAnywhere()
    {
        UiHarness h;
        // "OK W 12/01/99: " has 15 characters, so the line in the file is exactly as long as the
        // longest one shown.
        const std::string address(longestShownLine - 15, 'a');
        h.dir.write("Zip 2.1.hst", "OK W 12/01/99: " + address + "\r\nNO W 12/02/99: http://b.example\r\n");
        h.start();
        h.model().CurrentProgram = "Zip 2.1";
        QVERIFY(h.triggerAction("mu_history_show"));
        auto* panel = h.widget<QPlainTextEdit>("Text1");
        panel->viewport()->repaint();
        // The second line is short, yet the mode holds for the whole panel: one long run is enough
        // to switch it.
        QCOMPARE(panel->wordWrapMode(), QTextOption::WrapAnywhere);
        const std::string shown = static_cast<ui::FieldTextEdit*>(panel)->text();
        // The panel leaves out "OK W " and begins the line with the date.
        QVERIFY(shown.find("\r\n12/01/99: " + address + "\r\n") != std::string::npos);
        QVERIFY(shown.find("\r\n12/02/99: http://b.example\r\n") != std::string::npos);
        QVERIFY(h.triggerAction("mu_history_closerecord"));
    }

    // A line one character longer than the panel shows: the command says
    // which file, which line and the limit, and changes nothing.
    void aFileWithALineTooLongToShowIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<std::string>("file");
        QTest::addColumn<std::string>("contents");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("longest");  // of the file's lines, the second
        const std::string tooLong(longestShownLine + 1, 'q');
        // The row that must open: exactly at the limit, so the comparison has to be "longer than"
        // and not "at least". Its 0 is not read, since the test returns before the message is
        // compared.
        QTest::newRow("notes, the longest line shown") << "mu_opennotes" << std::string("notes.txt")
                                                       << "a\r\n" + std::string(longestShownLine, 'q') + "\r\n" << true << 0;
        QTest::newRow("notes, one character more") << "mu_opennotes" << std::string("notes.txt")
                                                   << "a\r\n" + tooLong + "\r\nb\r\n" << false
                                                   << int(longestShownLine + 1);
        QTest::newRow("notes, lone LF and CR inside the line")
            << "mu_opennotes" << std::string("notes.txt")
            << "a\r\n" + std::string(longestShownLine / 2, 'q') + "\n\r" + std::string(longestShownLine / 2, 'q') +
                   "\r\n"
            << false << int(longestShownLine / 2 * 2 + 2);
        // The line is measured as it stands in the file, with the 15 characters before the
        // address, although the panel would not show all of them.
        QTest::newRow("history") << "mu_history_show" << std::string("Zip 2.1.hst")
                                 << "OK W 12/01/99: a\r\nOK W 12/01/99: " + tooLong + "\r\n" << false
                                 << int(15 + longestShownLine + 1);
    }

    void aFileWithALineTooLongToShowIsRefused()
    {
        QFETCH(QString, command);
        QFETCH(std::string, file);
        QFETCH(std::string, contents);
        QFETCH(bool, shown);
        QFETCH(int, longest);
        UiHarness h;
        h.dir.write(file, contents);
        h.start();
        h.model().CurrentProgram = "Zip 2.1";
        // Taken after the start and before the command, so only what the command does to the
        // folder can make a difference.
        const std::string before = h.dir.snapshot();
        h.boxes.answers.push_back(MessageAnswer::Ok);
        QVERIFY(h.triggerAction(command));
        QCOMPARE(h.widget<QWidget>("Text1")->isVisible(), shown);
        if (shown) {
            QVERIFY(h.boxes.shown.empty());
            return;
        }
        QCOMPARE(h.boxes.shown.size(), std::size_t(1));
        const std::string expected = "\"" + file + "\" cannot be shown: its longest line, line 2, holds " +
                                     std::to_string(longest) + " characters, and the text panel shows lines of " +
                                     "up to " + std::to_string(longestShownLine) +
                                     " characters.\r\nNothing was changed.";
        QCOMPARE(h.boxes.last().text, expected);
        QVERIFY(h.dir.snapshot() == before);
        // A refused command must not leave a menu switched off, as there is no open panel whose
        // closing would switch it on again.
        for (const TopMenu& top : h.model().menus())
            QVERIFY2(top.enabled, top.name.c_str());
    }

    void aPasteMakingALineTooLongToShowIsRefused()
    {
        UiHarness h;
        h.dir.write("notes.txt", std::string(longestShownLine - 10, 'n') + "\r\nend\r\n");
        h.start();
        QVERIFY(h.triggerAction("mu_opennotes"));
        auto* panel = h.widget<QPlainTextEdit>("Text1");
        QTest::keyClick(panel, Qt::Key_Home, Qt::ControlModifier);
        // The last line pasted joins the text behind the cursor: 11 + (limit - 10) is one more
        // than the limit, though neither part is too long by itself.
        QGuiApplication::clipboard()->setText(QStringLiteral("first\n") + QString(11, 'p'));
        h.boxes.answers.push_back(MessageAnswer::Ok);
        QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(h.boxes.shown.size(), std::size_t(1));
        QVERIFY(h.boxes.last().text.starts_with("The text pasted would make a line of more than 1000000 characters"));
        // Ten characters fill the line exactly to the limit, so this paste goes in and the count
        // of boxes stays at one.
        QGuiApplication::clipboard()->setText(QString(10, 'p'));
        QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(h.boxes.shown.size(), std::size_t(1));
        QVERIFY(h.triggerAction("mu_savenotes"));
        // No "first" at the start: the refused paste left nothing behind, not even the line that
        // would have fitted.
        QVERIFY(h.dir.read("notes.txt") == std::string(10, 'p') + std::string(longestShownLine - 10, 'n') +
                                               "\r\nend\r\n");
    }

    void aPastedRunTooLongToShowSwitchesToWrapAnywhere()
    {
        UiHarness h;
        h.start();
        QVERIFY(h.triggerAction("mu_opennotes"));
        auto* panel = h.widget<QPlainTextEdit>("Text1");
        QTest::keyClicks(panel, "ordinary words, and a short paste: ");
        // A short run without a space must not switch the wrap.
        QGuiApplication::clipboard()->setText(QString(20, 'y'));
        QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(panel->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        // Far below the longest line shown, so the paste is accepted; its run of 100,000 without a
        // space is what switches the wrap, in spite of the words before it.
        QGuiApplication::clipboard()->setText(QStringLiteral("then a long one: ") + QString(100'000, 'y'));
        QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
        panel->viewport()->repaint();
        QCOMPARE(panel->wordWrapMode(), QTextOption::WrapAnywhere);
        QVERIFY(h.triggerAction("mu_savenotes"));
        QVERIFY(h.dir.read("notes.txt") == "ordinary words, and a short paste: " + std::string(20, 'y') +
                                               "then a long one: " + std::string(100'000, 'y') + "\r\n");
    }

    // Each edit on a long paragraph and the short line after it, through the
    // keys and the real clipboard, then compared with the file written.
    // 32,768 is where paragraphs used to be cut into pieces.
    void everyEditOnALongParagraphComesBackByteForByte_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<Edit>("edit");
        const int boundary = 32'768;
        // Each edit makes the same change twice, once in the panel through the keys and once in
        // n.text, which then says what the file must hold. A new edit has to keep the two in step.
        const std::map<std::string, Edit> edits{
            {"select all and type", [](Notes& n) {
                 n.key(Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClicks(n.panel, "xy");
                 n.text = "xy";
             }},
            {"select all and paste", [](Notes& n) {
                 QGuiApplication::clipboard()->setText("pasted\nline");
                 n.key(Qt::Key_A, Qt::ControlModifier);
                 n.key(Qt::Key_V, Qt::ControlModifier);
                 n.text = "pasted\nline";
             }},
            {"cut across 32768, paste at the end", [](Notes& n) {
                 // The position of the first "\n" is the end of the long paragraph and, as a
                 // cursor position, the place just before the break.
                 const int length = int(n.text.find('\n'));
                 // Twenty characters around the boundary, moved back where the paragraph is too
                 // short: 32,758 to 32,778 for 100,000 characters, but 32,747 to 32,767 for
                 // 32,767.
                 n.take(std::min(boundary - 10, length - 20), std::min(boundary + 10, length), Qt::Key_X);
                 const std::string cut = QGuiApplication::clipboard()->text().toStdString();
                 // The size is read after the cut, so the paste goes to the end of the shortened
                 // text.
                 n.pasteAt(int(n.text.size()), cut);
             }},
            {"copy across 32768, paste at the start", [](Notes& n) {
                 const int length = int(n.text.find('\n'));
                 n.take(std::min(boundary - 10, length - 20), std::min(boundary + 10, length), Qt::Key_C);
                 n.pasteAt(0, QGuiApplication::clipboard()->text().toStdString());
             }},
            {"cut across the line break, paste in the middle", [](Notes& n) {
                 const int length = int(n.text.find('\n'));
                 // Takes the last five characters of the paragraph, the break and "sec", which
                 // joins the two lines. The paste then brings the break back in the middle of the
                 // paragraph.
                 n.take(length - 5, length + 4, Qt::Key_X);
                 n.pasteAt(length / 2, QGuiApplication::clipboard()->text().toStdString());
             }},
            {"delete from the start into the second 32768", [](Notes& n) {
                 // Deletes 39,768 characters of the longest paragraph. The three shorter ones go
                 // completely and leave an empty first line.
                 const int to = std::min(boundary + 7000, int(n.text.find('\n')));
                 n.select(0, to);
                 n.key(Qt::Key_Delete);
                 n.text.erase(0, to);
             }},
            {"Backspace at every 32768 and at both ends", [](Notes& n) {
                 const int length = int(n.text.find('\n'));
                 // The end of the text, the start of the second line, where Backspace joins the
                 // two lines, and the end of the paragraph.
                 std::vector<int> places{int(n.text.size()), length + 1, length};
                 // For 100,000 this adds 98,304, 65,536 and 32,768, for 32,767 nothing. For 32,768
                 // it repeats the paragraph's end, and the second Backspace there takes the "s" of
                 // "second", in the panel as in the expected text.
                 for (int at = length / boundary * boundary; at > 0; at -= boundary)
                     places.push_back(at);
                 places.push_back(0);
                 for (int at : places) {  // from the end, so each place stays where it was
                     n.placeAt(at);
                     n.key(Qt::Key_Backspace);
                     // At the very start Backspace has nothing to take, so the expected text stays
                     // as it is.
                     if (at > 0)
                         n.text.erase(at - 1, 1);
                 }
             }},
            {"Delete at every 32768 and at both ends", [](Notes& n) {
                 const int length = int(n.text.find('\n'));
                 // The start of the second line is not needed here: Delete at the paragraph's end
                 // takes the break.
                 std::vector<int> places{int(n.text.size()), length};
                 for (int at = length / boundary * boundary; at > 0; at -= boundary)
                     places.push_back(at);
                 places.push_back(0);
                 for (int at : places) {
                     n.placeAt(at);
                     n.key(Qt::Key_Delete);
                     // At the end of the text Delete must change nothing.
                     if (at < int(n.text.size()))
                         n.text.erase(at, 1);
                 }
             }},
            {"undo and redo", [](Notes& n) {
                 const std::string before = n.text;
                 n.key(Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClicks(n.panel, "xy");
                 n.placeAt(1);
                 n.key(Qt::Key_Return);
                 // Goes back until nothing is left to undo; how many steps the typing made does
                 // not matter, and the bound ends a history that never empties.
                 for (int step = 0; step < 10 && n.panel->document()->isUndoAvailable(); ++step)
                     n.key(Qt::Key_Z, Qt::ControlModifier);
                 // The panel joins its lines with CR LF but has no closing one, so the last two
                 // bytes of the file's form are cut off.
                 QCOMPARE(static_cast<ui::FieldTextEdit*>(n.panel)->text(), onDisk(before).substr(0, onDisk(before).size() - 2));
                 for (int step = 0; step < 10 && n.panel->document()->isRedoAvailable(); ++step)
                     n.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                 // "xy" split by Return after the first character, which is what redoing every
                 // step must bring back.
                 n.text = "x\ny";
             }},
        };
        // One below, at and one above the boundary, and a paragraph that reaches past it three
        // times.
        for (int length : {32'767, 32'768, 32'769, 100'000})
            for (const auto& [name, edit] : edits)
                QTest::newRow((std::to_string(length) + ": " + name).c_str()) << length << edit;
    }

    void everyEditOnALongParagraphComesBackByteForByte()
    {
        QFETCH(int, length);
        QFETCH(Edit, edit);
        UiHarness h;
        Notes notes{nullptr, numberedWords(std::size_t(length)) + "\nsecond line"};
        h.dir.write("notes.txt", onDisk(notes.text));
        h.start();
        QVERIFY(h.triggerAction("mu_opennotes"));
        notes.panel = h.widget<QPlainTextEdit>("Text1");
        edit(notes);
        // Stops here when a check inside the edit failed; the file would only add a second,
        // misleading failure.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(h.triggerAction("mu_savenotes"));
        const std::string written = h.dir.read("notes.txt");
        // The sizes come first, so a lost or doubled piece shows as a number before the bytes are
        // compared.
        QCOMPARE(written.size(), onDisk(notes.text).size());
        QVERIFY(written == onDisk(notes.text));
    }

    void aDescriptionChoosesItsWrapToo_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QTextOption::WrapMode>("wrap");
        QTest::newRow("ordinary description")
            << std::string("Packs folders into archives and unpacks them again with one click.")
            << QTextOption::WrapAtWordBoundaryOrAnywhere;
        // Far shorter than the runs in the notes tests, yet enough here, since it fills the whole
        // field.
        QTest::newRow("one unbroken run filling the field") << std::string(500, 'z') << QTextOption::WrapAnywhere;
    }

    void aDescriptionChoosesItsWrapToo()
    {
        QFETCH(std::string, text);
        QFETCH(QTextOption::WrapMode, wrap);
        UiHarness h;
        h.start();
        h.model().app500.setText(text);
        // The text was set in the model, so the widget gets it, and its wrap, only with the
        // refresh.
        h.view().refresh();
        QCOMPARE(h.widget<QPlainTextEdit>("app500")->wordWrapMode(), wrap);
    }
};

QTEST_MAIN(LongTextTest)
#include "LongTextTest.moc"
