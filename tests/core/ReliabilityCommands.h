#pragma once
// Every command that writes a file, as a table: the files it starts from, the
// steps that bring the window to where the command begins, and the command.
// The failure walk, the crash walk and the full-disk test all run this one
// table, so a new writing command needs one new row to be covered by all.
//
// The files are sized so that every command that grows a file needs a fresh
// page of the disk: the web list holds 20 records (4000 bytes, so one more
// crosses 4096) and the history exactly 4096 bytes.

#include "EntryTexts.h"
#include "FakePlatform.h"
#include "app/MainWindow.h"
#include "program_info/ProgramInfo.h"
#include "sites/SiteRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::test {

// A directory's regular files and their bytes.
using Files = std::map<std::string, std::string>;

// The folder lock's file holds nothing of the user's and is left in place
// once made; the lock tests look at it themselves.
inline Files filesIn(const std::filesystem::path& dir)
{
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().filename() == folderLockName)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// Empties the directory and writes the files into it.
inline void layOut(const std::filesystem::path& dir, const Files& files)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    for (const auto& [name, bytes] : files) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

// Everything of the window that the user sees or a later command depends
// on, by name, so that two moments can be compared key by key.
using Observed = std::map<std::string, std::string>;

// The run state and every text the user typed or a file filled: these are
// never allowed to change when a command fails.
inline bool isUserData(const std::string& key)
{
    static const std::vector<std::string> runState = {"venue", "SubmitMode", "CurrentProgram", "CurrentSite",
                                                      "EditKey"};
    if (std::find(runState.begin(), runState.end(), key) != runState.end())
        return true;
    return key.starts_with("app") || key.starts_with("Co") || key == "SiteTech" || key == "SiteNick" ||
           key == "Text1";
}

inline Observed observe(MainWindow& w)
{
    auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    auto joined = [](const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& text : texts)
            all += text + "\n";
        return all;
    };
    Observed seen;
    seen["venue"] = w.venue;
    seen["SubmitMode"] = flag(w.SubmitMode);
    seen["CurrentProgram"] = w.CurrentProgram;
    seen["CurrentSite"] = w.CurrentSite;
    seen["EditKey"] = w.EditKey;
    seen["caption"] = w.caption();
    for (TextBox* box : w.textBoxes()) {
        seen[box->name] = box->text();
        seen[box->name + ".visible"] = flag(box->visible);
    }
    seen["List1.items"] = joined(entryStrings(w.List1.items()));
    seen["List1.visible"] = flag(w.List1.visible);
    seen["List1.selected"] = std::to_string(w.List1.selected());
    seen["File1.entries"] = joined(w.File1.entries());
    seen["File1.visible"] = flag(w.File1.visible);
    for (Frame* frame : w.frames()) {
        seen[frame->name + ".visible"] = flag(frame->visible);
        seen[frame->name + ".caption"] = frame->caption;
    }
    for (Button* button : w.buttons())
        seen[button->name + ".enabled"] = flag(button->enabled);
    for (const TopMenu& top : w.menus())
        seen["menu " + top.name] = flag(top.enabled);
    seen["Text1.name"] = std::string(w.text1Name());
    return seen;
}

// ---- Steps that bring the window to where a command begins ----

inline void clickFile(MainWindow& w, const std::string& name)
{
    const auto& entries = w.File1.entries();
    auto found = std::find(entries.begin(), entries.end(), name);
    ASSERT_NE(found, entries.end()) << name;
    w.File1.select(static_cast<int>(found - entries.begin()));
    w.File1.onClick();
}

inline void selectItem(MainWindow& w, const std::string& start)
{
    const auto items = w.List1.items().views();
    auto found = std::find_if(items.begin(), items.end(), [&](std::string_view item) {
        return item.starts_with(start);
    });
    ASSERT_NE(found, items.end()) << start;
    w.List1.select(static_cast<int>(found - items.begin()));
}

inline void trigger(MainWindow& w, const char* item) { ASSERT_TRUE(w.trigger(item)) << item; }

// ---- The files the commands start from ----

inline std::string sheetFile(std::string_view name, std::string_view version)
{
    ProgramInfo record;
    for (std::size_t field = 0; field < ProgramInfo::textFieldCount; ++field)
        record.setText(field, "field " + std::to_string(field + 1));
    record.setText(0, name);
    record.setText(1, version);
    record.bytes.replace(1361, 24, "reserved \x01\x02\x80\x9F bytes kept!!");
    return record.bytes + "a second record, never read";
}

inline std::string siteAddress(int n) { return "http://site" + std::to_string(100 + n) + ".example/submit"; }

inline std::string webList()
{
    std::string records;
    for (int n = 1; n <= 20; ++n)
        records += SiteRecord::encode(siteAddress(n), "comment " + std::to_string(n));
    return records;
}

