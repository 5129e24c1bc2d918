#pragma once
// The entries of a list control as Qt's item model, read straight from the
// window model's texts: nothing is copied, and a fill is one model reset.
// Works with any list of texts that has size() and operator[] giving
// something a std::string_view can be made from.

#include "Cp1252.h"

#include <QAbstractListModel>

#include <string_view>

namespace velmora::ui {

template <class Entries>
class EntryListModel final : public QAbstractListModel {
public:
    EntryListModel(const Entries& entries, QObject* parent) : QAbstractListModel(parent), entries_(entries) {}

    // The entries were replaced; every view shows them afresh.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // A view may still ask for a row of the entries it last showed.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        std::string_view text = entries_[static_cast<std::size_t>(index.row())];
        return fromCp1252(text);
    }

private:
    const Entries& entries_;
};

}  // namespace velmora::ui
