#include "QtPlatform.h"

#include "Cp1252.h"
#include "Twips.h"

#include <QClipboard>
#include <QDate>
#include <QEvent>
#include <QFontDatabase>
#include <QLayout>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>

namespace velmora::ui {

namespace {

// A message box wide enough for its whole title. The window system draws the
// title in the desktop's title font, bold as a rule, beside the window's icon
// and up to three buttons, each about one and a half lines of that font
// wide; Qt sizes a box by its text and buttons and leaves the title less.
class TitledMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The box sizes itself to its content as it shows and whenever its
    // layout asks again; the title's room is made after each time.
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            makeRoomForTitle();
        return handled;
    }

private:
    void makeRoomForTitle()
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        const QFontMetrics metrics(font);
        const int wanted = metrics.horizontalAdvance(windowTitle()) + 6 * metrics.height();
        if (width() < wanted)
            setFixedSize(wanted, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted) : height());
    }
};

}  // namespace

MessageAnswer QtMessageBoxes::show(const MessageRequest& request)
{
    if (beforeShow_)
        beforeShow_();
    // A box shown during a command that shows the wait cursor still takes
    // clicks: it shows the usual arrow.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard([busy] {
        if (busy)
            QGuiApplication::restoreOverrideCursor();
    });
    TitledMessageBox box(parent_);
    // A title and a close button, nothing to minimize or maximize: the box
    // is modal and sized to its text.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowTitle(fromCp1252(request.title));
    box.setText(fromModelText(request.text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(request.icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon);

    QList<QMessageBox::StandardButton> order;
    switch (request.buttons) {
    case MessageButtons::Ok: order = {QMessageBox::Ok}; break;
    case MessageButtons::YesNo: order = {QMessageBox::Yes, QMessageBox::No}; break;
    case MessageButtons::YesNoCancel: order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    }
    QMessageBox::StandardButtons all;
    for (auto button : order)
        all |= button;
    box.setStandardButtons(all);
    if (request.defaultButton >= 0 && request.defaultButton < order.size())
        box.setDefaultButton(order[request.defaultButton]);
    if (request.buttons == MessageButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);

    box.exec();
    auto* clicked = box.clickedButton();
    switch (clicked ? box.standardButton(clicked) : QMessageBox::NoButton) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    default:
        if (request.buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }
}

void QtClipboard::setText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(fromModelText(text));
}

void QtWindowFrame::minimize()
{
    if (window_)
        window_->showMinimized();
}

void QtWindowFrame::showBusy(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

bool QtWindowFrame::isMinimized() const { return window_ && window_->isMinimized(); }

int QtWindowFrame::outerWidth() const { return window_ ? toTwips(window_->frameGeometry().width()) : 0; }

int QtWindowFrame::outerHeight() const { return window_ ? toTwips(window_->frameGeometry().height()) : 0; }

void QtWindowFrame::setOuterWidth(int twips)
{
    if (!window_)
        return;
    int decoration = window_->frameGeometry().width() - window_->width();
    window_->resize(toPixels(twips) - decoration, window_->height());
}

void QtWindowFrame::setOuterHeight(int twips)
{
    if (!window_)
        return;
    int decoration = window_->frameGeometry().height() - window_->height();
    window_->resize(window_->width(), toPixels(twips) - decoration);
}

bool QtProgramLauncher::startDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const auto& argument : arguments)
        args << fromCp1252(argument);
    // No shell: the program and its arguments are passed as they are.
    return QProcess::startDetached(fromCp1252(program), args);
}

Date SystemClock::today() const
{
    QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

std::string SystemRegionalSettings::shortDatePattern() const
{
    return toCp1252(QLocale::system().dateFormat(QLocale::ShortFormat));
}

std::string SystemRegionalSettings::shortDate(const Date& date) const
{
    return toCp1252(QLocale::system().toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat));
}

}  // namespace velmora::ui