// 64 lines of 64 bytes: exactly one page.
inline std::string fullPageHistory()
{
    std::string history;
    for (int n = 1; n <= 64; ++n) {
        std::string address = "http://old" + std::to_string(100 + n) + ".example/";
        address.resize(47, 'a');
        history += "NO W 12/01/99: " + address + "\r\n";
    }
    return history;
}

inline const Files& startingFiles()
{
    static const Files files = {
        {"Widget_2.1._PI", sheetFile("Widget", "2.1")},
        {"Gadget_1.0._PI", sheetFile("Gadget", "1.0")},
        {"web.lst", webList()},
        {"mail.lst", SiteRecord::encode("news@mail.example", "weekly") + SiteRecord::encode("dl@mail.example", "")},
        {"Widget 2.1.hst", fullPageHistory()},
        {"company.dat", "Velmora Works\r\n1 Main St\r\n\r\n555-0100\r\n\r\nhttp://velmora.example\r\n"
                        "A. Author\r\nauthor@velmora.example\r\n"},
        {"notes.txt", "Ask the Gadget sites for a new category.\r\n\r\nSecond paragraph.\r\n"},
    };
    return files;
}

inline Files startingFilesWith(const std::map<std::string, std::optional<std::string>>& changes)
{
    Files files = startingFiles();
    for (const auto& [name, bytes] : changes) {
        if (bytes)
            files[name] = *bytes;
        else
            files.erase(name);
    }
    return files;
}

// ---- The table ----

struct WritingCommand {
    std::string name;
    Files layout;
    // Runs with nothing failing, after the load step (unless runsAtStartUp).
    std::function<void(MainWindow&)> prepare;
    // Answers for the boxes the command itself asks.
    std::vector<MessageAnswer> answers;
    std::function<void(MainWindow&)> run;
    // The command is the load step itself: the window is created but not loaded.
    bool runsAtStartUp = false;
};
inline void PrintTo(const WritingCommand& c, std::ostream* os) { *os << c.name; }

inline std::ostream& operator<<(std::ostream& out, const WritingCommand& command) { return out << command.name; }

// A new window on the files as they stand, brought to where the command
// begins with nothing failing, and the command's answers scripted.
inline std::unique_ptr<MainWindow> beginCommand(const WritingCommand& c, const Platform& platform,
                                                ScriptedMessageBoxes& boxes)
{
    boxes.shown.clear();
    boxes.answers.clear();
    auto w = std::make_unique<MainWindow>(platform);
    if (!c.runsAtStartUp)
        w->Form_Load();
    c.prepare(*w);
    for (const MessageRequest& box : boxes.shown)
        EXPECT_FALSE(box.text.starts_with("Could not")) << "while preparing: " << box.text;
    boxes.shown.clear();
    boxes.answers.assign(c.answers.begin(), c.answers.end());
    return w;
}


