#pragma once
// Text boxes that report double clicks and limit only what the user types or
// pastes: a longer text set by the program (a default text) stays whole,
// which QLineEdit::setMaxLength would cut.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

namespace velmora::ui {

class TypingLimit final : public QValidator {
public:
    TypingLimit(int maxLength, QLineEdit* edit);
    State validate(QString& input, int& position) const override;
    // While set, every text passes: the program's own texts are never cut.
    void setBypass(bool bypass) { bypass_ = bypass; }

private:
    int maxLength_;
    bool bypass_ = false;
    QString before_;  // the box's text before the edit being validated
};

class FieldLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    FieldLineEdit(int maxLength, QWidget* parent);
    // Sets a text from the model, whatever its length.
    void setTextQuietly(const QString& text);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TypingLimit* limit_ = nullptr;
};

// Multi-line box: word wrap, a vertical scroll bar. Its limit counts bytes of
// the stored text, where each line break takes two (CR LF).
class FieldTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    FieldTextEdit(int maxLength, QWidget* parent);
    // Replaces the text without counting as an edit by the user.
    void setTextQuietly(const QString& text);
    bool userEdited() const { return userEdited_; }
    void clearUserEdited() { userEdited_ = false; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void limit(int position, int added);
    int storedLength() const;

    int maxLength_;
    int previousLength_ = 0;
    bool quiet_ = false;
    bool userEdited_ = false;
};

}  // namespace velmora::ui
