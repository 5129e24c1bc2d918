#include "FieldWidgets.h"

#include "Cp1252.h"
#include "LongLines.h"
#include "app/ShownText.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace velmora::ui {

namespace {

// A pasted line usually carries its line end, which must not leave a space
// behind; lines pasted together keep a space between their words. A tab
// (from a table) becomes a space too: it could not be typed, and in a name
// it would make a file name no one can type.
QString asOneLine(QStringView text)
{
    QString line;
    line.reserve(text.size());
    bool brokenHere = false;
    for (QChar c : text) {
        if (isLineBreak(c)) {
            brokenHere = !line.isEmpty();
            continue;
        }
        if (brokenHere)
            line += u' ';
        brokenHere = false;
        line += c == u'\t' ? QChar(u' ') : c;
    }
    return line;
}

// Text put into a multi-line box: every form of line break becomes the
// paragraph break that Enter makes (stored as CR LF).
QString asParagraphs(QStringView text)
{
    QString paragraphs;
    paragraphs.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i])) {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            paragraphs += u'\n';
        } else {
            paragraphs += text[i];
        }
    }
    return representable(paragraphs);
}

// The design's boxes paint their selection only while they have the focus,
// so that one field at a time looks selected; the selection itself stays.
// A popup (the box's own menu) leaves it painted.
void paintSelection(QWidget* box, bool painted)
{
    const QPalette standard = QApplication::palette(box);
    QPalette palette = box->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::Highlight,
                         standard.brush(group, painted ? QPalette::Highlight : QPalette::Base));
        palette.setBrush(group, QPalette::HighlightedText,
                         standard.brush(group, painted ? QPalette::HighlightedText : QPalette::Text));
    }
    box->setPalette(palette);
}

void paintSelectionOnFocus(QWidget* box, const QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        paintSelection(box, event->gotFocus());
}

}  // namespace

SingleLineInput::SingleLineInput(int maxLength, QLineEdit* edit) : QValidator(edit), maxLength_(maxLength)
{
    // The box tells these after it has validated an edit, so they hold the
    // state the next edit starts from.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    connect(edit, &QLineEdit::cursorPositionChanged, this, [this](int, int now) { cursorBefore_ = now; });
    connect(edit, &QLineEdit::selectionChanged, this, [this, edit] {
        selectionStartBefore_ = edit->selectionStart();
        selectionLengthBefore_ = edit->selectionLength();
    });
}

