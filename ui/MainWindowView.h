#pragma once
// The real window: widgets built from MainWindow's controls. Every event is
// forwarded to the model's handler through run(), which first hands the
// user's edits to the model and afterwards shows what the handler changed.

#include "EntryListModel.h"
#include "FocusGuard.h"
#include "app/MainWindow.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

class QAction;
class QLabel;
class QPushButton;

namespace velmora::ui {

class CaptionedFrame;
class EntryListView;
class KeyboardMenuBar;
class FieldLineEdit;
class FieldTextEdit;

class MainWindowView final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindowView(MainWindow& model);

    // Load step, first refresh and design size; the caller shows the window.
    void load();
    // Forwards one event to the model.
    void run(const std::function<void()>& handler);
    // Shows the model's current state.
    void refresh();

    QAction* action(const QString& name) const;
    QWidget* control(const QString& name) const;
    // The client area's height at the design size, menu bar excluded.
    QSize designSize() const;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TextBinding {
        TextBox* box;
        FieldLineEdit* line = nullptr;
        FieldTextEdit* multi = nullptr;
        std::uint64_t shownRevision = ~std::uint64_t(0);
        int wholeDefaultWidth = 0;  // the width, in pixels, that shows the default text whole
        QWidget* widget() const;
    };

    void buildControls();
    void addLabel(const Label& label, QWidget* parent);
    void fillFrame(const Frame& frame);
    void buildMenus();
    // Builds the widget of a text box and returns it.
    QWidget* bindTextBox(TextBox& box, QWidget* parent);
    // Where a sheet field is placed: where the design puts it, a little wider
    // where that shows its default text whole and nothing lies there.
    QRect placeOf(const TextBinding& binding) const;
    void setTabOrder();
    void setBuddies();
    EntryListView* addEntryList(const std::string& name, const QString& accessibleName);
    void flushEdits();
    void showLists();
    // The height, in pixels, of what the shown frames cover of a panel's top.
    int coveredByFrames(const TwipRect& panel);
    void reportClientArea();
    void limitSize();
    QWidget* parentFor(const Frame* frame);

    MainWindow& model_;
    KeyboardMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    std::vector<TextBinding> texts_;
    std::vector<std::pair<const Label*, QLabel*>> labels_;
    std::vector<std::pair<Button*, QPushButton*>> buttons_;
    std::map<const Frame*, CaptionedFrame*> frames_;
    std::set<const Frame*> filledFrames_;
    using PanelEntries = std::remove_cvref_t<decltype(std::declval<const ListPanel&>().items())>;
    using FileEntries = std::remove_cvref_t<decltype(std::declval<const FileListBox&>().entries())>;
    QWidget* text_ = nullptr;
    EntryListView* list_ = nullptr;
    EntryListModel<PanelEntries>* listEntries_ = nullptr;
    EntryListView* files_ = nullptr;
    EntryListModel<FileEntries>* fileEntries_ = nullptr;
    std::uint64_t shownListRevision_ = ~std::uint64_t(0);
    std::uint64_t shownFilesRevision_ = ~std::uint64_t(0);
    std::map<std::string, QAction*> topActions_;
    FocusGuard focus_{this};
    bool refreshing_ = false;
};

}  // namespace velmora::ui
