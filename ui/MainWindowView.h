#pragma once
// The real window: widgets built from MainWindow's controls. Every event is
// forwarded to the model's handler through run(), which first hands the
// user's edits to the model and afterwards shows what the handler changed.

#include "app/MainWindow.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velmora::ui {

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
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TextBinding {
        TextBox* box;
        FieldLineEdit* line = nullptr;
        FieldTextEdit* multi = nullptr;
        std::uint64_t shownRevision = ~std::uint64_t(0);
    };

    void buildControls();
    void addLabel(const Label& label, QWidget* parent);
    void fillFrame(const Frame& frame);
    void buildMenus();
    void bindTextBox(TextBox& box, QWidget* parent);
    void setTabOrder();
    void flushEdits();
    void reportClientArea();
    QWidget* parentFor(const Frame* frame);

    MainWindow& model_;
    QWidget* client_ = nullptr;
    std::vector<TextBinding> texts_;
    std::vector<std::pair<const Label*, QLabel*>> labels_;
    std::vector<std::pair<Button*, QPushButton*>> buttons_;
    std::map<const Frame*, QGroupBox*> frames_;
    std::set<const Frame*> filledFrames_;
    QListWidget* list_ = nullptr;
    QListWidget* files_ = nullptr;
    std::uint64_t shownListRevision_ = ~std::uint64_t(0);
    std::uint64_t shownFilesRevision_ = ~std::uint64_t(0);
    std::map<std::string, QAction*> topActions_;
    bool refreshing_ = false;
    bool fileJustChosen_ = false;
};

}  // namespace velmora::ui