bool SingleLineInput::findInserted(const QString& input, int position, qsizetype& start, qsizetype& length) const
{
    const QString& before = before_;
    // Typing, pasting and dropping from outside replace the selection, or
    // insert at the cursor.
    const bool replacing = selectionStartBefore_ >= 0 && selectionLengthBefore_ > 0;
    start = replacing ? selectionStartBefore_ : cursorBefore_;
    const qsizetype removed = replacing ? selectionLengthBefore_ : 0;
    length = input.size() - (before.size() - removed);
    if (start >= 0 && length >= 0 && start + removed <= before.size() && start + length <= input.size() &&
        QStringView(input).left(start) == QStringView(before).left(start) &&
        QStringView(input).mid(start + length) == QStringView(before).mid(start + removed))
        return true;
    // Any other edit (text moved by dragging it): what differs from the text
    // before, ending at the cursor.
    const qsizetype end = std::clamp<qsizetype>(position, 0, input.size());
    const qsizetype suffixRoom = std::min(input.size() - end, before.size());
    qsizetype suffix = 0;
    while (suffix < suffixRoom && input[input.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    const qsizetype prefixRoom = std::min(end, before.size() - suffix);
    start = 0;
    while (start < prefixRoom && input[start] == before[start])
        ++start;
    length = input.size() - start - suffix;
    return length > 0;
}

QValidator::State SingleLineInput::validate(QString& input, int& position) const
{
    qsizetype start = 0;
    qsizetype length = 0;
    if (bypass_ || !findInserted(input, position, start, length) || length == 0)
        return Acceptable;
    QString inserted = representable(asOneLine(QStringView(input).mid(start, length)));
    // A longer text already there (a default text) may stay, but nothing
    // inserted grows the box past its limit, whatever it replaced.
    const qsizetype kept = input.size() - length;
    if (maxLength_ > 0 && kept + inserted.size() > maxLength_)
        inserted.truncate(std::max<qsizetype>(0, maxLength_ - kept));
    input.replace(start, length, inserted);
    position = static_cast<int>(start + inserted.size());
    return Acceptable;
}

FieldLineEdit::FieldLineEdit(int maxLength, QWidget* parent)
    : QLineEdit(parent), input_(new SingleLineInput(maxLength, this))
{
    setValidator(input_);
    paintSelection(this, false);
}

void FieldLineEdit::focusInEvent(QFocusEvent* event)
{
    paintSelectionOnFocus(this, event);
    QLineEdit::focusInEvent(event);
}

void FieldLineEdit::focusOutEvent(QFocusEvent* event)
{
    paintSelectionOnFocus(this, event);
    QLineEdit::focusOutEvent(event);
}

template <class Step>
void FieldLineEdit::unchecked(Step step)
{
    input_->setBypass(true);
    step();
    input_->setBypass(false);
}

void FieldLineEdit::setTextQuietly(const QString& text)
{
    unchecked([&] { setText(text); });
}

void FieldLineEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// Undo and redo bring back texts the box held, a default text longer than
// the limit among them: they pass unchecked.
void FieldLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        unchecked([&] { QLineEdit::keyPressEvent(event); });
    else
        QLineEdit::keyPressEvent(event);
}

void FieldLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == u"edit-undo") {
            disconnect(action, &QAction::triggered, this, &QLineEdit::undo);
            connect(action, &QAction::triggered, this, [this] { unchecked([this] { undo(); }); });
        } else if (action->objectName() == u"edit-redo") {
            disconnect(action, &QAction::triggered, this, &QLineEdit::redo);
            connect(action, &QAction::triggered, this, [this] { unchecked([this] { redo(); }); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

int FieldLineEdit::widthShowingWhole(const QString& text) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const int room = std::max(0, (height() - fontMetrics().height()) / 2 - frame);
    // Qt keeps two pixels between the text and each side of the frame.
    return fontMetrics().horizontalAdvance(text) + 2 * (frame + 2) + room + 1;
}

// The text keeps off the border by the room the box's height leaves around a
// line of it. Qt starts the text about that far in, but cuts a text too long
// for the box right at the frame, so the cut is moved in by as much.
void FieldLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const int room = (height() - fontMetrics().height()) / 2 - frame;
    setTextMargins(0, 0, std::max(0, room), 0);
}

FieldTextEdit::FieldTextEdit(int maxLength, QWidget* parent) : QPlainTextEdit(parent), maxLength_(maxLength)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setBackgroundRole(QPalette::Base);  // also under the top margin
    setAutoFillBackground(true);
    paintSelection(this, false);
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (quiet_)
            return;
        userEdited_ = true;
        limit(position, added);
    });
}

bool FieldTextEdit::needsWrapAnywhere(qsizetype longestRun) const
{
    const QFontMetrics metrics(font());
    const int columns = std::max(1, width() / std::max(1, metrics.averageCharWidth()));
    const int rows = std::max(1, height() / std::max(1, metrics.lineSpacing()));
    return longestRun > qsizetype(columns) * rows;
}

void FieldTextEdit::showText(std::string_view bytes)
{
    const QString text = toDocumentText(bytes);
    setWordWrapMode(needsWrapAnywhere(longestUnbrokenRun(text)) ? QTextOption::WrapAnywhere
                                                                : QTextOption::WrapAtWordBoundaryOrAnywhere);
    quiet_ = true;
    setPlainText(text);
    quiet_ = false;
}

std::string FieldTextEdit::text() const { return fromDocumentText(document()->toRawText()); }

void FieldTextEdit::focusInEvent(QFocusEvent* event)
{
    paintSelectionOnFocus(this, event);
    QPlainTextEdit::focusInEvent(event);
}

