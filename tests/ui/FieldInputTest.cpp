// What typing and pasting put into the real text boxes: no line break in a
// single-line field, the limit also for pasted text, "?" at once for a
// character without a Windows-1252 form, and every byte the model gives a
// box back unchanged after an edit elsewhere in it.

#include "UiHarness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using velmora::test::UiHarness;

namespace {

// The key goes to the widget named here whether or not it has the focus, so a test can drive one
// box without minding the tab order.
void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
}

// Pastes with Ctrl+V from the real clipboard.
void paste(QWidget* widget, const QString& text)
{
    // The clipboard is shared by the whole process, so it is filled right before each paste and
    // nothing left by an earlier row can get in.
    QGuiApplication::clipboard()->setText(text);
    press(widget, Qt::Key_V, Qt::ControlModifier);
}

// Shows the frame or panel a field lies in, so that its widget exists and shows.
bool open(UiHarness& h, const QString& field)
{
    // The first letters of the name decide what must be opened. Sheet fields such as "appName"
    // match none of the cases and need nothing, hence the plain true at the end.
    if (field.startsWith("Co"))
        return h.triggerAction("mu_companyinfo");
    // The site frame is reached through the site list, so the order matters; if the first command
    // fails, the second is not tried and the caller's QVERIFY reports it.
    if (field.startsWith("Site"))
        return h.triggerAction("mu_maintWeb") && h.triggerAction("mu_maintAdd");
    if (field == "Text1")
        return h.triggerAction("mu_opennotes");
    return true;
}

// Finds the model's side of a field by name and returns the box itself, so a caller can set its
// text as well as read it. The reference is good only while the harness lives.
TextBox& box(UiHarness& h, const QString& name)
{
    for (TextBox* box : h.model().textBoxes())
        if (box->name == name.toStdString())
            return *box;
    // qFatal ends the program, so a misspelt field name stops the run here and no return is needed
    // after the loop.
    qFatal("no text box %s", qPrintable(name));
}

// Builds a string of 256 bytes, 0 to 255 in order. It starts with a zero byte, so it must be
// handled with its length and never as a C string.
std::string everyByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

}  // namespace

