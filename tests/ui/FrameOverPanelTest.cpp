// The frames over the full-window panels: nothing a panel shows lies under a
// frame, and the site editor's buttons work over every other panel, always
// leaving a command that closes what they show.

#include "UiHarness.h"
#include "sites/SiteRecord.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using velmora::test::UiHarness;

namespace {

// Moves a rectangle from a widget's own coordinates to the window's. Only the corner is mapped, as
// the size stays the same. Rectangles from widgets with different parents can be compared only
// after this.
QRect inWindow(const QWidget* widget, const QRect& rect) { return {widget->mapTo(widget->window(), rect.topLeft()), rect.size()}; }

// Lists the titles in menu bar order, so the expected lists must keep that order too.
QStringList enabledMenus(UiHarness& h)
{
    QStringList enabled;
    for (QAction* top : h.view().menuBar()->actions())
        if (top->isEnabled())
            enabled << top->text();
    return enabled;
}

// What the shown frames cover, in window coordinates.
QList<QRect> shownFrames(UiHarness& h)
{
    QList<QRect> frames;
    // A frame may not exist until it is first opened, so a null one is passed over just like a
    // hidden one.
    for (const char* name : {"SiteBox", "CompanyBox"})
        if (auto* frame = h.widget<QGroupBox>(name); frame && frame->isVisible())
            frames << inWindow(frame, frame->rect());
    return frames;
}

// Must be called before the harness starts in these tests, so that the lists open with exactly
// three entries.
void writeThreeSites(UiHarness& h)
{
    h.dir.write("web.lst", SiteRecord::encode("http://a.example", "") + SiteRecord::encode("http://b.example", "") +
                               SiteRecord::encode("http://c.example", ""));
}

// Shows the site frame and leaves it open without a panel.
bool openSiteFrameAlone(UiHarness& h)
{
    // The order counts: the list opens first, the frame over it, and then the list alone is
    // closed. The chain stops at the first command that fails.
    return h.triggerAction("mu_maintWeb") && h.triggerAction("mu_maintAdd") && h.triggerAction("mu_maintClose");
}

}  // namespace

// The tests open frames first and a panel after them, then check either where things lie, in
// window coordinates, or which menus stay enabled. The panels share two widgets, Text1 for texts
// and List1 for lists, so whichever is visible tells what to measure.
class FrameOverPanelTest : public QObject {
    Q_OBJECT

private slots:
    void nothingAPanelShowsLiesUnderAFrame_data()
    {
        QTest::addColumn<bool>("siteFrame");
        QTest::addColumn<bool>("companyFrame");
        QTest::addColumn<QString>("panel");
        QTest::newRow("site frame over the distribution list") << true << false << "mu_listwebs";
        QTest::newRow("company frame over the maintenance list") << false << true << "mu_maintWeb";
        QTest::newRow("both frames over the distribution list") << true << true << "mu_listwebs";
        QTest::newRow("company frame over the notes") << false << true << "mu_opennotes";
        QTest::newRow("site frame over the announcement") << true << false << "mu_mailcompose";
    }

    void nothingAPanelShowsLiesUnderAFrame()
    {
        QFETCH(bool, siteFrame);
        QFETCH(bool, companyFrame);
        QFETCH(QString, panel);
        UiHarness h;
        writeThreeSites(h);
        h.dir.write("notes.txt", "first line of the notes\r\n");
        h.start();
        h.model().CurrentProgram = "Zip 2.1";
        if (siteFrame)
            QVERIFY(openSiteFrameAlone(h));
        if (companyFrame)
            QVERIFY(h.triggerAction("mu_companyinfo"));
        QVERIFY(h.triggerAction(panel));
        const QList<QRect> frames = shownFrames(h);
        // Both flags set means two frames. Without this check an empty list of frames would let
        // the loops below pass with nothing compared.
        QCOMPARE(frames.size(), int(siteFrame) + int(companyFrame));

        QList<QRect> shown;
        if (auto* text = h.widget<QPlainTextEdit>("Text1"); text->isVisible()) {
            // A new cursor stands at the start of the document, so its rectangle marks the first
            // line, the one closest to a frame at the top.
            shown << inWindow(text->viewport(), text->cursorRect(QTextCursor(text->document())));
        } else {
            QAbstractItemView* list = h.list("List1");
            QCOMPARE(h.entries("List1").size(), 3);
            for (int row = 0; row < 3; ++row) {
                const QRect entry = list->visualRect(list->model()->index(row, 0));
                // An entry scrolled out of view would touch no frame either, so each must first be
                // proved to lie in the visible part of the list.
                QVERIFY(list->viewport()->rect().contains(entry));
                shown << inWindow(list->viewport(), entry);
            }
        }
        // Every part is held against every frame: three entries and two frames make six
        // comparisons.
        for (const QRect& part : shown)
            for (const QRect& frame : frames)
                QVERIFY2(!part.intersects(frame), "a line or entry lies under a frame");
    }

