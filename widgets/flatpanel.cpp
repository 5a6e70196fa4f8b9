/*
 * Paints flat panels and provides drawing helpers, DrawBorderRings among them, which the flat
 * button uses too. DrawBorderRings draws nested one-pixel outlines, and GradientBands splits a
 * length into at most 60 equal colour bands. FillBands and DrawPanelGradient then lay those bands
 * out for each fill direction. TFlatPanel composes its background (parent image, gradient or
 * colour), its border and its caption in an offscreen image and copies it in one draw. Without
 * FullRepaint or a caption, a resize repaints only the border strips.
 */
#include "widgets/flatpanel.h"

#include "widgets/muldiv.h"
#include "widgets/parentimage.h"

#include <QPainter>

namespace cx {

// Each ring outlines r with 1-pixel lines, then r shrinks by a pixel on every side: a 10x10 rect
// with 2 rings gets outlines at 10x10 and at 8x8 from (1,1). x1 and y1 are one past the edges,
// hence the -1. The loop stops early once r is empty.
void DrawBorderRings(QPainter &painter, QRect r, int rings, const QColor &color)
{
    for (int i = 0; i < rings && !r.isEmpty(); ++i) {
        const int x0 = r.left(), y0 = r.top(), x1 = x0 + r.width(), y1 = y0 + r.height();
        painter.fillRect(x0, y0, 1, y1 - y0, color);
        painter.fillRect(x0, y0, x1 - x0, 1, color);
        painter.fillRect(x1 - 1, y0, 1, y1 - y0, color);
        painter.fillRect(x0, y1 - 1, x1 - x0, 1, color);
        r.adjust(1, 1, -1, -1);
    }
}

std::vector<GradientBand> GradientBands(const QColor &start, const QColor &stop, int extent)
{
    std::vector<GradientBand> bands;
    // An empty or negative extent gives no bands, so back() below is never reached on an empty
    // vector.
    if (extent <= 0)
        return bands;
    // Between 2 and 60 bands, one per pixel for short extents.
    const int n = std::max(2, std::min(60, extent));
    // An extent of 130 gives n=60 and size 2, so bands of 2 and a last band of 2+10=12. An extent
    // of 1 gives two bands of size 0, the last stretched to 1, so only the stop colour shows.
    const int size = extent / n;
    // Each channel is stepped across the n-1 gaps between the first band and the last.
    const auto step = [n](int from, int to, int i) { return from + MulDiv(i, to - from, n - 1); };
    for (int i = 0; i < n; ++i) {
        const QColor c(step(start.red(), stop.red(), i), step(start.green(), stop.green(), i),
                       step(start.blue(), stop.blue(), i));
        bands.push_back({i * size, size, c});
    }
    // The pixels that the equal bands leave over take the far end's colour.
    bands.back().length += extent - n * size;
    return bands;
}

namespace {

// Bands laid out from `origin` along the axis, forwards or mirrored.
void FillBands(QPainter &painter, const QRect &r, const QColor &from, const QColor &to, bool horizontal, bool reversed)
{
    const int extent = horizontal ? r.width() : r.height();
    for (const GradientBand &b : GradientBands(from, to, extent)) {
        // Zero-length bands, which occur when the extent is below n, are skipped.
        if (b.length <= 0)
            continue;
        // Reversed mirrors each band: in an extent of 130 the first band, at offset 0 with length
        // 2, is drawn at 128.
        const int offset = reversed ? extent - b.offset - b.length : b.offset;
        if (horizontal)
            painter.fillRect(r.left() + offset, r.top(), b.length, r.height(), b.color);
        else
            painter.fillRect(r.left(), r.top() + offset, r.width(), b.length, b.color);
    }
}

} // namespace

void DrawPanelGradient(QPainter &painter, const QRect &r, const QColor &start, const QColor &stop,
                       TFlatPanel::TFillDirection direction)
{
    switch (direction) {
    case TFlatPanel::fdLeftToRight:
        FillBands(painter, r, start, stop, true, false);
        break;
    case TFlatPanel::fdRightToLeft:
        FillBands(painter, r, start, stop, true, true);
        break;
    case TFlatPanel::fdTopToBottom:
        FillBands(painter, r, start, stop, false, false);
        break;
    case TFlatPanel::fdBottomToTop:
        FillBands(painter, r, start, stop, false, true);
        break;
    // The first half runs start to stop towards the middle and the second half is mirrored, so
    // start shows at both edges and stop in the middle; a width of 101 splits into 50 and 51.
    case TFlatPanel::fdCenterToHoriz: {
        const int half = r.width() / 2;
        FillBands(painter, QRect(r.left(), r.top(), half, r.height()), start, stop, true, false);
        FillBands(painter, QRect(r.left() + half, r.top(), r.width() - half, r.height()), start, stop, true, true);
        break;
    }
    case TFlatPanel::fdCenterToVerti: {
        const int half = r.height() / 2;
        FillBands(painter, QRect(r.left(), r.top(), r.width(), half), start, stop, false, false);
        FillBands(painter, QRect(r.left(), r.top() + half, r.width(), r.height() - half), start, stop, false, true);
        break;
    }
    case TFlatPanel::fdXPFace:
        // A face lit from above: the gradient top to bottom, a light top
        // edge and a shaded bottom edge.
        FillBands(painter, r, start, stop, false, false);
        // Below 3 rows the edge lines would cover most of the gradient, so they are left out.
        if (r.height() >= 3) {
            painter.fillRect(r.left(), r.top(), r.width(), 1, start.lighter(110));
            painter.fillRect(r.left(), r.bottom(), r.width(), 1, stop.darker(115));
        }
        break;
    }
}

TFlatPanel::TFlatPanel(QWidget *parent) : TClickPanel(parent)
{
    resize(185, 41);
    // The paint covers the whole area; no separate erase. Only newly exposed
    // parts repaint on resize unless FullRepaint asks for more.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    // Child controls align inside a 2-pixel margin.
    setContentsMargins(2, 2, 2, 2);
}

void TFlatPanel::setTransparent(bool value)
{
    if (value == transparent_)
        return;
    transparent_ = value;
    update();
}

void TFlatPanel::setTransBorder(bool value)
{
    if (value == transBorder_)
        return;
    transBorder_ = value;
    update();
}

void TFlatPanel::setAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    update();
}

