// Site list maintenance through the window: the list against its floor at
// 10,000, 100,000 and 1,000,000 sites; and at 100,000 sites the editor's
// Save (of an added site and of an edited one) and Delete, each timed until
// its write is synced and held against a bare Qt program doing the same
// work on a click of its button: the texts taken from its line edits, what
// the save must read, and the same durable write.

#include "BenchData.h"
#include "Budgets.h"
#include "Cases.h"
#include "Floor.h"
#include "ListFloor.h"
#include "Painted.h"
#include "RealWindow.h"
#include "sites/SiteRecord.h"

#include <QApplication>
#include <QLineEdit>

namespace velmora::bench {

namespace {

constexpr long sites = usualList;
const std::string addedSite = "http://www.added.example/submit.html";
const std::string addedComments = "added by the benchmark";
constexpr std::size_t fieldWidth = 100;

void siteList(benchmark::State& state, long count)
{
    RealWindow w(dataSet(count).dir.path());
    w.time(state, w.viewport("List1"), [&w] { w.trigger("mu_maintWeb"); }, [&w] { w.triggerAndWait("mu_maintClose"); });
    if (w.rows("List1") != count)
        state.SkipWithError("the panel does not show the whole list");
}

void siteListFloor(benchmark::State& state, long count)
{
    const DataSet& set = dataSet(count);
    RealWindow w(set.dir.path());
    // The panel as the window shows it, which sizes the floor's list.
    w.triggerAndWait("mu_maintWeb");
    ListFloor floor(*w.widget("List1"));
    w.triggerAndWait("mu_maintClose");
    timeUntilPainted(
        state, floor.viewport(), [&] { floor.showSiteList(set.dir.file(webList)); },
        [&] {
            floor.close();
            QApplication::processEvents();
        });
    if (static_cast<long>(floor.entries().size()) != count)
        state.SkipWithError("the floor does not list every site");
}

// Puts the list back as generated and flushes it, so that its writing back
// stays out of the next round's sync.
void restoreList(const DataSet& set)
{
    set.dir.write(webList, set.siteRecords);
    set.dir.sync(webList);
}

void cutBackList(const DataSet& set)
{
    set.dir.truncate(webList, set.siteRecords.size());
    set.dir.sync(webList);
}

// The bare program's site editor: the address and the comments, and its
// button.
enum EditorField : std::size_t { addressField, commentsField };

std::string recordOf(const BareForm& editor)
{
    return bytesOf(editor.text(addressField), fieldWidth) + bytesOf(editor.text(commentsField), fieldWidth);
}

void saveAdded(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    w.trigger("mu_maintWeb");
    w.timeUntilSynced(state, [&w] { w.click("SiteSave"); }, beforeEachSave([&] {
        cutBackList(set);
        w.triggerAndWait("mu_maintAdd");
        w.type("SiteTech", addedSite);
        w.type("SiteNick", addedComments);
    }));
    if (w.rows("List1") != sites + 1)
        state.SkipWithError("the panel does not show the added site");
    cutBackList(set);
}

// The window's panel shown, for a list of its size and font.
const QWidget& shownPanel(RealWindow& w)
{
    w.triggerAndWait("mu_maintWeb");
    return *w.widget("List1");
}

// The bare program's list, shown again after each save as the window's
// editor shows it, untimed in both.
struct BareList {
    explicit BareList(const DataSet& set) : set(set), window(set.dir.path()), list(shownPanel(window))
    {
        window.triggerAndWait("mu_maintClose");
    }
    void showAgain()
    {
        list.close();
        list.showSiteList(set.dir.file(webList));
        QApplication::processEvents();
    }
    const DataSet& set;
    RealWindow window;
    ListFloor list;
};

void addFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    BareList list(set);
    BareForm editor({"", ""}, [&] { writeInPlace(set.dir, webList, set.siteRecords.size(), recordOf(editor)); });
    timeRounds(state, [&] { editor.click(); }, beforeEachSave([&] {
        list.showAgain();
        cutBackList(set);
        editor.type(addressField, QString::fromLatin1(addedSite.c_str()));
        editor.type(commentsField, QString::fromLatin1(addedComments.c_str()));
    }));
    cutBackList(set);
}

// The editor opened on the list's last site, as Edit Site opens it on the
// selected entry.
void editLastSite(RealWindow& w, const DataSet& set)
{
    const std::string prefix = set.addresses.back() + " " + siteSeparator;
    for (std::string_view entry : w.model.List1.items().views())
        if (entry.starts_with(prefix))
            w.clickEntry("List1", entry);
    w.triggerAndWait("mu_maintEdit");
    if (w.model.EditKey != set.addresses.back() + " ")
        w.fail("the editor is not open on the last site");
}

void saveEdited(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    w.trigger("mu_maintWeb");
    int round = 0;
    w.timeUntilSynced(state, [&w] { w.click("SiteSave"); }, beforeEachSave([&] {
        editLastSite(w, set);
        w.type("SiteNick", ++round % 2 ? "edited by the benchmark" : "edited again");
    }));
    if (w.rows("List1") != sites)
        state.SkipWithError("the panel does not show the whole list");
    restoreList(set);
}

// Whether the record's address, without its padding, is the key: the
// record an edit and a delete look for.
bool holdsAddress(std::string_view record, std::string_view key)
{
    std::string_view address = record.substr(0, fieldWidth);
    address.remove_suffix(address.size() - std::min(address.size(), address.find_last_not_of(' ') + 1));
    return address == key;
}

void editFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    BareForm editor({set.addresses.back(), ""}, [&] {
        const std::string records = readOnce(set.dir, webList);
        const std::string key = bytesOf(editor.text(addressField));
        std::size_t at = 0;
        while (at + SiteRecord::length <= records.size() && !holdsAddress(std::string_view(records).substr(at), key))
            at += SiteRecord::length;
        writeInPlace(set.dir, webList, at, recordOf(editor));
    });
    BareList list(set);
    int round = 0;
    timeRounds(state, [&] { editor.click(); }, beforeEachSave([&] {
        list.showAgain();
        editor.type(commentsField, ++round % 2 ? QStringLiteral("edited by the benchmark") : QStringLiteral("edited again"));
    }));
    restoreList(set);
}

