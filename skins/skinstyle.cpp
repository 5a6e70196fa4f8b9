/*
 * Turns a skin file into a SkinTheme (a palette plus one bitmap piece per element kind) and draws
 * Qt widgets with it through a proxy over Fusion. fromSkinFile loads the archive and requires a
 * description entry, then fromArchive reads the colours and every piece, taking the fallback
 * theme's value wherever the skin's own does not fit. SkinStyle shares that theme, and each
 * drawing and metric override first passes unskinned widgets straight to the base style. It then
 * draws the theme's piece in the frame that matches the widget state through drawPiece, or defers
 * to QProxyStyle when the theme lacks that element.
 */
#include "skins/skinstyle.h"

#include "skins/archive.h"
#include "skins/description.h"
#include "text/gbk.h"
#include "widgets/glyphs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <qdrawutil.h>

namespace cx::skins {
namespace {

// The description section each element is read from.
constexpr const char *kSections[SkinTheme::KindCount] = {
    "Buttons",     "CheckBox",        "RadioButton",     "Edit",
    "GroupBox",    "Progress",        "Progress.Chunk",  "Tabs",
    "Tab.Pane",    "ComboButton",     "StatusBarEdges",  "Headerbar",
    "Scrollbar",   "HorzScrollThumb", "VertScrollThumb", "HorzScroll",
    "VertScroll",  "MenuBackground",  "MenuItem",        "MenuBar",
    "ExtraImages",
};

// Frames of the state strips.
enum State { Normal = 0, Hot = 1, Pressed = 2, Disabled = 3, Default = 4 };
// Scroll arrow frames are indexed row * 4 + state, so the strip holds sixteen frames in the order
// up, down, left, right; a hot right arrow is 3 * 4 + 1 = 13.
constexpr int kArrowUp = 0, kArrowDown = 1, kArrowLeft = 2, kArrowRight = 3; // scroll arrow rows of 4 states
// A checked, pressed box uses frame 4 + 2 = 6.
constexpr int kCheckedOffset = 4;              // check and radio boxes: 4 unchecked states, then 4 checked
constexpr int kGlyphDownArrow = 3;             // in ExtraImages
// Bounds for pixelMetric sizes read from bitmap frames, so an odd bitmap cannot collapse or swell
// a scroll bar or indicator.
constexpr int kMinMetric = 6, kMaxMetric = 48; // scroll bar and indicator sizes from bitmaps
// Upper bound for PM_MenuPanelWidth, which is taken from the menu background's left margin.
constexpr int kMaxMenuPanelWidth = 8;

// The values of an element that draw from `bitmap`: each state at least one
// pixel wide, the margins not negative and not wider or taller than a state.
bool fitsFrames(const QImage &bitmap, int frames) { return frames >= 1 && frames <= bitmap.width(); }
// The ints widen to qint64, so adding two large values read from the description cannot wrap
// around and pass the check.
bool fitsMargins(qint64 first, qint64 second, int span) { return first >= 0 && second >= 0 && first + second <= span; }

// One element of the description. A value that does not fit the element's
// bitmap is replaced by the fallback's value for the element; when that does
// not fit either, or the bitmap is missing or unreadable, the fallback's
// whole element stands in. `own` tells whether the skin's bitmap is used.
SkinPiece readPiece(const SkinArchive &archive, const SkinDescription &d, const char *section,
                    const SkinPiece &fallback, bool *own)
{
    *own = false;
    // The bitmap name is read from the Image key; when that key is missing or empty, the Bitmap
    // key is read instead.
    QByteArray image = d.value(section, "Image");
    if (image.isEmpty())
        image = d.value(section, "Bitmap");
    QImage bitmap = archive.bitmap(image);
    // A missing or unreadable bitmap gives the whole fallback element, and `own` stays false.
    if (bitmap.isNull())
        return fallback;
    // The frame count defaults to the fallback's count; with a 100-pixel-wide bitmap and Frame=5,
    // each state is 20 pixels wide.
    int frames = d.number(section, "Frame", fallback.frames);
    if (!fitsFrames(bitmap, frames))
        frames = fallback.frames;
    // The fallback's count may not fit this bitmap either (5 frames on a 3-pixel-wide bitmap), and
    // then the whole fallback element is used.
    if (!fitsFrames(bitmap, frames))
        return fallback;
    // Integer division: leftover columns beyond frames * frameWidth are never drawn.
    const int frameWidth = bitmap.width() / frames;
    const QMargins &f = fallback.margins;
    int left = d.number(section, "LeftWidth", f.left()), right = d.number(section, "Rightwidth", f.right());
    // Margins are replaced in pairs. With frames 20 wide, left 8 and right 15 sum to 23, so both
    // are taken from the fallback.
    if (!fitsMargins(left, right, frameWidth))
        left = f.left(), right = f.right();
    int top = d.number(section, "TopHeight", f.top()), bottom = d.number(section, "BottomHeight", f.bottom());
    if (!fitsMargins(top, bottom, bitmap.height()))
        top = f.top(), bottom = f.bottom();
    // The fallback's margins were checked against its own bitmap, so they are checked again
    // against this one.
    if (!fitsMargins(left, right, frameWidth) || !fitsMargins(top, bottom, bitmap.height()))
        return fallback;

    // Magenta is the skin pictures' colour key.
    if (d.number(section, "Trans", 0) != 0)
        bitmap = glyphs::KeyedOut(bitmap, qRgb(0xFF, 0x00, 0xFF));
    // The piece is built only after every check has passed; the colour key is applied to the image
    // before it becomes a pixmap.
    SkinPiece piece;
    piece.frames = frames;
    piece.margins = QMargins(left, top, right, bottom);
    // Tiling defaults to the fallback's setting; any nonzero value tiles and zero stretches.
    piece.tile = d.number(section, "Tile", fallback.tile ? 1 : 0) != 0;
    piece.pixmap = QPixmap::fromImage(bitmap);
    *own = true;
    return piece;
}

// Averages each channel and leaves alpha opaque; (200,200,200) mixed with (100,50,0) gives
// (150,125,100).
QColor mixed(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// The palette of [Colours]; a colour missing or out of range is the base
// palette's. `own` tells whether any colour came from the description.
QPalette readPalette(const SkinDescription &d, const QPalette &base, bool *own)
{
    *own = false;
    // An invalid QColor default stands for a missing or out-of-range value; `own` turns true at
    // the first valid colour read.
    auto c = [&](const char *key, QPalette::ColorRole fallback) {
        const QColor read = d.colour("Colours", key, QColor());
        *own = *own || read.isValid();
        return read.isValid() ? read : base.color(QPalette::Active, fallback);
    };
    // ButtonShadow fills the Dark role and ButtonDark fills the Shadow role, and each falls back
    // to that same role in the base palette.
    const QColor form = c("Form", QPalette::Window), face = c("ButtonFace", QPalette::Button),
                 light = c("ButtonHighlight", QPalette::Light), shadow = c("ButtonShadow", QPalette::Dark),
                 dark = c("ButtonDark", QPalette::Shadow), windowText = c("WindowText", QPalette::WindowText),
                 buttonText = c("ButtonText", QPalette::ButtonText), text = c("Text", QPalette::Text),
                 window = c("Window", QPalette::Base), highlight = c("Highlight", QPalette::Highlight),
                 highlightText = c("HighlightText", QPalette::HighlightedText);
    // The constructor's arguments in order are window text (overwritten just below), button,
    // light, dark, mid, text, bright text, base and window.
    QPalette p(buttonText, face, light, shadow, mixed(face, shadow), text, highlightText, window, form);
    p.setColor(QPalette::WindowText, windowText);
    p.setColor(QPalette::Midlight, mixed(face, light));
    p.setColor(QPalette::Shadow, dark);
    p.setColor(QPalette::AlternateBase, mixed(window, form));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlightText);
    // setColor without a group sets every colour group, so these calls must come before the
    // Disabled overrides below or they would overwrite them.
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, shadow);
    p.setColor(QPalette::Link, highlight);
    // Disabled text halfway to its background stays legible on dark skins too.
    p.setColor(QPalette::Disabled, QPalette::WindowText, mixed(windowText, form));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, mixed(buttonText, face));
    p.setColor(QPalette::Disabled, QPalette::Text, mixed(text, window));
    p.setColor(QPalette::Disabled, QPalette::Base, form);
    return p;
}

