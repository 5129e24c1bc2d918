// The conversion between the model's Windows-1252 bytes and Qt's strings:
// it takes a fast Latin-1 path and mends the bytes where the two differ.

#include "ui/Cp1252.h"

#include <QTest>

using namespace velmora::ui;

class Cp1252Test : public QObject {
    Q_OBJECT
private slots:
    void bytesWhereLatin1DiffersBecomeTheirCharacters()
    {
        const std::string bytes("a\x80\x9F\xA0\xFF\x8A z", 8);
        QCOMPARE(fromCp1252(bytes), QString::fromUtf8("a\u20ac\u0178\u00a0\u00ff\u0160 z"));
        // After a run of plain ASCII, and as the very last byte.
        QCOMPARE(fromCp1252("plain ASCII text\x93quoted\x94"), QString::fromUtf8("plain ASCII text\u201cquoted\u201d"));
    }

    void everyByteSurvivesARoundTrip()
    {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all += static_cast<char>(b);
        QString text = fromCp1252(all);
        QCOMPARE(text.size(), qsizetype(256));
        QCOMPARE(toCp1252(text), all);
    }
};

QTEST_MAIN(Cp1252Test)
#include "Cp1252Test.moc"
