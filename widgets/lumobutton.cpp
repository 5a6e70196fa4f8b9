/*
 * Implements a self-drawn button with a frame, a glyph strip, a caption and an optional popup
 * menu. compose renders the button into bitmap_ for one of three looks (Normal, Hot, Pressed).
 * drawNow composes a look and marks it pending, so the next paintEvent copies it instead of
 * recomposing Normal. Mouse handlers drive pointerEntered, pointerLeft and pressReaction, and a
 * release inside a pressed button calls click, which can end a dialog, close the window, request
 * help or open the menu. Key presses reach the button through an event filter on its top-level
 * window. The free Lumo* functions compute the geometry and kind data the class uses.
 */
#include "widgets/lumobutton.h"
#include "widgets/glyphs.h"
#include "widgets/gradprogress.h"

#include "speech/wavsound.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

// Resources of a static library must be registered by name from outside any
// namespace, or the linker drops them.
static void InitWidgetResources() { Q_INIT_RESOURCE(widgets); }

namespace cx {

namespace {

// Default interval, in milliseconds, for both repeat timers.
constexpr int kTimerDefaultMs = 50;

// Framed styles use the palette's Button face and get an inner edge ring and focus dots.
bool IsFramed(TLumoButton::TStyle style)
{
    return style == TLumoButton::stDefault || style == TLumoButton::stFrameLowered
           || style == TLumoButton::stFrameRaised;
}

// Dotted styles set only every other pixel of each frame run.
bool IsDotted(TLumoButton::TStyle style)
{
    return style == TLumoButton::stFlatDot || style == TLumoButton::stRaisedDot;
}

// `cell` at `at` with its colour key replaced by `brush`.
void DrawKeyed(QImage &image, QPoint at, const QImage &cell, QRgb brush)
{
    // The brush fill comes first, so wherever KeyedOut removes the key colour, the brush shows
    // through.
    QPainter painter(&image);
    painter.fillRect(QRect(at, cell.size()), QColor(brush));
    painter.drawImage(at, glyphs::KeyedOut(cell, glyphs::ColorKey(cell)));
}

// The entry sound; the picture button waits for it before drawing its hot look.
void PlayEntrySound()
{
    // The sound is loaded once, on the first call. If the resource fails to open, a
    // default-constructed WaveSound is played instead.
    static const speech::WaveSound sound = [] {
        QFile file(QStringLiteral(":/widgets/preko.wav"));
        return file.open(QIODevice::ReadOnly) ? speech::ParseWave(file.readAll()) : speech::WaveSound();
    }();
    speech::PlayWave(sound);
}

// Ignores out-of-range coordinates, so ring runs reaching past the image are cut off.
void SetPixel(QImage &image, int x, int y, QRgb color)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixel(x, y, color);
}

} // namespace

// With an empty caption, the glyph is centred and moved 5 pixels left to leave room for the popup
// arrow. Otherwise, glyph and text are centred as a pair. For example, with r = (2,2,71,21), a
// 16×16 cell, 30-pixel text and blGlyphLeft with spacing 0, x = 2 + (71 − 46) / 2 = 14 and y = 2 +
// (21 − 16) / 2 = 4. d shifts the rectangle by 1 when the button is pressed.
QRect LumoGlyphRect(TLumoButton::TLayout layout, const QRect &r, QSize cell, QSize text, bool captionEmpty,
                    int spacingLayout, bool popupMark, int d)
{
    const int cw = cell.width(), ch = cell.height(), tw = text.width(), th = text.height();
    int x = 0, y = 0;
    if (captionEmpty) {
        x = r.left() + (r.width() - cw) / 2 - (popupMark ? 5 : 0);
        y = r.top() + (r.height() - ch) / 2;
    } else {
        switch (layout) {
        case TLumoButton::blGlyphLeft:
            x = r.left() + (r.width() - (tw + cw)) / 2 - spacingLayout;
            y = r.top() + (r.height() - ch) / 2;
            break;
        case TLumoButton::blGlyphRight:
            x = r.left() + (r.width() - cw + tw) / 2 + spacingLayout;
            y = r.top() + (r.height() - ch) / 2;
            break;
        case TLumoButton::blGlyphTop:
            x = r.left() + (r.width() - cw) / 2;
            y = r.top() + (r.height() - ch) / 2 - th / 2 - spacingLayout;
            break;
        case TLumoButton::blGlyphBottom:
            x = r.left() + (r.width() - cw) / 2;
            y = r.top() + (r.height() - ch) / 2 + th / 2 + spacingLayout;
            break;
        }
    }
    return QRect(x + d, y + d, cw, ch);
}

