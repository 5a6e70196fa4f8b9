#include "widgets/flatbutton.h"

#include "widgets/flatpanel.h"
#include "widgets/parentimage.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>

namespace cx {

FlatButtonPlacement FlatButtonLayout(QSize client, QPoint offset, QSize glyph, QSize caption,
                                     TFlatButton::TButtonLayout layout, int margin, int spacing)
{
    const int cx = client.width(), cy = client.height();
    const int gx = glyph.width(), gy = glyph.height();
    const int tx = caption.width(), ty = caption.height();
    const bool across = layout == TFlatButton::blGlyphLeft || layout == TFlatButton::blGlyphRight;
    QPoint g, t;
    if (across) {
        g.setY((cy - gy + 1) / 2);
        t.setY((cy - ty + 1) / 2);
    } else {
        g.setX((cx - gx + 1) / 2);
        t.setX((cx - tx + 1) / 2);
    }
    int s = (tx == 0 || gx == 0) ? 0 : spacing;
    int m = margin;
    const int a = across ? cx : cy, ga = across ? gx : gy, ta = across ? tx : ty;
    if (m == -1 && s == -1) {
        m = (a - (ga + ta)) / 3;
        s = m;
    } else if (m == -1) {
        m = (a - (ga + s + ta) + 1) / 2;
    } else if (s == -1) {
        s = (a - m - ga - ta) / 2;
    }
    switch (layout) {
    case TFlatButton::blGlyphLeft:
        g.setX(m);
        t.setX(m + gx + s);
        break;
    case TFlatButton::blGlyphRight:
        g.setX(cx - m - gx);
        t.setX(g.x() - s - tx);
        break;
    case TFlatButton::blGlyphTop:
        g.setY(m);
        t.setY(m + gy + s);
        break;
    case TFlatButton::blGlyphBottom:
        g.setY(cy - m - gy);
        t.setY(g.y() - s - ty);
        break;
    }
    return {g + offset, QRect(t + offset, QSize(tx, ty))};
}

int GlyphCellFor(int numGlyphs, TFlatButton::TButtonState state)
{
    switch (state) {
    case TFlatButton::bsUp:
        return 1;
    case TFlatButton::bsDisabled:
        return numGlyphs >= 2 ? 2 : 1;
    case TFlatButton::bsDown:
        return numGlyphs >= 3 ? 3 : 1;
    case TFlatButton::bsExclusive:
        return numGlyphs >= 4 ? 4 : numGlyphs == 3 ? 3 : 1;
    }
    return 1;
}

QRect GlyphCellRect(QSize size, int numGlyphs, int cell)
{
    const int cw = size.width() / numGlyphs;
    const int left = (cell - 1) * cw;
    const int right = cell == numGlyphs ? size.width() : cell * cw;
    return QRect(left, 0, right - left, size.height());
}

int NumGlyphsFor(QSize size, int current)
{
    if (size.isEmpty() || size.width() % size.height() != 0)
        return current;
    const int n = size.width() / size.height();
    return n > 4 ? 1 : n;
}

QImage MaskOutColor(const QImage &image, QRgb transparent)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF))
                line[x] = 0;
    }
    return out;
}

QImage EmbossedGlyph(const QImage &cell, QRgb transparent, const QColor &face, const QColor &highlight,
                     const QColor &shadow)
{
    const QImage source = cell.convertToFormat(QImage::Format_RGB32);
    QImage out(source.size(), QImage::Format_RGB32);
    out.fill(face);
    const auto ink = [&](int x, int y) {
        const QRgb p = source.pixel(x, y);
        return (p & 0xFFFFFF) != (transparent & 0xFFFFFF) && qGray(p) < 224;
    };
    const QRgb hi = highlight.rgb(), sh = shadow.rgb();
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (ink(x, y) && x + 1 < out.width() && y + 1 < out.height())
                out.setPixel(x + 1, y + 1, hi);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (ink(x, y))
                out.setPixel(x, y, sh);
    return out;
}

