#pragma once
// What a user would otherwise run to see a site list: a bare Qt Widgets
// program in the plainest fast code. It reads the list in pieces of 1 MB into
// one buffer, keeps every entry's text in one block and its upper-cased key
// in another, sorts small (key, index) records with std::stable_sort, and
// shows the entries in a QListView over the smallest model, its items all of
// one size. For the distribution list it first reads the history in one
// read, keeps its addresses in a std::unordered_set of views into it, and
// lists the sites not in it. The list commands are held against it.

#include "Cases.h"

#include <QAbstractListModel>
#include <QListView>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bench {

// Trimmed address, " ", the separator, " ", trimmed comments: the text a
// site is listed under, made from its 200-byte record.
std::string plainEntryText(std::string_view record);

// Hands the list's whole 200-byte records to each a piece of 1 MB at a
// time, read into one buffer, in file order, until each returns false.
void forEachListPiece(const std::string& listPath, const std::function<bool(std::string_view records)>& each);
// The same, record by record, to the end.
void forEachListRecord(const std::string& listPath, const std::function<void(std::string_view record)>& each);

class ListFloor {
public:
    // A list of the size and font of the window's list panel.
    explicit ListFloor(const QWidget& panel);

    void showSiteList(const std::string& listPath);
    void showDistributionList(const std::string& listPath, const std::string& historyPath);
    // Empties and hides the list, as closing the panel does.
    void close();

    QWidget* viewport() { return view_.viewport(); }
    std::size_t size() const { return entries_.size(); }

private:
    // The entries' texts back to back, and where each one lies.
    struct Entries {
        struct Span {
            std::uint32_t offset;
            std::uint32_t size;
        };
        std::string bytes;
        std::vector<Span> spans;
        std::size_t size() const { return spans.size(); }
        std::string_view operator[](std::size_t i) const { return {bytes.data() + spans[i].offset, spans[i].size}; }
        void add(std::string_view record);
        void sortIgnoringCase();
    };

    class Model final : public QAbstractListModel {
    public:
        explicit Model(const Entries& entries) : entries_(entries) {}
        int rowCount(const QModelIndex& parent) const override;
        QVariant data(const QModelIndex& index, int role) const override;
        void reset();

    private:
        const Entries& entries_;
    };

    void reserveFor(const std::string& listPath);
    void show();

    Entries entries_;
    Model model_{entries_};
    QListView view_;
};

class RealWindow;

// Times the window's list, given by the menu command open and closed by
// close, in turn with the floor's, shown by show. Both lists are closed
// before either's round, so that each round shows its list alone, and the
// window is made active, as it is while the user works in it. The window's
// list is left shown, for what the case checks.
void timeListsInTurn(benchmark::State& state, RealWindow& window, const char* open, const char* close,
                     ListFloor& floor, const std::function<void()>& show);

}  // namespace velmora::bench