// With a glyph, the caption is placed relative to g, which already includes the press offset, so d
// is added only when there is no glyph.
QRect LumoCaptionRect(TLumoButton::TLayout layout, const QRect &r, bool glyphEmpty, const QRect &g, QSize text,
                      int spacing, int d)
{
    const int tw = text.width(), th = text.height();
    if (glyphEmpty)
        return QRect(r.left() + (r.width() - tw) / 2 + d, r.top() + (r.height() - th) / 2 + d, tw, th);
    int x = 0, y = 0;
    switch (layout) {
    case TLumoButton::blGlyphLeft:
        x = g.left() + g.width() + spacing;
        y = g.top() + (g.height() - th) / 2;
        break;
    case TLumoButton::blGlyphRight:
        x = g.left() - tw - spacing;
        y = g.top() + (g.height() - th) / 2;
        break;
    case TLumoButton::blGlyphTop:
        x = g.left() + g.width() / 2 - tw / 2;
        y = g.top() + g.height() + spacing;
        break;
    case TLumoButton::blGlyphBottom:
        x = g.left() + g.width() / 2 - tw / 2;
        y = g.top() - 8 - spacing - th / 2;
        break;
    }
    return QRect(x, y, tw, th);
}

// Returns the number of one-pixel rings compose draws. Flat styles show their single ring only
// when hot or pressed.
int LumoFrameWidth(TLumoButton::TStyle style, TLumoButton::DrawState state)
{
    const bool normal = state == TLumoButton::DrawState::Normal;
    switch (style) {
    case TLumoButton::stFlat:
    case TLumoButton::stFlatDot:
        return normal ? 0 : 1;
    case TLumoButton::stNone:
        return 0;
    case TLumoButton::stRaised:
    case TLumoButton::stRaisedDot:
        return 2;
    case TLumoButton::stDefault:
    case TLumoButton::stFrameLowered:
    case TLumoButton::stFrameRaised:
        return 1;
    }
    return 0;
}

void LumoFrameRing(QImage &image, const QRect &r, QRgb first, QRgb second, bool dotted)
{
    // x1 and y1 are exclusive, so an empty rectangle left after earlier insets draws nothing.
    const int x0 = r.left(), y0 = r.top(), x1 = r.left() + r.width(), y1 = r.top() + r.height();
    if (x1 <= x0 || y1 <= y0)
        return;
    auto run = [&](int x, int y, int dx, int dy, int count, QRgb color) {
        for (int i = 0; i < count; ++i)
            if (!dotted || i % 2 == 0)
                SetPixel(image, x + i * dx, y + i * dy, color);
    };
    // first covers the top and left edges without the far corners, which second takes. For
    // example, r = (0,0,4,3) puts first on top x 0..2 and left y 0..1, and second on right x 3, y
    // 0..2 and bottom y 2, x 0..3. Dotting restarts at each run's start.
    run(x0, y0, 1, 0, x1 - 1 - x0, first);  // top row, x0 .. x1 - 2
    run(x0, y0, 0, 1, y1 - 1 - y0, first);  // left column, y0 .. y1 - 2
    run(x1 - 1, y0, 0, 1, y1 - y0, second); // right column, y0 .. y1 - 1
    run(x0, y1 - 1, 1, 0, x1 - x0, second); // bottom row, x0 .. x1 - 1
}

// For a 75×25 button at screen (100,200) with a 120-pixel menu: down gives (99,225), left gives
// (−21,200) and right gives (176,200).
QPoint LumoPopupPosition(TLumoButton::TPositionPopup position, QPoint screenTopLeft, QSize button, QSize menu)
{
    const int sx = screenTopLeft.x(), sy = screenTopLeft.y();
    switch (position) {
    case TLumoButton::puDown:
        return QPoint(sx - 1, sy + button.height());
    case TLumoButton::puLeft:
        return QPoint(sx - 1 - menu.width(), sy); // right edge at sx - 1
    case TLumoButton::puRight:
        return QPoint(sx + button.width() + 1, sy);
    }
    return screenTopLeft;
}

