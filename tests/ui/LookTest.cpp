// The window as drawn: each frame's caption in its top border line with
// every control inside the border, text boxes whose text stays off their
// border, and message boxes wide enough for their whole title. Read from
// the pixels the widgets draw.

#include "UiHarness.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <map>

using namespace velmora;
using namespace velmora::test;

namespace {

// The first run of pixels unlike the background met going from `from` by
// `step`: its first and its last pixel.
std::pair<QPoint, QPoint> firstInk(const QImage& image, QRgb background, QPoint from, QPoint step)
{
    QPoint at = from;
    while (image.rect().contains(at) && image.pixel(at) == background)
        at += step;
    const QPoint first = at;
    while (image.rect().contains(at + step) && image.pixel(at + step) != background)
        at += step;
    return {first, at};
}

// A frame as it draws itself, without its controls.
struct FrameDrawing {
    int topLine = 0;  // the first row of the top border line
    QRect inside;     // what the border encloses
    QRect caption;    // the columns where the top line is broken, and the rows of ink there
};

FrameDrawing readFrame(QWidget* frame)
{
    QImage image(frame->size(), QImage::Format_RGB32);
    frame->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QRgb background = frame->palette().color(QPalette::Window).rgb();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // The border's lines, read along a column right of any caption and a row
    // through the middle.
    const QPoint column(right - 8, 0);
    const QPoint row(0, image.height() / 2);
    const auto top = firstInk(image, background, column, {0, 1});
    const auto below = firstInk(image, background, column + QPoint(0, bottom), {0, -1});
    const auto left = firstInk(image, background, row, {1, 0});
    const auto beside = firstInk(image, background, row + QPoint(right, 0), {-1, 0});

    FrameDrawing drawing;
    drawing.topLine = top.first.y();
    drawing.inside = QRect(QPoint(left.second.x() + 1, top.second.y() + 1),
                           QPoint(beside.second.x() - 1, below.second.y() - 1));
    const QRgb line = image.pixel(top.first);
    int from = -1;
    int to = -1;
    for (int x = drawing.inside.left(); x <= drawing.inside.right(); ++x)
        if (image.pixel(x, drawing.topLine) != line) {
            from = from < 0 ? x : from;
            to = x;
        }
    int inkTop = -1;
    int inkBottom = -1;
    for (int y = 0; from >= 0 && y < image.height() / 2; ++y)
        for (int x = from; x <= to; ++x)
            if (image.pixel(x, y) != background) {
                inkTop = inkTop < 0 ? y : inkTop;
                inkBottom = y;
            }
    drawing.caption = QRect(QPoint(from, inkTop), QPoint(to, inkBottom));
    return drawing;
}

// Where the design puts each control of the frames, in pixels.
std::map<QString, QRect> designedPlaces(MainWindow& model)
{
    auto pixels = [](const TwipRect& r) { return QRect(r.left / 15, r.top / 15, r.width / 15, r.height / 15); };
    std::map<QString, QRect> places;
    for (TextBox* box : model.textBoxes())
        places[QString::fromStdString(box->name)] = pixels(box->rect);
    for (Button* button : model.buttons())
        places[QString::fromStdString(button->name)] = pixels(button->rect);
    for (Label* label : model.labels())
        places[QString::fromStdString(label->name)] = pixels(label->rect);
    return places;
}

// The smallest rectangle around the pixels that differ between two images.
QRect difference(const QImage& a, const QImage& b)
{
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// The part of a text box its own background fills, from the middle out.
QRect backgroundInside(const QImage& box, QRgb base)
{
    const QPoint middle = box.rect().center();
    auto last = [&](QPoint step) {
        QPoint at = middle;
        while (box.rect().contains(at + step) && box.pixel(at + step) == base)
            at += step;
        return at;
    };
    return QRect(QPoint(last({-1, 0}).x(), last({0, -1}).y()), QPoint(last({1, 0}).x(), last({0, 1}).y()));
}

// The text box as drawn now, with nothing focused, so no cursor shows.
QImage drawn(UiHarness& h, QLineEdit* edit)
{
    h.view().refresh();
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    return edit->grab().toImage();
}

}  // namespace

// The ink of a text drawn alone in a box's font, in device pixels.
QRect inkAlone(const QLineEdit* edit, const QString& text)
{
    const qreal ratio = edit->devicePixelRatioF();
    const QFontMetrics metrics(edit->font());
    QImage image(QSize(metrics.horizontalAdvance(text) + 20, metrics.height() + 10) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    const QImage blank = image.copy();
    QPainter painter(&image);
    painter.setFont(edit->font());
    painter.drawText(QPoint(10, 5 + metrics.ascent()), text);
    painter.end();
    return difference(blank, image);
}

class LookTest : public QObject {
    Q_OBJECT

private slots:
    // One field at a time looks selected: the one with the focus. A
    // multi-line box keeps its selection and shows it again on its return.
    void onlyTheFocusedFieldShowsItsSelection_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("a description, then a sheet field") << "app200" << "appOneLine";
        QTest::newRow("a sheet field, then a description") << "appName" << "app500";
        QTest::newRow("a description, then the other") << "app500" << "app200";
    }

    void onlyTheFocusedFieldShowsItsSelection()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        UiHarness h;
        h.start();
        h.model().appName.setText("Zip Tool");
        h.view().refresh();
        const QRgb highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb();
        auto selected = [&](const QString& name) {
            const QImage image = h.widget<QWidget>(name)->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixel(x, y) == highlight;
            return count > 0;
        };
        for (const QString& name : {first, second}) {
            QTest::mouseClick(h.widget<QWidget>(name), Qt::LeftButton);
            press(Qt::Key_A, Qt::ControlModifier);
        }
        QVERIFY(selected(second));
        QVERIFY(!selected(first));
        if (auto* text = h.widget<QPlainTextEdit>(first)) {
            QVERIFY(text->textCursor().hasSelection());
            text->setFocus(Qt::OtherFocusReason);
            QVERIFY(selected(first));
            QVERIFY(!selected(second));
        }
    }

