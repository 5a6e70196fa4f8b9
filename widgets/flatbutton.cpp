/*
 * Draws and drives a flat push button. FlatButtonLayout places the glyph and the caption, and
 * GlyphCellFor picks the strip cell for a state. paintEvent composes background, border, focus
 * dots, glyph and caption into one image, then copies it to the widget. Mouse, key and focus
 * handlers move state_, hot_ and dragging_, while setDown and tellGroup keep down_ exclusive among
 * direct siblings that share a non-zero GroupIndex. click sets the dialog result, runs the popup
 * menu and emits clicked, and QPointer guards cover every spot where a handler may delete the
 * button.
 */
#include "widgets/flatbutton.h"

#include "widgets/flatpanel.h"
#include "widgets/glyphs.h"
#include "widgets/parentimage.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>

namespace cx {

// Works along one axis: the cross axis is centred and the main axis gets margin and spacing. For a
// 100x50 client, a 16x16 glyph, a 40x13 caption, blGlyphTop, margin -1 and spacing 4: glyph
// x=(100-16+1)/2=42, caption x=(100-40+1)/2=30, m=(50-33+1)/2=9, so the glyph sits at y 9 and the
// caption at y 9+16+4=29.
FlatButtonPlacement FlatButtonLayout(QSize client, QPoint offset, QSize glyph, QSize caption,
                                     TFlatButton::TButtonLayout layout, int margin, int spacing)
{
    const int cx = client.width(), cy = client.height();
    const int gx = glyph.width(), gy = glyph.height();
    const int tx = caption.width(), ty = caption.height();
    const bool across = layout == TFlatButton::blGlyphLeft || layout == TFlatButton::blGlyphRight;
    QPoint g, t;
    if (across) {
        // The +1 puts an odd leftover pixel before the item: a leftover of 9 gives 5 above and 4
        // below.
        g.setY((cy - gy + 1) / 2);
        t.setY((cy - ty + 1) / 2);
    } else {
        g.setX((cx - gx + 1) / 2);
        t.setX((cx - tx + 1) / 2);
    }
    // With only a glyph or only a caption there is nothing to space, so s is 0, and a Spacing of
    // -1 also ends up as 0.
    int s = (tx == 0 || gx == 0) ? 0 : spacing;
    int m = margin;
    // a, ga and ta are the client, glyph and caption lengths along the layout axis.
    const int a = across ? cx : cy, ga = across ? gx : gy, ta = across ? tx : ty;
    if (m == -1 && s == -1) {
        // Both -1: margin and spacing each take a third of the free length; a length of 100 with
        // 16 and 40 gives (100-56)/3=14 for both.
        m = (a - (ga + ta)) / 3;
        s = m;
    } else if (m == -1) {
        // Margin -1 centres the group: the free length is split in two, with the odd pixel before.
        m = (a - (ga + s + ta) + 1) / 2;
    } else if (s == -1) {
        // Spacing -1 with a fixed margin: half of what remains after the margin goes between glyph
        // and caption, and the other half stays at the far end.
        s = (a - m - ga - ta) / 2;
    }
    switch (layout) {
    case TFlatButton::blGlyphLeft:
        g.setX(m);
        t.setX(m + gx + s);
        break;
    case TFlatButton::blGlyphRight:
        // Right and bottom layouts measure the margin from the far edge and place the caption
        // before the glyph.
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
    // The same offset moves both, so a pressed button shifts its whole content by (1,1).
    return {g + offset, QRect(t + offset, QSize(tx, ty))};
}

// Cells run up, disabled, down, exclusive. A state whose cell is missing shows cell 1, except that
// exclusive falls back to the down cell when there are exactly 3. For example, two cells in bsDown
// give 1.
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

TFlatButton::TFlatButton(QWidget *parent) : QWidget(parent)
{
    resize(100, 25);
    // StrongFocus lets Tab and clicks give focus, which makes the button hot and lets Return click
    // it.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // mouseMove reports hovering too
    // paintEvent covers every pixel with its composed image, so Qt need not erase first.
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
    // tellGroup copies the new value to the group's other buttons.
    tellGroup();
}

// Each colour setter repaints only when the colour actually changes.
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
    // Joining a group while down releases the other latched buttons of that group and hands them
    // this button's AllowAllUp.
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
        // Only a button coming from bsUp asks for a repaint here; tellGroup runs after down_ is
        // true, so the siblings see the latch.
        if (state_ == bsUp)
            update();
        state_ = bsExclusive;
        tellGroup();
    } else {
        state_ = bsUp;
        // repaint draws at once instead of queuing the paint.
        repaint();
    }
}