// An ampersand marks the accelerator that LumoAccelerator finds and that drawText underlines.
QString LumoKindCaption(TLumoButton::TKind kind)
{
    switch (kind) {
    case TLumoButton::skCustom:
        return QString();
    case TLumoButton::skOK:
        return QStringLiteral("OK");
    case TLumoButton::skCancel:
        return QStringLiteral("Cancel");
    case TLumoButton::skHelp:
        return QStringLiteral("&Help");
    case TLumoButton::skYes:
        return QStringLiteral("&Yes");
    case TLumoButton::skNo:
        return QStringLiteral("&No");
    case TLumoButton::skClose:
        return QStringLiteral("&Close");
    case TLumoButton::skAbort:
        return QStringLiteral("Abort");
    case TLumoButton::skRetry:
        return QStringLiteral("&Retry");
    case TLumoButton::skIgnore:
        return QStringLiteral("&Ignore");
    case TLumoButton::skAll:
        return QStringLiteral("&All");
    case TLumoButton::skSilly:
        return QStringLiteral("&Silly");
    }
    return QString();
}

// A nonzero value makes click end a QDialog window with it. Zero means the kind ends no dialog.
int LumoKindModalResult(TLumoButton::TKind kind)
{
    switch (kind) {
    case TLumoButton::skOK:
        return 1;
    case TLumoButton::skCancel:
        return 2;
    case TLumoButton::skAbort:
        return 3;
    case TLumoButton::skRetry:
        return 4;
    case TLumoButton::skIgnore:
        return 5;
    case TLumoButton::skYes:
        return 6;
    case TLumoButton::skNo:
        return 7;
    case TLumoButton::skAll:
        return 8;
    default:
        return 0;
    }
}

QString LumoKindGlyphPath(TLumoButton::TKind kind, bool hot)
{
    // Indexed by the kind's enum value, so the order must follow TKind. The empty first entry is
    // never used, because skCustom returns early.
    static const char *const names[] = {"",      "ok",    "cancel", "help",   "yes", "no",
                                        "close", "abort", "retry",  "ignore", "all", "silly"};
    if (kind == TLumoButton::skCustom)
        return QString();
    // For example, skRetry with hot set gives ":/widgets/kindretryhot.xpm".
    return QStringLiteral(":/widgets/kind%1%2.xpm")
        .arg(QLatin1String(names[kind]), hot ? QStringLiteral("hot") : QString());
}

QChar LumoAccelerator(const QString &caption)
{
    // Stopping one before the end skips a trailing ampersand. "&&" is a literal ampersand and is
    // stepped over, so "Save && E&xit" yields 'x'. Returns a null QChar when there is no
    // accelerator.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return QChar();
}

QCursor LumoHandCursor()
{
    // Resources are registered before the static cursor first loads its pixmap. The cursor is
    // built once, with its hot spot at (9,0).
    InitWidgetResources();
    static const QCursor cursor(QPixmap(QStringLiteral(":/widgets/handlumob.xpm")), 9, 0);
    return cursor;
}

// ---------------------------------------------------------------------------

TLumoButton::TLumoButton(QWidget *parent) : QWidget(parent)
{
    // Registered before any kind glyph or arrow is loaded from resources.
    InitWidgetResources();
    resize(75, 25);
    setFocusPolicy(Qt::NoFocus);
    marginLeftTop_ = sysColor(QPalette::Light);
    marginRightBottom_ = sysColor(QPalette::Dark);
    repeatTimer_ = new QTimer(this);
    repeatTimer_->setObjectName(QStringLiteral("RepeatTimer"));
    repeatTimer_->setInterval(kTimerDefaultMs);
    repeatStartTimer_ = new QTimer(this);
    repeatStartTimer_->setObjectName(QStringLiteral("RepeatStartTimer"));
    repeatStartTimer_->setInterval(kTimerDefaultMs);
    // The start timer acts once: it stops itself and starts the repeating one. With both intervals
    // at 50, the first repeated click comes about 100 ms after the press.
    connect(repeatStartTimer_, &QTimer::timeout, this, [this] {
        repeatStartTimer_->stop();
        repeatTimer_->start();
    });
    connect(repeatTimer_, &QTimer::timeout, this, &TLumoButton::repeatTick);
    // Every button follows focus across the application to know whether it is the active default
    // for Enter.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
    // Filters the current top-level window. The filter moves whenever event reports a parent
    // change or a show.
    watchWindow();
}

TLumoButton::~TLumoButton() = default;

int TLumoButton::repeatInterval() const { return repeatTimer_->interval(); }
void TLumoButton::setRepeatInterval(int ms) { repeatTimer_->setInterval(ms); }
int TLumoButton::repeatStartInterval() const { return repeatStartTimer_->interval(); }
void TLumoButton::setRepeatStartInterval(int ms) { repeatStartTimer_->setInterval(ms); }

QString TLumoButton::version() const { return QStringLiteral("1.0"); }

