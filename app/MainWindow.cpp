#include "MainWindow.h"

#include "company/CompanyFile.h"
#include "storage/PlainName.h"
#include "storage/Text.h"
#include "storage/WholeFile.h"

namespace velmora {

namespace {

// Pointers to members rather than to controls let one constant table describe the sheet of
// whichever window is being built; buildSheet applies them to this.
struct SheetRow {
    TextBox MainWindow::*field;
    const char* name;
    Label MainWindow::*label;
    const char* labelName;
    TwipRect labelRect;
    TwipRect fieldRect;
    int maxLength;
};

// The program sheet in tab order, which is also the record order; the
// captions and default texts are the record's (sheetFieldTexts).
const SheetRow sheetRows[] = {
    {&MainWindow::appName, "appName", &MainWindow::Label1, "Label1", {120, 120, 1455, 255}, {1920, 120, 2415, 285}, 40},
    {&MainWindow::appVer, "appVer", &MainWindow::Label2, "Label2", {4440, 120, 735, 255}, {6360, 120, 1335, 285}, 12},
    {&MainWindow::appFileName, "appFileName", &MainWindow::Label4, "Label4", {120, 480, 1455, 255}, {1920, 480, 2415, 285}, 20},
    {&MainWindow::appRelease, "appRelease", &MainWindow::Label3, "Label3", {4440, 480, 1455, 255}, {6360, 480, 1335, 285}, 8},
    {&MainWindow::appBytes, "appBytes", &MainWindow::Label5, "Label5", {120, 840, 1215, 255}, {1920, 840, 975, 285}, 10},
    {&MainWindow::appKB, "appKB", &MainWindow::Label8, "Label8", {3000, 840, 375, 255}, {3480, 840, 615, 285}, 6},
    {&MainWindow::appMB, "appMB", &MainWindow::Label9, "Label9", {4200, 840, 375, 255}, {4680, 840, 615, 285}, 5},
    {&MainWindow::appOldFile, "appOldFile", &MainWindow::Label12, "Label12", {5520, 840, 735, 255}, {6360, 840, 1335, 285}, 20},
    {&MainWindow::appStatus, "appStatus", &MainWindow::Label16, "Label16", {120, 1200, 1455, 255}, {1920, 1200, 2175, 285}, 10},
    {&MainWindow::appCost, "appCost", &MainWindow::Label18, "Label18", {4320, 1200, 255, 255}, {4680, 1200, 615, 285}, 10},
    {&MainWindow::appPlatform, "appPlatform", &MainWindow::Label19, "Label19", {5520, 1200, 615, 255}, {6360, 1200, 1335, 285}, 10},
    {&MainWindow::appCategory, "appCategory", &MainWindow::Label17, "Label17", {120, 1560, 1455, 255}, {1920, 1560, 2175, 285}, 20},
    {&MainWindow::appSysReq, "appSysReq", &MainWindow::Label20, "Label20", {4320, 1560, 1455, 255}, {5760, 1560, 1935, 285}, 20},
    {&MainWindow::appPrimaryDL, "appPrimaryDL", &MainWindow::Label6, "Label6", {120, 1920, 1815, 255}, {1920, 1920, 5775, 285}, 100},
    {&MainWindow::appSecondaryDL, "appSecondaryDL", &MainWindow::Label7, "Label7", {120, 2280, 1815, 255}, {1920, 2280, 5775, 285}, 100},
    {&MainWindow::appInfoHTML, "appInfoHTML", &MainWindow::Label10, "Label10", {120, 2640, 1815, 255}, {1920, 2640, 5775, 285}, 100},
    {&MainWindow::appScreenShotDL, "appScreenShotDL", &MainWindow::Label11, "Label11", {120, 3000, 1815, 255}, {1920, 3000, 5775, 285}, 100},
    {&MainWindow::appOneLine, "appOneLine", &MainWindow::Label13, "Label13", {120, 3360, 1815, 255}, {1920, 3360, 5775, 285}, 70},
    {&MainWindow::app200, "app200", &MainWindow::Label14, "Label14", {120, 3720, 1815, 255}, {1920, 3720, 5775, 525}, 200},
    {&MainWindow::app500, "app500", &MainWindow::Label15, "Label15", {120, 4320, 1815, 255}, {1920, 4320, 5775, 645}, 500},
};

// buildSheet pairs row i with text i by index alone. This check catches a row or text added on one
// side only, but not two entries in a different order.
static_assert(sizeof sheetRows / sizeof sheetRows[0] == sheetFieldTexts.size());

// Only the top varies between company fields; buildCompanyFrame supplies the left edge, width and
// height they share. There is no maxLength here, so these boxes keep the default 0, which means no
// limit.
struct CompanyRow {
    TextBox MainWindow::*field;
    const char* name;
    Label MainWindow::*label;
    const char* labelName;
    TwipRect labelRect;
    int top;
};

// In file order; the captions and default texts are the file's
// (companyFieldTexts).
const CompanyRow companyRows[] = {
    {&MainWindow::CoName, "CoName", &MainWindow::Label21, "Label21", {120, 720, 975, 255}, 720},
    {&MainWindow::CoAdd1, "CoAdd1", &MainWindow::Label22, "Label22", {120, 1080, 975, 255}, 1080},
    {&MainWindow::CoAdd2, "CoAdd2", &MainWindow::Label23, "Label23", {120, 1440, 975, 255}, 1440},
    {&MainWindow::CoPhone, "CoPhone", &MainWindow::Label24, "Label24", {120, 1800, 975, 255}, 1800},
    {&MainWindow::CoFax, "CoFax", &MainWindow::Label25, "Label25", {120, 2160, 615, 255}, 2160},
    {&MainWindow::CoURL, "CoURL", &MainWindow::Label26, "Label26", {120, 2520, 1095, 255}, 2520},
    {&MainWindow::CoContact, "CoContact", &MainWindow::Label27, "Label27", {120, 2880, 975, 255}, 2880},
    {&MainWindow::CoEmail, "CoEmail", &MainWindow::Label28, "Label28", {120, 3240, 975, 255}, 3240},
};

}  // namespace

static_assert(sizeof companyRows / sizeof companyRows[0] == companyFieldTexts.size());

// Builds the controls as data and fills the file list, but leaves CompanyStartup to Form_Load. The
// platform is stored first because the building steps may already need it.
MainWindow::MainWindow(Platform platform) : platform_(platform)
{
    buildSheet();
    buildCompanyFrame();
    buildSiteFrame();
    buildPanels();
    buildMenus();
}

void MainWindow::buildSheet()
{
    int tab = 1;
    for (std::size_t i = 0; i < std::size(sheetRows); ++i) {
        const SheetRow& row = sheetRows[i];
        const SheetFieldText& texts = sheetFieldTexts[i];
        TextBox& field = this->*row.field;
        field.name = row.name;
        field.rect = row.fieldRect;
        field.maxLength = row.maxLength;
        // Reads the name assigned just above, so the order of these lines matters. Renaming either
        // box in the table without changing this test would leave it single-line.
        field.multiLine = field.name == "app200" || field.name == "app500";
        field.tabIndex = tab++;
        field.accessibleName = texts.caption;
        field.setText(std::string(texts.defaultText));
        // The captured reference names the member control itself, not the loop's local variable,
        // so it stays valid after the loop has ended.
        field.onDoubleClick = [this, &field] { CopyField(field); };
        Label& label = this->*row.label;
        label.name = row.labelName;
        label.caption = texts.caption;
        label.rect = row.labelRect;
        label.field = &field;
    }
    Line1 = {0, 0, 7800, 0};
}

void MainWindow::buildCompanyFrame()
{
    CompanyBox = {"CompanyBox", " Company Information ", {0, 0, 4095, 3735}, false};
    // Carries on from the sheet, whose twenty fields take tab positions 1 to 20; the eight fields
    // here take 21 to 28.
    int tab = 21;
    for (std::size_t i = 0; i < std::size(companyRows); ++i) {
        const CompanyRow& row = companyRows[i];
        const CompanyFieldText& texts = companyFieldTexts[i];
        TextBox& field = this->*row.field;
        field.name = row.name;
        field.rect = {1080, row.top, 2775, 285};
        field.tabIndex = tab++;
        field.accessibleName = texts.caption;
        field.frame = &CompanyBox;
        field.setText(std::string(texts.defaultText));
        field.onDoubleClick = [this, &field] { CopyField(field); };
        Label& label = this->*row.label;
        label.name = row.labelName;
        label.caption = texts.caption;
        label.rect = row.labelRect;
        label.field = &field;
        label.frame = &CompanyBox;
    }
    // Both buttons are filled by position: name, caption, rect, tab index, enabled, frame, click
    // handler. A member inserted into Button would shift these values.
    CompanyClose = {"CompanyClose", "Close", {2880, 360, 975, 255}, 62, true, &CompanyBox,
                    [this] { CompanyClose_Click(); }};
    CompanySave = {"CompanySave", "Save", {1080, 360, 975, 255}, 63, true, &CompanyBox,
                   [this] { CompanySave_Click(); }};
}

// The tab order runs SiteTech 70, SiteNick 71, Save 72, Close 73, Delete 74. Delete therefore
// comes last by keyboard although it sits between the other two buttons on screen.
void MainWindow::buildSiteFrame()
{
    SiteBox = {"SiteBox", " Site Information ", {0, 0, 5415, 1455}, false};
    SiteSave = {"SiteSave", "Save", {1440, 240, 975, 255}, 72, true, &SiteBox, [this] { SiteSave_Click(); }};
    SiteDelete = {"SiteDelete", "Delete", {2760, 240, 975, 255}, 74, true, &SiteBox,
                  [this] { SiteDelete_Click(); }};
    SiteClose = {"SiteClose", "Close", {4200, 240, 975, 255}, 73, true, &SiteBox, [this] { SiteClose_Click(); }};
    // Taking the address of SiteTech before it is set up below is fine: the member already exists,
    // and only its contents change.
    Label29 = {"Label29", "URL / Address", {120, 600, 1095, 255}, &SiteBox, &SiteTech};
    Label30 = {"Label30", "Comments", {120, 960, 735, 255}, &SiteBox, &SiteNick};
    SiteTech.name = "SiteTech";
    SiteTech.rect = {1440, 600, 3735, 285};
    SiteTech.tabIndex = 70;
    SiteTech.accessibleName = "URL / Address";
    SiteTech.frame = &SiteBox;
    SiteNick.name = "SiteNick";
    SiteNick.rect = {1440, 960, 3735, 285};
    SiteNick.tabIndex = 71;
    SiteNick.accessibleName = "Comments";
    SiteNick.frame = &SiteBox;
}

void MainWindow::buildPanels()
{
    Text1.name = "Text1";
    Text1.rect = {1440, 4560, 1095, 495};
    Text1.multiLine = true;
    // A TextBox is visible by default, unlike the list panel and the file list, so this panel has
    // to be hidden explicitly.
    Text1.visible = false;
    Text1.tabIndex = 50;
    Text1.setText("Text1");

    List1.name = "List1";
    List1.rect = {120, 4560, 1095, 450};
    List1.tabIndex = 51;
    List1.onDoubleClick = [this] { List1_DblClick(); };

    File1.name = "File1";
    File1.pattern = std::string(programInfoPattern);
    File1.tooltip = "double click to select / clear this box";
    File1.rect = {0, 4080, 1935, 1065};
    File1.tabIndex = 30;
    File1.onClick = [this] { File1_Click(); };
    File1.onDoubleClick = [this] { File1_DblClick(); };
    // Comes last so that the list is filled only once its name, pattern and handlers are in place.
    RefreshFileList();
}

void MainWindow::buildMenus()
{
    // The inner lambda copies the handler pointer along with this, so the menu callbacks outlive
    // this helper, which is gone when buildMenus returns.
    auto item = [this](const char* name, const char* caption, void (MainWindow::*handler)()) {
        return MenuItem{name, caption, [this, handler] { (this->*handler)(); }};
    };
    // The two flags are enabled and lockable, in that order. Help is the one menu that is not
    // lockable, so LockMenus leaves it usable. The names also serve as lock owners: text1Owner
    // returns "mu_email", "mu_history" or "mu_notes", and a renamed menu would no longer match and
    // would be disabled by its own lock.
    menus_ = {
        {"mu_programs", "Programs", true, true,
         {item("mu_retrievePI", "Retrieve Program Information", &MainWindow::mu_retrievePI_Click),
          item("mu_savePI", "Save Program Information", &MainWindow::mu_savePI_Click)}, {}},
        {"mu_selectsite", "Select Site", true, true,
         {item("mu_listwebs", "Website Form Submissions", &MainWindow::mu_listwebs_Click),
          item("mu_listemails", "Email Submissions", &MainWindow::mu_listemails_Click),
          item("mu_closeLists", "Close Site List", &MainWindow::mu_closeLists_Click)}, {}},
        {"mu_email", "Email Editor", true, true,
         {item("mu_mailcompose", "Compose", &MainWindow::mu_mailcompose_Click),
          item("mu_emailclose", "Close Mail Window", &MainWindow::mu_emailclose_Click)}, {}},
        {"mu_history", "History", true, true,
         {item("mu_history_success", "Record Success", &MainWindow::mu_history_success_Click),
          item("mu_history_failure", "Record Failure / Pass", &MainWindow::mu_history_failure_Click),
          item("mu_history_show", "Display Record", &MainWindow::mu_history_show_Click),
          item("mu_history_closerecord", "Close Record", &MainWindow::mu_history_closerecord_Click)}, {}},
        {"mu_sitemaint", "Maintain Site Lists", true, true,
         {item("mu_maintWeb", "Web Site List", &MainWindow::mu_maintWeb_Click),
          item("mu_maintEmail", "Email List", &MainWindow::mu_maintEmail_Click),
          item("mu_maintEdit", "Edit Site", &MainWindow::mu_maintEdit_Click),
          item("mu_maintAdd", "Add Site", &MainWindow::mu_maintAdd_Click),
          item("mu_maintClose", "Close Site Editor", &MainWindow::mu_maintClose_Click)}, {}},
        {"mu_companyinfo", "Company Info", true, true, {}, [this] { mu_companyinfo_Click(); }},
        {"mu_notes", "Notes", true, true,
         {item("mu_opennotes", "Open Notes", &MainWindow::mu_opennotes_Click),
          item("mu_savenotes", "Close/Save notes", &MainWindow::mu_savenotes_Click)}, {}},
        {"mu_help", "Help", true, false,
         {item("mu_helpContents", "Contents", &MainWindow::mu_helpContents_Click),
          item("mu_helpAbout", "About", &MainWindow::mu_helpAbout_Click)}, {}},
    };
}

// Table order becomes the caller's order: index 0 is appName and index 19 is app500. The size 20
// is written out here and in the header, so it has to change along with the table.
std::array<TextBox*, 20> MainWindow::sheetFields()
{
    std::array<TextBox*, 20> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = &(this->*sheetRows[i].field);
    return fields;
}

std::array<TextBox*, 8> MainWindow::companyFields()
{
    std::array<TextBox*, 8> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = &(this->*companyRows[i].field);
    return fields;
}

// Gives 31 pointers: 20 sheet fields, 8 company fields and 3 others. They point into this window,
// which keeps ownership.
std::vector<TextBox*> MainWindow::textBoxes()
{
    std::vector<TextBox*> boxes;
    for (TextBox* field : sheetFields())
        boxes.push_back(field);
    for (TextBox* field : companyFields())
        boxes.push_back(field);
    boxes.push_back(&SiteTech);
    boxes.push_back(&SiteNick);
    boxes.push_back(&Text1);
    return boxes;
}

std::vector<Label*> MainWindow::labels()
{
    std::vector<Label*> all;
    for (const SheetRow& row : sheetRows)
        all.push_back(&(this->*row.label));
    for (const CompanyRow& row : companyRows)
        all.push_back(&(this->*row.label));
    all.push_back(&Label29);
    all.push_back(&Label30);
    return all;
}

std::vector<Button*> MainWindow::buttons()
{
    return {&CompanySave, &CompanyClose, &SiteSave, &SiteDelete, &SiteClose};
}

std::vector<Frame*> MainWindow::frames() { return {&SiteBox, &CompanyBox}; }

// Returns straight after running a handler, so a handler that locks or unlocks menus cannot affect
// the rest of the search.
bool MainWindow::trigger(std::string_view itemName)
{
    for (TopMenu& top : menus_) {
        // A top menu counts as a command only when it has no items: "mu_companyinfo" runs, while
        // "mu_programs" matches nothing and ends in false.
        if (top.items.empty() && top.name == itemName) {
            if (!top.enabled)
                return false;
            top.onClick();
            return true;
        }
        for (MenuItem& item : top.items) {
            if (item.name == itemName) {
                // Items have no enabled flag of their own; the state of the menu above them
                // decides.
                if (!top.enabled)
                    return false;
                item.onClick();
                return true;
            }
        }
    }
    return false;
}

// Only records the size. FillClientArea reads it when it is called, so a panel placed earlier
// keeps its old rectangle until it is filled again.
void MainWindow::setClientArea(int width, int height)
{
    clientWidth_ = width;
    clientHeight_ = height;
}

void MainWindow::Form_Load()
{
    CompanyBox.rect.left = 0;
    CompanyBox.rect.top = 0;
    CompanyStartup();
    SiteBox.rect.left = 0;
    SiteBox.rect.top = 0;
}

// Caps the outer size and sets no minimum. Each direction is treated alone: 9000 wide by 5000 high
// becomes 7965 by 5000.
void MainWindow::Form_Resize()
{
    WindowFrame& frame = platform_.frame;
    // A minimized window is left alone, so its size is neither compared nor changed.
    if (frame.isMinimized())
        return;
    if (frame.outerHeight() > maxOuterHeight)
        frame.setOuterHeight(maxOuterHeight);
    if (frame.outerWidth() > maxOuterWidth)
        frame.setOuterWidth(maxOuterWidth);
}

void MainWindow::CopyField(const TextBox& field)
{
    platform_.clipboard.setText(field.text());
    platform_.frame.minimize();
}

// Nothing calls this when CurrentProgram or CurrentSite is assigned, since both are plain members;
// whoever changes them has to call it. With both empty the caption is just " -> ".
void MainWindow::UpdateMainCaption()
{
    caption_ = std::string(trim(CurrentProgram)) + " -> " + std::string(trim(CurrentSite));
}

// The designed help viewer first; a desktop without it gets the user guide.
void MainWindow::mu_helpContents_Click()
{
    // The guide is tried only when the viewer did not start, and the message below is reached only
    // when both have failed.
    if (platform_.launcher.startDetached("winhelp.exe", {"velmo.hlp"}) || platform_.guide.open())
        return;
    // An empty place selects the "not installed" wording; otherwise the user is given the page to
    // open by hand.
    const std::string page = platform_.guide.place();
    Message("The help viewer could not be started:\r\nwinhelp.exe velmo.hlp\r\n" +
            (page.empty() ? std::string("The user guide is not installed either.")
                          : "The user guide could not be opened in a web browser either. Open it by hand:\r\n" + page));
}

void MainWindow::mu_helpAbout_Click()
{
    Message(std::string(appTitle) + " " + std::string(appVersion) + "\r\n" + std::string(appDescription) +
            ".\r\nCopyright (C) 2026 The Velmora developers");
}

void MainWindow::Message(const std::string& text)
{
    platform_.messageBoxes.show({text, std::string(appTitle), MessageButtons::Ok, MessageIcon::None, 0});
}

void MainWindow::ReportFileError(const IoError& error) { Message(describe(error)); }

std::optional<FolderLock> MainWindow::LockFolder(const std::string& changing, Change change)
{
    // A change that will be refused is told as what it is, before the locks
    // of folders it could not change anyway.
    if (Status may = platform_.files.mayChange(changing, change); !may) {
        ReportFileError(may.error());
        return std::nullopt;
    }
    std::optional<BusyCursor> waiting;
    auto lock = FolderLock::take(platform_.files, {changing}, [this, &waiting] {
        if (!waiting)
            waiting.emplace(platform_.frame);
    });
    waiting.reset();
    if (!lock) {
        ReportFileError(lock.error());
        return std::nullopt;
    }
    return std::move(*lock);
}

// A status can be ok and still carry a note. Such a note is shown to the user, yet the result
// stays true because the change did take effect.
bool MainWindow::WasDone(const Status& status)
{
    if (!status.ok() || status.noted())
        ReportFileError(status.error());
    return status.ok();
}

bool MainWindow::EnsureFileExists(const std::string& name)
{
    auto state = platform_.files.state(name);
    if (!state) {
        ReportFileError(state.error());
        return false;
    }
    if (*state != FileState::Missing)
        return true;
    std::optional<FolderLock> lock = LockFolder(name, Change::InPlace);
    return lock && WasDone(ensureFileExists(platform_.files, name));
}

std::optional<FolderLock> MainWindow::LockUnchanged(const std::string& name, std::optional<ReadMark> expected,
                                                    const std::function<Result<ReadMark>()>& markNow)
{
    for (;;) {
        std::optional<FolderLock> lock = LockFolder(name, Change::Replace);
        if (!lock || !expected)
            return lock;
        auto now = markNow();
        if (!now) {
            ReportFileError(now.error());
            return std::nullopt;
        }
        if (*now == *expected)
            return lock;
        lock.reset();
        MessageRequest ask{name + " was changed by another window or program since it was opened. Replace it "
                                  "with this text?",
                           "Confirm", MessageButtons::YesNo, MessageIcon::Question, 1};
        if (platform_.messageBoxes.show(ask) != MessageAnswer::Yes)
            return std::nullopt;
        // Replaced as it was when the user said yes, and asked again should
        // it change once more.
        expected = *now;
    }
}

// True means refused, and the user has already seen why, so a caller stops on true without adding
// a message.
bool MainWindow::RefuseUnplainName(const std::string& fileName)
{
    auto refusal = plainNameRefusal(fileName);
    if (refusal)
        Message(*refusal);
    return refusal.has_value();
}

}  // namespace velmora