inline std::vector<WritingCommand> writingCommands()
{
    auto none = [](MainWindow&) {};
    auto item = [](const char* name) { return [name](MainWindow& w) { trigger(w, name); }; };
    auto loadWidget = [](MainWindow& w) { clickFile(w, "Widget_2.1._PI"); };
    auto editSite = [](MainWindow& w, int n) {
        trigger(w, "mu_maintWeb");
        selectItem(w, siteAddress(n) + " ");
        trigger(w, "mu_maintEdit");
    };
    return {
        {"SaveNewSheet", startingFiles(),
         [=](MainWindow& w) {
             loadWidget(w);
             w.appName.setText("  Sprocket ");
             w.appVer.setText("3.0");
             w.appOneLine.setText("Sprockets, \"quoted\", and \xE9 accents");
         },
         {}, item("mu_savePI")},
        {"SaveOverSheet", startingFiles(),
         [=](MainWindow& w) {
             loadWidget(w);
             w.app500.setText("A longer description\r\nover two lines.");
         },
         {MessageAnswer::Yes}, item("mu_savePI")},
        {"AddSite", startingFiles(),
         [](MainWindow& w) {
             trigger(w, "mu_maintWeb");
             trigger(w, "mu_maintAdd");
             w.SiteTech.setText("  http://new.example/add  ");
             w.SiteNick.setText("added");
         },
         {}, [](MainWindow& w) { w.SiteSave.onClick(); }},
        {"EditSite", startingFiles(),
         [=](MainWindow& w) {
             editSite(w, 7);
             w.SiteNick.setText("edited comment");
         },
         {}, [](MainWindow& w) { w.SiteSave.onClick(); }},
        {"DeleteSite", startingFiles(), [=](MainWindow& w) { editSite(w, 7); }, {},
         [](MainWindow& w) { w.SiteDelete.onClick(); }},
        {"RecordSuccess", startingFiles(),
         [=](MainWindow& w) {
             loadWidget(w);
             trigger(w, "mu_listwebs");
             selectItem(w, siteAddress(3) + " ");
             w.List1.onDoubleClick();
         },
         {MessageAnswer::Yes}, item("mu_history_success")},
        // A site picked for one program and recorded after another was
        // loaded goes to that program's history, which does not exist yet.
        {"RecordFailureIntoANewHistory", startingFiles(),
         [=](MainWindow& w) {
             loadWidget(w);
             trigger(w, "mu_listemails");
             selectItem(w, "news@");
             w.List1.onDoubleClick();
             clickFile(w, "Gadget_1.0._PI");
         },
         {MessageAnswer::No}, item("mu_history_failure")},
        {"OpenDistributionList", startingFiles(), [](MainWindow& w) { clickFile(w, "Gadget_1.0._PI"); }, {},
         item("mu_listwebs")},
        {"RefillOpenDistributionList", startingFiles(),
         [=](MainWindow& w) {
             loadWidget(w);
             trigger(w, "mu_listwebs");
         },
         {}, item("mu_listemails")},
        {"DisplayRecord", startingFiles(), [](MainWindow& w) { clickFile(w, "Gadget_1.0._PI"); }, {},
         item("mu_history_show")},
        {"RedisplayRecord", startingFiles(),
         [=](MainWindow& w) {
             loadWidget(w);
             trigger(w, "mu_history_show");
         },
         {}, item("mu_history_show")},
        {"SaveCompany", startingFiles(),
         [](MainWindow& w) {
             trigger(w, "mu_companyinfo");
             w.CoName.setText("Velmora Works, \"Ltd\"");
             w.CoFax.setText("");
         },
         {}, [](MainWindow& w) { w.CompanySave.onClick(); }},
        {"SaveNotes", startingFiles(),
         [](MainWindow& w) {
             trigger(w, "mu_opennotes");
             w.Text1.setText(w.Text1.text() + "\r\nA third paragraph, typed now.");
         },
         {}, item("mu_savenotes")},
        // Reading commands that create a missing file empty.
        {"OpenNotesCreatingTheFile", startingFilesWith({{"notes.txt", std::nullopt}}), none, {},
         item("mu_opennotes")},
        {"OpenSiteListCreatingTheFile", startingFilesWith({{"mail.lst", std::nullopt}}), none, {},
         item("mu_maintEmail")},
        {"SeedMissingCompanyFile", startingFilesWith({{"company.dat", std::nullopt}}), none, {},
         [](MainWindow& w) { w.Form_Load(); }, true},
        {"SeedEmptyCompanyFile", startingFilesWith({{"company.dat", ""}}), none, {},
         [](MainWindow& w) { w.Form_Load(); }, true},
        {"LoadCompanyFile", startingFiles(), none, {}, [](MainWindow& w) { w.Form_Load(); }, true},
    };
}

// The two files a window edits and saves whole, and so asks before it
// replaces what another window or program made of them since they were read.
struct EditedFile {
    const char* name;
    std::string file;
    std::function<void(MainWindow&)> open;  // shows what is edited
    std::function<void(MainWindow&, const std::string&)> typeAndSave;
    std::function<bool(MainWindow&)> stillOpen;
};
inline void PrintTo(const EditedFile& f, std::ostream* os) { *os << f.name; }

inline const std::vector<EditedFile>& editedFiles()
{
    static const std::vector<EditedFile> files = {
        {"Notes", "notes.txt", [](MainWindow& w) { trigger(w, "mu_opennotes"); },
         [](MainWindow& w, const std::string& text) {
             w.Text1.setText(text);
             trigger(w, "mu_savenotes");
         },
         [](MainWindow& w) { return w.Text1.visible; }},
        {"Company", "company.dat", [](MainWindow& w) { trigger(w, "mu_companyinfo"); },
         [](MainWindow& w, const std::string& text) {
             w.CoName.setText(text);
             w.CompanySave.onClick();
         },
         [](MainWindow& w) { return w.CompanyBox.visible; }},
    };
    return files;
}

// What a save asks before it replaces a file another window or program changed.
inline std::string changedQuestion(const std::string& file)
{
    return file + " was changed by another window or program since it was opened. Replace it with this text?";
}

inline const WritingCommand& writingCommand(const std::string& name)
{
    static const std::vector<WritingCommand> all = writingCommands();
    auto found = std::find_if(all.begin(), all.end(), [&](const WritingCommand& c) { return c.name == name; });
    if (found == all.end())
        throw std::invalid_argument("no writing command " + name);
    return *found;
}

}  // namespace velmora::test
