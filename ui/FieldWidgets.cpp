#include "FieldWidgets.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace velmora::ui {

TypingLimit::TypingLimit(int maxLength, QLineEdit* edit) : QValidator(edit), maxLength_(maxLength)
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

QValidator::State TypingLimit::validate(QString& input, int& position) const
{
    // What the box held before this edit: typing may not grow a text past the
    // limit, but a longer text already there may be shortened or kept.
    if (bypass_)
        return Acceptable;
    const QString& before = before_;
    qsizetype allowed = std::max<qsizetype>(maxLength_, before.size());
    if (input.size() <= allowed || input.size() <= before.size())
        return Acceptable;
    qsizetype excess = input.size() - allowed;
    qsizetype cut = std::min<qsizetype>(excess, position);
    input.remove(position - cut, cut);
    position -= static_cast<int>(cut);
    if (input.size() > allowed)
        input.truncate(allowed);
    position = std::min(position, static_cast<int>(input.size()));
    return Acceptable;
}

FieldLineEdit::FieldLineEdit(int maxLength, QWidget* parent) : QLineEdit(parent)
{
    if (maxLength > 0) {
        limit_ = new TypingLimit(maxLength, this);
        setValidator(limit_);
    }
}

void FieldLineEdit::setTextQuietly(const QString& text)
{
    if (limit_)
        limit_->setBypass(true);
    setText(text);
    if (limit_)
        limit_->setBypass(false);
}

void FieldLineEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

FieldTextEdit::FieldTextEdit(int maxLength, QWidget* parent) : QPlainTextEdit(parent), maxLength_(maxLength)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (quiet_)
            return;
        userEdited_ = true;
        limit(position, added);
    });
}

void FieldTextEdit::setTextQuietly(const QString& text)
{
    quiet_ = true;
    setPlainText(text);
    quiet_ = false;
    previousLength_ = storedLength();
}

int FieldTextEdit::storedLength() const
{
    // characterCount counts one paragraph separator too many; each separator
    // is stored as CR LF.
    int characters = document()->characterCount() - 1;
    int breaks = document()->blockCount() - 1;
    return characters + breaks;
}

void FieldTextEdit::limit(int position, int added)
{
    int length = storedLength();
    if (maxLength_ > 0 && added > 0 && length > maxLength_ && length > previousLength_) {
        int excess = length - std::max(maxLength_, previousLength_);
        QTextCursor cursor(document());
        int end = position + added;
        // Remove from the end of what was just inserted; a line break takes two.
        int start = end;
        int removed = 0;
        while (start > position && removed < excess) {
            --start;
            removed += document()->characterAt(start) == QChar::ParagraphSeparator ? 2 : 1;
        }
        quiet_ = true;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        quiet_ = false;
        length = storedLength();
    }
    previousLength_ = length;
}

void FieldTextEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

}  // namespace velmora::ui