// Each test starts its own harness, edits a real widget by key, mouse or clipboard and then
// compares the model's bytes, often with the widget's text too. Slots ending in _data supply the
// rows for the slot of the same name. The texts of multi-line boxes are read from the model only
// after a command or an empty run through the view, while single-line boxes are read at once.
class FieldInputTest : public QObject {
    Q_OBJECT

private slots:
    void aSingleLineFieldNeverTakesALineBreak_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<std::string>("holds");
        QTest::newRow("line end of a copied line") << "CoName" << "ACME Corp\n" << std::string("ACME Corp");
        // A line break between words becomes one space, so the two words do not run together.
        QTest::newRow("lines pasted together") << "SiteTech" << "http://a.example\r\nsubmit" << std::string("http://a.example submit");
        // The breaks at both ends vanish and the two in the middle shrink to a single space.
        QTest::newRow("empty lines between and around") << "appName" << "\r\nZip\r\n\r\nTool\r\n" << std::string("Zip Tool");
        QTest::newRow("lone CR and lone LF") << "appOneLine" << "one\rtwo\nthree" << std::string("one two three");
        // Nothing is left to insert, yet the selected text must still go: the box ends up empty.
        QTest::newRow("nothing but a line end") << "appVer" << "\r\n" << std::string();
        // Tabs are not merged as line breaks are: two tabs give two spaces.
        QTest::newRow("tabs between words") << "appVer" << "1.0\t\tbeta" << std::string("1.0  beta");
        // Unlike a line end, a tab at the end is kept, as a space.
        QTest::newRow("a tab at the end of a cell") << "CoPhone" << "555-0100\t" << std::string("555-0100 ");
    }

    void aSingleLineFieldNeverTakesALineBreak()
    {
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(std::string, holds);
        UiHarness h;
        h.start();
        // The frame must be open before the widget is looked up, since it need not exist earlier.
        QVERIFY(open(h, field));
        auto* edit = h.widget<QLineEdit>(field);
        edit->setFocus(Qt::MouseFocusReason);
        // With the default text selected, the paste replaces it and the box holds the pasted text
        // alone.
        edit->selectAll();
        paste(edit, pasted);
        // Model and widget are both compared, so a break cleaned out of one but left in the other
        // is caught.
        QCOMPARE(box(h, field).text(), holds);
        QCOMPARE(edit->text(), QString::fromStdString(holds));
    }

    // Two tabs pasted with the version once made a file name holding them.
    void aVersionPastedWithTabsSavesUnderANameOfSpaces()
    {
        UiHarness h;
        h.start();
        auto* name = h.widget<QLineEdit>("appName");
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, "Zip");
        auto* version = h.widget<QLineEdit>("appVer");
        QTest::mouseClick(version, Qt::LeftButton);
        paste(version, "1.0\t\tbeta");
        QVERIFY(h.triggerAction("mu_savePI"));
        // The save must go through without any message, so nothing objected to the pasted version.
        QVERIFY(h.boxes.shown.empty());
        // Name and version are joined by an underscore, and both spaces made from the tabs stay in
        // the file name.
        QVERIFY(h.dir.exists("Zip_1.0  beta._PI"));
        QCOMPARE(h.dir.read("Zip_1.0  beta._PI").size(), std::size_t(1385));
    }

    // The line end pasted with the name used to reach company.dat, where it
    // moved every field below it down a line.
    void aPastedLineEndNeverReachesTheCompanyFile()
    {
        UiHarness h;
        h.start();
        QVERIFY(h.triggerAction("mu_companyinfo"));
        auto* name = h.widget<QLineEdit>("CoName");
        name->selectAll();
        paste(name, "ACME Corp\n");
        QTest::mouseClick(h.widget<QPushButton>("CompanySave"), Qt::LeftButton);
        // Eight fields give eight lines. The untouched ones keep their default texts, so "Text3"
        // on the second line shows that nothing has moved down.
        QCOMPARE(h.dir.read("company.dat"),
                 std::string("ACME Corp\r\nText3\r\nText4\r\nText5\r\nText6\r\nText7\r\nText8\r\nText9\r\n"));
    }

    // The limits show in the expected texts: ten bytes for appStatus, six for appKB and 200 for
    // app200. A default may be longer than its limit; it is only new text that gets cut.
    void thePasteKeepsTheLimit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("overAll");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<std::string>("holds");
        QTest::newRow("over a default longer than the limit")
            << "appStatus" << true << "Freeware Demo 30" << std::string("Freeware D");
        // The default "release date" has already used up the limit, so nothing of the paste gets
        // in and the default itself is not shortened.
        QTest::newRow("beside a default longer than the limit")
            << "appRelease" << false << "12/24/26" << std::string("release date");
        QTest::newRow("over a short default") << "appKB" << true << "1234567890" << std::string("123456");
        QTest::newRow("multi-line over its default")
            << "app200" << true << QString(250, 'd') << std::string(200, 'd');
        // The line break counts as the CR LF it becomes in the model: 99 + 2 + 99 is exactly 200,
        // so everything fits.
        QTest::newRow("multi-line, line breaks counting two")
            << "app200" << true << QString(99, 'a') + "\n" + QString(99, 'b') << std::string(99, 'a') + "\r\n" + std::string(99, 'b');
        // After 199 letters one byte is left but the break needs two. It is dropped whole, with
        // the "b" behind it, so no lone CR is left at the end.
        QTest::newRow("multi-line, cut within a line break")
            << "app200" << true << QString(199, 'a') + "\nb" << std::string(199, 'a');
    }

    void thePasteKeepsTheLimit()
    {
        QFETCH(QString, field);
        QFETCH(bool, overAll);
        QFETCH(QString, pasted);
        QFETCH(std::string, holds);
        UiHarness h;
        h.start();
        QWidget* widget = h.widget<QWidget>(field);
        widget->setFocus(Qt::MouseFocusReason);
        // Ctrl+A makes the paste replace the default; End puts it behind the default.
        press(widget, overAll ? Qt::Key_A : Qt::Key_End, overAll ? Qt::ControlModifier : Qt::NoModifier);
        paste(widget, pasted);
        // The empty run goes through the view before the model is read, which the multi-line rows
        // need.
        h.view().run([] {});
        QCOMPARE(box(h, field).text(), holds);
    }

    // The default "Shareware Freeware" has 18 characters against a limit of ten. Undo must not
    // treat it as new text and cut it, and the model has to follow undo and redo just as it
    // follows typing.
    void undoBringsTheLongDefaultBackWhole()
    {
        UiHarness h;
        h.start();
        auto* status = h.widget<QLineEdit>("appStatus");
        status->setFocus(Qt::MouseFocusReason);
        status->selectAll();
        paste(status, "Freeware");
        QCOMPARE(h.model().appStatus.text(), std::string("Freeware"));
        press(status, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.model().appStatus.text(), std::string("Shareware Freeware"));
        press(status, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h.model().appStatus.text(), std::string("Freeware"));
    }

    // Typing and pasting reach a box by different ways, and single-line and multi-line boxes are
    // different widgets, so the rows cover each pairing.
    void aCharacterWithoutAWindows1252FormShowsAsAQuestionMarkAtOnce_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("pasting");
        QTest::newRow("typed into a description") << "app200" << false;
        QTest::newRow("pasted into a description") << "app500" << true;
        QTest::newRow("typed into the notes") << "Text1" << false;
        QTest::newRow("pasted into the notes") << "Text1" << true;
        QTest::newRow("pasted into a sheet field") << "appName" << true;
        QTest::newRow("typed into a site field") << "SiteNick" << false;
    }

    void aCharacterWithoutAWindows1252FormShowsAsAQuestionMarkAtOnce()
    {
        QFETCH(QString, field);
        QFETCH(bool, pasting);
        UiHarness h;
        h.start();
        QVERIFY(open(h, field));
        QWidget* widget = h.widget<QWidget>(field);
        widget->setFocus(Qt::MouseFocusReason);
        press(widget, Qt::Key_A, Qt::ControlModifier);
        // A euro sign has a Windows-1252 form; an omega, a face from beyond
        // the 16-bit range (two UTF-16 units, one "?") and the symbol the
        // multi-line boxes show for a lone CR have none.
        const QString text = QString::fromUtf8("\u20ac\u03a9\U0001F600\u240d.");
        if (pasting) {
            paste(widget, text);
        } else {
            for (qsizetype i = 0; i < text.size(); ++i) {
                // A character beyond the 16-bit range is a pair of units and must go in one key
                // event; sent in halves it could give two question marks. The step at the end of
                // the loop then skips the second half.
                const int length = text[i].isHighSurrogate() ? 2 : 1;
                // These characters have no key of their own, so the event carries them as its text
                // under an unknown key code.
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
                i += length - 1;
            }
        }
        const QString shown = QString::fromUtf8("\u20ac???.");
        auto* line = qobject_cast<QLineEdit*>(widget);
        // The widget is compared before the empty run below, which proves that the question marks
        // appear at once and not only when the model is brought up to date.
        QCOMPARE(line ? line->text() : qobject_cast<QPlainTextEdit*>(widget)->toPlainText(), shown);
        h.view().run([] {});
        // 0x80 is the euro sign in Windows-1252.
        QCOMPARE(box(h, field).text(), std::string("\x80???."));
    }

    void everyByteComesBackAfterAnEditElsewhere_data()
    {
        QTest::addColumn<QString>("field");
        for (const char* field : {"appName", "appStatus", "appPrimaryDL", "app200", "app500", "CoName", "CoEmail",
                                  "SiteTech", "SiteNick", "Text1"})
            QTest::newRow(field) << field;
    }

    void everyByteComesBackAfterAnEditElsewhere()
    {
        QFETCH(QString, field);
        UiHarness h;
        h.start();
        QVERIFY(open(h, field));
        // Every byte once, so 10 and 13 stand alone, then CR LF, then the
        // two letters of which the edit deletes one.
        const std::string bytes = everyByte() + "\r\n";
        // The text is set in the model, past the limits on typing: 256 + 2 + 2 makes 260 bytes,
        // more than app200 takes from the keyboard. The later edit must not cut it.
        box(h, field).setText(bytes + "zz");
        // The widget learns of a text set in the model only through the refresh; without it the
        // keys below would edit the old text.
        h.view().refresh();
        QWidget* widget = h.widget<QWidget>(field);
        widget->setFocus(Qt::MouseFocusReason);
        // In a multi-line box End alone stops at the end of the current line, so Ctrl+End is
        // needed to get behind the last "z".
        press(widget, Qt::Key_End, qobject_cast<QLineEdit*>(widget) ? Qt::NoModifier : Qt::ControlModifier);
        press(widget, Qt::Key_Backspace);
        h.view().run([] {});
        // Only one "z" may be gone. Even single-line fields keep the line breaks the model gave
        // them, though pasted ones turn into spaces.
        QCOMPARE(box(h, field).text(), bytes + "z");
    }

    // Through the file: a no-break space, a lone CR and a lone LF in the
    // notes stay as they are when the text is edited.
    void theNotesKeepEveryByteThroughAnEdit()
    {
        UiHarness h;
        // The literal is split after \xA0 because a hex escape takes in every hex digit that
        // follows, and would swallow the "10".
        const std::string notes = "price:\xA0" "10\xA0\x80\rold Mac line\nLinux line\r\nlast";
        h.dir.write("notes.txt", notes + "\r\n");
        h.start();
        QVERIFY(h.triggerAction("mu_opennotes"));
        auto* text = h.widget<QPlainTextEdit>("Text1");
        press(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, " line");
        QVERIFY(h.triggerAction("mu_savenotes"));
        // The typed word lands after "last" and before the final CR LF, so that line end is not
        // part of what the user edits, yet it is still there after saving.
        QCOMPARE(h.dir.read("notes.txt"), notes + " line\r\n");
    }

    // Qt's text editors insert a line separator for Shift+Enter and a new paragraph for Enter.
    // Both have to reach the model as CR LF.
    void shiftEnterMakesTheSameLineBreakAsEnter()
    {
        UiHarness h;
        h.start();
        auto* desc = h.widget<QPlainTextEdit>("app200");
        desc->setFocus(Qt::MouseFocusReason);
        press(desc, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(desc, "one");
        press(desc, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(desc, "two");
        press(desc, Qt::Key_Return);
        QTest::keyClicks(desc, "three");
        h.view().run([] {});
        QCOMPARE(h.model().app200.text(), std::string("one\r\ntwo\r\nthree"));
    }
};

// Supplies main() with the application object that the widgets and the clipboard need. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(FieldInputTest)
#include "FieldInputTest.moc"