// Precedence is disabled, then pressed, then hover, then normal. Default is never returned here;
// callers choose it themselves.
int buttonState(const QStyleOption *opt, bool pressed)
{
    if (!(opt->state & QStyle::State_Enabled))
        return Disabled;
    if (pressed)
        return Pressed;
    if (opt->state & QStyle::State_MouseOver)
        return Hot;
    return Normal;
}

// Margins scaled down to fit when the target is smaller than they are.
QMargins fitted(QMargins m, QSize size)
{
    // The margins shrink in proportion and the second takes the remainder, so the pair sums
    // exactly to the size. For left 10, right 30 and width 20, left becomes 20 * 10 / 40 = 5 and
    // right becomes 15.
    if (m.left() + m.right() > size.width()) {
        const int sum = m.left() + m.right();
        m.setLeft(size.width() * m.left() / sum);
        m.setRight(size.width() - m.left());
    }
    if (m.top() + m.bottom() > size.height()) {
        const int sum = m.top() + m.bottom();
        m.setTop(size.height() * m.top() / sum);
        m.setBottom(size.height() - m.top());
    }
    return m;
}

} // namespace

// A null widget counts as skinned, so options drawn without a widget still get the skin.
bool isUnskinned(const QWidget *widget) { return widget && widget->property("tag").toInt() == kUnskinnedTag; }