// Always reads the Active colour group, whatever the widget's state.
QColor TLumoButton::sysColor(QPalette::ColorRole role) const { return palette().color(QPalette::Active, role); }

bool TLumoButton::framed() const { return IsFramed(style_); }

// The cmDefault colours derive from the style. stDefault gets a black lower-right edge, and
// stFrameLowered swaps the pair to look sunken.
void TLumoButton::frameColors(QColor &topLeft, QColor &bottomRight) const
{
    if (marginStyle_ == cmCustom) {
        topLeft = marginLeftTop_;
        bottomRight = marginRightBottom_;
        return;
    }
    topLeft = sysColor(QPalette::Light);
    bottomRight = sysColor(QPalette::Dark);
    if (style_ == stDefault)
        bottomRight = Qt::black;
    else if (style_ == stFrameLowered)
        std::swap(topLeft, bottomRight);
}

// Non-custom kinds load both glyphs and a caption from resources. skCustom only clears the glyphs
// and keeps the caption. cancel_ and default_ decide which buttons take Escape and Enter in
// eventFilter.
void TLumoButton::setButtonKind(TKind value)
{
    if (value == kind_)
        return;
    kind_ = value;
    glyph_ = QImage();
    glyphHot_ = QImage();
    if (value != skCustom) {
        glyph_ = QImage(LumoKindGlyphPath(value, false));
        glyphHot_ = QImage(LumoKindGlyphPath(value, true));
        numGlyphs_ = 1;
        numGlyphsHot_ = 1;
        caption_ = LumoKindCaption(value);
    }
    cancel_ = value == skCancel || value == skNo;
    default_ = value == skOK || value == skYes;
    update();
}

void TLumoButton::setColorMarginLeftTop(const QColor &value)
{
    if (value == marginLeftTop_)
        return;
    marginLeftTop_ = value;
    // A colour that differs from the style's default switches the margin style to cmCustom, so
    // frameColors returns the stored pair from then on.
    if (marginStyle_ == cmDefault && style_ != stNone) {
        QColor topLeft, bottomRight;
        frameColors(topLeft, bottomRight);
        if (value != topLeft)
            marginStyle_ = cmCustom;
    }
    update();
}

void TLumoButton::setColorMarginRightBottom(const QColor &value)
{
    if (value == marginRightBottom_)
        return;
    marginRightBottom_ = value;
    if (marginStyle_ == cmDefault && style_ != stNone) {
        QColor topLeft, bottomRight;
        frameColors(topLeft, bottomRight);
        if (value != bottomRight)
            marginStyle_ = cmCustom;
    }
    update();
}

void TLumoButton::setColorMarginStyle(TColorMarginDefault value)
{
    marginStyle_ = value;
    // Returning to cmDefault overwrites both stored margin colours with the style's defaults.
    if (value == cmDefault && style_ != stNone)
        frameColors(marginLeftTop_, marginRightBottom_);
    update();
}

void TLumoButton::setPopupMenuMark(bool value)
{
    popupMenuMark_ = value;
    update();
}

void TLumoButton::setPopupMenuMarkGap(int value)
{
    // Values outside 1..5 are ignored. The same holds for the other ranged setters below, with
    // −5..5 for spacingLayout and 1..4 for glyph counts.
    if (value < 1 || value > 5 || value == popupMenuMarkGap_)
        return;
    popupMenuMarkGap_ = value;
    update();
}

QMenu *TLumoButton::popupMenu() const { return popupMenu_; }

void TLumoButton::setPopupMenu(QMenu *menu)
{
    popupMenu_ = menu;
    update();
}

void TLumoButton::setSpacing(int value)
{
    if (value < 1 || value > 5 || value == spacing_)
        return;
    spacing_ = value;
    update();
}

void TLumoButton::setSpacingLayout(int value)
{
    if (value < -5 || value > 5 || value == spacingLayout_)
        return;
    spacingLayout_ = value;
    update();
}

void TLumoButton::setNumGlyphs(int value)
{
    if (value < 1 || value > 4 || value == numGlyphs_)
        return;
    numGlyphs_ = value;
    update();
}

void TLumoButton::setNumGlyphsHot(int value)
{
    if (value < 1 || value > 4 || value == numGlyphsHot_)
        return;
    numGlyphsHot_ = value;
    update();
}

void TLumoButton::setGlyph(const QImage &bitmap)
{
    // Comparing cache keys skips work when the same image is assigned again. The count is
    // recomputed by glyphs::CellCount from the image size and the current count.
    if (bitmap.cacheKey() != glyph_.cacheKey()) {
        glyph_ = bitmap;
        if (!glyph_.isNull())
            numGlyphs_ = glyphs::CellCount(glyph_.size(), numGlyphs_, glyphs::NarrowStrip::OneCell);
        update();
    }
    // Set directly: the ButtonKind setter would drop the glyph just assigned.
    kind_ = skCustom;
}

