#include "MainWindowView.h"

#include "Cp1252.h"
#include "FieldWidgets.h"
#include "Twips.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <ranges>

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

// Whether a one-line caption may need more than `width` pixels. A label's
// size hint lays its text out in full, a good part of the start-up; its width
// is the text's advance plus what the last glyph reaches past it, rounded up,
// so that is measured first and the pixel to spare covers the rounding.
bool mayOverrun(const QString& caption, const QFont& font, int width)
{
    if (caption.isEmpty())
        return false;
    const QFontMetricsF metrics(font);
    const qreal overhang = std::max<qreal>(0, -metrics.rightBearing(caption.back()));
    return std::ceil(metrics.horizontalAdvance(caption) + overhang) + 1 >= width;
}

}  // namespace

MainWindowView::MainWindowView(MainWindow& model) : model_(model)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora-32.png")));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    // The light edge colour of three-dimensional elements, from the desktop's scheme.
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Midlight));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);
    buildMenus();
    buildControls();

    // The captions carry no access keys, so F10 opens the menu bar from the
    // keyboard, as on other Linux desktops; the arrow keys then walk it.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        for (QAction* top : menuBar()->actions()) {
            if (top->isEnabled()) {
                menuBar()->setFocus(Qt::ShortcutFocusReason);
                menuBar()->setActiveAction(top);
                return;
            }
        }
    });
}

QSize MainWindowView::designSize() const
{
    return {toPixels(MainWindow::designClientWidth),
            toPixels(MainWindow::designClientHeight) + menuBar()->sizeHint().height()};
}

void MainWindowView::load()
{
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
    auto* box = new QGroupBox(fromCp1252(frame->caption), client_);
    box->setObjectName(QString::fromStdString(frame->name));
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    box->setPalette(palette);
    box->hide();
    frames_[frame] = box;
    return box;
}

void MainWindowView::bindTextBox(TextBox& box, QWidget* parent)
{
    TextBinding binding{&box};
    QWidget* widget;
    if (box.multiLine) {
        auto* edit = new FieldTextEdit(box.maxLength, parent);
        connect(edit, &FieldTextEdit::doubleClicked, this, [this, &box] {
            if (box.onDoubleClick)
                run(box.onDoubleClick);
        });
        binding.multi = edit;
        widget = edit;
    } else {
        auto* edit = new FieldLineEdit(box.maxLength, parent);
        connect(edit, &QLineEdit::textEdited, this, [this, &box, edit](const QString& text) {
            std::string bytes = toCp1252(text);
            QString shown = fromCp1252(bytes);
            if (shown != text) {  // a character without a Windows-1252 form became "?"
                int cursor = edit->cursorPosition();
                edit->setTextQuietly(shown);
                edit->setCursorPosition(cursor);
            }
            box.setText(std::move(bytes));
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
}

void MainWindowView::addLabel(const Label& label, QWidget* parent)
{
    const QString caption = fromCp1252(label.caption);
    auto* widget = new QLabel(caption, parent);
    widget->setObjectName(QString::fromStdString(label.name));
    // A label lies beneath every control, so it may run on past its
    // designed width where the substitute font is a little wider.
    QRect place = toPixels(label.rect);
    if (mayOverrun(caption, widget->font(), place.width()))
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
    for (TextBox* field : model_.sheetFields())
        bindTextBox(*field, client_);

    files_ = new QListWidget(client_);
    files_->setObjectName(QString::fromStdString(model_.File1.name));
    files_->setFont(controlFont());
    files_->setToolTip(fromCp1252(model_.File1.tooltip));
    files_->setAccessibleName(QStringLiteral("Program information files"));
    files_->setUniformItemSizes(true);
    connect(files_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (refreshing_ || row < 0)
            return;
        fileJustChosen_ = true;
        model_.File1.select(row);
        run(model_.File1.onClick);
    });
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click on the entry already chosen loads it again.
        if (!fileJustChosen_ && item) {
            model_.File1.select(files_->row(item));
            run(model_.File1.onClick);
        }
        fileJustChosen_ = false;
    });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] {
        fileJustChosen_ = false;
        run(model_.File1.onDoubleClick);
    });

    bindTextBox(model_.Text1, client_);

    list_ = new QListWidget(client_);
    list_->setObjectName(QString::fromStdString(model_.List1.name));
    list_->setFont(controlFont());
    list_->setAccessibleName(QStringLiteral("Site list"));
    list_->setUniformItemSizes(true);  // scrolling a long list never measures every row
    list_->setSortingEnabled(false);   // the model keeps the order that ignores case
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!refreshing_)
            model_.List1.select(row);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        model_.List1.select(list_->row(item));
        run(model_.List1.onDoubleClick);
    });

    // The frames start hidden; what they hold is built when each first shows
    // (fillFrame), which spares the start-up a third of the window's widgets.
    // The site frame lies on top.
    parentFor(&model_.CompanyBox)->raise();
    parentFor(&model_.SiteBox)->raise();
    setTabOrder();
}

