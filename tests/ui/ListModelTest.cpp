// The two list controls as item views over the window model's texts: a fill
// is one model reset, entries keep their texts for screen readers, and the
// file list keeps its tooltip.

#include "UiHarness.h"
#include "sites/SiteRecord.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QToolTip>

using namespace velmora;
using namespace velmora::test;

namespace {

// Counts the model's signals from its construction on; earlier changes are not seen. The lambdas
// hold this object's address, so it must not be copied or moved.
struct ModelChanges {
    int resets = 0;
    int inserts = 0;
    explicit ModelChanges(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [this] { ++inserts; });
    }
};

}  // namespace

class ListModelTest : public QObject {
    Q_OBJECT

private slots:
    void aFillIsOneModelReset_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("fills");
        // Going back to the first list shows that a repeated fill costs one reset as well.
        QTest::newRow("maintenance lists") << "List1" << QStringList{"mu_maintWeb", "mu_maintEmail", "mu_maintWeb"};
        QTest::newRow("distribution lists") << "List1" << QStringList{"mu_listwebs", "mu_listemails"};
        QTest::newRow("sheet saves") << "File1" << QStringList{"mu_savePI", "mu_savePI"};
    }

    void aFillIsOneModelReset()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, fills);
        UiHarness h;
        h.dir.write("web.lst", SiteRecord::encode("http://b.example", "") + SiteRecord::encode("http://A.example", ""));
        h.dir.write("mail.lst", SiteRecord::encode("news@m.example", ""));
        h.start();
        h.model().CurrentProgram = "Zip 2.1";
        auto* view = qobject_cast<QListView*>(h.list(list));
        QVERIFY(view);
        // A QListWidget is a QListView too, so the cast above would let one pass; it fills item by
        // item, with an insert signal for each.
        QVERIFY(!qobject_cast<QListWidget*>(view));
        QVERIFY(view->uniformItemSizes());
        // Attached after start(), so that nothing the start does to the model is counted.
        ModelChanges changes(view->model());
        for (int fill = 0; fill < fills.size(); ++fill) {
            // A new name on each pass gives each sheet save a different program to store: "Program
            // 0", then "Program 1".
            h.model().appName.setText("Program " + std::to_string(fill));
            h.view().refresh();
            h.boxes.answers.push_back(MessageAnswer::Yes);
            QVERIFY(h.triggerAction(fills[fill]));
            // Compared after each fill and not only at the end, so a fill that cleared and then
            // filled, with two resets, is caught at once.
            QCOMPARE(changes.resets, fill + 1);
        }
        QCOMPARE(changes.inserts, 0);
    }

    void eachEntryIsNamedByItsTextForScreenReaders()
    {
        UiHarness h;
        h.dir.write("web.lst", SiteRecord::encode("http://b.example", "two") + SiteRecord::encode("http://A.example", ""));
        h.start();
        QVERIFY(h.triggerAction("mu_maintWeb"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(h.list("List1"));
        QVERIFY(list);
        QStringList names;
        for (int child = 0; child < list->childCount(); ++child)
            names << list->child(child)->text(QAccessible::Name);
        // The entries come sorted, not in file order. Without a description the name still ends in
        // the separator and a space.
        QCOMPARE(names, (QStringList{"http://A.example " + entrySeparator + " ", "http://b.example " + entrySeparator + " two"}));
    }

    void theFileListKeepsItsTooltip()
    {
        UiHarness h;
        h.dir.write("Zip_2.1._PI", std::string(1385, ' '));
        h.start();
        QVERIFY(h.triggerAction("mu_retrievePI"));
        QAbstractItemView* files = h.list("File1");
        // One point lies on the entry, the other five pixels above the bottom edge, below the only
        // entry: the tooltip belongs to the whole list.
        for (const QPoint at : {h.entryCentre("File1", "Zip_2.1._PI"), QPoint(5, files->viewport()->height() - 5)}) {
            QHelpEvent hover(QEvent::ToolTip, at, files->viewport()->mapToGlobal(at));
            QApplication::sendEvent(files->viewport(), &hover);
            QCOMPARE(QToolTip::text(), QStringLiteral("double click to select / clear this box"));
            // Without this the second point could pass on the text left over from the first.
            QToolTip::hideText();
        }
    }
};

QTEST_MAIN(ListModelTest)
#include "ListModelTest.moc"
