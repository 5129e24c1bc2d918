#pragma once
// A list control on which only the user picks an entry. Filling it, showing
// it or giving it the focus leaves it with no current entry, so Tab into it
// picks nothing; a click, or a key that moves to another entry (the
// keyboard's click), picks one. While it has the focus it shows a focus
// mark: on the current entry, or else around the list.

#include <QListView>

namespace velmora::ui {

class EntryListView final : public QListView {
    Q_OBJECT
public:
    explicit EntryListView(QWidget* parent);
    // The selected row, or -1.
    int selectedRow() const;
    // Selects a row (-1: none) without counting as the user's pick.
    void selectRow(int row);
    void setModel(QAbstractItemModel* model) override;
    // A hidden list shows no entries, to a screen reader neither: Qt would
    // tell the entries of a hidden list as showing.
    void setVisible(bool visible) override;
    // Keeps the top of the list clear where a frame lies over it; the strip
    // left beside the frame is filled, so nothing beneath shows through.
    void setTopMargin(int pixels) { setViewportMargins(0, pixels, 0, 0); }

signals:
    // The user clicked an entry or selected another one with the keyboard.
    void picked();
    // A double click anywhere in the list, or Enter, with or without an entry.
    void doubleClickedOrEntered();

private:
    void showEntries(bool shown);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace velmora::ui
