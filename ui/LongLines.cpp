#include "LongLines.h"

#include <algorithm>

namespace velmora::ui {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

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

namespace {

constexpr int continuesLine = QTextFormat::UserProperty;

// Where a long paragraph is cut.
std::vector<qsizetype> cutsOf(QStringView paragraph)
{
    std::vector<qsizetype> cuts;
    qsizetype start = 0;
    while (paragraph.size() - start > longestLaidOutParagraph) {
        qsizetype cut = start + longestLaidOutParagraph;
        for (qsizetype at = cut; at > start + longestLaidOutParagraph / 2; --at) {
            if (paragraph[at - 1] == u' ' || paragraph[at - 1] == u'\t') {
                cut = at;
                break;
            }
        }
        cuts.push_back(cut);
        start = cut;
    }
    return cuts;
}

}  // namespace

QTextBlockFormat continuingFormat()
{
    QTextBlockFormat format;
    format.setProperty(continuesLine, true);
    return format;
}

bool continuesLineBefore(const QTextBlock& block) { return block.blockFormat().boolProperty(continuesLine); }

QString withLongParagraphsCut(const QString& text, std::vector<int>& continuing)
{
    QString cut;
    qsizetype copied = 0;
    int block = 0;
    for (qsizetype start = 0; start <= text.size(); ++block) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (end - start > longestLaidOutParagraph) {
            for (qsizetype at : cutsOf(QStringView(text).mid(start, end - start))) {
                cut += QStringView(text).mid(copied, start + at - copied);
                cut += u'\n';
                copied = start + at;
                continuing.push_back(++block);
            }
        }
        start = end + 1;
    }
    if (continuing.empty())
        return text;
    cut += QStringView(text).mid(copied);
    return cut;
}

}  // namespace velmora::ui