// A frame index past the strip's end draws the strip's last frame, and a negative index draws the
// first.
QRect SkinPiece::frameRect(int frame) const
{
    const int w = pixmap.width() / frames;
    return QRect(qBound(0, frame, frames - 1) * w, 0, w, pixmap.height());
}

// Nothing is drawn for a null piece or an empty target. Otherwise this is a nine-slice draw:
// corners are copied, and edges and centre are tiled or stretched according to piece.tile.
void drawPiece(QPainter *painter, const QRect &target, const SkinPiece &piece, int frame)
{
    if (piece.isNull() || target.isEmpty())
        return;
    const QRect source = piece.frameRect(frame);
    // The margins are fitted twice: first to the source frame, then to the target. Margins of 4
    // and 4 drawn into a 6-pixel-wide target become 3 and 3.
    const QMargins sourceMargins = fitted(piece.margins, source.size());
    const QMargins targetMargins = fitted(sourceMargins, target.size());
    const QTileRules rules(piece.tile ? Qt::RepeatTile : Qt::StretchTile);
    qDrawBorderPixmap(painter, target, targetMargins, piece.pixmap, source, sourceMargins, rules);
}

// Archive load errors come from SkinArchive::load. A null result with `error` left untouched means
// nothing in the skin was drawable.
std::shared_ptr<const SkinTheme> SkinTheme::fromSkinFile(QByteArrayView skinFile, const SkinTheme *fallback,
                                                         QString *error)
{
    SkinArchive archive;
    if (!archive.load(skinFile, error))
        return nullptr;
    // This is the same lookup fromArchive uses to find the description, so a theme is never built
    // here without one.
    if (!archive.findContaining(".ini")) {
        if (error)
            *error = QStringLiteral("The skin file holds no skin description (no entry named *.ini)");
        return nullptr;
    }
    // The raw bytes are kept in the theme; applyEmbeddedSkin compares them to recognise the
    // built-in skin.
    return fromArchive(archive, skinFile.toByteArray(), fallback);
}

