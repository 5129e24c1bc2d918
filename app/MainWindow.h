#pragma once
// The program's only window as a plain object: every control as data, the run
// state, and one handler per control event. It reaches the desktop and the
// disk only through Platform, so every command runs in tests without a display.
//
// The handlers of each feature's menu commands are defined in commands/, a
// file for each feature; the files beside this one hold the window itself,
// its sheet, caption, size rule, field copy, panels and menu locking.

#include "app/Controls.h"
#include "app/Platform.h"
#include "app/ProjectInfo.h"
#include "company/NotesFile.h"
#include "program_info/ProgramInfo.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class MainWindow {
public:
    explicit MainWindow(Platform platform);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // ---- Controls, in stacking order from the top where they overlap ----
    Frame SiteBox;
    TextBox SiteTech, SiteNick;
    Button SiteSave, SiteDelete, SiteClose;
    Label Label29, Label30;

    Frame CompanyBox;
    TextBox CoName, CoAdd1, CoAdd2, CoPhone, CoFax, CoURL, CoContact, CoEmail;
    Button CompanySave, CompanyClose;
    Label Label21, Label22, Label23, Label24, Label25, Label26, Label27, Label28;

    ListPanel List1;
    TextBox Text1;
    FileListBox File1;

    TextBox appName, appVer, appFileName, appRelease, appBytes, appKB, appMB, appOldFile, appStatus,
        appCost, appPlatform, appCategory, appSysReq, appPrimaryDL, appSecondaryDL, appInfoHTML,
        appScreenShotDL, appOneLine, app200, app500;
    Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11,
        Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19, Label20;
    TwipRect Line1;

    // The twenty sheet fields in record (and tab) order.
    std::array<TextBox*, 20> sheetFields();
    // The eight company fields in file-line (and tab) order.
    std::array<TextBox*, 8> companyFields();
    // Every text box, label, button and frame, for the view to build.
    std::vector<TextBox*> textBoxes();
    std::vector<Label*> labels();
    std::vector<Button*> buttons();
    std::vector<Frame*> frames();

    // ---- Menus ----
    std::vector<TopMenu>& menus() { return menus_; }
    // Runs a menu command the way a click does; false (and nothing runs) when
    // the item does not exist or its top menu is disabled.
    bool trigger(std::string_view itemName);

    // ---- Window ----
    const std::string& caption() const { return caption_; }
    static constexpr int designClientWidth = 7845;
    static constexpr int designClientHeight = 5145;
    static constexpr int maxOuterWidth = 7965;
    static constexpr int maxOuterHeight = 5835;
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    // The view reports the client area's size (twips) whenever it changes.
    void setClientArea(int width, int height);

    // ---- Run state ----
    std::string venue;
    bool SubmitMode = false;
    std::string CurrentProgram;
    std::string CurrentSite;
    std::string EditKey;

    // ---- Window events (MainWindow.cpp) ----
    void Form_Load();
    void Form_Resize();
    void CopyField(const TextBox& field);
    void mu_helpContents_Click();
    void mu_helpAbout_Click();
    void UpdateMainCaption();
    void setCaption(std::string caption) { caption_ = std::move(caption); }

    // ---- Panels and menu locking (app/Panels.cpp) ----
    void FillClientArea(TwipRect& panel);
    void LockMenus(std::string_view owner);
    void UnlockMenus();

    // ---- Program information (commands/ProgramCommands.cpp) ----
    void mu_retrievePI_Click();
    void mu_savePI_Click();
    void File1_Click();
    void File1_DblClick();
    void RefreshFileList();

    // ---- Site lists (commands/SiteCommands.cpp) ----
    void mu_maintWeb_Click();
    void mu_maintEmail_Click();
    void mu_maintEdit_Click();
    void mu_maintAdd_Click();
    void mu_maintClose_Click();
    void SiteSave_Click();
    void SiteDelete_Click();
    void SiteClose_Click();
    // Shows the list named by venue; false when it could not be read (the
    // user has been told, and the panel and menus are as they were).
    bool PopSiteList();
    void SplitSite(std::string& whole, std::string& tech, std::string& nick) const;

    // ---- Submission tracking (commands/TrackingCommands.cpp) ----
    void mu_listwebs_Click();
    void mu_listemails_Click();
    void mu_closeLists_Click();
    void List1_DblClick();
    // Shows the distribution list of venue for the current program, which
    // the caller has checked is there; false, as PopSiteList, when a file
    // could not be read.
    bool PopDistList();
    void mu_history_success_Click();
    void mu_history_failure_Click();
    void mu_history_show_Click();
    void mu_history_closerecord_Click();

    // ---- Company, announcement and notes (commands/CompanyCommands.cpp,
    //      AnnouncementCommands.cpp, NotesCommands.cpp) ----
    void CompanyStartup();
    void mu_companyinfo_Click();
    void CompanySave_Click();
    void CompanyClose_Click();
    void mu_mailcompose_Click();
    void mu_emailclose_Click();
    void mu_opennotes_Click();
    void mu_savenotes_Click();

    // ---- Shared by the commands ----
    // An OK box with the application's title.
    void Message(const std::string& text);
    // Reports a failed file operation, naming the file and the reason.
    void ReportFileError(const IoError& error);
    // Whether a change was made: a failure is reported, and so is anything
    // that went wrong once the change had taken effect.
    bool WasDone(const Status& status);
    // Creates a missing file empty, holding the folder lock only for that
    // moment; false when it could not be, and the user has been told.
    bool EnsureFileExists(const std::string& name);
    // The folder locks for replacing name, taken once the file is as this
    // window read it (expected, by markNow) or the user said to replace what
    // another window or program made of it (the answer No is the default);
    // nothing when it may not be replaced, and the user has been told. No
    // expected mark (a file never read) compares nothing. The lock is let go
    // while the question is on screen, and a Yes compares again.
    std::optional<FolderLock> LockUnchanged(const std::string& name, std::optional<ReadMark> expected,
                                            const std::function<Result<ReadMark>()>& markNow);
    // Refuses (with a message) a name that would not be a plain file name.
    bool RefuseUnplainName(const std::string& fileName);
    // The folder locks for a command that changes the named file as change
    // says (see FileSystem::lockFolder), or nothing when the change may not
    // be made, another window keeps a lock too long or one cannot be taken;
    // the user has been told. While it waits, the window shows the wait
    // cursor.
    std::optional<FolderLock> LockFolder(const std::string& changing, Change change);
    Platform& platform() { return platform_; }

    // What a screen reader calls each panel: after what it shows now.
    std::string_view text1Name() const;
    std::string_view list1Name() const;

private:
    // What Text1 was last filled with; only the notes are ever written back.
    enum class Text1Content { Design, Announcement, Report, Notes };

    void buildSheet();
    void buildCompanyFrame();
    void buildSiteFrame();
    void buildPanels();
    void buildMenus();
    // The menu that owns what Text1 holds, or empty.
    std::string_view text1Owner() const;
    void outcome(std::string_view outcome, std::string_view title);
    void openDistributionList(std::string_view listVenue);
    void openSiteList(std::string_view listVenue, std::string_view caption);

    Platform platform_;
    std::vector<TopMenu> menus_;
    std::string caption_ = std::string(appTitle);
    int clientWidth_ = designClientWidth;
    int clientHeight_ = designClientHeight;
    ProgramInfo workingRecord_;
    Text1Content text1Holds_ = Text1Content::Design;
    NotesShown notesAsLoaded_;
    // What the notes and the company fields were read from, so that a save
    // notices a change made since by another window or program.
    ReadMark notesRead_;
    ReadMark companyRead_;
    // Start-up could not read "company.dat": a save asks before replacing
    // what the fields never showed.
    bool companyUnread_ = false;
};

}  // namespace velmora
