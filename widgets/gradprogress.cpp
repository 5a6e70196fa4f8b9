/*
 * Draws a gradient progress bar: the bevel rings go straight onto the widget, then the gradient,
 * the unfilled background and the percentage go into a cached image of which only the inner
 * rectangle is copied. The free functions hold the arithmetic the paint uses: the filled length
 * from Position, one colour per pixel line, the percentage taken back from that length, and the
 * bevel-width test the setter applies. Every setter compares and then repaints synchronously
 * through repaintNow, so changes show before it returns. Vertical bars fill upward from the
 * bottom, and their percentage turns through 90 degrees when it is too wide for the bar.
 */
#include "widgets/gradprogress.h"

#include "widgets/muldiv.h"

#include <QFontDatabase>
#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace cx {

QRgb GradientLineColor(QRgb start, QRgb end, int i, int length)
{
    // t scales line i into 0..255: i = 0 gives 0 and i = length gives 255.
    const int t = MulDiv(255, i, length);
    // Each channel moves t/255 of the way from `from` to `to`; at t = 255 that is (to - from) +
    // from = to, so the last line has the end colour exactly.
    const auto channel = [t](int from, int to) { return (MulDiv(t, to - from, 255) + from) & 0xFF; };
    return qRgb(channel(qRed(start), qRed(end)), channel(qGreen(start), qGreen(end)),
                channel(qBlue(start), qBlue(end)));
}

// E.g. Position 50 of 100 on a 150-pixel bar gives 75.
int GradientFilledLength(int position, int extent, int maxValue) { return MulDiv(position, extent, maxValue); }

QString GradientPercentText(int length, int extent)
{
    // Taken from the painted length rather than Position: 75 over 150 gives "50%".
    return QString::number(MulDiv(length, 100, extent)) + QLatin1Char('%');
}

bool BevelWidthFits(int width, QSize size)
{
    // E.g. a 150x16 bar takes widths up to 6, since 2 * 6 = 12 = 16 - 4.
    return width >= 1 && width <= 10 && 2 * width <= size.height() - 4 && 2 * width <= size.width() - 4;
}

void DrawEdgeRing(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    if (r.isEmpty())
        return;
    // x1 and y1 lie one past the right and bottom edges, so the last column and row are x1 - 1 and
    // y1 - 1.
    const int x0 = r.left(), y0 = r.top(), x1 = r.left() + r.width(), y1 = r.top() + r.height();
    painter.fillRect(x0, y0, x1 - x0, 1, topLeft);
    painter.fillRect(x0, y0, 1, y1 - y0, topLeft);
    // Drawn after the top and left edges, so bottomRight overpaints the shared corners.
    painter.fillRect(x0, y1 - 1, x1 - x0, 1, bottomRight);
    painter.fillRect(x1 - 1, y0, 1, y1 - y0, bottomRight);
}

TGradProgress::TGradProgress(QWidget *parent) : QWidget(parent)
{
    resize(150, 16);
    setFont(QFont(QStringLiteral("Default"), 8));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    // The paint covers the whole area; no erase is wanted before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Collected and sorted once here, so drawVerticalText can pick a substitute without querying
    // the font database on every paint.
    QStringList faces;
    for (const QString &family : QFontDatabase::families())
        if (QFontDatabase::isSmoothlyScalable(family))
            faces << family;
    faces.sort();
    scalableFaces_ = faces;
}

// repaint paints at once instead of queuing a paint event as update would.
void TGradProgress::repaintNow() { repaint(); }

void TGradProgress::setStyle(TStyle value)
{
    if (value == style_)
        return;
    style_ = value;
    repaintNow();
}

void TGradProgress::setBevelStyle(TBevelStyleExt value)
{
    if (value == bevelStyle_)
        return;
    bevelStyle_ = value;
    repaintNow();
}

void TGradProgress::setBevelWidth(int value)
{
    if (value == bevelWidth_)
        return;
    if (BevelWidthFits(value, size()))
        bevelWidth_ = value;
    repaintNow();
}

void TGradProgress::setStartColor(const QColor &value)
{
    if (value == startColor_)
        return;
    startColor_ = value;
    repaintNow();
}

void TGradProgress::setEndColor(const QColor &value)
{
    if (value == endColor_)
        return;
    endColor_ = value;
    repaintNow();
}

void TGradProgress::setPosition(int value)
{
    if (value < 0)
        return;
    // E.g. with MaxValue 100, -5 is ignored and 150 becomes 100.
    value = std::min(value, maxValue_);
    if (value == position_)
        return;
    position_ = value;
    repaintNow();
}

void TGradProgress::setMaxValue(int value)
{
    if (value == maxValue_)
        return;
    maxValue_ = value;
    // Lowering MaxValue pulls Position down with it: Position 80 becomes 50 when MaxValue is set
    // to 50.
    if (position_ > maxValue_)
        position_ = maxValue_;
    repaintNow();
}

void TGradProgress::setShowPercent(bool value)
{
    if (value == showPercent_)
        return;
    showPercent_ = value;
    repaintNow();
}

QColor TGradProgress::backColor() const
{
    return backColor_.isValid() ? backColor_ : palette().color(QPalette::Button);
}