void FieldTextEdit::focusOutEvent(QFocusEvent* event)
{
    paintSelectionOnFocus(this, event);
    QPlainTextEdit::focusOutEvent(event);
}

void FieldTextEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void FieldTextEdit::keyPressEvent(QKeyEvent* event)
{
    // Shift+Enter would put in a line separator, which is kept as a lone LF:
    // every line break typed is the one Enter makes.
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator)) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    const QString typed = representable(event->text());
    if (typed == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent shown(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), typed, event->isAutoRepeat(),
                    static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&shown);
    event->setAccepted(shown.isAccepted());
}

void FieldTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = asParagraphs(event->commitString());
    if (committed == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent shown(event->preeditString(), event->attributes());
    shown.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&shown);
    event->setAccepted(shown.isAccepted());
}

void FieldTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    const QString text = asParagraphs(source->text());
    QTextCursor cursor = textCursor();
    if (makesTooLongALine(cursor, text)) {
        emit pasteRefused();
        return;
    }
    const int start = cursor.selectionStart();
    cursor.insertText(text);
    setTextCursor(cursor);
    if (wordWrapMode() != QTextOption::WrapAnywhere) {
        qsizetype longest = 0;
        for (QTextBlock shown = document()->findBlock(start); shown.isValid(); shown = shown.next()) {
            longest = std::max(longest, longestUnbrokenRun(shown.text()));
            if (shown == cursor.block())
                break;
        }
        if (needsWrapAnywhere(longest))
            setWordWrapMode(QTextOption::WrapAnywhere);
    }
    ensureCursorVisible();
}

bool FieldTextEdit::makesTooLongALine(const QTextCursor& at, QStringView text) const
{
    // A box whose limit cuts the paste first never gets such a line.
    if (maxLength_ > 0 && std::size_t(maxLength_) <= longestShownLine)
        return false;
    const QTextBlock first = document()->findBlock(at.selectionStart());
    const QTextBlock last = document()->findBlock(at.selectionEnd());
    const qsizetype before = at.selectionStart() - first.position();
    const qsizetype after = last.position() + last.length() - 1 - at.selectionEnd();
    const QList<QStringView> lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype length = lines[i].size() + (i == 0 ? before : 0) + (i + 1 == lines.size() ? after : 0);
        if (std::size_t(length) > longestShownLine)
            return true;
    }
    return false;
}

int FieldTextEdit::storedLength() const
{
    // characterCount counts one paragraph separator too many; each separator
    // is stored as CR LF.
    int characters = document()->characterCount() - 1;
    int breaks = document()->blockCount() - 1;
    return characters + breaks;
}

int FieldTextEdit::storedBytesAt(int position) const
{
    return document()->characterAt(position) == QChar::ParagraphSeparator ? 2 : 1;
}

void FieldTextEdit::limit(int position, int added)
{
    if (maxLength_ <= 0 || added <= 0)
        return;
    const int length = storedLength();
    if (length <= maxLength_)
        return;
    // What the edit kept may stay; what it inserted gets only the room left.
    const int end = std::min(position + added, document()->characterCount() - 1);
    int inserted = 0;
    for (int i = position; i < end; ++i)
        inserted += storedBytesAt(i);
    const int allowed = std::max(0, maxLength_ - (length - inserted));
    int start = end;
    while (start > position && inserted > allowed) {
        --start;
        inserted -= storedBytesAt(start);
    }
    QTextCursor cursor(document());
    quiet_ = true;
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    quiet_ = false;
}

namespace {

class AccessibleViewport final : public QAccessibleWidget {
public:
    explicit AccessibleViewport(QWidget* viewport) : QAccessibleWidget(viewport, QAccessible::Client) {}
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* accessibleViewport(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    auto* box = widget ? qobject_cast<FieldTextEdit*>(widget->parentWidget()) : nullptr;
    return box && box->viewport() == widget ? new AccessibleViewport(widget) : nullptr;
}

}  // namespace

void installAccessibleViewports() { QAccessible::installFactory(accessibleViewport); }

}  // namespace velmora::ui
