#include "EntryListView.h"

#include <QKeyEvent>
#include <QPainter>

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

void EntryListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    // A reset puts the entries back under the view's root.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { showEntries(!isHidden()); });
    showEntries(!isHidden());
}

void EntryListView::setVisible(bool visible)
{
    QListView::setVisible(visible);
    showEntries(visible);
}

// Hidden, the list's root is its first entry, which holds none.
void EntryListView::showEntries(bool shown)
{
    if (!model())
        return;
    const QModelIndex root = shown ? QModelIndex() : model()->index(0, 0);
    if (rootIndex() != root)
        setRootIndex(root);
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
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    if (hasFocus())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

// Only the list with the focus has a current entry: a screen reader takes
// the current entry for the focused control, and the arrow keys go on from
// the entry chosen.
void EntryListView::focusInEvent(QFocusEvent* event)
{
    const int chosen = selectedRow();
    QListView::focusInEvent(event);
    // Qt makes the first entry current when the focus comes by any way but
    // the mouse; that would arm a command on an entry nobody chose.
    if (chosen >= 0)
        selectionModel()->setCurrentIndex(model()->index(chosen, 0), QItemSelectionModel::NoUpdate);
    else if (currentIndex().isValid() && event->reason() != Qt::MouseFocusReason)
        selectionModel()->clearCurrentIndex();
    viewport()->update();
}

void EntryListView::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && selectionModel())
        selectionModel()->clearCurrentIndex();
    viewport()->update();
}

// Qt marks the focus on the current entry; with none chosen yet the list
// itself shows it, so a keyboard user sees where the keys go.
void EntryListView::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (!hasFocus() || currentIndex().isValid())
        return;
    // The dotted outline the design's lists draw, on any style.
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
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