void DrawFocusRect(QPainter &painter, const QRect &r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const auto dot = [&](int x, int y) {
        if (((x - r.left()) + (y - r.top())) % 2 == 0)
            painter.fillRect(x, y, 1, 1, Qt::white);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        if (r.bottom() != r.top())
            dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.right() != r.left())
            dot(r.right(), y);
    }
    painter.restore();
}

TFlatButton::TFlatButton(QWidget *parent) : QWidget(parent)
{
    resize(100, 25);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // mouseMove reports hovering too
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFlatButton::setTransparent(TTransparentMode value)
{
    if (value == transparent_)
        return;
    transparent_ = value;
    update();
}

void TFlatButton::setTransBorder(bool value)
{
    if (value == transBorder_)
        return;
    transBorder_ = value;
    update();
}

void TFlatButton::setHasFocusFrame(bool value)
{
    if (value == hasFocusFrame_)
        return;
    hasFocusFrame_ = value;
    update();
}

void TFlatButton::setDefault(bool value)
{
    if (value == default_)
        return;
    default_ = value;
    update();
}

void TFlatButton::setAllowAllUp(bool value)
{
    if (value == allowAllUp_)
        return;
    allowAllUp_ = value;
    tellGroup();
}

#define CX_COLOR_SETTER(name, member)                                                                                  \
    void TFlatButton::name(const QColor &value)                                                                        \
    {                                                                                                                  \
        if (value == member)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        update();                                                                                                      \
    }
CX_COLOR_SETTER(setColorFocused, colorFocused_)
CX_COLOR_SETTER(setColorDown, colorDown_)
CX_COLOR_SETTER(setColorBorder, colorBorder_)
CX_COLOR_SETTER(setColorShadow, colorShadow_)
CX_COLOR_SETTER(setColorFlat, colorFlat_)
CX_COLOR_SETTER(setFoisColor, foisColor_)
#undef CX_COLOR_SETTER

void TFlatButton::setGroupIndex(int value)
{
    if (value == groupIndex_)
        return;
    groupIndex_ = value;
    tellGroup();
}

void TFlatButton::setDown(bool value)
{
    if (groupIndex_ == 0)
        value = false;
    if (value == down_ || (down_ && !allowAllUp_))
        return;
    down_ = value;
    if (value) {
        if (state_ == bsUp)
            update();
        state_ = bsExclusive;
        tellGroup();
    } else {
        state_ = bsUp;
        repaint();
    }
}

void TFlatButton::tellGroup()
{
    if (groupIndex_ == 0 || !parentWidget())
        return;
    const auto siblings = parentWidget()->findChildren<TFlatButton *>(Qt::FindDirectChildrenOnly);
    for (TFlatButton *other : siblings) {
        if (other == this || other->groupIndex_ != groupIndex_)
            continue;
        if (down_ && other->down_) {
            other->down_ = false;
            other->state_ = bsUp;
            other->update();
        }
        other->allowAllUp_ = allowAllUp_;
    }
}

void TFlatButton::setFoisChange(bool value)
{
    if (value == foisChange_)
        return;
    foisChange_ = value;
    update();
}

void TFlatButton::setFoisStyle(TFontStyles value)
{
    if (value == foisStyle_)
        return;
    foisStyle_ = value;
    update();
}

void TFlatButton::setGlyph(const QImage &value)
{
    glyph_ = value;
    numGlyphs_ = NumGlyphsFor(value.size(), numGlyphs_);
    update();
}

void TFlatButton::setNumGlyphs(int value)
{
    value = std::clamp(value, 1, 4);
    if (value == numGlyphs_)
        return;
    numGlyphs_ = value;
    update();
}

void TFlatButton::setLayout(TButtonLayout value)
{
    if (value == layout_)
        return;
    layout_ = value;
    update();
}

void TFlatButton::setMargin(int value)
{
    if (value < -1 || value == margin_)
        return;
    margin_ = value;
    update();
}

void TFlatButton::setSpacing(int value)
{
    if (value == spacing_)
        return;
    spacing_ = value;
    update();
}

void TFlatButton::setCaption(const QString &value)
{
    if (value == caption_)
        return;
    caption_ = value;
    // The "&" character of the caption is the button's accelerator.
    if (shortcutId_)
        releaseShortcut(shortcutId_);
    const QKeySequence mnemonic = QKeySequence::mnemonic(value);
    shortcutId_ = mnemonic.isEmpty() ? 0 : grabShortcut(mnemonic);
    update();
}

QString TFlatButton::version() const { return QStringLiteral("1.0"); }

void TFlatButton::click()
{
    const QPointer<TFlatButton> self(this);
    if (auto *dialog = qobject_cast<QDialog *>(window())) {
        dialog->setResult(modalResult_);
        // A non-zero result ends a modal window, as it does for dialog buttons.
        if (modalResult_ != 0 && dialog->isModal())
            dialog->done(modalResult_);
    }
    if (popupMenu_)
        popupMenu_->exec(mapToGlobal(QPoint(0, height())));
    if (self)
        emit clicked();
}

QColor TFlatButton::stateColor() const
{
    switch (state_) {
    case bsUp:
        return hot_ ? colorFocused_ : colorFlat_;
    case bsDisabled:
        return colorFlat_;
    case bsDown:
        return colorDown_;
    case bsExclusive:
        return hot_ ? colorFocused_ : colorDown_;
    }
    return colorFlat_;
}

void TFlatButton::paintEvent(QPaintEvent *)
{
    QImage bitmap(size(), QImage::Format_RGB32);
    bitmap.fill(palette().color(QPalette::Button));
    QPainter p(&bitmap);

    const QRgb transparentColor = glyph_.isNull() ? 0 : glyph_.pixel(0, glyph_.height() - 1);
    QFont f = font();
    QColor textColor = palette().color(QPalette::WindowText);
    const bool hotLook = hot_ && foisChange_;
    if (hotLook) {
        textColor = foisColor_;
        f.setBold(foisStyle_.testFlag(fsBold));
        f.setItalic(foisStyle_.testFlag(fsItalic));
        f.setUnderline(foisStyle_.testFlag(fsUnderline));
        f.setStrikeOut(foisStyle_.testFlag(fsStrikeOut));
    }
    p.setFont(f);
    const QPoint offset = (state_ == bsDown || state_ == bsExclusive) ? QPoint(1, 1) : QPoint();
    const QSize cell = glyph_.isNull() ? QSize(0, 0) : QSize(glyph_.width() / numGlyphs_, glyph_.height());
    const int textFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QSize text = caption_.isEmpty() ? QSize(0, 0) : QFontMetrics(f).size(textFlags, caption_);
    const FlatButtonPlacement place = FlatButtonLayout(size(), offset, cell, text, layout_, margin_, spacing_);

    if (isEnabled() && state_ == bsDisabled)
        state_ = (down_ && groupIndex_ != 0) ? bsExclusive : bsUp;
    else if (!isEnabled()) {
        state_ = bsDisabled;
        dragging_ = false;
    }

    const bool parentImage = transparent_ == tmAlways || (transparent_ == tmNotFocused && !hot_);
    if (parentImage)
        DrawParentImage(*this, p);
    else
        p.fillRect(rect(), stateColor());

    if (!transBorder_) {
        if (state_ == bsUp && hot_)
            DrawBorderRings(p, rect(), 1, colorShadow_);
        else if (state_ == bsUp && default_)
            DrawBorderRings(p, rect(), 2, colorBorder_);
        else if (state_ == bsUp || state_ == bsDisabled)
            DrawBorderRings(p, rect(), 1, colorBorder_);
        else
            DrawBorderRings(p, rect(), 1, colorShadow_);
        if (hot_ && hasFocusFrame_ && isEnabled())
            DrawFocusRect(p, rect().adjusted(2, 2, -2, -2));
    }

    if (!glyph_.isNull() && !cell.isEmpty()) {
        const QRect source = GlyphCellRect(glyph_.size(), numGlyphs_, GlyphCellFor(numGlyphs_, state_));
        QImage work = glyph_.copy(source).copy(0, 0, cell.width(), cell.height());
        QRgb clear = transparentColor;
        if (numGlyphs_ == 1 && state_ == bsDisabled) {
            work = EmbossedGlyph(work, clear, palette().color(QPalette::Button), palette().color(QPalette::Light),
                                 palette().color(QPalette::Dark));
            clear = work.pixel(0, work.height() - 1);
        }
        p.drawImage(place.glyph - (hotLook ? QPoint(1, 1) : QPoint()), MaskOutColor(work, clear));
    }

    if (!caption_.isEmpty()) {
        const int flags = Qt::AlignCenter | textFlags;
        if (state_ == bsDisabled) {
            p.setPen(palette().color(QPalette::Light));
            p.drawText(place.caption.translated(1, 1), flags, caption_);
            p.setPen(palette().color(QPalette::Dark));
            p.drawText(place.caption, flags, caption_);
        } else {
            p.setPen(textColor);
            p.drawText(place.caption, flags, caption_);
        }
    }
    p.end();
    QPainter(this).drawImage(0, 0, bitmap);
}

bool TFlatButton::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut) {
        if (static_cast<QShortcutEvent *>(e)->shortcutId() == shortcutId_ && isEnabled()) {
            if (groupIndex_ != 0)
                setDown(true);
            click();
        }
        return true;
    }
    return QWidget::event(e);
}

