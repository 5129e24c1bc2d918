#include "MainWindowView.h"

#include "CaptionedFrame.h"
#include "Cp1252.h"
#include "EntryListView.h"
#include "FieldWidgets.h"
#include "KeyboardMenuBar.h"
#include "Twips.h"
#include "app/ShownText.h"
#include "storage/Text.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>

#include <algorithm>
#include <ranges>

// The resources are linked from a static library, which keeps them only
// when something names them; Qt's macro must be used outside a namespace.
static void loadResources() { Q_INIT_RESOURCE(resources); }

namespace velmora::ui {

namespace {

// Text boxes, list boxes and buttons; labels and frame captions keep the
// window's default font.
QFont controlFont()
{
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

}  // namespace

MainWindowView::MainWindowView(MainWindow& model) : model_(model)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    loadResources();
    setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora-32.png")));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    // The light edge colour of three-dimensional elements, from the desktop's scheme.
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Midlight));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);
    menuBar_ = new KeyboardMenuBar(this);
    setMenuBar(menuBar_);
    buildMenus();
    buildControls();
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, menuBar_, &KeyboardMenuBar::open);
}

QSize MainWindowView::designSize() const
{
    return {toPixels(MainWindow::designClientWidth),
            toPixels(MainWindow::designClientHeight) + menuBar()->sizeHint().height()};
}

void MainWindowView::load()
{
    limitSize();
    resize(designSize());
    reportClientArea();
    run([this] { model_.Form_Load(); });
}

QWidget* MainWindowView::parentFor(const Frame* frame)
{
    if (!frame)
        return client_;
    auto found = frames_.find(frame);
    if (found != frames_.end())
        return found->second;
    auto* box = new CaptionedFrame(client_);
    box->setObjectName(QString::fromStdString(frame->name));
    box->hide();
    frames_[frame] = box;
    return box;
}

QWidget* MainWindowView::TextBinding::widget() const
{
    return line ? static_cast<QWidget*>(line) : multi;
}

QWidget* MainWindowView::bindTextBox(TextBox& box, QWidget* parent)
{
    TextBinding binding{&box};
    QWidget* widget;
    if (box.multiLine) {
        auto* edit = new FieldTextEdit(box.maxLength, parent);
        connect(edit, &FieldTextEdit::doubleClicked, this, [this, &box] {
            if (box.onDoubleClick)
                run(box.onDoubleClick);
        });
        connect(edit, &FieldTextEdit::pasteRefused, this, [this] { run([this] { model_.Message(pasteTooLong()); }); });
        binding.multi = edit;
        widget = edit;
    } else {
        auto* edit = new FieldLineEdit(box.maxLength, parent);
        connect(edit, &QLineEdit::textEdited, this, [this, &box](const QString& text) {
            box.setText(toCp1252(text));
            for (TextBinding& b : texts_)
                if (b.box == &box)
                    b.shownRevision = box.revision.value();
        });
        connect(edit, &FieldLineEdit::doubleClicked, this, [this, &box] {
            if (box.onDoubleClick)
                run(box.onDoubleClick);
        });
        binding.line = edit;
        widget = edit;
    }
    widget->setObjectName(QString::fromStdString(box.name));
    widget->setFont(controlFont());
    widget->setAccessibleName(fromCp1252(box.accessibleName));
    texts_.push_back(binding);
    return widget;
}

void MainWindowView::addLabel(const Label& label, QWidget* parent)
{
    const QString caption = fromCp1252(label.caption);
    auto* widget = new QLabel(caption, parent);
    widget->setObjectName(QString::fromStdString(label.name));
    // A label lies beneath every control, so it may run on past its
    // designed width where the substitute font is a little wider.
    QRect place = toPixels(label.rect);
    place.setWidth(std::max(place.width(), widget->sizeHint().width()));
    widget->setGeometry(place);
    labels_.emplace_back(&label, widget);
}

