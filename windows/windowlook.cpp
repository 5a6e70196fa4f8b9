/*
 * Sets up how the dictionary windows look and where they appear. Fonts and text colours go through
 * each widget's palette. A grid gets one delegate per described column, and the grid owns those
 * delegates. First placement uses a one-shot event filter that is a child of its window and
 * removes itself. The voice, hook and banner helpers build their objects ready to use.
 */
#include "windows/windowlook.h"

#include "app/boxes.h"
#include "app/forms.h"
#include "app/wheelhook.h"
#include "speech/spvoice.h"
#include "windows/dbcontrols.h"
#include "windows/form7.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyledItemDelegate>

namespace cx::windows {
namespace {

// Draws one column's cells in the column's font and colour.
class ColumnDelegate : public QStyledItemDelegate {
public:
    // The look is copied into the delegate, so the caller's column vector may go away after
    // styling.
    ColumnDelegate(const ColumnLook &look, QObject *parent) : QStyledItemDelegate(parent), look_(look) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base fills the option from the model first, and the column's font and colour then
        // override any font or colour the model supplies.
        QStyledItemDelegate::initStyleOption(option, index);
        option->font = look_.font;
        // The metrics are replaced along with the font, so measuring and eliding use the column
        // font.
        option->fontMetrics = QFontMetrics(look_.font);
        option->palette.setColor(QPalette::Text, look_.colour);
    }

private:
    ColumnLook look_;
};

// Places its window at the window's first show event, before the window
// sees the event, and then leaves.
class FirstShowPlacer : public QObject {
public:
    // As a child of the window, the placer is destroyed with it even if the window is never shown.
    FirstShowPlacer(QWidget *window, FirstPlace where) : QObject(window), window_(window), where_(where)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            place();
            window_->removeEventFilter(this);
            // deleteLater rather than delete, because the filter is still running inside its own
            // eventFilter call.
            deleteLater();
        }
        // Returning false passes the Show event on, so the window handles it already placed.
        return false;
    }

private:
    void place() const
    {
        switch (where_) {
        case FirstPlace::OverMainWindow:
            // If the main window is absent or hidden, the window falls back to the free area of
            // its own screen.
            if (Form7 && Form7->isVisible())
                centreOn(window_, Form7->frameGeometry());
            else if (const QScreen *s = window_->screen())
                centreOn(window_, s->availableGeometry());
            break;
        case FirstPlace::OnScreen:
            centreOnScreen(window_);
            break;
        case FirstPlace::OnDesktop:
            if (const QScreen *s = QGuiApplication::primaryScreen())
                centreOn(window_, s->virtualGeometry());
            break;
        }
    }

    QWidget *window_;
    FirstPlace where_;
};

} // namespace

QFont pixelFont(const QString &family, int pixels, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

void fitLine(QLabel *label)
{
    const int line = label->fontMetrics().height();
    if (label->height() < line)
        label->resize(label->width(), line);
}

void styleGrid(TDBGrid *grid, const QFont &gridFont, const QFont &titleFont, const QColor &titleColour,
               const QColor &background, const QVector<ColumnLook> &columns)
{
    grid->setFont(gridFont);
    // Rows are the font's line height plus 3; a 16-pixel line gives 19-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(gridFont).height() + 3);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, background);
    grid->setPalette(pal);
    // Flat: one plain line around the cells.
    grid->setFrameStyle(QFrame::Box | QFrame::Plain);
    grid->setLineWidth(1);
    QHeaderView *titles = grid->horizontalHeader();
    titles->setFont(titleFont);
    titles->setDefaultAlignment(Qt::AlignCenter);
    setTextColour(titles, titleColour);
    titles->setSectionsMovable(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setStretchLastSection(false);
    for (int i = 0; i < columns.size(); ++i)
        grid->setItemDelegateForColumn(i, new ColumnDelegate(columns.at(i), grid));
}

// A file that is not in the resources gives a null image.
QImage picture(const QString &file) { return QImage(QStringLiteral(":/pictures/") + file); }

void centreOn(QWidget *window, const QRect &area)
{
    // An empty area leaves the window where it is. For area 0,0 1920×1080, center() is (959,539),
    // so a 400×300 window moves to (759,389).
    if (!area.isEmpty())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *s = QGuiApplication::primaryScreen())
        centreOn(window, s->availableGeometry());
}

void placeWhenFirstShown(QWidget *window, FirstPlace where) { new FirstShowPlacer(window, where); }

speech::TSpVoice *readingVoice(QWidget *window)
{
    auto *voice = new speech::TSpVoice(window);
    voice->setObjectName(QStringLiteral("spvoice1"));
    QObject::connect(voice, &speech::TSpVoice::errorOccurred, window,
                     [](const QString &message) { app::boxes().error(message); });
    return voice;
}

std::unique_ptr<app::ApplicationEvents> applicationHook(QWidget *window,
                                                        std::function<bool(QObject *, QEvent *)> message)
{
    auto hook = std::make_unique<app::ApplicationEvents>(window, std::move(message));
    hook->setObjectName(QStringLiteral("ApplicationEvents1"));
    return hook;
}

QPixmap bannerWithStatus(const QImage &banner, const QSize &size, const QString &status)
{
    if (status.isEmpty())
        return QPixmap::fromImage(banner.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The picture keeps the upper part whole; the line takes the foot.
    const QFont font = pixelFont(QStringLiteral("宋体"), 13);
    // For a 200-pixel height and a 15-pixel font line, the strip is 17 pixels high and the banner
    // is scaled into the top 183 rows.
    const int line = QFontMetrics(font).height() + 2;
    QPixmap out(size);
    out.fill(QColor(0xF5, 0xF5, 0xEB));
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, size.width(), size.height() - line), banner);
    p.setFont(font);
    p.setPen(QColor(0x00, 0x00, 0x80));
    const QRect text(6, size.height() - line, size.width() - 12, line);
    p.drawText(text, Qt::AlignRight | Qt::AlignVCenter,
               QFontMetrics(font).elidedText(status, Qt::ElideMiddle, text.width()));
    return out;
}

} // namespace cx::windows
