#pragma once
// What keeps a multi-line box answering on long lines. Qt wraps a run with
// no place to break at word boundaries in a time that grows with the square
// of the run, and lays a paragraph out whole whenever any of it shows, in a
// time that grows with its length.

#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <QTextBlockFormat>

#include <vector>

namespace velmora::ui {

// CR, LF, or Qt's line or paragraph separator.
bool isLineBreak(QChar c);

// The longest run of characters between two places where a line may break.
qsizetype longestUnbrokenRun(QStringView text);

// A longer paragraph is shown as several, each after the first marked as
// continuing the line before it, so that no line break stands between them.
inline constexpr qsizetype longestLaidOutParagraph = 32768;
QTextBlockFormat continuingFormat();
bool continuesLineBefore(const QTextBlock& block);

// The text with a paragraph break ("\n") at each cut of a long paragraph,
// after the last space or tab in the second half of each piece, or else
// where the piece is full. The numbers of the paragraphs that continue the
// line before them go into continuing, in order.
QString withLongParagraphsCut(const QString& text, std::vector<int>& continuing);

}  // namespace velmora::ui