void TFlatButton::enterEvent(QEnterEvent *)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&TFlatButton::mouseEnter))) {
        emit mouseEnter();
        return;
    }
    if (isEnabled() && !hot_) {
        hot_ = true;
        update();
    }
}

void TFlatButton::leaveReaction(bool notify)
{
    if (notify && isSignalConnected(QMetaMethod::fromSignal(&TFlatButton::mouseLeave))) {
        emit mouseLeave();
        return;
    }
    if (isEnabled() && hot_ && !dragging_) {
        hot_ = false;
        update();
    }
}

void TFlatButton::leaveEvent(QEvent *) { leaveReaction(true); }

void TFlatButton::focusInEvent(QFocusEvent *event)
{
    if (isEnabled()) {
        hot_ = true;
        update();
    }
    QWidget::focusInEvent(event);
}

void TFlatButton::focusOutEvent(QFocusEvent *event)
{
    leaveReaction(false);
    QWidget::focusOutEvent(event);
}

bool TFlatButton::inside(const QPoint &p) const
{
    // The bottom edge row below the button still counts, as it always has.
    return p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
}

void TFlatButton::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    if (!down_) {
        state_ = bsDown;
        update();
    }
    dragging_ = true;
    setFocus(Qt::MouseFocusReason);
}

void TFlatButton::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event);
    if (!dragging_)
        return;
    const TButtonState next = down_ ? bsExclusive : inside(event->position().toPoint()) ? bsDown : bsUp;
    if (next != state_) {
        state_ = next;
        update();
    }
}