std::shared_ptr<const SkinTheme> SkinTheme::fromArchive(const SkinArchive &archive, QByteArray rawFile,
                                                        const SkinTheme *fallback)
{
    auto theme = std::make_shared<SkinTheme>();
    const auto ini = archive.findContaining(".ini");
    // Without a description entry, every lookup returns its default, so the theme is the fallback
    // plus anything the archive's bitmaps cannot supply.
    const SkinDescription d(ini ? ini->content : QByteArray());
    bool drawable = false, own = false;
    // builtInTheme passes no fallback; its colours then default to Fusion's standard palette, and
    // the temporary style is deleted when the unique_ptr goes out of scope.
    if (fallback) {
        theme->palette = readPalette(d, fallback->palette, &own);
    } else {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        theme->palette = readPalette(d, fusion->standardPalette(), &own);
    }
    // The skin counts as drawable as soon as one of its own colours was read.
    drawable = own;
    // The bar's own text colour; a skin without one writes on its bar in its button text.
    theme->menuBarText = d.colour("Colours", "MenuBarText", theme->palette.color(QPalette::ButtonText));
    const SkinPiece none;
    // kSections is indexed by Kind, so section k feeds pieces[k]; an element without a usable
    // bitmap and without a fallback stays a default SkinPiece.
    for (int k = 0; k < KindCount; ++k) {
        theme->pieces[k] = readPiece(archive, d, kSections[k], fallback ? fallback->pieces[k] : none, &own);
        drawable = drawable || own;
    }
    // A skin contributing neither a colour nor a bitmap is refused, and `error` stays empty;
    // selectSkin treats that like a missing file and reports nothing.
    if (!drawable)
        return nullptr;
    // The skin name is read as GBK-encoded text.
    theme->name = cx::text::fromGbk(d.value("TitlebarSkin", "SkinName").toStdString());
    theme->rawFile = std::move(rawFile);
    return theme;
}

// QProxyStyle takes ownership of the Fusion style created here. The theme is shared with whoever
// holds it through currentSkin.
SkinStyle::SkinStyle(std::shared_ptr<const SkinTheme> theme)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), theme_(std::move(theme))
{}

// install() sets the application palette from this, and polish(QPalette&) hands out the same
// palette.
QPalette SkinStyle::standardPalette() const { return theme_->palette; }

void SkinStyle::polish(QPalette &palette) { palette = theme_->palette; }

// Unskinned widgets get Fusion's own palette instead of the skin's colours. Buttons, scroll bars,
// combo boxes and tab bars get hover tracking so State_MouseOver is set and Hot frames can show.
void SkinStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (isUnskinned(widget))
        widget->setPalette(baseStyle()->standardPalette());
    else if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QScrollBar *>(widget)
             || qobject_cast<QComboBox *>(widget) || qobject_cast<QTabBar *>(widget))
        widget->setAttribute(Qt::WA_Hover);
}

void SkinStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    if (isUnskinned(w))
        return baseStyle()->drawPrimitive(pe, opt, p, w);
    const SkinTheme &t = *theme_;
    switch (pe) {
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
    case PE_PanelButtonTool:
        if (t.has(SkinTheme::Buttons)) {
            // State_On counts as pressed, so a toggled checkable button stays in its pressed
            // frame.
            int frame = buttonState(opt, opt->state & (State_Sunken | State_On));
            const auto *b = qstyleoption_cast<const QStyleOptionButton *>(opt);
            // The Default frame only replaces Normal: a default or focused command button still
            // shows hover and pressed frames.
            if (frame == Normal && pe == PE_PanelButtonCommand
                && ((b && (b->features & QStyleOptionButton::DefaultButton)) || (opt->state & State_HasFocus)))
                frame = Default;
            drawPiece(p, opt->rect, t.piece(SkinTheme::Buttons), frame);
            return;
        }
        break;
    // When the Buttons piece is drawn, the base style's default-button ring is suppressed.
    case PE_FrameDefaultButton:
        if (t.has(SkinTheme::Buttons))
            return;
        break;
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton: {
        const SkinTheme::Kind kind = pe == PE_IndicatorCheckBox ? SkinTheme::CheckBox : SkinTheme::RadioButton;
        if (t.has(kind)) {
            // Partially checked boxes (State_NoChange) use the checked frames too; a hovered
            // checked box draws frame 4 + 1 = 5.
            const int checked = opt->state & (State_On | State_NoChange) ? kCheckedOffset : 0;
            drawPiece(p, opt->rect, t.piece(kind), checked + buttonState(opt, opt->state & State_Sunken));
            return;
        }
        break;
    }
    case PE_PanelLineEdit: {
        const auto *f = qstyleoption_cast<const QStyleOptionFrame *>(opt);
        // Frameless edits (line width 0) fall through to the base style.
        if (t.has(SkinTheme::Edit) && f && f->lineWidth > 0) {
            // Edit frames are 0 when unfocused and 1 when focused.
            drawPiece(p, opt->rect, t.piece(SkinTheme::Edit), opt->state & State_HasFocus ? 1 : 0);
            return;
        }
        break;
    }
    case PE_FrameLineEdit:
        if (t.has(SkinTheme::Edit)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::Edit), opt->state & State_HasFocus ? 1 : 0);
            return;
        }
        break;
    case PE_FrameGroupBox:
        if (t.has(SkinTheme::GroupBox)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::GroupBox), 0);
            return;
        }
        break;
    case PE_FrameTabWidget:
        if (t.has(SkinTheme::TabPane)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::TabPane), 0);
            return;
        }
        break;
    case PE_PanelMenu:
        if (t.has(SkinTheme::MenuBackground)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::MenuBackground), 0);
            return;
        }
        break;
    case PE_FrameMenu:
        if (t.has(SkinTheme::MenuBackground))
            return; // the background bitmap carries the border
        break;
    case PE_PanelMenuBar:
        if (t.has(SkinTheme::MenuBar)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::MenuBar), 0);
            return;
        }
        break;
    case PE_PanelToolBar:
        // Tool buttons write in the button text colour, which the menu bar
        // (with its own text colour) may not carry: toolbars take the face.
        if (t.has(SkinTheme::StatusBar)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::StatusBar), 0);
            return;
        }
        break;
    case PE_PanelStatusBar:
        if (t.has(SkinTheme::StatusBar)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::StatusBar), 0);
            return;
        }
        break;
    // Status bar items get no frame of their own when the skin draws the bar.
    case PE_FrameStatusBarItem:
        if (t.has(SkinTheme::StatusBar))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(pe, opt, p, w);
}

