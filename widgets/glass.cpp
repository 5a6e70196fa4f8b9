/*
 * Paints the see-through pane by choosing, for each style, one fill that a QPainter composition
 * mode can lay over whatever the widgets beneath have already drawn. GlassCombine gives each
 * operation's per-pixel result, GlassReadsBackdrop separates the styles that ignore the backdrop,
 * and GlassFillFor turns both into a mode and a source colour. paintEvent asks GlassFillFor first
 * and calls GlassBackdropReadable only for styles that read the backdrop, then draws the optional
 * raised ring on top with normal composition. The mouse handlers share one pressed flag, so a
 * click is reported only for a left release inside the pane after a left press.
 */
#include "widgets/glass.h"
#include "widgets/gradprogress.h"

#include <QMouseEvent>

namespace cx {

namespace {

// Masks off the alpha byte so that every operation and comparison works on the 24 RGB bits only.
constexpr QRgb kRgb = 0x00FFFFFF;

// Widgets whose pixels are composed outside the backing store.
bool DrawsElsewhere(const QWidget &w)
{
    // A top-level window fails the first test, so only native children match; inherits matches by
    // class name, so neither OpenGL nor Quick headers are needed here.
    return (w.testAttribute(Qt::WA_NativeWindow) && !w.isWindow()) || w.inherits("QOpenGLWidget")
           || w.inherits("QQuickWidget");
}

// `w` or one of its visible descendants draws elsewhere within `area`
// (in `w`'s parent coordinates).
bool DrawsElsewhereIn(const QWidget &w, const QRect &area)
{
    // Hidden widgets and those outside the area can't affect it, which also stops the recursion
    // early.
    if (!w.isVisible() || !w.geometry().intersects(area))
        return false;
    if (DrawsElsewhere(w))
        return true;
    // Children's geometry is in w's own coordinates, so the area moves by w's position first; e.g.
    // an area at (10,10) with w at (4,4) becomes (6,6).
    const QRect inner = area.translated(-w.pos());
    // Child windows are skipped because they don't paint into this window's backing store.
    for (const QObject *child : w.children())
        if (child->isWidgetType() && !static_cast<const QWidget *>(child)->isWindow()
            && DrawsElsewhereIn(*static_cast<const QWidget *>(child), inner))
            return true;
    return false;
}

} // namespace

QRgb GlassCombine(TGlass::TGlassStyle style, QRgb backdrop, QRgb color)
{
    // D and P both come from Color, so each case mirrors one raster operation; results are masked
    // because ~ also sets the alpha bits.
    const QRgb s = backdrop & kRgb, d = color & kRgb, p = color & kRgb;
    switch (style) {
    case TGlass::gsBlackness:
        return 0;
    case TGlass::gsDstInvert:
        return ~d & kRgb;
    case TGlass::gsMergeCopy:
        return s & p;
    case TGlass::gsMergePaint:
        return (~s | d) & kRgb;
    case TGlass::gsNotSrcCopy:
        return ~s & kRgb;
    case TGlass::gsNotSrcErase:
        return ~(s | d) & kRgb;
    case TGlass::gsPatCopy:
        return p;
    case TGlass::gsPatInvert:
        return p ^ d;
    case TGlass::gsPatPaint:
        return (p | ~s | d) & kRgb;
    case TGlass::gsSrcAnd:
        return s & d;
    case TGlass::gsSrcCopy:
        return s;
    case TGlass::gsSrcErase:
        return s & ~d & kRgb;
    case TGlass::gsSrcInvert:
        return s ^ d;
    case TGlass::gsSrcPaint:
        return s | d;
    case TGlass::gsWhiteness:
        return kRgb;
    }
    // Reached only for a value outside the enum; the backdrop is then returned unchanged.
    return s;
}

bool GlassReadsBackdrop(TGlass::TGlassStyle style)
{
    switch (style) {
    case TGlass::gsBlackness:
    case TGlass::gsDstInvert:
    case TGlass::gsPatCopy:
    case TGlass::gsPatInvert:
    case TGlass::gsWhiteness:
        return false;
    default:
        return true;
    }
}

// The painter's source is Color and its destination the backdrop, so each
// operation maps to the raster mode with the operands' roles swapped.
GlassFill GlassFillFor(TGlass::TGlassStyle style, QRgb color)
{
    using M = QPainter::CompositionMode;
    const QRgb c = color & kRgb;
    // Styles that ignore the backdrop become one fixed colour painted with Source; e.g.
    // gsPatInvert gives c ^ c = 0, black, and gsDstInvert the complement of Color.
    if (!GlassReadsBackdrop(style))
        return {true, M::CompositionMode_Source, GlassCombine(style, 0, c)};
    switch (style) {
    case TGlass::gsMergeCopy:
    case TGlass::gsSrcAnd:
        // paints is false where the operation would leave every backdrop pixel as it was: AND with
        // white, or XOR, OR and AND-NOT with black, so no fill is issued at all.
        return {c != kRgb, M::RasterOp_SourceAndDestination, c};
    case TGlass::gsMergePaint:
    case TGlass::gsPatPaint:
        return {true, M::RasterOp_SourceOrNotDestination, c};
    case TGlass::gsNotSrcCopy:
        return {true, M::RasterOp_NotDestination, c};
    case TGlass::gsNotSrcErase:
        return {true, M::RasterOp_NotSourceAndNotDestination, c};
    case TGlass::gsSrcErase:
        return {c != 0, M::RasterOp_NotSourceAndDestination, c};
    case TGlass::gsSrcInvert:
        return {c != 0, M::RasterOp_SourceXorDestination, c};
    case TGlass::gsSrcPaint:
        return {c != 0, M::RasterOp_SourceOrDestination, c};
    // gsSrcCopy yields the backdrop itself, so nothing is painted.
    default: // gsSrcCopy
        return {false, M::CompositionMode_SourceOver, c};
    }
}

bool GlassBackdropReadable(const QWidget &glass)
{
    // Walks from the pane up to its window, checking each ancestor and, at each level, the
    // siblings stacked beneath the current widget.
    const QWidget *w = &glass;
    // The area is kept in the coordinates of w's parent, the frame that the siblings' geometry
    // uses.
    QRect area = glass.geometry();
    while (!w->isWindow()) {
        const QWidget *parent = w->parentWidget();
        if (!parent)
            break;
        if (DrawsElsewhere(*parent))
            return false;
        // Earlier children are stacked below later ones.
        for (const QObject *child : parent->children()) {
            // Children after w lie above it and form no part of the backdrop, so the scan stops at
            // w.
            if (child == w)
                break;
            if (child->isWidgetType() && !static_cast<const QWidget *>(child)->isWindow()
                && DrawsElsewhereIn(*static_cast<const QWidget *>(child), area))
                return false;
        }
        // Moves the area into the next ancestor's coordinates before climbing one level.
        area.translate(parent->pos());
        w = parent;
    }
    return true;
}

TGlass::TGlass(QWidget *parent) : QWidget(parent)
{
    resize(100, 100);
    // No background of its own: the widgets beneath paint the backdrop first.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Keeps Qt from painting a background into the area first, so the fill combines with what the
    // widgets beneath drew.
    setAttribute(Qt::WA_NoSystemBackground, true);
}

void TGlass::setColor(const QColor &value)
{
    // Equal values return early and queue no repaint; setStyle and setCtl3D do the same.
    if (value == color_)
        return;
    color_ = value;
    update();
}

void TGlass::setStyle(TGlassStyle value)
{
    if (value == style_)
        return;
    style_ = value;
    update();
}

void TGlass::setCtl3D(bool value)
{
    if (value == ctl3D_)
        return;
    ctl3D_ = value;
    update();
}

void TGlass::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const GlassFill fill = GlassFillFor(style_, color_.rgb());
    // When the backdrop check fails, nothing is filled and whatever lies beneath shows unchanged.
    if (fill.paints && (!GlassReadsBackdrop(style_) || GlassBackdropReadable(*this))) {
        painter.setCompositionMode(fill.mode);
        painter.fillRect(rect(), QColor(fill.source));
        // Restored so that the frame below is drawn plainly rather than through the raster
        // operation.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The Active colour group keeps the frame's colours the same whether or not the window is
    // active.
    if (ctl3D_)
        DrawEdgeRing(painter, rect(), palette().color(QPalette::Active, QPalette::Light),
                     palette().color(QPalette::Active, QPalette::Dark));
    // Ended before painted is emitted, so painting here is complete when receivers run.
    painter.end();
    emit painted();
}

void TGlass::resizeEvent(QResizeEvent *)
{
    // A new size changes the area the backdrop is read from, so a repaint is queued before resized
    // is emitted.
    update();
    emit resized();
}

void TGlass::mousePressEvent(QMouseEvent *event)
{
    // Only the left button arms a click; other buttons just report mouseDown.
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    emit mouseDown(event);
}

void TGlass::mouseMoveEvent(QMouseEvent *event) { emit mouseMove(event); }

void TGlass::mouseReleaseEvent(QMouseEvent *event)
{
    // Evaluated before pressed_ is cleared: a press inside, a drag out and a release outside give
    // no click, but mouseUp still fires.
    const bool clicks = event->button() == Qt::LeftButton && pressed_ && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    // As for every control here, the click comes before the release event.
    if (clicks)
        emit clicked();
    emit mouseUp(event);
}

void TGlass::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double-click arrives in place of a second press event, so arming here lets the release
    // that follows emit clicked as well.
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    emit doubleClicked();
    emit mouseDown(event);
}

} // namespace cx