// Index 0 is the border colour, and 1 and 2 are the gradient start and stop in paintEvent; other
// indexes are ignored.
void TFlatPanel::SetIndexedColor(int index, const QColor &value)
{
    if (index < 0 || index > 2)
        return;
    colors_[index] = value;
    update();
}

void TFlatPanel::setBackgropOrien(TFillDirection value)
{
    if (value == orien_)
        return;
    orien_ = value;
    update();
}

void TFlatPanel::setStyleFace(TStyleFace value)
{
    if (value == styleFace_)
        return;
    styleFace_ = value;
    update();
}

QColor TFlatPanel::color() const
{
    // With ParentColor, a parent TFlatPanel's color() is used, and that may follow its own parent
    // up the chain; any other parent gives its background-role colour. Without a parent
    // ParentColor has no effect, and an unset colour falls back to the palette's Button.
    if (parentColor_ && parentWidget()) {
        if (const auto *panel = qobject_cast<const TFlatPanel *>(parentWidget()))
            return panel->color();
        return parentWidget()->palette().color(parentWidget()->backgroundRole());
    }
    return color_.value_or(palette().color(QPalette::Button));
}

void TFlatPanel::setColor(const QColor &value)
{
    // Setting a colour turns ParentColor off before the equality test, so even the same colour
    // stops the inheriting.
    parentColor_ = false;
    if (color_ == value)
        return;
    color_ = value;
    update();
}

void TFlatPanel::setParentColor(bool value)
{
    if (value == parentColor_)
        return;
    parentColor_ = value;
    update();
}

void TFlatPanel::setCaption(const QString &value)
{
    if (value == caption_)
        return;
    caption_ = value;
    update();
}

QString TFlatPanel::version() const { return QStringLiteral("1.0"); }

static Qt::Alignment HorizontalAlignment(TFlatPanel::TAlignment a)
{
    switch (a) {
    case TFlatPanel::taLeftJustify:
        return Qt::AlignLeft;
    case TFlatPanel::taRightJustify:
        return Qt::AlignRight;
    case TFlatPanel::taCenter:
        // taCenter, and any other value, centres the caption.
        break;
    }
    return Qt::AlignHCenter;
}

void TFlatPanel::paintEvent(QPaintEvent *)
{
    QImage bitmap(size(), QImage::Format_RGB32);
    // Starts in Color so that nothing undefined shows where a parent image
    // does not reach.
    bitmap.fill(color());
    QPainter p(&bitmap);
    const QRect text = textRect();
    // Transparency wins over the custom gradient face, which runs from colors_[1] to colors_[2].
    if (transparent_)
        DrawParentImage(*this, p);
    else if (styleFace_ == fsCustom)
        DrawPanelGradient(p, rect(), colors_[1], colors_[2], orien_);
    else
        p.fillRect(rect(), color());
    if (!transBorder_)
        DrawBorderRings(p, rect(), 1, colors_[0]);
    if (!caption_.isEmpty()) {
        p.setFont(font());
        const int flags = int(HorizontalAlignment(alignment_)) | Qt::AlignVCenter | Qt::TextSingleLine;
        if (isEnabled()) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(text, flags, caption_);
        } else {
            // Disabled captions are engraved: a Light copy one pixel down-right sits under the
            // Dark copy.
            p.setPen(palette().color(QPalette::Light));
            p.drawText(text.translated(1, 1), flags, caption_);
            p.setPen(palette().color(QPalette::Dark));
            p.drawText(text, flags, caption_);
        }
    }
    p.end();
    QPainter(this).drawImage(0, 0, bitmap);
}

void TFlatPanel::resizeEvent(QResizeEvent *event)
{
    if (fullRepaint_ || !caption_.isEmpty()) {
        update();
    } else {
        // Only the border moves: repaint the strips it now runs along.
        if (event->size().width() != event->oldSize().width())
            update(width() - 2, 0, 2, height());
        if (event->size().height() != event->oldSize().height())
            update(0, height() - 2, width(), 2);
    }
    // resized goes out for every resize, after the repaint has been queued.
    emit resized();
}

void TFlatPanel::changeEvent(QEvent *event)
{
    // Enabling or disabling switches the caption between plain and engraved, hence the repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace cx