void MainWindowView::fillFrame(const Frame& frame)
{
    QWidget* box = parentFor(&frame);
    for (Label* label : model_.labels())
        if (label->frame == &frame)
            addLabel(*label, box);
    for (TextBox* field : model_.textBoxes())
        if (field->frame == &frame)
            bindTextBox(*field, box);
    for (Button* button : model_.buttons()) {
        if (button->frame != &frame)
            continue;
        auto* widget = new QPushButton(fromCp1252(button->caption), box);
        widget->setObjectName(QString::fromStdString(button->name));
        widget->setFont(controlFont());
        widget->setAutoDefault(false);
        connect(widget, &QPushButton::clicked, this, [this, button] { run(button->onClick); });
        buttons_.emplace_back(button, widget);
    }
    filledFrames_.insert(&frame);
    setTabOrder();
}

void MainWindowView::setTabOrder()
{
    std::vector<std::pair<int, QWidget*>> order;
    for (const TextBinding& binding : texts_)
        order.emplace_back(binding.box->tabIndex, binding.line ? static_cast<QWidget*>(binding.line)
                                                               : static_cast<QWidget*>(binding.multi));
    for (const auto& [button, widget] : buttons_)
        order.emplace_back(button->tabIndex, widget);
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
        QString text = binding.multi->toPlainText();
        std::string bytes = toModelText(text);
        binding.box->setText(bytes);
        binding.shownRevision = binding.box->revision.value();
        if (fromModelText(bytes) != text)  // show the "?" that replaced a character
            binding.shownRevision = ~std::uint64_t(0);
    }
}

void MainWindowView::run(const std::function<void()>& handler)
{
    if (!handler)
        return;
    flushEdits();
    handler();
    refresh();
}

void MainWindowView::refresh()
{
    refreshing_ = true;
    setWindowTitle(fromCp1252(model_.caption()));
    for (const auto& [frame, box] : frames_)
        if (frame->visible && !filledFrames_.contains(frame))
            fillFrame(*frame);  // while still hidden, so what it holds shows with it

    for (TextBinding& binding : texts_) {
        TextBox& box = *binding.box;
        QWidget* widget = binding.line ? static_cast<QWidget*>(binding.line) : binding.multi;
        widget->setGeometry(toPixels(box.rect));
        if (binding.shownRevision != box.revision.value()) {
            if (binding.line) {
                binding.line->setTextQuietly(fromCp1252(box.text()));
                binding.line->setCursorPosition(0);
            } else {
                binding.multi->setTextQuietly(fromModelText(box.text()));
            }
            binding.shownRevision = box.revision.value();
        }
        widget->setVisible(box.visible);
    }
    for (auto& [frame, box] : frames_) {
        box->setTitle(fromCp1252(frame->caption));
        box->setGeometry(toPixels(frame->rect));
        box->setVisible(frame->visible);
    }
    for (auto& [button, widget] : buttons_) {
        widget->setGeometry(toPixels(button->rect));
        widget->setEnabled(button->enabled);
    }

    files_->setGeometry(toPixels(model_.File1.rect));
    if (shownFilesRevision_ != model_.File1.revision.value()) {
        files_->clear();
        for (const std::string& entry : model_.File1.entries())
            files_->addItem(fromCp1252(entry));
        shownFilesRevision_ = model_.File1.revision.value();
    }
    files_->setCurrentRow(model_.File1.selected());
    files_->setVisible(model_.File1.visible);

    list_->setGeometry(toPixels(model_.List1.rect));
    if (shownListRevision_ != model_.List1.revision.value()) {
        // Filled in one call with updates off: no per-item layout or re-sort.
        list_->setUpdatesEnabled(false);
        list_->clear();
        QStringList items;
        items.reserve(static_cast<qsizetype>(model_.List1.items().size()));
        for (std::string_view item : model_.List1.items())
            items << fromCp1252(item);
        list_->addItems(items);
        list_->setUpdatesEnabled(true);
        shownListRevision_ = model_.List1.revision.value();
    }
    if (list_->currentRow() != model_.List1.selected())
        list_->setCurrentRow(model_.List1.selected());
    list_->setVisible(model_.List1.visible);

    for (const TopMenu& top : model_.menus())
        topActions_[top.name]->setEnabled(top.enabled);
    refreshing_ = false;
}

void MainWindowView::reportClientArea()
{
    model_.setClientArea(toTwips(client_->width()), toTwips(client_->height()));
}

void MainWindowView::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    reportClientArea();
    model_.Form_Resize();
}

void MainWindowView::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        model_.Form_Resize();
}

}  // namespace velmora::ui