void TLumoButton::setGlyphHot(const QImage &bitmap)
{
    if (bitmap.cacheKey() != glyphHot_.cacheKey()) {
        glyphHot_ = bitmap;
        if (!glyphHot_.isNull())
            numGlyphsHot_ = glyphs::CellCount(glyphHot_.size(), numGlyphsHot_, glyphs::NarrowStrip::OneCell);
        update();
    }
    kind_ = skCustom;
}

// Unlike the setters, this keeps the kind and both glyph counts.
void TLumoButton::loadGlyphs(const QImage &normal, const QImage &hot)
{
    glyph_ = normal;
    glyphHot_ = hot;
    update();
}

void TLumoButton::setLayout(TLayout value)
{
    layout_ = value;
    update();
}

void TLumoButton::setButtonStyle(TStyle value)
{
    style_ = value;
    // Framed styles stop following the parent's colour and take the palette's Button face.
    if (IsFramed(value)) {
        parentColor_ = false;
        color_ = sysColor(QPalette::Button);
    }
    update();
}

void TLumoButton::setHintSecondLine(const QString &text)
{
    hintSecondLine_ = text;
    // Qt's tool tips break lines at a line feed.
    if (!toolTip().isEmpty() && !text.isEmpty())
        setToolTip(toolTip() + u'\n' + text);
}

void TLumoButton::setCaption(const QString &text)
{
    caption_ = text;
    update();
}

// With parentColor_ set, a parent's valid "Color" property wins, such as TImagePanel's, whose
// getter falls back to its palette. Otherwise the parent's Window colour is used, or this widget's
// own when it has no parent.
QColor TLumoButton::color() const
{
    if (!parentColor_)
        return color_;
    if (const QWidget *parent = parentWidget()) {
        const QVariant own = parent->property("Color");
        if (own.canConvert<QColor>() && own.value<QColor>().isValid())
            return own.value<QColor>();
        return parent->palette().color(QPalette::Active, QPalette::Window);
    }
    return sysColor(QPalette::Window);
}

void TLumoButton::setColor(const QColor &value)
{
    color_ = value;
    parentColor_ = false;
    update();
}

void TLumoButton::setParentColor(bool value)
{
    parentColor_ = value;
    update();
}

// --- drawing ----------------------------------------------------------------

void TLumoButton::drawNow(DrawState state)
{
    // Composed even when hidden, so bitmap_ holds the latest look.
    compose(state);
    if (!isVisible())
        return;
    // Qt may deliver the paint later (a window holding a web view does); that
    // paint still shows this drawing.
    blitPending_ = true;
    repaint();
}

void TLumoButton::paintEvent(QPaintEvent *)
{
    // Without a pending drawNow, as after update() from a setter, the Normal look is recomposed. A
    // size change also forces a recompose, since bitmap_ would not fit.
    if (!blitPending_ || bitmap_.size() != size())
        compose(DrawState::Normal);
    blitPending_ = false;
    QPainter painter(this);
    painter.drawImage(0, 0, bitmap_);
}

void TLumoButton::compose(DrawState state)
{
    // A zero-sized widget keeps its old bitmap.
    if (width() <= 0 || height() <= 0)
        return;
    if (bitmap_.size() != size())
        bitmap_ = QImage(size(), QImage::Format_RGB32);
    const QColor face = sysColor(QPalette::Button);
    // Framed buttons use the system face colour, and others use color().
    const QRgb brush = (framed() ? face : color()).rgb();
    QRect r = rect();

    QColor topLeft, bottomRight;
    frameColors(topLeft, bottomRight);
    // Pressing swaps the edge colours so the frame looks sunken.
    if (state == DrawState::Pressed)
        std::swap(topLeft, bottomRight);
    const int rings = LumoFrameWidth(style_, state);
    // Each ring shrinks r by one pixel. A 75×25 stRaised button ends at r = (2,2,71,21).
    for (int i = 0; i < rings; ++i) {
        LumoFrameRing(bitmap_, r, topLeft.rgb(), bottomRight.rgb(), IsDotted(style_));
        r.adjust(1, 1, -1, -1);
    }
    {
        QPainter painter(&bitmap_);
        painter.fillRect(r, QColor(brush));
        // stFrameRaised keeps a one-pixel band of brush between the frame and the edge ring.
        if (style_ == stFrameRaised)
            r.adjust(1, 1, -1, -1);
        if (framed()) {
            const QColor highlight = sysColor(QPalette::Light), shadow = sysColor(QPalette::Dark);
            const bool sunken = state == DrawState::Pressed;
            painter.fillRect(r.adjusted(1, 1, -1, -1), face);
            DrawEdgeRing(painter, r, sunken ? shadow : highlight, sunken ? highlight : shadow);
        }
    }
    // The glyph and caption are laid out inside this rectangle.
    workRect_ = r;

    // Without a caption, text stays an empty size, so the glyph layout uses zero for it.
    QSize text;
    if (!caption_.isEmpty()) {
        const QFontMetrics metrics(font());
        text = QSize(metrics.horizontalAdvance(caption_), metrics.height());
    }
    drawGlyph(state, text);
    // Dots go over the glyph and under the caption.
    if (framed() && focused_ && showFocused_)
        glyphs::InvertFocusDots(bitmap_, r.adjusted(3, 3, -3, -3));
    // Cleared so that a button without a caption does not keep a stale rectangle.
    captionRect_ = QRect();
    if (!caption_.isEmpty())
        drawCaption(state, text);
}

