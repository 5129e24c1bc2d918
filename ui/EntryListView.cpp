#include "EntryListView.h"

#include <QKeyEvent>

namespace velmora::ui {

EntryListView::EntryListView(QWidget* parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);  // a long list is laid out without measuring every row
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setBackgroundRole(QPalette::Base);  // also under the top margin
    setAutoFillBackground(true);
    connect(this, &QAbstractItemView::clicked, this, &EntryListView::picked);
}

int EntryListView::selectedRow() const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void EntryListView::selectRow(int row)
{
    if (!selectionModel())
        return;
    const QModelIndex index = model()->index(row, 0);
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
}

void EntryListView::focusInEvent(QFocusEvent* event)
{
    // Qt makes the first entry current when the focus comes by any way but
    // the mouse; that would arm a command on an entry nobody chose.
    const bool hadCurrent = currentIndex().isValid();
    QListView::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid())
        selectionModel()->clearCurrentIndex();
}

void EntryListView::keyPressEvent(QKeyEvent* event)
{
    const int before = selectedRow();
    QListView::keyPressEvent(event);
    if (selectedRow() >= 0 && selectedRow() != before)
        emit picked();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit doubleClickedOrEntered();
}

void EntryListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    emit doubleClickedOrEntered();
}

}  // namespace velmora::ui