    // The list starts below the frame across its whole width: beside the
    // frame the strip is the list's own, not the sheet beneath it.
    void theStripBesideTheFrameHidesTheSheet()
    {
        UiHarness h;
        writeThreeSites(h);
        h.start();
        QVERIFY(h.triggerAction("mu_maintWeb"));
        QVERIFY(h.triggerAction("mu_maintAdd"));
        QWidget* label = h.widget<QWidget>("Label19");  // "Platform", right of the frame, under the strip
        const QPoint beneath = label->mapTo(&h.view(), QPoint(1, 1));
        // The point has to lie outside the frame, or the colour below would be the frame's and say
        // nothing about the strip.
        QVERIFY(!shownFrames(h).front().contains(beneath));
        const QImage window = h.view().grab().toImage();
        // The grabbed image is in device pixels. At a ratio of 2 the window point (300, 100) is
        // pixel (600, 200).
        const QColor strip = window.pixelColor(beneath * window.devicePixelRatio());
        // The list's background colour at this spot shows that the list is painted over the label.
        QCOMPARE(strip, h.list("List1")->palette().color(QPalette::Base));
    }

    // The second column holds the menus enabled once the site list is closed again. Both list
    // panels use List1, so after the distribution list nothing stays open and all menus return; a
    // text panel stays and keeps its own menu and Help.
    void theSiteEditorsButtonsWorkOverEveryOtherPanel_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("afterwards");
        const QStringList all{"Programs", "Select Site", "Email Editor", "History", "Maintain Site Lists",
                              "Company Info", "Notes", "Help"};
        QTest::newRow("distribution list") << "mu_listwebs" << all;
        QTest::newRow("notes") << "mu_opennotes" << QStringList{"Notes", "Help"};
        QTest::newRow("announcement") << "mu_mailcompose" << QStringList{"Email Editor", "Help"};
        QTest::newRow("record") << "mu_history_show" << QStringList{"History", "Help"};
    }

    void theSiteEditorsButtonsWorkOverEveryOtherPanel()
    {
        QFETCH(QString, panel);
        QFETCH(QStringList, afterwards);
        UiHarness h;
        writeThreeSites(h);
        h.start();
        h.model().CurrentProgram = "Zip 2.1";
        QVERIFY(openSiteFrameAlone(h));
        QVERIFY(h.triggerAction(panel));
        // An open panel leaves few menus enabled, but the frame's buttons must go on working.
        for (const char* name : {"SiteSave", "SiteClose", "SiteDelete"})
            QVERIFY2(h.widget<QPushButton>(name)->isEnabled(), name);

        QTest::mouseClick(h.widget<QPushButton>("SiteClose"), Qt::LeftButton);
        QVERIFY(h.list("List1")->isVisible());
        QCOMPARE(h.entries("List1").size(), 3);
        // The site list now lies on top, and the one menu left beside Help is the one with the
        // command that closes it.
        QCOMPARE(enabledMenus(h), (QStringList{"Maintain Site Lists", "Help"}));

        QVERIFY(h.triggerAction("mu_maintClose"));
        QVERIFY(!h.list("List1")->isVisible());
        // The menu of the panel opened earlier is back, so the user can close that one too.
        QCOMPARE(enabledMenus(h), afterwards);
    }
};

QTEST_MAIN(FrameOverPanelTest)
#include "FrameOverPanelTest.moc"
