// The program-information record: its layout, the file name rule, and how a
// file's bytes become the working record and go back into the file.

#include "program_info/ProgramInfo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(ProgramInfoRecord, EveryFieldFilledToItsWidthSurvivesTheRoundTrip)
{
    ProgramInfo record;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < ProgramInfo::textFieldCount; ++i) {
        // A distinct letter per field, ending in a Windows-1252 byte, so a
        // field that overlaps its neighbour or is one byte short shows.
        std::string text(ProgramInfo::textFields[i].width - 1, static_cast<char>('A' + i));
        text += '\xE9';
        texts.push_back(text);
        record.setText(i, text + "overflow");
    }
    ProgramInfo::reserved1.store(record.bytes, -2);
    ProgramInfo::reserved2.store(record.bytes, "RSV2abcd");
    ProgramInfo::reserved3.store(record.bytes, "\x01\x02\x03\x04\x05\x06\x07\x08");
    ProgramInfo::reserved4.store(record.bytes, 0x1234);
    ProgramInfo::reserved5.store(record.bytes, -32768);
    ProgramInfo::reserved6.store(record.bytes, 32767);
    ASSERT_EQ(record.bytes.size(), 1385u);

    // The first reserved integer sits at the odd offset 1361, little-endian.
    EXPECT_EQ(record.bytes.substr(1360, 3), "\xE9\xFE\xFF");
    EXPECT_EQ(record.bytes.substr(1379, 6), std::string("\x34\x12\x00\x80\xFF\x7F", 6));

    ProgramInfo back = programInfoFromFile(record.bytes);
    for (std::size_t i = 0; i < ProgramInfo::textFieldCount; ++i)
        EXPECT_EQ(back.text(i), texts[i]) << "field " << i + 1;
    EXPECT_EQ(ProgramInfo::reserved1.read(back.bytes), -2);
    EXPECT_EQ(ProgramInfo::reserved2.read(back.bytes), "RSV2abcd");
    EXPECT_EQ(ProgramInfo::reserved3.read(back.bytes), "\x01\x02\x03\x04\x05\x06\x07\x08");
    EXPECT_EQ(ProgramInfo::reserved4.read(back.bytes), 0x1234);
    EXPECT_EQ(ProgramInfo::reserved5.read(back.bytes), -32768);
    EXPECT_EQ(ProgramInfo::reserved6.read(back.bytes), 32767);
}

TEST(ProgramInfoRecord, FromFileFillsAShortFileWithSpacesAndIgnoresWhatFollows)
{
    ProgramInfo shortOne = programInfoFromFile("Zip");
    EXPECT_EQ(shortOne.text(0), "Zip" + std::string(37, ' '));
    EXPECT_EQ(shortOne.text(19), std::string(500, ' '));
    EXPECT_EQ(shortOne.bytes, "Zip" + std::string(1382, ' '));

    EXPECT_EQ(programInfoFromFile("").bytes, std::string(1385, ' '));

    std::string longer = std::string(1385, 'r') + "tail";
    EXPECT_EQ(programInfoFromFile(longer).bytes, std::string(1385, 'r'));
}

struct NameCase {
    const char* name;
    std::string appName;
    std::string appVer;
    std::string fileName;
};

// Rows show by name in test output.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ProgramInfoFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProgramInfoFileName, IsTrimmedNameUnderscoreTrimmedVersionAndExtension)
{
    EXPECT_EQ(programInfoFileName(GetParam().appName, GetParam().appVer), GetParam().fileName);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ProgramInfoFileName,
    ::testing::Values(NameCase{"plain", "Zip Tool", "2.1", "Zip Tool_2.1._PI"},
                      NameCase{"spacesAroundBoth", "  Zip Tool   ", " 2.1 ", "Zip Tool_2.1._PI"},
                      NameCase{"innerSpacesKept", "Zip  Tool", "2 beta", "Zip  Tool_2 beta._PI"},
                      NameCase{"emptyNameAndVersion", "", "", "_._PI"},
                      NameCase{"onlySpaces", "   ", " ", "_._PI"},
                      NameCase{"tabsAreNotTrimmed", "\tZip", "1\t", "\tZip_1\t._PI"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