void TGradProgress::setBackColor(const QColor &value)
{
    // Compared with the effective colour, so setting the palette's Button colour while none is set
    // leaves backColor_ unset and still following the palette.
    if (value == backColor())
        return;
    backColor_ = value;
    repaintNow();
}

QRect TGradProgress::innerRect() const
{
    // Without a bevel a one-pixel margin remains; e.g. 150x16 with BevelWidth 2 gives
    // (2,2)-(147,13).
    const int b = bevelStyle_ == bsNone ? 1 : bevelWidth_;
    return QRect(QPoint(b, b), QPoint(width() - b - 1, height() - b - 1));
}

void TGradProgress::paintEvent(QPaintEvent *)
{
    QPainter surface(this);
    const int w = width(), h = height();
    if (bevelStyle_ != bsNone) {
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor highlight = palette().color(QPalette::Light);
        const bool sunken = bevelStyle_ == bsLowered;
        // Ring i is inset i pixels, so the rings nest from the edge inward; a lowered bar puts the
        // shadow on the top and left.
        for (int i = 0; i < bevelWidth_; ++i)
            DrawEdgeRing(surface, QRect(QPoint(i, i), QPoint(w - i - 1, h - i - 1)), sunken ? shadow : highlight,
                         sunken ? highlight : shadow);
    }
    const QRect inner = innerRect();
    // A bar too small for its bevel keeps only the rings.
    if (inner.width() <= 0 || inner.height() <= 0)
        return;

    const bool horizontal = style_ == gsHorizontal;
    // The length is taken over the full width or height, not the inner rectangle.
    const int length = GradientFilledLength(position_, horizontal ? w : h, maxValue_);
    // Sized to the inner rectangle's far corner so that bitmap and surface
    // share coordinates.
    if (bitmap_.size() != QSize(inner.right() + 1, inner.bottom() + 1))
        bitmap_ = QImage(inner.right() + 1, inner.bottom() + 1, QImage::Format_RGB32);
    QPainter p(&bitmap_);
    const QRgb start = startColor_.rgb(), end = endColor_.rgb();
    // i runs from 0 to length inclusive, the length + 1 lines GradientLineColor spreads its range
    // over.
    for (int i = 0; i <= length; ++i) {
        const QColor c = QColor::fromRgb(GradientLineColor(start, end, i, length));
        if (horizontal) {
            if (i >= bitmap_.width())
                break; // the rest would fall outside the bitmap
            p.fillRect(i, inner.top(), 1, inner.height(), c);
        } else {
            // Lines count up from the bottom: i = 0 maps to y = h, and rows past the bitmap are
            // skipped, so a 16-high bar with BevelWidth 1 first draws i = 2 at y = 14.
            const int y = std::abs(i - h);
            if (y < bitmap_.height())
                p.fillRect(inner.left(), y, inner.width(), 1, c);
        }
    }
    // Horizontal: from column length to the right edge; vertical: from the inner top to one row
    // above the highest gradient row, e.g. h = 16 and length 8 give rows 1..7.
    const QRect background =
        horizontal ? QRect(QPoint(length, inner.top()), QPoint(w - 1, h - 1))
                   : QRect(QPoint(inner.left(), inner.top()), QPoint(inner.right(), std::abs(length - h) - 1));
    // A bar filled to the end gives an invalid rectangle here, and no background is painted.
    if (background.isValid())
        p.fillRect(background, backColor());
    if (showPercent_) {
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        // Uses the same extent as the length, so a full bar reads 100%.
        const QString text = GradientPercentText(length, horizontal ? w : h);
        if (horizontal)
            p.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, text);
        else
            drawVerticalText(p, text);
    }
    p.end();
    // Only the inner rectangle is copied, so the bevel rings painted straight on the surface stay
    // as they are.
    surface.drawImage(inner, bitmap_, inner);
}

// Nearest integer with halves to the even neighbour, as the turned text's
// reference point is rounded.
static int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

void TGradProgress::drawVerticalText(QPainter &p, const QString &text)
{
    QFont f = font();
    const QFontMetrics metrics(f);
    const QSize extent = metrics.size(Qt::TextSingleLine, text);
    // The text is turned when it is wider than the bar less both bevels and 6 pixels.
    if (width() - 2 * bevelWidth_ - 6 < extent.width()) {
        // Only outline faces turn cleanly; fall back to the first one.
        if (!scalableFaces_.isEmpty() && !scalableFaces_.contains(f.family()))
            f.setFamily(scalableFaces_.first());
        p.save();
        p.setFont(f);
        // E.g. width 16 and a 30x13 text extent on a 150-high bar: x = (16 + 13 - 3) / 2 = 13, and
        // y = (150 - 30 + 3) / 2 = 61.5 rounds to 62.
        p.translate(RoundHalfEven((width() + extent.height() - 3) / 2.0),
                    RoundHalfEven((height() - extent.width() + 3) / 2.0));
        p.rotate(90); // reads from top to bottom
        p.drawText(QRect(QPoint(0, 0), extent), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        p.restore();
    } else {
        // Text that fits is centred in the inner rectangle without turning.
        p.drawText(innerRect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

} // namespace cx