    // The list that takes the focus with no entry chosen shows the focus
    // around its edge; nothing is chosen by it.
    void aFocusedListShowsAFocusMarkWithNoEntryChosen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("list");
        QTest::newRow("distribution list") << "mu_listwebs" << "List1";
        QTest::newRow("maintenance list") << "mu_maintWeb" << "List1";
        QTest::newRow("file list") << "mu_retrievePI" << "File1";
    }

    void aFocusedListShowsAFocusMarkWithNoEntryChosen()
    {
        QFETCH(QString, command);
        QFETCH(QString, list);
        UiHarness h;
        h.dir.write("web.lst", std::string(100, ' ') + std::string(100, ' '));
        h.dir.write("a._PI", "");
        h.start();
        h.model().CurrentProgram = "Zip 2.1";
        QVERIFY(h.triggerAction(command));
        QAbstractItemView* view = h.list(list);
        QCOMPARE(focusName(), list);
        QVERIFY(!view->currentIndex().isValid());
        const QImage focused = view->viewport()->grab().toImage();
        view->clearFocus();
        const QImage unfocused = view->viewport()->grab().toImage();
        const QRect mark = difference(focused, unfocused);
        QVERIFY(!mark.isEmpty());
        // Around the edge, not on an entry.
        QVERIFY2(mark.width() >= focused.width() - 4 && mark.height() >= focused.height() - 4,
                 qPrintable(QString("%1x%2").arg(mark.width()).arg(mark.height())));
        QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
    }

    // The icon lives in resources linked from a static library, which drops
    // them unless they are named: the window then has none, silently.
    void theWindowShowsTheProgramsIcon()
    {
        UiHarness h;
        h.start();
        const QIcon icon = h.view().windowIcon();
        QVERIFY(!icon.isNull());
        const QImage drawn = icon.pixmap(32, 32).toImage();
        QCOMPARE(drawn.size(), QSize(32, 32));
        QVERIFY(drawn.pixelColor(16, 16).alpha() > 0);
    }

    // The substitute font is wider than the designed one: a box grows where
    // its default text would not show whole ("dollars"), at any scale.
    void everyDefaultTextShowsWhole()
    {
        UiHarness h;
        h.start();
        for (TextBox* box : h.model().sheetFields()) {
            if (box->multiLine || box->text().empty())
                continue;
            auto* edit = h.widget<QLineEdit>(QString::fromStdString(box->name));
            const std::string text = box->text();
            box->setText("");
            const QImage empty = drawn(h, edit);
            box->setText(text);
            const QImage shown = drawn(h, edit);
            const QRect ink = difference(empty, shown);
            const QRect clear = backgroundInside(empty, edit->palette().color(QPalette::Base).rgb()).adjusted(1, 1, -1, -1);
            QVERIFY2(clear.contains(ink), box->name.c_str());
            QVERIFY2(ink.width() >= inkAlone(edit, QString::fromStdString(text)).width(),
                     (box->name + ": " + text).c_str());
        }
    }

    void eachFrameHasItsCaptionInItsBorderAndItsControlsInside_data() { addFrameRows(); }

    void eachFrameHasItsCaptionInItsBorderAndItsControlsInside()
    {
        QFETCH(QString, frame);
        QFETCH(QStringList, commands);
        UiHarness h;
        h.start();
        QVERIFY(h.triggerActions(commands));
        QWidget* box = h.widget<QWidget>(frame);
        QVERIFY(box->isVisible());

        const FrameDrawing drawing = readFrame(box);
        QVERIFY2(drawing.caption.left() >= 0 && drawing.caption.width() > 8, "the caption breaks the top border");
        QVERIFY2(drawing.caption.top() < drawing.topLine && drawing.caption.bottom() > drawing.topLine,
                 "the top border runs through the caption");

        const std::map<QString, QRect> designed = designedPlaces(h.model());
        int controls = 0;
        for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible())
                continue;
            ++controls;
            const QByteArray name = control->objectName().toUtf8();
            QVERIFY2(drawing.inside.contains(control->geometry()), name);
            QVERIFY2(!drawing.caption.intersects(control->geometry()), name);
            const QRect place = designed.at(control->objectName());
            QCOMPARE(control->pos(), place.topLeft());
            if (qobject_cast<QLabel*>(control))
                QVERIFY2(control->width() >= place.width(), name);  // a label may run on
            else
                QCOMPARE(control->size(), place.size());
        }
        QVERIFY(controls > 0);
    }

    // The substitute font is wider than the designed one in places
    // ("Suggested Category", "Comments"): a label runs on rather than cut
    // its caption.
    void everyLabelShowsItsWholeCaption()
    {
        UiHarness h;
        h.start();
        QVERIFY(h.triggerActions(bothFramesShown));
        for (Label* label : h.model().labels()) {
            auto* shown = h.widget<QLabel>(QString::fromStdString(label->name));
            QVERIFY2(shown, label->name.c_str());
            QVERIFY2(shown->width() >= shown->sizeHint().width(), label->name.c_str());
        }
    }

    // Capitals and ascenders above, descenders below, and too long for the
    // box: the text keeps at least a pixel of the box's background between it
    // and the border on every side, where it is cut too.
    void noTextTouchesTheBorderOfItsBox()
    {
        UiHarness h;
        h.start();
        QVERIFY(h.triggerActions(bothFramesShown));
        const std::string tall = "Mdgjpqy| Mdgjpqy| Mdgjpqy| Mdgjpqy| Mdgjpqy| Mdgjpqy| Mdgjpqy|";
        for (TextBox* box : h.model().textBoxes()) {
            if (box->multiLine)
                continue;
            auto* edit = h.widget<QLineEdit>(QString::fromStdString(box->name));
            QVERIFY2(edit, box->name.c_str());
            const QRgb base = edit->palette().color(QPalette::Base).rgb();
            for (const std::string& text : {box->text(), tall}) {
                if (text.empty())
                    continue;
                box->setText("");
                const QImage empty = drawn(h, edit);
                box->setText(text);
                const QImage shown = drawn(h, edit);
                const QRect ink = difference(empty, shown);
                const QRect clear = backgroundInside(empty, base).adjusted(1, 1, -1, -1);
                QVERIFY2(!ink.isEmpty(), box->name.c_str());
                QVERIFY2(clear.contains(ink), (box->name + ": " + text).c_str());
            }
        }
    }

    void aMessageBoxIsWideEnoughForItsWholeTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("question");
        QTest::newRow("a short message") << "Velmora" << "select a program" << false;
        QTest::newRow("a success to record") << "Record Successfull Submission" << "Zip 2.1 ->\r\nhttp://a.example" << true;
        QTest::newRow("a failure to record") << "Record Failed / Passed Over Submission" << "Zip 2.1 ->\r\n" << true;
        QTest::newRow("a long text")
            << "Velmora" << QString("The list could not be read. ").repeated(12) << false;
    }

    void aMessageBoxIsWideEnoughForItsWholeTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, question);
        ui::QtMessageBoxes boxes;
        int width = 0;
        QString shownTitle;
        QTimer::singleShot(0, [&] {
            QCoreApplication::sendPostedEvents();
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            width = box->width();
            shownTitle = box->windowTitle();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        boxes.show({text.toStdString(), title.toStdString(),
                    question ? MessageButtons::YesNoCancel : MessageButtons::Ok,
                    question ? MessageIcon::Question : MessageIcon::None, question ? 1 : 0});
        QCOMPARE(shownTitle, title);
        // The title in the desktop's title font, in bold as title bars draw
        // it, beside the window's icon and three buttons.
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        const QFontMetrics metrics(font);
        QVERIFY2(width >= metrics.horizontalAdvance(title) + 6 * metrics.height(), qPrintable(QString::number(width)));
    }

    // The window manager is told: a title and a close button only.
    void aMessageBoxHasOnlyACloseButton()
    {
        ui::QtMessageBoxes boxes;
        Qt::WindowFlags flags;
        QTimer::singleShot(0, [&] {
            QCoreApplication::sendPostedEvents();
            if (QWidget* box = QApplication::activeModalWidget()) {
                flags = box->windowFlags();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        boxes.show({"select a program", "Velmora", MessageButtons::Ok, MessageIcon::None, 0});
        QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                    Qt::WindowContextHelpButtonHint));
    }

    // No maximize button, and a maximum size the size rule allows, for the
    // window managers that offer maximizing anyway; a maximize asked for is
    // undone, leaving the window where it was.
    void theWindowCannotBeMaximized()
    {
        UiHarness h;
        h.start();
        QWidget& window = h.view();
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        const QSize decoration = window.frameGeometry().size() - window.size();
        QCOMPARE(window.maximumSize() + decoration,
                 QSize((MainWindow::maxOuterWidth + 7) / 15, (MainWindow::maxOuterHeight + 7) / 15));
        const QRect before = window.geometry();
        window.setWindowState(Qt::WindowMaximized);
        QCoreApplication::processEvents();
        QVERIFY(!window.isMaximized());
        QCOMPARE(window.geometry(), before);
    }
};

QTEST_MAIN(LookTest)
#include "LookTest.moc"
