#pragma once
// What keeps a multi-line box answering on long lines. Qt wraps a run with
// no place to break at word boundaries in a time that grows with the square
// of the run; such a run is wrapped anywhere instead. Qt also lays a
// paragraph out whole whenever any of it shows, in a time that grows with
// its length, which bounds the lines a box is given (app/ShownText.h).

#include <QString>
#include <QStringView>

namespace velmora::ui {

// CR, LF, or Qt's line or paragraph separator.
bool isLineBreak(QChar c);

// The longest run of characters between two places where a line may break.
qsizetype longestUnbrokenRun(QStringView text);

}  // namespace velmora::ui