void TFlatButton::tellGroup()
{
    if (groupIndex_ == 0 || !parentWidget())
        return;
    // Only direct children of the parent count, so buttons with the same index in nested
    // containers form separate groups.
    const auto siblings = parentWidget()->findChildren<TFlatButton *>(Qt::FindDirectChildrenOnly);
    for (TFlatButton *other : siblings) {
        if (other == this || other->groupIndex_ != groupIndex_)
            continue;
        // A latched sibling is cleared directly, bypassing its setDown and its AllowAllUp check.
        if (down_ && other->down_) {
            other->down_ = false;
            other->state_ = bsUp;
            other->update();
        }
        // Whichever button last changed its index or AllowAllUp, or last latched, decides
        // AllowAllUp for the whole group.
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
    numGlyphs_ = glyphs::CellCount(value.size(), numGlyphs_, glyphs::NarrowStrip::KeepsCount);
    update();
}

void TFlatButton::setNumGlyphs(int value)
{
    // Clamped to the four states a strip can hold: 0 becomes 1 and 7 becomes 4.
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
    // -1 is the value FlatButtonLayout reads as centring.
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
    // The old accelerator is released before the new one is grabbed, so a caption without "&"
    // leaves none. Id 0 marks no shortcut, and event() matches Shortcut events against this id.
    const QKeySequence mnemonic = QKeySequence::mnemonic(value);
    shortcutId_ = mnemonic.isEmpty() ? 0 : grabShortcut(mnemonic);
    update();
}

// The version is fixed; setVersion ignores what it is given, so the property always reads back
// this value.
QString TFlatButton::version() const { return QStringLiteral("1.0"); }

void TFlatButton::click()
{
    // Ending the dialog and the menu's nested event loop can run code that deletes the button;
    // self then turns null and clicked is not emitted.
    const QPointer<TFlatButton> self(this);
    if (auto *dialog = qobject_cast<QDialog *>(window())) {
        // The result is set even when it is 0, so every click overwrites an earlier result.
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

// Hot shows ColorFocused in the up and exclusive states; a held-down press keeps ColorDown even
// under the pointer.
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
    QFont f = font();
    QColor textColor = palette().color(QPalette::WindowText);
    // The hot caption font and colour apply only while FoisChange is on; otherwise hot shows only
    // in background, border and focus dots.
    const bool hotLook = hot_ && foisChange_;
    if (hotLook) {
        textColor = foisColor_;
        f.setBold(foisStyle_.testFlag(fsBold));
        f.setItalic(foisStyle_.testFlag(fsItalic));
        f.setUnderline(foisStyle_.testFlag(fsUnderline));
        f.setStrikeOut(foisStyle_.testFlag(fsStrikeOut));
    }
    // Both pressed states draw the content one pixel right and down.
    const QPoint offset = (state_ == bsDown || state_ == bsExclusive) ? QPoint(1, 1) : QPoint();
    // A zero cell size tells FlatButtonLayout there is no glyph.
    const QSize cell = glyph_.isNull() ? QSize(0, 0) : glyphs::CellSize(glyph_.size(), numGlyphs_);
    const int textFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;
    // Measured with the font actually drawn, so a bold hot caption gets the wider box it needs.
    const QSize text = caption_.isEmpty() ? QSize(0, 0) : QFontMetrics(f).size(textFlags, caption_);
    const FlatButtonPlacement place = FlatButtonLayout(size(), offset, cell, text, layout_, margin_, spacing_);

    // state_ catches up with the enabled state here. A re-enabled button comes back as bsExclusive
    // if it is still down in a group, otherwise as up. Disabling also ends a drag.
    if (isEnabled() && state_ == bsDisabled)
        state_ = (down_ && groupIndex_ != 0) ? bsExclusive : bsUp;
    else if (!isEnabled()) {
        state_ = bsDisabled;
        dragging_ = false;
    }

    QImage bitmap(size(), QImage::Format_RGB32);
    bitmap.fill(palette().color(QPalette::Button));
    {
        QPainter p(&bitmap);
        // tmNotFocused shows the parent only while the button is not hot; a hot button gets the
        // state colour.
        const bool parentImage = transparent_ == tmAlways || (transparent_ == tmNotFocused && !hot_);
        if (parentImage)
            DrawParentImage(*this, p);
        else
            p.fillRect(rect(), stateColor());
        if (!transBorder_) {
            // Border choice: hot and up gives one shadow ring; default and up gives two border
            // rings; up or disabled gives one border ring; pressed or latched gives one shadow
            // ring.
            if (state_ == bsUp && hot_)
                DrawBorderRings(p, rect(), 1, colorShadow_);
            else if (state_ == bsUp && default_)
                DrawBorderRings(p, rect(), 2, colorBorder_);
            else if (state_ == bsUp || state_ == bsDisabled)
                DrawBorderRings(p, rect(), 1, colorBorder_);
            else
                DrawBorderRings(p, rect(), 1, colorShadow_);
        }
    }
    // The dots invert what lies under them, so they go in between the
    // background and the glyph, with no painter on the bitmap.
    if (!transBorder_ && hot_ && hasFocusFrame_ && isEnabled())
        glyphs::InvertFocusDots(bitmap, rect().adjusted(2, 2, -2, -2));

    QPainter p(&bitmap);
    p.setFont(f);
    if (!glyph_.isNull() && !cell.isEmpty()) {
        // GlyphCellFor is 1-based and Cell takes a 0-based index.
        QImage work = glyphs::Cell(glyph_, numGlyphs_, GlyphCellFor(numGlyphs_, state_) - 1);
        // Every cell is keyed by the colour key of the whole strip.
        QRgb key = glyphs::ColorKey(glyph_);
        // A one-cell strip has no disabled picture, so a disabled button embosses cell 1 in Light
        // and Dark on the Button face. The key is then taken from the embossed image rather than
        // the strip.
        if (numGlyphs_ == 1 && state_ == bsDisabled) {
            QImage embossed(work.size(), QImage::Format_RGB32);
            embossed.fill(palette().color(QPalette::Button));
            glyphs::DrawEmbossed(embossed, QPoint(), work.convertToFormat(QImage::Format_RGB32),
                                 palette().color(QPalette::Light).rgb(), palette().color(QPalette::Dark).rgb());
            work = embossed;
            key = glyphs::ColorKey(work);
        }
        // The hot look lifts the glyph by (-1,-1); with the pressed offset of (1,1), a hot pressed
        // glyph ends at its resting place.
        p.drawImage(place.glyph - (hotLook ? QPoint(1, 1) : QPoint()), glyphs::KeyedOut(work, key));
    }

    if (!caption_.isEmpty()) {
        const int flags = Qt::AlignCenter | textFlags;
        if (state_ == bsDisabled) {
            p.setPen(palette().color(QPalette::Light));
            // Disabled captions are engraved: a Light copy one pixel down-right sits under the
            // Dark copy.
            p.drawText(place.caption.translated(1, 1), flags, caption_);
            p.setPen(palette().color(QPalette::Dark));
            p.drawText(place.caption, flags, caption_);
        } else {
            p.setPen(textColor);
            p.drawText(place.caption, flags, caption_);
        }
    }
    // The bitmap painter is ended before the bitmap is drawn to the widget.
    p.end();
    QPainter(this).drawImage(0, 0, bitmap);
}

bool TFlatButton::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut) {
        // Every Shortcut event is consumed, even one for another id or one reaching a disabled
        // button; grouped buttons latch before the click.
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

// notify is false on focus loss, so losing focus never emits mouseLeave but still clears hot,
// unless a drag holds it.
void TFlatButton::leaveReaction(bool notify)
{
    if (notify && isSignalConnected(QMetaMethod::fromSignal(&TFlatButton::mouseLeave))) {
        emit mouseLeave();
        return;
    }
    // While the left button is held, the button stays hot even with the pointer outside.
    if (isEnabled() && hot_ && !dragging_) {
        hot_ = false;
        update();
    }
}

void TFlatButton::leaveEvent(QEvent *) { leaveReaction(true); }

void TFlatButton::focusInEvent(QFocusEvent *event)
{
    // Keyboard focus makes the button hot, the same look as the pointer over it, and Return clicks
    // only a hot button.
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
    // mouseDown goes out for every button, even on a disabled widget; only a left press on an
    // enabled button goes further.
    emit mouseDown(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // A latched button keeps bsExclusive; only an unlatched one turns bsDown.
    if (!down_) {
        state_ = bsDown;
        update();
    }
    dragging_ = true;
    // Taking focus goes through focusInEvent, which sets hot_.
    setFocus(Qt::MouseFocusReason);
}

void TFlatButton::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event);
    if (!dragging_)
        return;
    // During a drag a latched button stays bsExclusive. An unlatched one shows down inside and up
    // outside, so sliding off cancels the look.
    const TButtonState next = down_ ? bsExclusive : inside(event->position().toPoint()) ? bsDown : bsUp;
    if (next != state_) {
        state_ = next;
        update();
    }
}

void TFlatButton::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event);
    // Only the end of a left drag started on this button is handled; mouseUp has already gone out
    // for every release.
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
        // setDown may refuse: a latched button of a group without AllowAllUp stays down, and the
        // click still follows.
        setDown(!down_);
        if (down_)
            repaint();
    } else if (down_) {
        // Released outside, a latched button returns to bsExclusive from whatever the drag showed.
        state_ = bsExclusive;
        repaint();
    }
    const QPointer<TFlatButton> self(this);
    // Inside gives the click; outside is handled as leaving, which emits mouseLeave when it is
    // connected.
    if (in)
        click();
    else
        leaveReaction(true);
    if (!self)
        return;
    // rect() excludes the extra bottom row that inside() accepts, so a release on that row clicks
    // yet leaves the button not hot.
    hot_ = isEnabled() && rect().contains(pos);
    update();
}

void TFlatButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click acts as a press, and doubleClicked goes out only when the
    // button is latched; the following release then toggles as usual.
    mousePressEvent(event);
    if (down_)
        emit doubleClicked();
}

void TFlatButton::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeated Space is ignored, so holding the key does not relatch or repaint; the click
    // comes with the release.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        if (groupIndex_ != 0)
            setDown(true);
        else
            state_ = bsDown;
        update();
        return;
    }
    // Return or Enter clicks at once, without a pressed look, and only with no modifier held.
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
        // click may delete the button, hence the guard before update.
        const QPointer<TFlatButton> self(this);
        // In a group without AllowAllUp, setDown(false) on a latched button changes nothing, so
        // Space latches and the button stays down; the click follows either way.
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
        // Disabling drops hot and shows bsDisabled at once; paintEvent sorts out the state on
        // re-enabling.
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
    // As with a move, a new size changes which part of the parent shows behind the button.
    if (transparent_ != tmNone)
        update();
    QWidget::resizeEvent(event);
}

} // namespace cx