void deleteLast(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    RealWindow w(set.dir.path());
    w.timeUntilSynced(state, [&w] { w.click("SiteDelete"); }, beforeEachSave([&] {
        restoreList(set);
        w.triggerAndWait("mu_maintWeb");
        editLastSite(w, set);
    }));
    if (w.rows("List1") != sites - 1)
        state.SkipWithError("the panel does not show the list without the deleted site");
    restoreList(set);
}

void deleteFloor(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    BareForm editor({set.addresses.back(), ""}, [&] {
        const std::string records = readOnce(set.dir, webList);
        const std::string key = bytesOf(editor.text(addressField));
        std::string kept;
        kept.reserve(records.size());
        for (std::size_t at = 0; at + SiteRecord::length <= records.size(); at += SiteRecord::length)
            if (!holdsAddress(std::string_view(records).substr(at, SiteRecord::length), key))
                kept.append(records, at, SiteRecord::length);
        replaceDurably(set.dir, "floor.lst", kept);
    });
    BareList list(set);
    timeRounds(state, [&] { editor.click(); }, beforeEachSave([&] {
        list.showAgain();
        editor.focus(addressField);
    }));
}

void addSize(long count)
{
    const std::string size = std::to_string(count);
    addCase("SiteList/" + size, [count](auto& state) { siteList(state, count); });
    addCase("SiteListFloor/" + size, [count](auto& state) { siteListFloor(state, count); });
    ratioAtMost("maintenance list (\"Web Site List\"), " + withCommas(count) + " sites: the window / its floor",
                Figure("SiteList/" + size), Figure("SiteListFloor/" + size), 1.1);
}

void registerCases()
{
    addSize(smallList);
    addSize(usualList);
    addSize(hugeList);
    addSaveCase("SiteSaveAdded/100000", saveAdded);
    addSaveCase("SiteSaveAddedFloor/100000", addFloor);
    addSaveCase("SiteSaveEdited/100000", saveEdited);
    addSaveCase("SiteSaveEditedFloor/100000", editFloor);
    addSaveCase("SiteDelete/100000", deleteLast);
    addSaveCase("SiteDeleteFloor/100000", deleteFloor);
    // Each of the editor's buttons ends by showing the list again, which is
    // the maintenance list's budget: the save is timed until its last sync.
    ratioAtMost("site Save of an added site, 100,000 sites, until synced: the window / a bare Qt program",
                "SiteSaveAdded/100000", "SiteSaveAddedFloor/100000", 1.5);
    ratioAtMost("site Save of an edited site, 100,000 sites, until synced: the window / a bare Qt program",
                "SiteSaveEdited/100000", "SiteSaveEditedFloor/100000", 1.5);
    ratioAtMost("site Delete, 100,000 sites, until synced: the window / a bare Qt program", "SiteDelete/100000",
                "SiteDeleteFloor/100000", 1.5);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