void TLumoButton::drawGlyph(DrawState state, QSize text)
{
    glyphRect_ = QRect();
    const bool enabled = isEnabled();
    bool hot = false;
    // The hot glyph is used only in Hot or Pressed state and only while enabled. If a hot glyph
    // exists without a normal one, those states draw no glyph, and Normal state draws none because
    // glyph_ is null.
    if (state != DrawState::Normal && !glyphHot_.isNull()) {
        if (glyph_.isNull())
            return; // only a hot glyph: nothing is drawn
        hot = enabled;
    }
    const QImage &source = hot ? glyphHot_ : glyph_;
    if (source.isNull())
        return;
    const int count = hot ? numGlyphsHot_ : numGlyphs_;
    // A two-cell normal strip uses its second cell for the disabled look. A disabled button with
    // any other count is drawn embossed from its first cell.
    const int index = !hot && count == 2 && !enabled ? 1 : 0;
    const QImage cell = glyphs::Cell(source, count, index).convertToFormat(QImage::Format_RGB32);
    const QSize cellSize = glyphs::CellSize(source.size(), count);
    const int d = state == DrawState::Pressed ? 1 : 0;
    glyphRect_ =
        LumoGlyphRect(layout_, workRect_, cellSize, text, caption_.isEmpty(), spacingLayout_, popupMenuMark_, d);
    const QRgb brush = (framed() ? sysColor(QPalette::Button) : color()).rgb();
    const QRgb highlight = sysColor(QPalette::Light).rgb(), shadow = sysColor(QPalette::Dark).rgb();
    if (hot || enabled || count == 2)
        DrawKeyed(bitmap_, glyphRect_.topLeft(), cell, brush);
    else
        glyphs::DrawEmbossed(bitmap_, glyphRect_.topLeft(), cell, highlight, shadow);

    // The arrow sits right of the glyph, popupMenuMarkGap_ pixels away, and only without a caption
    // or with a vertical layout.
    if (popupMenuMark_ && (caption_.isEmpty() || layout_ == blGlyphTop || layout_ == blGlyphBottom)) {
        static const QImage arrow =
            QImage(QStringLiteral(":/widgets/strela.xpm")).convertToFormat(QImage::Format_RGB32);
        const QPoint at(glyphRect_.left() + cellSize.width() + popupMenuMarkGap_,
                        glyphRect_.top() + (glyphRect_.height() - arrow.height()) / 2);
        if (enabled)
            DrawKeyed(bitmap_, at, arrow, brush);
        else
            glyphs::DrawEmbossed(bitmap_, at, arrow, highlight, shadow);
    }
}

void TLumoButton::drawCaption(DrawState state, QSize text)
{
    const int d = state == DrawState::Pressed ? 1 : 0;
    // The position depends on whether glyph_ is null, not on whether a glyph was drawn this time.
    const QRect t = LumoCaptionRect(layout_, workRect_, glyph_.isNull(), glyphRect_, text, spacing_, d);
    captionRect_ = t;
    QPainter painter(&bitmap_);
    painter.setFont(font());
    QColor ink = sysColor(QPalette::WindowText);
    // captionHot_ is 0 while the pointer is over or pressing the button, so hot tracking tints the
    // caption then.
    if (hotTrack_ && captionHot_ == 0)
        ink = hotTrackColor_;
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs;
    // For a disabled button, the Light copy one pixel down and right sits under the final Dark
    // pass, giving an engraved look.
    if (!isEnabled()) {
        painter.setPen(ink);
        painter.drawText(t, flags, caption_);
        painter.setPen(sysColor(QPalette::Light));
        painter.drawText(t.translated(1, 1), flags, caption_);
        ink = sysColor(QPalette::Dark);
    }
    painter.setPen(ink);
    painter.drawText(t, flags, caption_);
}

