/*
 * Recognises line breaks and measures how long a text runs without one, a space or a tab.
 */
#include "LongLines.h"

#include <algorithm>

namespace velmora::ui {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// "ab cde f" gives 3, an empty text 0.
qsizetype longestUnbrokenRun(QStringView text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || isLineBreak(c)) {
            run = 0;
        } else {
            longest = std::max(longest, ++run);
        }
    }
    return longest;
}

}  // namespace velmora::ui