void TFlatButton::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event);
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    const QPoint pos = event->position().toPoint();
    const bool in = inside(pos);
    if (groupIndex_ == 0) {
        // Up also when released outside without a move out before it.
        state_ = bsUp;
        hot_ = false;
        if (in)
            update();
    } else if (in) {
        setDown(!down_);
        if (down_)
            repaint();
    } else if (down_) {
        state_ = bsExclusive;
        repaint();
    }
    const QPointer<TFlatButton> self(this);
    if (in)
        click();
    else
        leaveReaction(true);
    if (!self)
        return;
    hot_ = isEnabled() && rect().contains(pos);
    update();
}

void TFlatButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
    if (down_)
        emit doubleClicked();
}

void TFlatButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        if (groupIndex_ != 0)
            setDown(true);
        else
            state_ = bsDown;
        update();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && hot_ && isEnabled()
        && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFlatButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        const QPointer<TFlatButton> self(this);
        if (groupIndex_ != 0)
            setDown(false);
        else
            state_ = bsUp;
        click();
        if (self)
            update();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TFlatButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled()) {
            hot_ = false;
            state_ = bsDisabled;
        }
        update();
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void TFlatButton::moveEvent(QMoveEvent *event)
{
    // What lies behind a transparent button changes with its place.
    if (transparent_ != tmNone)
        update();
    QWidget::moveEvent(event);
}

void TFlatButton::resizeEvent(QResizeEvent *event)
{
    if (transparent_ != tmNone)
        update();
    QWidget::resizeEvent(event);
}

} // namespace cx
