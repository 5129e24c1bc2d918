// Site list maintenance through the window, each case in turn with its
// floor: the list at 10,000, 100,000 and 1,000,000 sites; and at 100,000
// sites the editor's Save (of an added site and of an edited one) and
// Delete, each timed until its write is synced, against a bare Qt program
// doing the same work on a click of its button: the texts taken from its
// line edits, what the save must read, and the same durable write.

#include "BenchData.h"
#include "Cases.h"
#include "Floor.h"
#include "ListFloor.h"
#include "RealWindow.h"
#include "sites/SiteRecord.h"

#include <QApplication>

#include <strings.h>

namespace velmora::bench {

namespace {

constexpr long sites = usualList;
const std::string addedSite = "http://www.added.example/submit.html";
const std::string addedComments = "added by the benchmark";
constexpr std::size_t fieldWidth = 100;

// The window's panel shown, for a list of its size and font.
const QWidget& shownPanel(RealWindow& w)
{
    w.triggerAndWait("mu_maintWeb");
    return *w.widget("List1");
}

void siteList(benchmark::State& state, long count)
{
    const DataSet& set = dataSet(count);
    RealWindow w(set.dir.path());
    ListFloor floor(shownPanel(w));
    w.triggerAndWait("mu_maintClose");
    timeListsInTurn(state, w, "mu_maintWeb", "mu_maintClose", floor,
                    [&] { floor.showSiteList(set.dir.file(webList)); });
    if (w.rows("List1") != count)
        state.SkipWithError("the panel does not show the whole list");
    else if (static_cast<long>(floor.size()) != count)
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

// The bare program's list, shown again after each save as the window's
// editor shows it, untimed in both.
struct BareList {
    BareList(const DataSet& set, const QWidget& panel) : set(set), list(panel) {}
    void showAgain()
    {
        list.close();
        list.showSiteList(set.dir.file(webList));
        QApplication::processEvents();
    }
    const DataSet& set;
    ListFloor list;
};

// The window with its maintenance list shown, and the bare program beside
// it, its list of the same size.
struct Editors {
    explicit Editors(const DataSet& set, std::vector<std::string> fields, std::function<void(BareForm&)> save)
        : window(set.dir.path()), list(set, shownPanel(window)),
          editor(std::move(fields), [this, save = std::move(save)] { save(editor); })
    {
    }
    // Clicks the window's button and the bare editor's in turn, each round
    // timed until its write is synced, after what the round needs first
    // with its program's window active, and the rest before a save.
    void timeInTurn(benchmark::State& state, const char* button, const std::function<void()>& windowFirst,
                    const std::function<void()>& floorFirst)
    {
        bench::timeInTurn(state, window.synced([this, button] { window.click(button); }, beforeEachSave([&] {
                                                   window.activate();
                                                   windowFirst();
                                               })),
                          {clocked([this] { editor.click(); }), beforeEachSave([&] {
                               editor.activate();
                               list.showAgain();
                               floorFirst();
                           })});
        window.check(state);
    }
    RealWindow window;
    BareList list;
    BareForm editor;
};

void saveAdded(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    Editors e(set, {"", ""}, [&](BareForm& editor) {
        writeInPlace(set.dir, webList, set.siteRecords.size(), recordOf(editor));
    });
    RealWindow& w = e.window;
    e.timeInTurn(
        state, "SiteSave",
        [&] {
            cutBackList(set);
            w.triggerAndWait("mu_maintAdd");
            w.type("SiteTech", addedSite);
            w.type("SiteNick", addedComments);
        },
        [&] {
            cutBackList(set);
            e.editor.type(addressField, QString::fromLatin1(addedSite.c_str()));
            e.editor.type(commentsField, QString::fromLatin1(addedComments.c_str()));
        });
    if (w.rows("List1") != sites + 1)
        state.SkipWithError("the panel does not show the added site");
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

// Whether the record's address field is the address padded as it is
// stored: the record a delete removes, passed over at its first differing
// byte.
bool holdsAddress(std::string_view record, std::string_view paddedAddress)
{
    return record.substr(0, fieldWidth) == paddedAddress;
}

// The first record whose address is the key ignoring case, read a piece at
// a time up to it; the one after the last when none does. The C library's
// case-free comparison passes each other record over at its first
// differing byte.
std::size_t offsetOf(const DataSet& set, const std::string& key)
{
    std::size_t offset = 0;
    const std::string rest(fieldWidth - key.size(), ' ');
    forEachListPiece(set.dir.file(webList), [&](std::string_view records) {
        for (std::size_t at = 0; at < records.size(); at += SiteRecord::length, offset += SiteRecord::length)
            if (::strncasecmp(records.data() + at, key.c_str(), key.size()) == 0 &&
                records.substr(at + key.size(), rest.size()) == rest)
                return false;
        return true;
    });
    return offset;
}

void saveEdited(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    Editors e(set, {set.addresses.back(), ""}, [&](BareForm& editor) {
        writeInPlace(set.dir, webList, offsetOf(set, bytesOf(editor.text(addressField))), recordOf(editor));
    });
    RealWindow& w = e.window;
    int windowRound = 0;
    int floorRound = 0;
    e.timeInTurn(
        state, "SiteSave",
        [&] {
            editLastSite(w, set);
            w.type("SiteNick", ++windowRound % 2 ? "edited by the benchmark" : "edited again");
        },
        [&] {
            e.editor.type(commentsField,
                          ++floorRound % 2 ? QStringLiteral("edited by the benchmark") : QStringLiteral("edited again"));
        });
    if (w.rows("List1") != sites)
        state.SkipWithError("the panel does not show the whole list");
    restoreList(set);
}

void deleteLast(benchmark::State& state)
{
    const DataSet& set = dataSet(sites);
    // The kept records of each piece written as they are read: the list is
    // never held whole, nor twice.
    Editors e(set, {set.addresses.back(), ""}, [&](BareForm& editor) {
        const std::string key = bytesOf(editor.text(addressField), fieldWidth);
        Replacement replacement(set.dir, "floor.lst");
        std::string kept;
        forEachListPiece(set.dir.file(webList), [&](std::string_view records) {
            kept.clear();
            for (std::size_t at = 0; at < records.size(); at += SiteRecord::length)
                if (!holdsAddress(records.substr(at, SiteRecord::length), key))
                    kept.append(records.substr(at, SiteRecord::length));
            replacement.write(kept);
            return true;
        });
        replacement.commit();
    });
    RealWindow& w = e.window;
    e.timeInTurn(
        state, "SiteDelete",
        [&] {
            restoreList(set);
            w.triggerAndWait("mu_maintWeb");
            editLastSite(w, set);
        },
        [&] { e.editor.focus(addressField); });
    if (w.rows("List1") != sites - 1)
        state.SkipWithError("the panel does not show the list without the deleted site");
    restoreList(set);
}

void registerCases()
{
    for (long count : {smallList, usualList, hugeList})
        addCase("SiteList/" + std::to_string(count), [count](auto& state) { siteList(state, count); });
    // Each of the editor's buttons ends by showing the list again, which is
    // the maintenance list's budget: the save is timed until its last sync.
    addSaveCase("SiteSaveAdded/100000", saveAdded);
    addSaveCase("SiteSaveEdited/100000", saveEdited);
    addSaveCase("SiteDelete/100000", deleteLast);
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