void SkinStyle::drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    if (isUnskinned(w))
        return baseStyle()->drawControl(ce, opt, p, w);
    const SkinTheme &t = *theme_;
    switch (ce) {
    case CE_PushButtonBevel:
        if (t.has(SkinTheme::Buttons)) {
            // Drawing through proxy() makes the PE_PanelButtonCommand case above choose the frame,
            // including Default.
            proxy()->drawPrimitive(PE_PanelButtonCommand, opt, p, w);
            return;
        }
        break;
    case CE_ProgressBarGroove:
        if (t.has(SkinTheme::Progress)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::Progress), 0);
            return;
        }
        break;
    case CE_ProgressBarContents: {
        const auto *pb = qstyleoption_cast<const QStyleOptionProgressBar *>(opt);
        if (!pb || !t.has(SkinTheme::ProgressChunk) || pb->maximum <= pb->minimum)
            break; // a busy bar (no range) keeps the base style's animation
        // The range is known to be positive here. With minimum 0, maximum 200 and progress 50, the
        // fraction is 0.25, and a 100-pixel inner width fills 25 pixels.
        const double fraction = qBound(0.0, double(pb->progress - pb->minimum) / (pb->maximum - pb->minimum), 1.0);
        // The chunk is drawn 2 pixels inside the groove on every side.
        const QRect inner = opt->rect.adjusted(2, 2, -2, -2);
        const bool horizontal = pb->state & State_Horizontal;
        QRect filled = inner;
        if (horizontal) {
            const int width = int(inner.width() * fraction + 0.5);
            // The bar fills from the right when exactly one of inverted appearance and
            // right-to-left holds, so an inverted bar in a right-to-left layout fills from the
            // left.
            const bool fromRight = pb->invertedAppearance != (pb->direction == Qt::RightToLeft);
            filled.setWidth(width);
            if (fromRight)
                filled.moveRight(inner.right());
        } else {
            const int height = int(inner.height() * fraction + 0.5);
            filled.setHeight(height);
            // Vertical bars fill from the bottom unless inverted.
            if (!pb->invertedAppearance)
                filled.moveBottom(inner.bottom());
        }
        drawPiece(p, filled, t.piece(SkinTheme::ProgressChunk), 0);
        return;
    }
    case CE_TabBarTabShape: {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
        // Only north-facing tabs use the bitmap; other shapes fall through to the base style.
        if (tab && t.has(SkinTheme::Tabs)
            && (tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::TriangularNorth)) {
            // Tab frames are 0 normal, 1 hovered and 2 selected; selected wins over hover.
            const int frame = tab->state & State_Selected ? 2 : tab->state & State_MouseOver ? 1 : 0;
            drawPiece(p, opt->rect, t.piece(SkinTheme::Tabs), frame);
            return;
        }
        break;
    }
    case CE_HeaderSection:
        if (t.has(SkinTheme::Header)) {
            // Header frames follow the same order, with sunken as frame 2.
            const int frame = opt->state & State_Sunken ? 2 : opt->state & State_MouseOver ? 1 : 0;
            drawPiece(p, opt->rect, t.piece(SkinTheme::Header), frame);
            return;
        }
        break;
    case CE_HeaderEmptyArea:
        if (t.has(SkinTheme::Header)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::Header), 0);
            return;
        }
        break;
    case CE_MenuItem:
        if (drawMenuItem(opt, p, w))
            return;
        break;
    case CE_MenuBarItem:
        if (drawMenuBarItem(opt, p, w))
            return;
        break;
    case CE_MenuBarEmptyArea:
        if (t.has(SkinTheme::MenuBar)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::MenuBar), 0);
            return;
        }
        break;
    case CE_ToolBar:
        if (t.has(SkinTheme::StatusBar)) {
            drawPiece(p, opt->rect, t.piece(SkinTheme::StatusBar), 0);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(ce, opt, p, w);
}

// Returns false for unselected or disabled items, separators and skins without a MenuItem piece,
// so the base style draws those.
bool SkinStyle::drawMenuItem(const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
    const bool selected = (opt->state & State_Selected) && (opt->state & State_Enabled);
    if (!mi || !selected || mi->menuItemType == QStyleOptionMenuItem::Separator || !theme_->has(SkinTheme::MenuItem))
        return false;
    drawPiece(p, mi->rect, theme_->piece(SkinTheme::MenuItem), 0);
    // The base style draws the check, icon, text and arrow over a highlight
    // made invisible, so only the skin's bitmap shows behind them.
    QStyleOptionMenuItem item = *mi;
    // The option is copied, so the caller's option keeps its highlight.
    item.palette.setBrush(QPalette::Highlight, Qt::transparent);
    QProxyStyle::drawControl(CE_MenuItem, &item, p, w);
    return true;
}

// Every item of a bar gets the bar bitmap, which is required by any skin that draws items this
// way.
bool SkinStyle::drawMenuBarItem(const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
    if (!mi || !theme_->has(SkinTheme::MenuBar))
        return false;
    p->save();
    // Clipped to the item while the bitmap is laid over the whole bar; the restore drops the clip
    // before the selection piece is drawn.
    p->setClipRect(mi->rect, Qt::IntersectClip);
    // The bar's bitmap is laid over the whole bar, so items join seamlessly.
    drawPiece(p, mi->menuRect.isValid() ? mi->menuRect : mi->rect, theme_->piece(SkinTheme::MenuBar), 0);
    p->restore();
    const bool enabled = mi->state & State_Enabled;
    const bool selected = enabled && (mi->state & State_Selected) && theme_->has(SkinTheme::MenuItem);
    if (selected)
        drawPiece(p, mi->rect, theme_->piece(SkinTheme::MenuItem), 0);
    int align = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    // Mnemonics are hidden whenever the style hint says not to underline shortcuts.
    if (!proxy()->styleHint(SH_UnderlineShortcut, mi, w))
        align |= Qt::TextHideMnemonic;
    QPalette palette = mi->palette;
    // Only the Active and Inactive groups take the bar's text colour; disabled items keep the
    // palette's disabled button text.
    palette.setColor(QPalette::Active, QPalette::ButtonText, theme_->menuBarText);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, theme_->menuBarText);
    proxy()->drawItemText(p, mi->rect, align, palette, enabled, mi->text,
                          selected ? QPalette::HighlightedText : QPalette::ButtonText);
    return true;
}

void SkinStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                                   const QWidget *w) const
{
    if (isUnskinned(w))
        return baseStyle()->drawComplexControl(cc, opt, p, w);
    // Scroll bars and combo boxes fall through to the base style when their helpers return false.
    if (cc == CC_ScrollBar && drawScrollBar(opt, p, w))
        return;
    if (cc == CC_ComboBox && drawComboBox(opt, p, w))
        return;
    QProxyStyle::drawComplexControl(cc, opt, p, w);
}

bool SkinStyle::drawScrollBar(const QStyleOptionComplex *opt, QPainter *p, const QWidget *w) const
{
    const auto *sb = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    const SkinTheme &t = *theme_;
    // Without the ScrollArrows piece the whole scroll bar is left to the base style; a missing
    // track piece only changes the background to the button brush.
    if (!sb || !t.has(SkinTheme::ScrollArrows))
        return false;
    const bool horizontal = sb->orientation == Qt::Horizontal;
    // A bar with no range draws both arrows in their disabled frames and no thumb.
    const bool enabled = (sb->state & State_Enabled) && sb->maximum > sb->minimum;
    const SkinPiece &track = t.piece(horizontal ? SkinTheme::HorzTrack : SkinTheme::VertTrack);
    if (!track.isNull())
        drawPiece(p, sb->rect, track, 0);
    else
        p->fillRect(sb->rect, sb->palette.button());

    // Only the subcontrol under the mouse or being pressed leaves Normal. Pressing the add-line
    // arrow of a vertical bar draws 1 * 4 + 2 = 6.
    auto partState = [&](SubControl sc) {
        if (!enabled)
            return int(Disabled);
        if (!(sb->activeSubControls & sc))
            return int(Normal);
        if (sb->state & State_Sunken)
            return int(Pressed);
        return sb->state & State_MouseOver ? int(Hot) : int(Normal);
    };
    // In right-to-left layouts the sub-line button is at the right end, so it takes the
    // right-pointing row.
    const bool rtl = horizontal && sb->direction == Qt::RightToLeft;
    const int subArrow = horizontal ? (rtl ? kArrowRight : kArrowLeft) : kArrowUp;
    const int addArrow = horizontal ? (rtl ? kArrowLeft : kArrowRight) : kArrowDown;
    const QRect sub = proxy()->subControlRect(CC_ScrollBar, sb, SC_ScrollBarSubLine, w);
    const QRect add = proxy()->subControlRect(CC_ScrollBar, sb, SC_ScrollBarAddLine, w);
    drawPiece(p, sub, t.piece(SkinTheme::ScrollArrows), subArrow * 4 + partState(SC_ScrollBarSubLine));
    drawPiece(p, add, t.piece(SkinTheme::ScrollArrows), addArrow * 4 + partState(SC_ScrollBarAddLine));

    const SkinPiece &thumb = t.piece(horizontal ? SkinTheme::HorzThumb : SkinTheme::VertThumb);
    if (enabled && !thumb.isNull()) {
        const QRect slider = proxy()->subControlRect(CC_ScrollBar, sb, SC_ScrollBarSlider, w);
        // The thumb is drawn only while the bar is enabled, so its strip needs just the Normal,
        // Hot and Pressed frames.
        drawPiece(p, slider, thumb, qMin(partState(SC_ScrollBarSlider), int(Pressed)));
    }
    return true;
}

