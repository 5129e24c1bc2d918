// The real window: its fields, field copy, typing limits, text conversion
// and the menu lock as the widgets show it.

#include "UiHarness.h"
#include "ui/Cp1252.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

using namespace velmora;
using namespace velmora::test;

// Drives the real widgets with key, mouse and menu events and compares what they show with what
// the model holds. Each test builds its own harness and starts it before looking up a widget, so
// no test leans on the state of another. Changes travel both ways: typing in a field ends up in
// the model, while a change made directly on the model, such as a menu lock, is followed by a
// refresh before the widgets are read. Commands run through triggerAction, whose result tells
// whether the command could be triggered, and message boxes are read back from the harness.
class MainWindowUiTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheSheetAtItsDesignedPlaces()
    {
        UiHarness h;
        h.start();
        QCOMPARE(h.view().windowTitle(), QStringLiteral("Velmora"));
        int fields = 0;
        for (TextBox* field : h.model().sheetFields()) {
            QWidget* widget = h.widget<QWidget>(QString::fromStdString(field->name));
            QVERIFY2(widget, field->name.c_str());
            QVERIFY(widget->isVisible());
            // The model keeps places in units of a fifteenth of a pixel, and the division drops
            // any remainder: a width of 2415 to 2429 gives the 161 pixels expected of appName
            // below.
            const QRect designed(field->rect.left / 15, field->rect.top / 15, field->rect.width / 15,
                                 field->rect.height / 15);
            // A box may grow a little into the space beside it, where the
            // substitute font makes its default text too wide ("dollars").
            QCOMPARE(widget->geometry().topLeft(), designed.topLeft());
            QCOMPARE(widget->height(), designed.height());
            QVERIFY2(widget->width() >= designed.width() && widget->width() <= designed.width() + 15,
                     field->name.c_str());
            QCOMPARE(widget->accessibleName(), QString::fromStdString(field->accessibleName));
            ++fields;
        }
        // The loop proves nothing about a field missing from the list, so the count is checked
        // too.
        QCOMPARE(fields, 20);
        QCOMPARE(h.widget<QLineEdit>("appName")->geometry(), QRect(128, 8, 161, 19));
        QCOMPARE(h.widget<QLineEdit>("appStatus")->text(), QStringLiteral("Shareware Freeware"));
        // The panels' widgets must exist right after the start, only hidden, since the pointers
        // are used without a check.
        QVERIFY(!h.widget<QWidget>("Text1")->isVisible());
        QVERIFY(!h.widget<QWidget>("List1")->isVisible());
        QVERIFY(!h.widget<QWidget>("File1")->isVisible());
        QVERIFY(!h.widget<QWidget>("CompanyBox")->isVisible());
        QCOMPARE(h.view().menuBar()->actions().size(), 8);
    }

    // The wait cursor is up while a command waits for another window, and
    // gone again once it has said what it knows.
    void waitingForTheFolderShowsTheWaitCursorUntilTheMessage()
    {
        UiHarness h;
        h.start();
        {
            // A wait inside a command that shows the cursor already.
            BusyCursor reading(h.frame);
            {
                BusyCursor waiting(h.frame);
                QVERIFY(QGuiApplication::overrideCursor());
                QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            }
            // Qt stacks override cursors: the inner wait has taken away only its own, so the outer
            // one must still show. The stack is empty only once both have ended.
            QVERIFY(QGuiApplication::overrideCursor());
        }
        QVERIFY(!QGuiApplication::overrideCursor());

        QVERIFY(h.triggerAction("mu_opennotes"));
        h.model().Text1.setText("typed");
        // A second file system on the same folder takes the lock, so the save below finds the
        // folder busy and ends in the one message.
        PosixFileSystem other(h.dir.path().string());
        QVERIFY(other.lockFolder({}, {}).ok());
        QVERIFY(h.triggerAction("mu_savenotes"));
        QCOMPARE(h.boxes.shown.size(), std::size_t{1});
        QCOMPARE(h.boxes.last().text, folderBusyReason);
        QVERIFY(!QGuiApplication::overrideCursor());
        other.unlockFolder();
    }

    // The default is 18 characters long, already as much as typing allows in this field or more,
    // so the copy must not be cut to the typing limit.
    void doubleClickCopiesTheWholeDefaultAndMinimizes()
    {
        UiHarness h;
        h.start();
        auto* status = h.widget<QLineEdit>("appStatus");
        QTest::mouseDClick(status, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Shareware Freeware"));
        QCOMPARE(QGuiApplication::clipboard()->text().size(), 18);
        QVERIFY(h.view().isMinimized());
    }

    void typingStopsAtTheFieldWidthButKeepsLongerDefaults()
    {
        UiHarness h;
        h.start();
        auto* kb = h.widget<QLineEdit>("appKB");
        kb->clear();
        QTest::keyClicks(kb, "123456789");
        QCOMPARE(kb->text(), QStringLiteral("123456"));
        QCOMPARE(h.model().appKB.text(), std::string("123456"));

        auto* status = h.widget<QLineEdit>("appStatus");
        status->setFocus();
        // Puts the cursor at the end with nothing selected; a selection would be replaced by the
        // X, and the text would change.
        status->end(false);
        QTest::keyClicks(status, "X");
        QCOMPARE(h.model().appStatus.text(), std::string("Shareware Freeware"));
        // Text at or over the limit can still be shortened: 18 characters become 17.
        QTest::keyClick(status, Qt::Key_Backspace);
        QCOMPARE(h.model().appStatus.text(), std::string("Shareware Freewar"));
    }

    void typedTextIsStoredAsWindows1252()
    {
        UiHarness h;
        h.start();
        auto* name = h.widget<QLineEdit>("appName");
        // keyClicks takes Latin-1 only: send the characters as key events with text.
        for (QChar c : QString::fromUtf8("Caf\u00e9 \u20ac \u03a9")) {
            // The key code is 0 because the line edit inserts the event's text, not its key.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(name, &press);
        }
        // The é is byte E9 as in Latin-1, the euro sign is byte 80, and the omega has no place in
        // Windows-1252 and becomes a question mark, which the widget then shows as well.
        QCOMPARE(h.model().appName.text(), std::string("Caf\xE9 \x80 ?"));
        QCOMPARE(name->text(), QString::fromUtf8("Caf\u00e9 \u20ac ?"));
    }

    void multiLineTextComesBackWithCrLf()
    {
        UiHarness h;
        h.start();
        auto* desc = h.widget<QPlainTextEdit>("app200");
        desc->clear();
        QTest::keyClicks(desc, "one");
        QTest::keyClick(desc, Qt::Key_Return);
        QTest::keyClicks(desc, "two");
        // An empty command is run before the model is read. The widget parts its lines with a bare
        // line feed, so the carriage return has to be added on the way to the model.
        h.view().run([] {});
        QCOMPARE(h.model().app200.text(), std::string("one\r\ntwo"));
    }

    void aLockedWindowLeavesOnlyTheOwnerAndHelp()
    {
        UiHarness h;
        h.start();
        h.model().LockMenus("mu_email");
        h.view().refresh();
        QStringList enabled;
        for (QAction* top : h.view().menuBar()->actions())
            if (top->isEnabled())
                enabled << top->text();
        QCOMPARE(enabled, (QStringList{"Email Editor", "Help"}));
        // A command under a locked menu is refused, not merely greyed.
        QVERIFY(!h.triggerAction("mu_retrievePI"));
        QVERIFY(h.triggerAction("mu_helpAbout"));
        QCOMPARE(h.boxes.last().title, std::string("Velmora"));
    }

    void eachPanelLeavesOnlyItsOwnerAndHelpUntilClosed_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("owner");
        QTest::newRow("announcement") << "mu_mailcompose" << "mu_emailclose" << "Email Editor";
        QTest::newRow("notes") << "mu_opennotes" << "mu_savenotes" << "Notes";
        QTest::newRow("maintenance list") << "mu_maintWeb" << "mu_maintClose" << "Maintain Site Lists";
    }

    void eachPanelLeavesOnlyItsOwnerAndHelpUntilClosed()
    {
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(QString, owner);
        UiHarness h;
        h.start();
        auto enabledMenus = [&h] {
            QStringList enabled;
            for (QAction* top : h.view().menuBar()->actions())
                if (top->isEnabled())
                    enabled << top->text();
            return enabled;
        };
        QVERIFY(h.triggerAction(open));
        QCOMPARE(enabledMenus(), (QStringList{owner, "Help"}));
        QVERIFY(h.triggerAction("mu_helpContents"));
        // The closing command is triggered while the lock still holds, so it must be among those
        // left enabled.
        QVERIFY(h.triggerAction(close));
        QCOMPARE(enabledMenus().size(), 8);
    }

    void f10OpensTheFirstEnabledMenu()
    {
        UiHarness h;
        h.start();
        // With the menus before Notes disabled, F10 has to pass over them instead of opening the
        // leftmost.
        h.model().LockMenus("mu_notes");
        h.view().refresh();
        QTest::keyClick(&h.view(), Qt::Key_F10);
        QAction* active = h.view().menuBar()->activeAction();
        QVERIFY(active);
        QCOMPARE(active->text(), QStringLiteral("Notes"));
    }

    // The frames' fields and buttons are built when each frame first shows:
    // they must still join the focus chain at their tab index.
    void tabGoesByTabIndexAfterTheFramesShow()
    {
        UiHarness h;
        h.start();
        QVERIFY(h.triggerAction("mu_companyinfo"));
        QVERIFY(h.triggerAction("mu_companyinfo"));
        QVERIFY(h.triggerAction("mu_maintWeb"));
        QVERIFY(h.triggerAction("mu_maintAdd"));

        std::map<QString, int> tabIndex;
        for (TextBox* box : h.model().textBoxes())
            tabIndex[QString::fromStdString(box->name)] = box->tabIndex;
        for (Button* button : h.model().buttons())
            tabIndex[QString::fromStdString(button->name)] = button->tabIndex;
        std::vector<int> chain;
        QWidget* widget = h.widget<QWidget>("appName");
        // The focus chain is a ring, so the walk ends where it began. Widgets that are neither
        // text boxes nor buttons of the model are passed over. Starting at appName means it must
        // have the lowest index, or the order would drop back partway round.
        do {
            if (auto found = tabIndex.find(widget->objectName()); found != tabIndex.end())
                chain.push_back(found->second);
            widget = widget->nextInFocusChain();
        } while (widget != h.widget<QWidget>("appName"));
        // A control left out of the chain would not disturb the sorting, so the sizes are compared
        // first. Equal indexes side by side still count as sorted.
        QCOMPARE(chain.size(), tabIndex.size());
        QVERIFY(std::is_sorted(chain.begin(), chain.end()));
    }
};

QTEST_MAIN(MainWindowUiTest)
#include "MainWindowUiTest.moc"
