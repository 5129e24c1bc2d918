#pragma once
// Text boxes that report double clicks and hold only what the model can
// store: what the user types, pastes or drops is checked on the way in, and
// a text set by the program (a default text longer than the limit, bytes
// from a file) stays whole. Each paints its selection only while it has
// the focus.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include <string>
#include <string_view>

namespace velmora::ui {

// What a single-line box lets in: a line break never (a run of CR and LF
// inside the inserted text becomes one space, at its start or end it is
// dropped), a tab as a space, a character without a Windows-1252 form as "?", and no more
// than the limit allows beside what the edit kept of the text before.
class SingleLineInput final : public QValidator {
public:
    // maxLength 0: no limit.
    SingleLineInput(int maxLength, QLineEdit* edit);
    State validate(QString& input, int& position) const override;
    // While set, every text passes: the program's own texts, and what undo
    // and redo bring back, are never changed.
    void setBypass(bool bypass) { bypass_ = bypass; }

private:
    // Where the edit being validated put its text, from the box's state
    // before it: what it replaced, or else where the cursor stood.
    bool findInserted(const QString& input, int position, qsizetype& start, qsizetype& length) const;

    int maxLength_;
    bool bypass_ = false;
    // The box before the edit being validated.
    QString before_;
    int cursorBefore_ = 0;
    int selectionStartBefore_ = -1;
    int selectionLengthBefore_ = 0;
};

class FieldLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    FieldLineEdit(int maxLength, QWidget* parent);
    // Sets a text from the model, whatever it holds.
    void setTextQuietly(const QString& text);
    // The width at which the box shows the whole text, clear of its border
    // by as much as its height leaves around a line.
    int widthShowingWhole(const QString& text) const;

signals:
    void doubleClicked();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <class Step>
    void unchecked(Step step);

    SingleLineInput* input_ = nullptr;
};

// Multi-line box: word wrap, a vertical scroll bar. Its limit counts bytes of
// the stored text, where each line break takes two (CR LF). Every byte the
// model gives it comes back unchanged.
class FieldTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    FieldTextEdit(int maxLength, QWidget* parent);
    // Shows the model's bytes without counting as an edit by the user.
    void showText(std::string_view bytes);
    // The bytes the box holds.
    std::string text() const;
    bool userEdited() const { return userEdited_; }
    void clearUserEdited() { userEdited_ = false; }
    // Keeps the top of the box clear where a frame lies over it; the strip
    // left beside the frame is filled, so nothing beneath shows through.
    void setTopMargin(int pixels) { setViewportMargins(0, pixels, 0, 0); }

signals:
    void doubleClicked();
    // A paste was refused: it would have made a line longer than a box
    // shows (app/ShownText.h).
    void pasteRefused();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // A run with no place to break that is longer than the box can show at
    // once is wrapped anywhere (see LongLines.h).
    bool needsWrapAnywhere(qsizetype longestRun) const;
    // Whether text put in place of the cursor's selection makes a line
    // longer than a box shows.
    bool makesTooLongALine(const QTextCursor& at, QStringView text) const;
    void limit(int position, int added);
    int storedLength() const;
    // One byte, or two for a paragraph separator (CR LF).
    int storedBytesAt(int position) const;

    int maxLength_;
    bool quiet_ = false;
    bool userEdited_ = false;
};

// Qt tells a multi-line box's viewport as focused beside the box itself,
// which is the one control that has the focus: a screen reader would hear
// two. Installs what tells the viewport as part of the box; once, before
// the first box is made.
void installAccessibleViewports();

}  // namespace velmora::ui