// --- reactions ---------------------------------------------------------------

void TLumoButton::stopTimers()
{
    repeatTimer_->stop();
    repeatStartTimer_->stop();
}

void TLumoButton::repeatTick()
{
    // Repeats emit clicked only; kind handling and the menu run only on a real click.
    if (repeatAction_)
        emit clicked();
}

void TLumoButton::pointerEntered()
{
    if (!isEnabled() || over_)
        return;
    over_ = true;
    // A mouseOver handler may delete the button. Every later member access is skipped in that
    // case.
    QPointer<TLumoButton> self(this);
    emit mouseOver();
    if (!self)
        return;
    left_ = false;
    // Framed buttons with a menu take focus on hover.
    if (framed() && popupMenu_)
        setFocus();
    if (cursorHandCustom_)
        setCursor(LumoHandCursor());
    captionHot_ = 0;
    if (playMusic_)
        PlayEntrySound();
    drawNow(DrawState::Hot);
}

void TLumoButton::pointerLeft()
{
    if (!isEnabled() || !over_)
        return;
    over_ = false;
    QPointer<TLumoButton> self(this);
    emit mouseOut();
    if (!self)
        return;
    if (cursorHandCustom_)
        unsetCursor();
    if (repeatAction_)
        stopTimers();
    // Sets captionHot_ back to 1 so the caption loses its hot tint. left_ is set only after the
    // Normal look is drawn.
    captionHot_ = 1;
    drawNow(DrawState::Normal);
    left_ = true;
}

void TLumoButton::pressReaction()
{
    // A press lands on the button, so over_ is forced to true.
    over_ = true; // a press lands on the button
    if (repeatAction_)
        repeatStartTimer_->start();
    captionHot_ = 0;
    drawNow(DrawState::Pressed);
    // The menu opens while the Pressed look is on screen.
    if (popupMenu_)
        popupSequence();
}

void TLumoButton::popupSequence()
{
    QPointer<QMenu> menu = popupMenu_;
    QPointer<TLumoButton> self(this);
    // exec blocks until the menu closes, and the button may be destroyed meanwhile. The position
    // uses the menu's size hint, since the menu is not yet shown.
    menu->exec(LumoPopupPosition(positionPopup_, mapToGlobal(QPoint(0, 0)), size(), menu->sizeHint()));
    if (!self)
        return;
    drawNow(DrawState::Normal);
    captionHot_ = 1;
    if (repeatAction_)
        stopTimers();
    // The release happened inside the menu, so a later release must not click.
    pressed_ = false; // the menu took the release
}

void TLumoButton::click()
{
    QPointer<TLumoButton> self(this);
    emit clicked();
    if (!self)
        return;
    // The dialog result is applied only when the top-level window is a QDialog.
    if (const int result = LumoKindModalResult(kind_)) {
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(result);
    } else if (kind_ == skClose) {
        window()->close();
    } else if (kind_ == skHelp) {
        // Walks up from the button to the first widget whose "HelpContext" property is nonzero.
        for (const QWidget *w = this; w; w = w->parentWidget()) {
            const int context = w->property("HelpContext").toInt();
            if (context != 0) {
                emit helpRequested(context);
                break;
            }
        }
    }
    // A click from a key or a double click also opens the menu.
    if (self && popupMenu_ && isEnabled())
        popupSequence();
}

void TLumoButton::enterEvent(QEnterEvent *) { pointerEntered(); }

void TLumoButton::leaveEvent(QEvent *) { pointerLeft(); }

void TLumoButton::mousePressEvent(QMouseEvent *event)
{
    QPointer<TLumoButton> self(this);
    // Only the left button presses, but mouseDown is emitted for every button that survives.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        pressed_ = true;
        pressReaction();
    }
    if (self)
        emit mouseDown(event);
}

void TLumoButton::mouseMoveEvent(QMouseEvent *event)
{
    QPointer<TLumoButton> self(this);
    emit mouseMove(event);
    if (!self || !isEnabled())
        return;
    // Followed here too: while the button is held Qt defers enter and leave.
    const bool inside = rect().contains(event->position().toPoint());
    // Follows the pointer while the button is held, because Qt defers enter and leave events until
    // release.
    if (inside && !over_)
        pointerEntered();
    else if (!inside && over_)
        pointerLeft();
}

void TLumoButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPointer<TLumoButton> self(this);
    if (event->button() == Qt::LeftButton && isEnabled()) {
        const bool inside = rect().contains(event->position().toPoint());
        // A release outside first restores the Normal look.
        if (!inside && over_)
            pointerLeft();
        if (!self)
            return;
        // A click needs both the press and the release on this button.
        const bool clicks = pressed_ && inside;
        pressed_ = false;
        // The click runs first, while the button still shows the pressed look.
        if (clicks)
            click();
        if (!self)
            return;
        // Skipped when the pointer has left, so the Normal look drawn by pointerLeft stays.
        if (!left_ && isEnabled()) {
            if (repeatAction_)
                stopTimers();
            drawNow(DrawState::Hot);
            if (framed())
                setFocus();
        }
    }
    if (self)
        emit mouseUp(event);
}

void TLumoButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPointer<TLumoButton> self(this);
    emit doubleClicked();
    if (!self)
        return;
    // Qt delivers a double click in place of the second press. Here that press both presses and
    // clicks at once.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        pressReaction();
        if (!self)
            return;
        emit mouseDown(event);
        // The second press clicks; its release does not.
        pressed_ = false;
        click();
    } else {
        emit mouseDown(event);
    }
}

void TLumoButton::focusInEvent(QFocusEvent *event)
{
    // Only framed buttons record focus, because only they draw focus dots.
    if (framed())
        focused_ = true;
    QWidget::focusInEvent(event);
}

void TLumoButton::focusOutEvent(QFocusEvent *event)
{
    if (framed()) {
        focused_ = false;
        if (showFocused_)
            update();
    }
    QWidget::focusOutEvent(event);
}

void TLumoButton::focusMoved(QWidget *now)
{
    // When focus lands on a TLumoButton, only that button answers Enter. Otherwise each button
    // falls back to its own default flag.
    if (auto *button = qobject_cast<TLumoButton *>(now))
        activeDefault_ = button == this;
    else
        activeDefault_ = default_;
    if (framed() && focused_ && showFocused_)
        update();
}

void TLumoButton::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        // Disabling resets hover, press, timers and cursor. Without this, a later enable could
        // start from a stale hot or pressed state.
        if (!isEnabled()) {
            captionHot_ = 1;
            pressed_ = false;
            stopTimers();
            if (over_ && cursorHandCustom_)
                unsetCursor();
            over_ = false;
            drawNow(DrawState::Normal);
        }
        update();
        break;
    case QEvent::PaletteChange:
        // Follows the new palette's face colour, as setButtonStyle does.
        if (framed())
            color_ = sysColor(QPalette::Button);
        update();
        break;
    case QEvent::FontChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

bool TLumoButton::event(QEvent *event)
{
    // A new parent, or an ancestor moved to another window before showing.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QWidget::event(event);
}

void TLumoButton::watchWindow()
{
    // Returns early when the window is unchanged, so the filter is never installed twice on one
    // window.
    QWidget *top = window();
    if (top == watchedWindow_)
        return;
    // Removed from the old window, so its keys stop reaching this button.
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = top;
    top->installEventFilter(this);
}

bool TLumoButton::canTakeFocus() const { return isVisible() && isEnabled(); }

// Keys nobody else took travel up to the window: Enter for the active default
// button, Escape for a Cancel button, and the caption's accelerator.
bool TLumoButton::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the watched window are examined. All other events pass through
    // untouched.
    if (watched != watchedWindow_ || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Only Shift, Ctrl and Alt count, so the keypad flag that comes with the numeric Enter key
    // does not block it.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    bool take = false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        take = activeDefault_ && mods == Qt::NoModifier;
    else if (key->key() == Qt::Key_Escape)
        take = cancel_ && mods == Qt::NoModifier;
    else if (mods == Qt::NoModifier || mods == Qt::AltModifier) {
        const QChar accelerator = LumoAccelerator(caption_);
        QChar typed;
        // Codes above the 16-bit range belong to special keys and leave typed null. Alt+X gives
        // 'x', which matches "E&xit".
        if (key->key() > 0 && key->key() < 0x10000)
            typed = QChar(key->key()).toLower();
        take = !accelerator.isNull() && typed == accelerator;
    }
    // Returning false lets the window handle the key as usual. Returning true after click consumes
    // it.
    if (!take || !canTakeFocus())
        return false;
    click();
    return true;
}

} // namespace cx
