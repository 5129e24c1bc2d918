// The two full-window panels and the menu lock that keeps one of them in use
// at a time.

#include "MainWindow.h"

namespace velmora {

void MainWindow::FillClientArea(TwipRect& panel)
{
    panel.top = 0;
    panel.left = 0;
    panel.width = clientWidth_;
    panel.height = clientHeight_;
}

// The owner's own menu is enabled too: a site-frame button can show the
// maintenance list while another owner's lock had disabled "Maintain Site
// Lists", and "Close Site Editor" must still be there to close it.
void MainWindow::LockMenus(std::string_view owner)
{
    for (TopMenu& top : menus_)
        if (top.lockable)
            top.enabled = top.name == owner;
}

// Whoever locked them, every lockable menu is enabled again; a text panel
// still shown beneath the list panel that closed keeps its own owner's lock,
// so its content cannot be replaced unsaved.
void MainWindow::UnlockMenus()
{
    for (TopMenu& top : menus_)
        if (top.lockable)
            top.enabled = true;
    if (Text1.visible && !List1.visible) {
        if (std::string_view owner = text1Owner(); !owner.empty())
            LockMenus(owner);
    }
}

std::string_view MainWindow::text1Name() const
{
    switch (text1Holds_) {
    case Text1Content::Announcement: return "Announcement";
    case Text1Content::Report: return "Distribution record";
    case Text1Content::Notes: return "Notes";
    case Text1Content::Design: break;
    }
    return "Text panel";
}

std::string_view MainWindow::list1Name() const { return SubmitMode ? "Distribution list" : "Site list maintenance"; }

std::string_view MainWindow::text1Owner() const
{
    switch (text1Holds_) {
    case Text1Content::Announcement: return "mu_email";
    case Text1Content::Report: return "mu_history";
    case Text1Content::Notes: return "mu_notes";
    case Text1Content::Design: break;
    }
    return {};
}

}  // namespace velmora
