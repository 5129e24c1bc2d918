#pragma once
// What a user would otherwise run to see a site list: a bare Qt Widgets
// program, written with plain standard code, that reads the file once,
// trims each record's address and comments, sorts the entries ignoring case
// (each upper-cased once into its key, then std::stable_sort), and shows them in a QListView over the smallest
// model, its items all of one size. For the distribution list it first
// reads the history once into a std::unordered_set of its addresses and
// keeps the sites not in it. The list commands are held against it.

#include <QAbstractListModel>
#include <QListView>

#include <string>
#include <string_view>
#include <vector>

namespace velmora::bench {

// Trimmed address, " ", the separator, " ", trimmed comments: the text a
// site is listed under, made from its 200-byte record.
std::string plainEntryText(std::string_view record);

class ListFloor {
public:
    // A list of the size and font of the window's list panel.
    explicit ListFloor(const QWidget& panel);

    void showSiteList(const std::string& listPath);
    void showDistributionList(const std::string& listPath, const std::string& historyPath);
    // Empties and hides the list, as closing the panel does.
    void close();

    QWidget* viewport() { return view_.viewport(); }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    class Model final : public QAbstractListModel {
    public:
        explicit Model(const std::vector<std::string>& entries) : entries_(entries) {}
        int rowCount(const QModelIndex& parent) const override;
        QVariant data(const QModelIndex& index, int role) const override;
        void reset();

    private:
        const std::vector<std::string>& entries_;
    };

    void show();

    std::vector<std::string> entries_;
    Model model_{entries_};
    QListView view_;
};

}  // namespace velmora::bench
