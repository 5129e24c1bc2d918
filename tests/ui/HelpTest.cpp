// Help > Contents on a desktop without the designed help viewer: the user
// guide opens in the desktop's browser, from the first place that holds it,
// and the message comes only when it cannot.

#include "UiHarness.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <filesystem>

using namespace velmora;
using namespace velmora::test;

namespace {

// Stands in for the desktop's handler of local pages while it exists; its
// method named is the one called with each page, "show" the one it has.
class Browser : public QObject {
    Q_OBJECT
public:
    explicit Browser(const char* method = "show") { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, method); }
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void show(const QUrl& url) { opened << url; }
};

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    // The places a guide may lie, as names in the test folder: "page" files
    // hold a guide, "folder" is a directory, "missing" does not exist.
    void theFirstPlaceThatHoldsTheGuideOpens_data()
    {
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<bool>("viewerStarts");
        QTest::addColumn<QString>("opened");  // empty: nothing opened
        QTest::newRow("beside the program first") << QStringList{"page-1", "page-2", "page-3"} << false << "page-1";
        QTest::newRow("a missing place is passed by") << QStringList{"missing", "page-2", "page-3"} << false << "page-2";
        QTest::newRow("only the built page") << QStringList{"missing", "missing-2", "page-3"} << false << "page-3";
        QTest::newRow("a folder of that name is no page") << QStringList{"folder", "page-2"} << false << "page-2";
        QTest::newRow("the viewer started: no guide") << QStringList{"page-1"} << true << "";
        QTest::newRow("no place holds it") << QStringList{"missing", "folder"} << false << "";
    }

    void theFirstPlaceThatHoldsTheGuideOpens()
    {
        QFETCH(QStringList, places);
        QFETCH(bool, viewerStarts);
        QFETCH(QString, opened);
        UiHarness h;
        QStringList paths;
        for (const QString& place : places) {
            if (place.startsWith(u"page"))
                h.dir.write(place.toStdString(), "<html></html>");
            else if (place == u"folder")
                std::filesystem::create_directory(h.dir.file("folder"));
            paths << QString::fromStdString(h.dir.file(place.toStdString()).string());
        }
        h.guide = ui::DesktopUserGuide(paths);
        h.launcher.succeeds = viewerStarts;
        Browser browser;
        h.start();

        QVERIFY(h.triggerAction("mu_helpContents"));
        QCOMPARE(h.launcher.started, (std::vector<std::string>{"winhelp.exe velmo.hlp"}));
        if (!opened.isEmpty()) {
            QCOMPARE(browser.opened,
                     (QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(h.dir.file(opened.toStdString()).string()))}));
            QVERIFY(h.boxes.shown.empty());
        } else {
            QVERIFY(browser.opened.isEmpty());
            QCOMPARE(h.boxes.shown.size(), viewerStarts ? 0u : 1u);
        }
    }

    // The page is there but nothing on the desktop takes it.
    void aGuideTheDesktopCannotShowIsReported()
    {
        UiHarness h;
        h.dir.write("guide.html", "<html></html>");
        h.guide = ui::DesktopUserGuide({QString::fromStdString(h.dir.file("guide.html").string())});
        h.launcher.succeeds = false;
        Browser browser("noSuchHandler");
        h.start();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("noSuchHandler"));
        QVERIFY(h.triggerAction("mu_helpContents"));
        QCOMPARE(h.boxes.shown.size(), 1u);
        QVERIFY(h.boxes.last().text.starts_with("The help viewer could not be started"));
        QCOMPARE(h.boxes.last().title, std::string("Velmora"));
        // Where the page lies, for the user to open it by hand.
        QVERIFY2(h.boxes.last().text.ends_with("Open it by hand:\r\n" + h.dir.file("guide.html").string()),
                 h.boxes.last().text.c_str());
    }

    // The places this build names, in their order: the installed layout
    // beside the running program, the configured prefix, the build folder.
    void theBuildNamesThePlacesBesideTheProgramFirst()
    {
        const QStringList places = ui::userGuidePlaces();
        QCOMPARE(places.size(), 3);
        QVERIFY(places[0].startsWith(QCoreApplication::applicationDirPath() + u'/'));
        QVERIFY(places[0].endsWith(u"/user-guide.html"));
        QVERIFY(QFileInfo(places[1]).isAbsolute());
        QVERIFY(places[1].endsWith(u"/doc/velmora/user-guide.html"));
        QVERIFY(QFileInfo(places[2]).isFile());
    }
};

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
