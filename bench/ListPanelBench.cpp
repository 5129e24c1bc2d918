// The list panel of the real window: filling it with a long site list, and
// scrolling it, against adding the same entries one by one to a list widget
// that keeps itself sorted ignoring case.

#include "BenchData.h"
#include "BenchWindow.h"
#include "Cases.h"
#include "Targets.h"
#include "sites/SiteRecord.h"
#include "ui/Cp1252.h"
#include "ui/MainWindowView.h"
#include "ui/QtPlatform.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

#include <fstream>
#include <iterator>

namespace velmora::bench {

namespace {

constexpr long panelSize = 100000;

// The real window on a benchmark directory, shown on the offscreen platform.
struct RealWindow {
    explicit RealWindow(const std::string& directory) : parts(directory), model(parts.platform(frame)), view(model)
    {
        frame.attach(&view);
        view.load();
        view.show();
        QApplication::processEvents();
    }
    void trigger(const char* name) { view.action(QString::fromLatin1(name))->trigger(); }
    QAbstractItemView* list() { return qobject_cast<QAbstractItemView*>(view.control(QStringLiteral("List1"))); }

    QuietPlatform parts;
    ui::QtWindowFrame frame;
    MainWindow model;
    ui::MainWindowView view;
};

void viewFill(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    RealWindow w(set.dir.path());
    for (auto _ : state) {
        w.trigger("mu_maintWeb");
        QApplication::processEvents();  // laid out and painted
        state.PauseTiming();
        if (w.list()->model()->rowCount() != state.range(0))
            state.SkipWithError("the panel does not hold the whole list");
        w.trigger("mu_maintClose");
        w.view.run([&w] { w.model.List1.clear(); });
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!w.parts.boxes.unexpected.empty())
        state.SkipWithError(w.parts.boxes.unexpected.c_str());
}

// Sorted ignoring case, as the list panel must be.
class CaseFreeItem final : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

void oneByOne(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    QListWidget list;
    list.setUniformItemSizes(true);
    list.setSortingEnabled(true);
    list.resize(523, 343);
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // Each record read and added as it comes, the way a sorting list box invites.
        std::ifstream file(set.dir.file(webList), std::ios::binary);
        std::string record(SiteRecord::length, ' ');
        while (file.read(record.data(), static_cast<std::streamsize>(record.size())))
            list.addItem(new CaseFreeItem(ui::fromCp1252(siteEntryText(record))));
        QApplication::processEvents();
        state.PauseTiming();
        if (list.count() != state.range(0))
            state.SkipWithError("the widget does not hold the whole list");
        list.clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// One page down and a repaint of the panel, round the whole list.
void scroll(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    RealWindow w(set.dir.path());
    w.trigger("mu_maintWeb");
    QApplication::processEvents();
    QScrollBar* bar = w.list()->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        w.list()->viewport()->repaint();
    }
    if (bar->maximum() <= 0)
        state.SkipWithError("the panel did not scroll");
}

void registerCases()
{
    addCase("ListPanelFill", viewFill, {panelSize});
    // Seconds per run: one is enough.
    addCase("ListWidgetOneByOne", oneByOne, {panelSize}, [](auto* c) { c->Iterations(1)->Repetitions(1); });
    addCase("ListPanelScrollPage", scroll, {panelSize});
    addTarget(RatioTarget{"list panel, 100,000 entries: one by one into a sorting widget / the real panel",
                          "ListWidgetOneByOne/100000", "ListPanelFill/100000", 5, true});
    addTarget(CounterTarget{"list panel, 100,000 entries: one page down and repaint, ms", "ListPanelScrollPage/100000",
                            "", 16});
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