void MainWindowView::buildControls()
{
    // Created from the bottom of the stacking order up: later siblings lie on top.
    auto* rule = new QFrame(client_);
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(toPixels(model_.Line1.left), 0, toPixels(model_.Line1.width), 2);

    for (Label* label : model_.labels())
        if (!label->frame)
            addLabel(*label, client_);
    std::vector<std::pair<QWidget*, int>> sheet;
    for (TextBox* field : model_.sheetFields()) {
        QWidget* widget = bindTextBox(*field, client_);
        sheet.emplace_back(widget, field->tabIndex);
        if (auto* line = qobject_cast<FieldLineEdit*>(widget)) {
            line->setGeometry(toPixels(field->rect));
            texts_.back().wholeDefaultWidth = line->widthShowingWhole(fromCp1252(field->text()));
        }
    }

    files_ = addEntryList(model_.File1.name, QStringLiteral("Program information files"));
    files_->setToolTip(fromCp1252(model_.File1.tooltip));
    fileEntries_ = new EntryListModel<FileEntries>(model_.File1.entries(), files_);
    files_->setModel(fileEntries_);
    connect(files_, &EntryListView::picked, this, [this] {
        model_.File1.select(files_->selectedRow());
        run(model_.File1.onClick);
    });
    connect(files_, &EntryListView::doubleClickedOrEntered, this, [this] { run(model_.File1.onDoubleClick); });

    text_ = bindTextBox(model_.Text1, client_);

    list_ = addEntryList(model_.List1.name, fromCp1252(model_.list1Name()));
    listEntries_ = new EntryListModel<PanelEntries>(model_.List1.items(), list_);
    list_->setModel(listEntries_);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!refreshing_)
            model_.List1.select(list_->selectedRow());
    });
    connect(list_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        model_.List1.select(index.row());
        run(model_.List1.onDoubleClick);
    });

    // The frames start hidden; what they hold is built when each first shows
    // (fillFrame). Built here, their third of the window's widgets would bring
    // the start-up to the very edge of its budget, one and a half times that
    // of the smallest Qt Widgets program (bench/StartupBench.cpp). The site
    // frame lies on top.
    QWidget* companyBox = parentFor(&model_.CompanyBox);
    QWidget* siteBox = parentFor(&model_.SiteBox);
    companyBox->raise();
    siteBox->raise();

    // From the top of the stacking order down.
    focus_.addLayer(siteBox, FocusGuard::Kind::Frame);
    focus_.addLayer(companyBox, FocusGuard::Kind::Frame);
    focus_.addLayer(list_, FocusGuard::Kind::Panel);
    focus_.addLayer(text_, FocusGuard::Kind::Panel);
    focus_.addLayer(files_, FocusGuard::Kind::Panel);
    focus_.addControl(list_, list_, model_.List1.tabIndex);
    focus_.addControl(text_, text_, model_.Text1.tabIndex);
    focus_.addControl(files_, files_, model_.File1.tabIndex);
    for (const auto& [field, tabIndex] : sheet)
        focus_.addControl(field, nullptr, tabIndex);
    for (const auto& [label, widget] : labels_)
        focus_.addControl(widget, nullptr, -1);
    setTabOrder();
    setBuddies();
}

EntryListView* MainWindowView::addEntryList(const std::string& name, const QString& accessibleName)
{
    auto* list = new EntryListView(client_);
    list->setObjectName(QString::fromStdString(name));
    list->setFont(controlFont());
    list->setAccessibleName(accessibleName);
    return list;
}

void MainWindowView::fillFrame(const Frame& frame)
{
    QWidget* box = parentFor(&frame);
    for (Label* label : model_.labels()) {
        if (label->frame == &frame) {
            addLabel(*label, box);
            focus_.addControl(labels_.back().second, box, -1);
        }
    }
    for (TextBox* field : model_.textBoxes())
        if (field->frame == &frame)
            focus_.addControl(bindTextBox(*field, box), box, field->tabIndex);
    for (Button* button : model_.buttons()) {
        if (button->frame != &frame)
            continue;
        auto* widget = new QPushButton(fromCp1252(button->caption), box);
        widget->setObjectName(QString::fromStdString(button->name));
        widget->setFont(controlFont());
        // Enter presses the button that has the focus, as Space does.
        widget->setAutoDefault(true);
        connect(widget, &QPushButton::clicked, this, [this, button] { run(button->onClick); });
        buttons_.emplace_back(button, widget);
        focus_.addControl(widget, box, button->tabIndex);
    }
    filledFrames_.insert(&frame);
    setTabOrder();
    setBuddies();
}

