// Files cut short, grown long, holding NUL and C1 control bytes, huge, or not
// files at all: each loads to a stated result, without a crash or a hang,
// and nothing the user had is changed by reading it.
//
// Covered where the format is owned: a company.dat of three lines or of a
// million lines (CompanyInfoTest), notes with Linux line ends (NotesTest).

#include "ReliabilityCommands.h"
#include "EntryTexts.h"
#include "WindowFixture.h"
#include "app/ShownText.h"
#include "company/NotesFile.h"
#include "sites/SiteRecord.h"
#include "storage/WholeFile.h"

#include <sys/stat.h>

namespace velmora::test {
namespace {

const std::string sep(1, siteSeparator);

std::string rec(std::string_view tech, std::string_view nick = "") { return SiteRecord::encode(tech, nick); }

// A literal with its NUL bytes kept.
template <std::size_t N>
std::string raw(const char (&text)[N])
{
    return std::string(text, N - 1);
}

class Hostile : public WindowFixture {
protected:
    MainWindow& startOn(const Files& layout)
    {
        layOut(dir.path(), layout);
        return start();
    }
};

// ---- Program-information files ----

struct SheetCase {
    const char* name;
    std::string bytes;
    std::string appName, appVer, appOneLine;
    // After the load, Website Form Submissions either creates this history
    // file (empty) or shows this message and touches nothing.
    std::string historyFile, refusal;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class MalformedSheet : public Hostile, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(MalformedSheet, LoadsTrimmedAndPaddedAndNamesItsHistoryOnlyWhenPlain)
{
    const SheetCase& c = GetParam();
    MainWindow& w = startOn({{"odd._PI", c.bytes}, {"web.lst", rec("http://a.example")}});
    clickFile(w, "odd._PI");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(w.appName.text(), c.appName);
    EXPECT_EQ(w.appVer.text(), c.appVer);
    EXPECT_EQ(w.appOneLine.text(), c.appOneLine);
    EXPECT_EQ(w.CurrentProgram, c.appName + " " + c.appVer);
    EXPECT_EQ(dir.read("odd._PI"), c.bytes) << "a load never writes";

    const Files before = filesIn(dir.path());
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    Files after = filesIn(dir.path());
    if (c.refusal.empty()) {
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(after.erase(c.historyFile), 1u) << c.historyFile;
        EXPECT_TRUE(after == before);
        EXPECT_TRUE(w.List1.visible);
    } else {
        EXPECT_EQ(messages(), std::vector<std::string>{c.refusal});
        EXPECT_TRUE(after == before);
        EXPECT_FALSE(w.List1.visible);
    }
}

std::string sheetBytes() { return sheetFile("Widget", "2.1").substr(0, ProgramInfo::length); }
std::string withField(std::string record, std::size_t offset, std::string_view bytes)
{
    record.replace(offset, bytes.size(), bytes);
    return record;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedSheet,
    ::testing::Values(
        // An empty sheet names no program: the history commands refuse.
        SheetCase{"Empty", "", "", "", "", "", "select a program"},
        SheetCase{"OneByte", "Z", "Z", "", "", "Z.hst", ""},
        SheetCase{"OneByteShort", sheetBytes().substr(0, 1384), "Widget", "2.1", "field 18", "Widget 2.1.hst", ""},
        SheetCase{"OneByteLong", sheetBytes() + "!", "Widget", "2.1", "field 18", "Widget 2.1.hst", ""},
        // Bytes 0x80 to 0x9F are text like any other and may name a file.
        SheetCase{"ControlBytesOfTheCodePage", withField(sheetBytes(), 0, "Caf\xE9\x80\x9F  "), "Caf\xE9\x80\x9F",
                  "2.1", "field 18", "Caf\xE9\x80\x9F 2.1.hst", ""},
        // A NUL is text in the sheet but can never be part of a file name.
        SheetCase{"NulInTheName", withField(sheetBytes(), 0, raw("Wid\0get")), raw("Wid\0get"),
                  "2.1", "field 18", "",
                  "\"Wid?get 2.1.hst\" cannot be used as a file name.\r\nA file name must not contain \"/\", a NUL or "
                  "another control character (a tab, a line break), and must not be \".\" or \"..\".\r\n"
                  "Nothing was written."},
        // A record file that was created but never written holds only NULs;
        // trimming removes spaces, not NULs, so the NULs show as they are.
        SheetCase{"NeverWritten", std::string(1385, '\0'), std::string(40, '\0'), std::string(12, '\0'),
                  std::string(70, '\0'), "",
                  "\"" + std::string(40, '?') + " " + std::string(12, '?') +
                      ".hst\" cannot be used as a file name.\r\nA file name must not contain \"/\", a NUL or "
                      "another control character (a tab, a line break), and must not be \".\" or \"..\"."
                      "\r\nNothing was written."}),
    [](const auto& info) { return std::string(info.param.name); });

// The reserved bytes a short file lacks are saved as the spaces it was
// padded with; whatever follows record 1 in a long file is kept.
TEST_F(Hostile, SavingOverAShortOrLongSheetWritesOneWholeRecord)
{
    for (const std::string& old : {sheetBytes().substr(0, 1384), sheetBytes() + "!"}) {
        MainWindow& w = startOn({{"Widget_2.1._PI", old}});
        clickFile(w, "Widget_2.1._PI");
        boxes.answers = {MessageAnswer::Yes};
        ASSERT_TRUE(w.trigger("mu_savePI"));
        EXPECT_EQ(messages(), std::vector<std::string>{"Save changes?"});
        const std::string now = dir.read("Widget_2.1._PI");
        if (old.size() < ProgramInfo::length)
            EXPECT_EQ(now, old + " ");
        else
            EXPECT_EQ(now, old);
    }
}

// ---- Site lists ----

TEST_F(Hostile, AListOf450BytesShowsTwoSitesAndADeleteDropsTheTail)
{
    const std::string tail = raw("\0\x80\x9F") + std::string(47, 'z');
    MainWindow& w = startOn({{"web.lst", rec("http://a.example", "A") + rec("http://b.example") + tail},
                             {"Widget_2.1._PI", sheetBytes()}});
    clickFile(w, "Widget_2.1._PI");
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    EXPECT_EQ(entryStrings(w.List1.items()), (std::vector<std::string>{"http://a.example " + sep + " A", "http://b.example " + sep + " "}));
    ASSERT_TRUE(w.trigger("mu_closeLists"));

    ASSERT_TRUE(w.trigger("mu_maintWeb"));
    EXPECT_EQ(w.List1.items().size(), 2u);
    selectItem(w, "http://a.example");
    ASSERT_TRUE(w.trigger("mu_maintEdit"));
    w.SiteDelete.onClick();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(dir.read("web.lst"), rec("http://b.example"));
}

// Bytes that are no letters survive the whole road: listed, picked,
// recorded, and then no longer offered.
TEST_F(Hostile, NulAndControlBytesInASiteTravelUnchangedIntoTheHistory)
{
    const std::string odd = "http://\x80\x81\x9F.example/\xB1";
    const std::string oddNick = raw("co\0mm\x85" "ent");
    const std::string neverWritten(200, '\0');
    MainWindow& w = startOn({{"web.lst", rec(odd, oddNick) + neverWritten + rec("http://plain.example")},
                             {"Widget_2.1._PI", sheetBytes()}});
    clickFile(w, "Widget_2.1._PI");
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    const std::string nulEntry = std::string(100, '\0') + " " + sep + " " + std::string(100, '\0');
    EXPECT_EQ(entryStrings(w.List1.items()),
              (std::vector<std::string>{nulEntry, "http://plain.example " + sep + " ", odd + " " + sep + " " + oddNick}));

    selectItem(w, odd);
    w.List1.onDoubleClick();
    EXPECT_EQ(w.CurrentSite, odd + " ");
    boxes.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(w.trigger("mu_history_success"));
    EXPECT_EQ(dir.read("Widget 2.1.hst"), "OK W 12/03/99: " + odd + " \r\n");

    ASSERT_TRUE(w.trigger("mu_listwebs"));
    EXPECT_EQ(entryStrings(w.List1.items()), (std::vector<std::string>{nulEntry, "http://plain.example " + sep + " "}));
}

// ---- History files ----

class HostileHistory : public Hostile {
protected:
    MainWindow& startWithHistory(const std::string& history)
    {
        MainWindow& w = startOn({{"Widget_2.1._PI", sheetBytes()},
                                 {"web.lst", rec(siteAddress(1)) + rec(siteAddress(2)) + rec(siteAddress(3))},
                                 {"Widget 2.1.hst", history}});
        clickFile(w, "Widget_2.1._PI");
        return w;
    }
    std::vector<std::string> listed()
    {
        EXPECT_TRUE(window().trigger("mu_listwebs"));
        std::vector<std::string> addresses;
        for (std::string_view item : window().List1.items().views())
            addresses.emplace_back(item.substr(0, item.find(" " + sep)));
        EXPECT_TRUE(window().trigger("mu_closeLists"));
        return addresses;
    }
    std::string report()
    {
        EXPECT_TRUE(window().trigger("mu_history_show"));
        std::string text = window().Text1.text();
        EXPECT_TRUE(window().trigger("mu_history_closerecord"));
        return text;
    }
};

// As long as the report can show: the date and its prefix make up the line.
TEST_F(HostileHistory, ALineOfAMegabyteIsReadWholeByBothReaders)
{
    const std::string huge(longestShownLine - 15, 'x');
    MainWindow& w = startWithHistory("OK W 12/01/99: " + huge + "\r\nNO W 12/02/99: " + siteAddress(2) + "\r\n" +
                                     "OK W 12/03/99: " + huge);
    EXPECT_EQ(listed(), (std::vector<std::string>{siteAddress(1), siteAddress(3)}));
    const std::string text = report();
    EXPECT_NE(text.find("website submissions: \r\n\r\n12/01/99: " + huge + "\r\n12/03/99: " + huge + "\r\n\r\n"),
              std::string::npos);
    // The last line had no line end: the next outcome still starts a line of its own.
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    selectItem(w, siteAddress(1));
    w.List1.onDoubleClick();
    boxes.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(w.trigger("mu_history_success"));
    EXPECT_EQ(listed(), std::vector<std::string>{siteAddress(3)});
}

// A history edited by hand and saved without a final line end.
TEST_F(HostileHistory, AnOutcomeAfterAnUnendedLastLineStartsALineOfItsOwn)
{
    const std::string handEdited = "OK W 12/01/99: " + siteAddress(1);
    MainWindow& w = startWithHistory(handEdited);
    ASSERT_TRUE(w.trigger("mu_listwebs"));
    selectItem(w, siteAddress(2));
    w.List1.onDoubleClick();
    boxes.answers = {MessageAnswer::No};
    ASSERT_TRUE(w.trigger("mu_history_failure"));
    EXPECT_EQ(dir.read("Widget 2.1.hst"), handEdited + "\r\nNO W 12/03/99: " + siteAddress(2) + " \r\n");
    EXPECT_EQ(listed(), std::vector<std::string>{siteAddress(3)});
}

TEST_F(HostileHistory, NulControlBytesAndLoneCarriageReturnsAreTextNotLineEnds)
{
    startWithHistory(
        // A NUL after the address is not trimmed: the address does not match.
        "OK W 12/01/99: " + siteAddress(1) + raw("\0\r\n") +
        // A lone CR does not end a line, so this is one line of two records.
        "OK W 12/02/99: " + siteAddress(2) + "\rOK W 12/02/99: " + siteAddress(3) + "\r\n" +
        // A Linux line end does.
        "NO M 12/03/99: \x85\x9F\xA0\n" + "OK W 12/04/99: " + siteAddress(3) + "\n");
    EXPECT_EQ(listed(), (std::vector<std::string>{siteAddress(1), siteAddress(2)}));
    const std::string text = report();
    EXPECT_NE(text.find("website submissions: \r\n\r\n12/01/99: " + siteAddress(1) + raw("\0") +
                        "\r\n12/02/99: " + siteAddress(2) + "\rOK W 12/02/99: " + siteAddress(3) +
                        "\r\n12/04/99: " + siteAddress(3) + "\r\n\r\nSuccessful email"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("Failed / Passed Over email submissions: \r\n\r\n12/03/99: \x85\x9F\xA0")) << text;
}

// ---- Company and notes ----

TEST_F(Hostile, CompanyLinesWithNulAndControlBytesAreReadAsTheyStand)
{
    const std::string lines = raw("Na\0me\r\n\x80\x9F\r\n\r\r\n") + std::string(100000, 'w') + "\n";
    MainWindow& w = startOn({{"company.dat", lines}});
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(w.CoName.text(), raw("Na\0me"));
    EXPECT_EQ(w.CoAdd1.text(), "\x80\x9F");
    EXPECT_EQ(w.CoAdd2.text(), "\r");
    EXPECT_EQ(w.CoPhone.text(), std::string(100000, 'w'));
    EXPECT_EQ(w.CoFax.text(), "Text6");
    EXPECT_EQ(dir.read("company.dat"), lines);

    ASSERT_TRUE(w.trigger("mu_companyinfo"));
    w.CompanySave.onClick();
    EXPECT_EQ(dir.read("company.dat"), raw("Na\0me\r\n\x80\x9F\r\n\r\r\n") + std::string(100000, 'w') +
                                           "\r\nText6\r\nText7\r\nText8\r\nText9\r\n");
}

TEST_F(Hostile, NotesOfSixteenMegabytesOpenWholeAndAreRewrittenOnlyWhenChanged)
{
    std::string notes;
    notes.reserve(notesByteLimit);
    for (int i = 0; notes.size() < notesByteLimit - 100; ++i)
        notes += "note " + std::to_string(i) + raw("\t\0\x80\x9F\r\n");
    MainWindow& w = startOn({{"notes.txt", notes}});
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    EXPECT_EQ(w.Text1.text().size(), notes.size() - 2);
    EXPECT_TRUE(notes.starts_with(w.Text1.text()));
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    EXPECT_TRUE(dir.read("notes.txt") == notes) << "closing without typing rewrote the notes";

    ASSERT_TRUE(w.trigger("mu_opennotes"));
    w.Text1.setText(w.Text1.text() + "!");
    ASSERT_TRUE(w.trigger("mu_savenotes"));
    EXPECT_TRUE(dir.read("notes.txt") == notes.substr(0, notes.size() - 2) + "!\r\n");
    EXPECT_TRUE(messages().empty());
}

// ---- Something else where a file is expected ----

enum class Intruder { Directory, Fifo };

struct IntruderCase {
    const char* name;
    const char* command;  // a row of the writing commands' table
    std::string path;
    Intruder what;
    std::string message;
};

void PrintTo(const IntruderCase& c, std::ostream* os) { *os << c.name; }

class NotAFile : public Hostile, public ::testing::WithParamInterface<IntruderCase> {};

// The command reports the file, changes no file and no state, and the
// intruder is left where it was.
TEST_P(NotAFile, IsReportedAndLeftAlone)
{
    const IntruderCase& c = GetParam();
    const WritingCommand& command = writingCommand(c.command);
    layOut(dir.path(), command.layout);
    auto w = beginCommand(command, platform(), boxes);
    const std::filesystem::path intruder = dir.file(c.path);
    std::filesystem::remove(intruder);
    if (c.what == Intruder::Directory)
        std::filesystem::create_directory(intruder);
    else
        ASSERT_EQ(::mkfifo(intruder.c_str(), 0600), 0);
    const Files before = filesIn(dir.path());
    const Observed seenBefore = observe(*w);

    command.run(*w);

    // The failure is the only message: no command asks first what it then
    // could not do.
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(filesIn(dir.path()) == before);
    EXPECT_TRUE(c.what == Intruder::Directory ? std::filesystem::is_directory(intruder)
                                              : std::filesystem::is_fifo(intruder));
    for (const auto& [key, value] : observe(*w))
        EXPECT_EQ(value, seenBefore.at(key)) << key;
}

const std::string isDir = "Is a directory";
const std::string notRegular = "Not a regular file";

INSTANTIATE_TEST_SUITE_P(
    Files, NotAFile,
    ::testing::Values(
        IntruderCase{"SheetIsADirectory", "SaveOverSheet", "Widget_2.1._PI", Intruder::Directory,
                     "Could not save \"Widget_2.1._PI\":\r\n" + isDir},
        IntruderCase{"SheetTemporaryIsADirectory", "SaveNewSheet", temporaryNameFor("Sprocket_3.0._PI"),
                     Intruder::Directory,
                     "Could not save \"Sprocket_3.0._PI\":\r\n" + isDir},
        IntruderCase{"SiteListIsADirectory", "AddSite", "web.lst", Intruder::Directory,
                     "Could not write to \"web.lst\":\r\n" + isDir},
        IntruderCase{"SiteListIsAFifo", "DeleteSite", "web.lst", Intruder::Fifo,
                     "Could not save \"web.lst\":\r\n" + notRegular},
        IntruderCase{"SiteTemporaryIsADirectory", "DeleteSite", "web.tmp", Intruder::Directory,
                     "Could not save \"web.lst\":\r\n" + isDir},
        IntruderCase{"MailListIsADirectory", "RefillOpenDistributionList", "mail.lst", Intruder::Directory,
                     "Could not open \"mail.lst\":\r\n" + isDir},
        IntruderCase{"HistoryIsADirectoryWhenRecording", "RecordSuccess", "Widget 2.1.hst", Intruder::Directory,
                     "Could not write to \"Widget 2.1.hst\":\r\n" + isDir},
        IntruderCase{"HistoryIsAFifoWhenRecording", "RecordSuccess", "Widget 2.1.hst", Intruder::Fifo,
                     "Could not write to \"Widget 2.1.hst\":\r\n" + notRegular},
        IntruderCase{"HistoryIsADirectoryForTheList", "OpenDistributionList", "Gadget 1.0.hst", Intruder::Directory,
                     "Could not open \"Gadget 1.0.hst\":\r\n" + isDir},
        IntruderCase{"HistoryIsAFifoForTheRecord", "DisplayRecord", "Gadget 1.0.hst", Intruder::Fifo,
                     "Could not open \"Gadget 1.0.hst\":\r\n" + notRegular},
        IntruderCase{"CompanyFileIsADirectoryWhenSaving", "SaveCompany", "company.dat", Intruder::Directory,
                     "Could not save \"company.dat\":\r\n" + isDir},
        IntruderCase{"CompanyTemporaryIsADirectory", "SaveCompany", temporaryNameFor("company.dat"),
                     Intruder::Directory,
                     "Could not save \"company.dat\":\r\n" + isDir},
        IntruderCase{"CompanyFileIsADirectoryAtStartUp", "LoadCompanyFile", "company.dat", Intruder::Directory,
                     "Could not open \"company.dat\":\r\n" + isDir},
        IntruderCase{"CompanyFileIsAFifoAtStartUp", "LoadCompanyFile", "company.dat", Intruder::Fifo,
                     "Could not open \"company.dat\":\r\n" + notRegular},
        IntruderCase{"NotesFileIsADirectory", "SaveNotes", "notes.txt", Intruder::Directory,
                     "Could not save \"notes.txt\":\r\n" + isDir},
        IntruderCase{"NotesTemporaryIsADirectory", "SaveNotes", temporaryNameFor("notes.txt"), Intruder::Directory,
                     "Could not save \"notes.txt\":\r\n" + isDir}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening the notes meets the intruder before any panel opens.
TEST_F(Hostile, NotesThatAreAFifoDoNotHangTheOpen)
{
    MainWindow& w = startOn({});
    ASSERT_EQ(::mkfifo(dir.file("notes.txt").c_str(), 0600), 0);
    ASSERT_TRUE(w.trigger("mu_opennotes"));
    EXPECT_EQ(messages(), std::vector<std::string>{"Could not open \"notes.txt\":\r\n" + notRegular});
    EXPECT_FALSE(w.Text1.visible);
}

}  // namespace
}  // namespace velmora::test