bool SkinStyle::drawComboBox(const QStyleOptionComplex *opt, QPainter *p, const QWidget *w) const
{
    const auto *cb = qstyleoption_cast<const QStyleOptionComboBox *>(opt);
    const SkinTheme &t = *theme_;
    // All three pieces are needed because the frame, the arrow button and its state come from
    // them; otherwise the base style draws the whole box.
    if (!cb || !t.has(SkinTheme::ComboButton) || !t.has(SkinTheme::Edit) || !t.has(SkinTheme::Buttons))
        return false;
    const int state = buttonState(cb, cb->state & State_Sunken);
    // An editable box looks like an edit; a drop-down list like a button, so
    // its text (drawn in the button text colour) stays readable.
    if (cb->frame) {
        if (cb->editable)
            drawPiece(p, cb->rect, t.piece(SkinTheme::Edit), cb->state & State_HasFocus ? 1 : 0);
        else
            drawPiece(p, cb->rect, t.piece(SkinTheme::Buttons), state);
    }
    const QRect arrow = proxy()->subControlRect(CC_ComboBox, cb, SC_ComboBoxArrow, w);
    drawPiece(p, arrow, t.piece(SkinTheme::ComboButton), state);
    if (t.has(SkinTheme::ExtraImages)) {
        const SkinPiece &glyphs = t.piece(SkinTheme::ExtraImages);
        // The down-arrow glyph is drawn at its frame's own size and centred on the arrow button,
        // never scaled.
        const QRect source = glyphs.frameRect(kGlyphDownArrow);
        QRect glyph(QPoint(), source.size());
        glyph.moveCenter(arrow.center());
        p->drawPixmap(glyph, glyphs.pixmap, source);
    } else {
        // The copy keeps the box's state and palette for the fallback arrow, changing only its
        // rect.
        QStyleOption o = *cb;
        o.rect = arrow;
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &o, p, w);
    }
    if (!cb->editable && (cb->state & State_HasFocus)) {
        QStyleOptionFocusRect focus;
        // Only the QStyleOption part is copied, so the focus frame gets the box's state, palette
        // and direction.
        focus.QStyleOption::operator=(*cb);
        // The focus frame is the edit field widened by one pixel on each side.
        focus.rect = proxy()->subControlRect(CC_ComboBox, cb, SC_ComboBoxEditField, w).adjusted(-1, 0, 1, 0);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, p, w);
    }
    return true;
}

int SkinStyle::pixelMetric(PixelMetric m, const QStyleOption *opt, const QWidget *w) const
{
    if (isUnskinned(w))
        return baseStyle()->pixelMetric(m, opt, w);
    const SkinTheme &t = *theme_;
    // Sizes taken from bitmaps stay within what a window can lay out.
    auto frameSize = [&](SkinTheme::Kind k) {
        // Frame 0's size is used. A 320-pixel arrow strip of 16 frames gives a 20-pixel scroll
        // bar; a 2-pixel frame would still give 6.
        const QSize s = t.piece(k).frameRect(0).size();
        return QSize(qBound(kMinMetric, s.width(), kMaxMetric), qBound(kMinMetric, s.height(), kMaxMetric));
    };
    switch (m) {
    case PM_ScrollBarExtent:
        if (t.has(SkinTheme::ScrollArrows))
            return frameSize(SkinTheme::ScrollArrows).width();
        break;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        if (t.has(SkinTheme::CheckBox))
            return m == PM_IndicatorWidth ? frameSize(SkinTheme::CheckBox).width()
                                          : frameSize(SkinTheme::CheckBox).height();
        break;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        if (t.has(SkinTheme::RadioButton))
            return m == PM_ExclusiveIndicatorWidth ? frameSize(SkinTheme::RadioButton).width()
                                                   : frameSize(SkinTheme::RadioButton).height();
        break;
    case PM_MenuPanelWidth:
        if (t.has(SkinTheme::MenuBackground))
            return qBound(1, t.piece(SkinTheme::MenuBackground).margins.left(), kMaxMenuPanelWidth);
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(m, opt, w);
}

} // namespace cx::skins