// Each label names its field to a screen reader.
void MainWindowView::setBuddies()
{
    for (const auto& [label, widget] : labels_) {
        if (widget->buddy() || !label->field)
            continue;
        for (const TextBinding& binding : texts_)
            if (binding.box == label->field)
                widget->setBuddy(binding.widget());
    }
}

// The substitute font is a little wider than the designed one: "dollars"
// would run into the border of its box. The box grows into the space beside
// it, as a label runs on, but never over another control.
QRect MainWindowView::placeOf(const TextBinding& binding) const
{
    QRect place = toPixels(binding.box->rect);
    if (binding.wholeDefaultWidth <= place.width())
        return place;
    int room = binding.wholeDefaultWidth - place.width();
    auto keepOff = [&](const QRect& other) {
        if (other.left() > place.right() && other.top() <= place.bottom() && other.bottom() >= place.top())
            room = std::min(room, other.left() - place.right() - 3);
    };
    for (const TextBinding& other : texts_)
        if (!other.box->frame)
            keepOff(toPixels(other.box->rect));
    for (const auto& [label, widget] : labels_)
        if (!label->frame)
            keepOff(toPixels(label->rect));
    place.setWidth(place.width() + std::max(0, room));
    return place;
}

void MainWindowView::setTabOrder()
{
    std::vector<std::pair<int, QWidget*>> order;
    for (const TextBinding& binding : texts_)
        order.emplace_back(binding.box->tabIndex, binding.widget());
    for (const auto& [button, widget] : buttons_)
        order.emplace_back(button->tabIndex, widget);
    order.emplace_back(model_.File1.tabIndex, files_);
    order.emplace_back(model_.List1.tabIndex, list_);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

void MainWindowView::buildMenus()
{
    QMenuBar* bar = menuBar();
    for (TopMenu& top : model_.menus()) {
        QAction* topAction;
        if (top.items.empty()) {
            topAction = bar->addAction(fromCp1252(top.caption));
            connect(topAction, &QAction::triggered, this, [this, &top] { run(top.onClick); });
        } else {
            QMenu* menu = bar->addMenu(fromCp1252(top.caption));
            menu->setObjectName(QString::fromStdString(top.name));
            topAction = menu->menuAction();
            for (MenuItem& item : top.items) {
                QAction* action = menu->addAction(fromCp1252(item.caption));
                action->setObjectName(QString::fromStdString(item.name));
                connect(action, &QAction::triggered, this, [this, &item] { run(item.onClick); });
            }
        }
        topAction->setObjectName(QString::fromStdString(top.name));
        topActions_[top.name] = topAction;
    }
}

QAction* MainWindowView::action(const QString& name) const
{
    auto found = topActions_.find(name.toStdString());
    if (found != topActions_.end())
        return found->second;
    for (QAction* top : topActions_ | std::views::values)
        if (QMenu* menu = top->menu())
            for (QAction* item : menu->actions())
                if (item->objectName() == name)
                    return item;
    return nullptr;
}

QWidget* MainWindowView::control(const QString& name) const
{
    return findChild<QWidget*>(name);
}

void MainWindowView::flushEdits()
{
    for (TextBinding& binding : texts_) {
        if (!binding.multi || !binding.multi->userEdited())
            continue;
        binding.multi->clearUserEdited();
        binding.box->setText(binding.multi->text());
        binding.shownRevision = binding.box->revision.value();
    }
}

void MainWindowView::run(const std::function<void()>& handler)
{
    if (!handler)
        return;
    menuBar_->giveFocusBack();
    flushEdits();
    handler();
    refresh();
}

void MainWindowView::refresh()
{
    refreshing_ = true;
    focus_.beforeChange();
    setWindowTitle(fromCp1252(model_.caption()));
    for (const auto& [frame, box] : frames_)
        if (frame->visible && !filledFrames_.contains(frame))
            fillFrame(*frame);  // while still hidden, so what it holds shows with it

    for (TextBinding& binding : texts_) {
        TextBox& box = *binding.box;
        QWidget* widget = binding.widget();
        widget->setGeometry(placeOf(binding));
        if (binding.shownRevision != box.revision.value()) {
            if (binding.line) {
                binding.line->setTextQuietly(fromCp1252(box.text()));
                binding.line->setCursorPosition(0);
            } else {
                binding.multi->showText(box.text());
            }
            binding.shownRevision = box.revision.value();
        }
        if (binding.multi && &box == &model_.Text1)
            binding.multi->setTopMargin(coveredByFrames(box.rect));
        focus_.setShown(widget, box.visible);
    }
    for (auto& [frame, box] : frames_) {
        box->setTitle(fromCp1252(frame->caption));
        // The padding spaces keep the border off the caption's words; a
        // screen reader needs only the words.
        box->setAccessibleName(fromCp1252(trimmed(frame->caption)));
        box->setGeometry(toPixels(frame->rect));
        focus_.setShown(box, frame->visible);
    }
    for (auto& [button, widget] : buttons_) {
        widget->setGeometry(toPixels(button->rect));
        widget->setEnabled(button->enabled);
    }
    showLists();
    text_->setAccessibleName(fromCp1252(model_.text1Name()));
    list_->setAccessibleName(fromCp1252(model_.list1Name()));

    for (const TopMenu& top : model_.menus())
        topActions_[top.name]->setEnabled(top.enabled);
    focus_.afterChange();
    refreshing_ = false;
}

void MainWindowView::showLists()
{
    files_->setGeometry(toPixels(model_.File1.rect));
    if (shownFilesRevision_ != model_.File1.revision.value()) {
        fileEntries_->reset();
        shownFilesRevision_ = model_.File1.revision.value();
    }
    if (files_->selectedRow() != model_.File1.selected())
        files_->selectRow(model_.File1.selected());
    focus_.setShown(files_, model_.File1.visible);

    list_->setGeometry(toPixels(model_.List1.rect));
    list_->setTopMargin(coveredByFrames(model_.List1.rect));
    if (shownListRevision_ != model_.List1.revision.value()) {
        listEntries_->reset();
        shownListRevision_ = model_.List1.revision.value();
    }
    if (list_->selectedRow() != model_.List1.selected())
        list_->selectRow(model_.List1.selected());
    focus_.setShown(list_, model_.List1.visible);
}

// A shown frame lies over a panel; the panel's content starts below it, so
// no entry or line of it is hidden.
int MainWindowView::coveredByFrames(const TwipRect& panel)
{
    const QRect place = toPixels(panel);
    int covered = 0;
    for (const Frame* frame : model_.frames()) {
        const QRect over = toPixels(frame->rect);
        if (frame->visible && over.intersects(place))
            covered = std::max(covered, over.bottom() + 1 - place.top());
    }
    return covered;
}

void MainWindowView::reportClientArea()
{
    model_.setClientArea(toTwips(client_->width()), toTwips(client_->height()));
}

// The size rule's limits as the window's maximum size, for the window
// manager: one that shows a maximize button despite the window's hints (or
// offers maximizing in its menu) then has nothing to grow it to. The frame
// it draws is known once the window is shown, and may change with it.
void MainWindowView::limitSize()
{
    const QSize decoration = frameGeometry().size() - size();
    setMaximumSize(std::max(1, toPixels(MainWindow::maxOuterWidth) - decoration.width()),
                   std::max(1, toPixels(MainWindow::maxOuterHeight) - decoration.height()));
}

void MainWindowView::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    limitSize();
}

void MainWindowView::resizeEvent(QResizeEvent* event)
{
    limitSize();
    QMainWindow::resizeEvent(event);
    reportClientArea();
    model_.Form_Resize();
}

void MainWindowView::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The window has no maximize button; a window manager that offers one
    // anyway (openbox shows it on every window it may resize) would move the
    // window into the corner. It is put back as it was.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        return;
    }
    model_.Form_Resize();
}

}  // namespace velmora::ui
