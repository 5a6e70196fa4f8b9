/*
 * Exercises TLumoButton, a self-drawn push button, by driving it with synthetic enter, leave,
 * mouse and key events and reading back the image it paints through surface(). It also tests the
 * free functions LumoGlyphRect, LumoCaptionRect, LumoPopupPosition, LumoAccelerator and
 * glyphs::CellCount. Small helpers build colour-keyed glyph strips, install a fixed palette and
 * scan pixel regions. The Toolbar fixture builds the 64 x 60 glyph-above-caption button whose
 * rectangles the geometry table also lists, so the pure functions and the live button are checked
 * against the same numbers. Tests send Enter before their first mouse press, so the button starts
 * from its hot look.
 */
#include "widgets/glyphs.h"
#include "widgets/lumobutton.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using cx::TLumoButton;
using State = TLumoButton::DrawState;

// Rectangles written as left, top, right, bottom with right and bottom exclusive.
QRect Ltrb(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

// Each colour here differs from every other, so one pixel read tells whether brush, face, frame
// light, frame shadow, text, normal ink, hot ink or the transparent key was painted there.
const QColor kBrush(0xE0, 0xE0, 0xE0); // grey: blends of black stay grey
const QColor kFace(0xC8, 0xC8, 0xC8);
const QColor kLight(0xFF, 0xFF, 0xF0);
const QColor kDark(0x60, 0x60, 0x60);
const QColor kText(0x00, 0x00, 0x00);
const QColor kInk(0xC0, 0x00, 0x00);    // normal glyph
const QColor kHotInk(0x00, 0xA0, 0x00); // hot glyph
// Serves only as the glyphs' transparent key; checks at a glyph's keyed column and row expect
// kBrush there, never this colour.
const QColor kMagenta(0xFF, 0x00, 0xFF);

// A glyph of `cells` cells of w x h: each cell ink with a left column and a
// bottom row of the transparent colour (taken from the bottom-left pixel).
QImage Glyph(int w, int h, const std::vector<QColor> &cells)
{
    // Cells sit side by side, so Glyph(20, 20, {kInk, second}) is a 40 x 20 strip of two 20-wide
    // cells; RGB32 carries no alpha, so transparency exists only through the colour key.
    QImage image(w * int(cells.size()), h, QImage::Format_RGB32);
    for (int c = 0; c < int(cells.size()); ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(c * w + x, y, (x == 0 || y == h - 1 ? kMagenta : cells[size_t(c)]).rgb());
    return image;
}

// Only these four roles are set, on the button itself, and the frame, disabled-form and caption
// checks compare against exactly these values, so it runs before any paint a test inspects.
void SetPalette(QWidget &w)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Button, kFace);
    p.setColor(QPalette::Light, kLight);
    p.setColor(QPalette::Dark, kDark);
    p.setColor(QPalette::WindowText, kText);
    w.setPalette(p);
}

void Mouse(QWidget &w, QEvent::Type type, QPoint pos)
{
    // A release reports no buttons held, while press and move report the left one held, so a move
    // after a press reads as a drag; a move carries NoButton as its cause, as Qt expects of move
    // events.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    // sendEvent dispatches synchronously, so the button has handled the event when Mouse returns
    // and the next check sees its new state.
    QApplication::sendEvent(&w, &e);
}

void Enter(QWidget &w)
{
    // The point (2, 2) lies inside every button size used here; local and scene positions coincide
    // because the event goes straight to the button.
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&w, &e);
}

void Leave(QWidget &w)
{
    // A bare Leave event carries no position; the tests use it alone to end the hot look.
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

// Compares equal to the RGB constants above only when all three channels match exactly.
QColor At(const QImage &image, QPoint p) { return QColor(image.pixel(p)); }

// Bounding box of the caption's pixels: whatever differs from the brush in
// `band`, a region holding only caption and background.
QRect InkBounds(const QImage &image, const QRect &band)
{
    // Starts as a null rectangle and unites one-pixel rects into it, so a band with no caption
    // pixel yields a null, empty result.
    QRect box;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (QColor(image.pixel(x, y)) != kBrush)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Whether every caption pixel in `band` leans to blue (hot) or is grey (font).
bool InkIsBlue(const QImage &image, const QRect &band)
{
    // any stays false for a band of pure brush, so an undrawn caption never counts as blue. Pure
    // blue blended half and half with the E0 brush gives about (70, 70, EF), keeping blue above
    // red; black text blended into the grey brush keeps blue equal to red and returns false at its
    // first pixel.
    bool any = false;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor c(image.pixel(x, y));
            if (c == kBrush)
                continue;
            any = true;
            if (c.blue() <= c.red())
                return false;
        }
    return any;
}

// The toolbar button of the main window: 64 x 60, flat, glyph above the
// caption, spacing 5, a 31 x 32 glyph and its hot form. The font and caption
// are chosen so that the caption measures 52 (or 53) x 13 as in the worked
// example; the same halvings give the same rectangles for both widths.
struct Toolbar {
    // Declared before button so it exists when the button is created as its child; the button is
    // destroyed together with it.
    QWidget window;
    TLumoButton *button = new TLumoButton(&window);

    // The order matters because the caption is chosen by measuring with the final font: first a
    // pixel size whose line height is 13, then a string whose advance is 52 or 53.
    Toolbar()
    {
        SetPalette(*button);
        // This size is the normal-state work rectangle Ltrb(0, 0, 64, 60) of the geometry table.
        button->resize(64, 60);
        button->setColor(kBrush);
        button->setLayout(TLumoButton::blGlyphTop);
        button->setSpacing(5);
        button->setSpacingLayout(3);
        // Normal and hot glyphs carry different inks, so a single ink pixel tells the hot look
        // from the normal one.
        button->setGlyph(Glyph(31, 32, {kInk}));
        button->setGlyphHot(Glyph(31, 32, {kHotInk}));
        QFont font = button->font();
        // Keeps the first pixel size from 8 to 24 whose metrics height is 13; if none matches, the
        // font keeps size 24.
        for (int px = 8; px <= 24; ++px) {
            font.setPixelSize(px);
            if (QFontMetrics(font).height() == 13)
                break;
        }
        button->setFont(font);
        const QFontMetrics metrics(font);
        // Combines 0..15 W's with 0..29 i's so wide and narrow characters can reach an advance of
        // 52 or 53; the outer condition stops after the first hit, and caption stays empty when
        // nothing fits, which ToolbarButtonNormalHotPressed asserts against.
        for (int i = 0; i < 16 && caption.isEmpty(); ++i)
            for (int j = 0; j < 30; ++j) {
                const QString text = QString(i, u'W') + QString(j, u'i');
                const int w = metrics.horizontalAdvance(text);
                if (w == 52 || w == 53) {
                    caption = text;
                    break;
                }
            }
        button->setCaption(caption);
    }
    // Members are initialised in declaration order before the constructor body runs, so this is
    // already an empty string when the search above reads it.
    QString caption;
};

TEST(LumoButton, ConstructorDefaults)
{
    TLumoButton b;
    // The default 75 x 25 size is what FrameOfEachStyle relies on when it reads the bottom-right
    // corner at (74, 24).
    EXPECT_EQ(b.size(), QSize(75, 25));
    // Each default is read through the Qt property system, so the names must match the declared
    // properties; the margin colours must equal the button's own palette Light and Dark.
    const std::pair<const char *, QVariant> expected[] = {
        {"RepeatAction", false},
        {"RepeatInterval", 50},
        {"RepeatStartInterval", 50},
        {"ShowFocused", true},
        {"CursorHandCustom", true},
        {"PopupMenuMark", false},
        {"PopupMenuMarkGap", 5},
        {"PlayMusic", false},
        {"HotTrack", true},
        {"Spacing", 4},
        {"SpacingLayout", 3},
        {"NumGlyphs", 2},
        {"NumGlyphsHot", 2},
        {"Cancel", false},
        {"Default", false},
        {"HintSecondLine", QString()},
        {"ParentColor", true},
        {"Caption", QString()},
        {"HotTrackColor", QColor(0, 0, 255)},
        {"ColorMarginLeftTop", b.palette().color(QPalette::Light)},
        {"ColorMarginRightBottom", b.palette().color(QPalette::Dark)},
    };
    for (const auto &[name, value] : expected)
        EXPECT_EQ(b.property(name), value) << name;
    EXPECT_EQ(b.buttonKind(), TLumoButton::skCustom);
    EXPECT_EQ(b.colorMarginStyle(), TLumoButton::cmDefault);
    EXPECT_EQ(b.positionPopup(), TLumoButton::puDown);
    EXPECT_EQ(b.layout(), TLumoButton::blGlyphLeft);
    EXPECT_EQ(b.buttonStyle(), TLumoButton::stFlat);
    EXPECT_TRUE(b.glyph().isNull());
    EXPECT_EQ(b.popupMenu(), nullptr);
    const QString version = b.version();
    EXPECT_FALSE(version.isEmpty());
    // Writing Version through the property system must leave version() unchanged.
    b.setProperty("Version", "changed");
    EXPECT_EQ(b.version(), version);
    // Out-of-range values of the small ranges are refused.
    b.setSpacing(6);
    b.setSpacingLayout(-6);
    b.setNumGlyphs(5);
    b.setPopupMenuMarkGap(0);
    EXPECT_EQ(b.spacing(), 4);
    EXPECT_EQ(b.spacingLayout(), 3);
    EXPECT_EQ(b.numGlyphs(), 2);
    EXPECT_EQ(b.popupMenuMarkGap(), 5);
}

TEST(LumoButton, GlyphAndCaptionPlacement)
{
    using L = TLumoButton::TLayout;
    // r is the work rectangle, cell the glyph cell size, text the caption size and d the pressed
    // offset added to both rectangles; g and t are the expected glyph and caption rectangles.
    struct Case {
        const char *what;
        L layout;
        QRect r;
        QSize cell, text;
        bool captionEmpty, glyphEmpty, popupMark;
        int spacingLayout, spacing, d;
        QRect g, t;
    };
    // Caption-less rows: a 24 cell centred in 33 starts at (33 - 24) / 2 = 4, and d = 1 makes it
    // 5; with the arrow mark the glyph moves left to x -1 while y stays 4. Glyph-less rows centre
    // 52 x 13 in 75 x 25 at (11, 6).
    const QSize noText(0, 0);
    // Toolbar worked example: 31 + 5 + 13 = 50 rows stacked in 60 leave a top margin of (60 - 50)
    // / 2 = 5, so the glyph spans y 5..37 and the caption runs from 37 + 5 = 42 to 55; (64 - 31) /
    // 2 = 16 puts the glyph at x 16..47. Hot and pressed pass the inset rect 1..63 x 1..59, where
    // 1 + (62 - 31) / 2 = 16 and 1 + (58 - 50) / 2 = 5 give the same glyph; pressed then adds d =
    // 1 to both rectangles.
    const Case cases[] = {
        {"toolbar normal",
         L::blGlyphTop,
         Ltrb(0, 0, 64, 60),
         {31, 32},
         {52, 13},
         false,
         false,
         false,
         3,
         5,
         0,
         Ltrb(16, 5, 47, 37),
         Ltrb(5, 42, 57, 55)},
        {"toolbar hot",
         L::blGlyphTop,
         Ltrb(1, 1, 63, 59),
         {31, 32},
         {52, 13},
         false,
         false,
         false,
         3,
         5,
         0,
         Ltrb(16, 5, 47, 37),
         Ltrb(5, 42, 57, 55)},
        {"toolbar pressed",
         L::blGlyphTop,
         Ltrb(1, 1, 63, 59),
         {31, 32},
         {52, 13},
         false,
         false,
         false,
         3,
         5,
         1,
         Ltrb(17, 6, 48, 38),
         Ltrb(6, 43, 58, 56)},
        {"glyph left",
         L::blGlyphLeft,
         Ltrb(0, 0, 81, 33),
         {20, 20},
         {32, 16},
         false,
         false,
         false,
         3,
         4,
         0,
         Ltrb(11, 6, 31, 26),
         Ltrb(35, 8, 67, 24)},
        {"glyph right",
         L::blGlyphRight,
         Ltrb(0, 0, 81, 33),
         {20, 20},
         {32, 16},
         false,
         false,
         false,
         3,
         4,
         0,
         Ltrb(49, 6, 69, 26),
         Ltrb(13, 8, 45, 24)},
        {"glyph bottom",
         L::blGlyphBottom,
         Ltrb(0, 0, 64, 60),
         {31, 32},
         {52, 13},
         false,
         false,
         false,
         3,
         5,
         0,
         Ltrb(16, 23, 47, 55),
         Ltrb(5, 4, 57, 17)},
        // Halvings truncate toward zero: (20 - 47) div 2 is -13, not -14.
        {"caption wider than the button",
         L::blGlyphLeft,
         Ltrb(0, 0, 20, 20),
         {16, 16},
         {31, 13},
         false,
         false,
         false,
         0,
         1,
         0,
         Ltrb(-13, 2, 3, 18),
         Ltrb(4, 3, 35, 16)},
        {"caption-less glyph centred",
         L::blGlyphLeft,
         Ltrb(0, 0, 33, 33),
         {24, 24},
         noText,
         true,
         false,
         false,
         3,
         4,
         1,
         Ltrb(5, 5, 29, 29),
         QRect()},
        {"caption-less glyph with arrow mark",
         L::blGlyphTop,
         Ltrb(0, 0, 33, 33),
         {24, 24},
         noText,
         true,
         false,
         true,
         3,
         4,
         0,
         Ltrb(-1, 4, 23, 28),
         QRect()},
        {"glyph-less caption centred",
         L::blGlyphLeft,
         Ltrb(0, 0, 75, 25),
         {0, 0},
         {52, 13},
         false,
         true,
         false,
         3,
         4,
         0,
         QRect(),
         Ltrb(11, 6, 63, 19)},
        {"glyph-less caption pressed",
         L::blGlyphLeft,
         Ltrb(0, 0, 75, 25),
         {0, 0},
         {52, 13},
         false,
         true,
         false,
         3,
         4,
         1,
         QRect(),
         Ltrb(12, 7, 64, 20)},
    };
    // Each row's glyph result feeds LumoCaptionRect, so the caption is placed against the glyph
    // actually computed; a glyph-less row passes the null g, and a caption-less row never calls
    // the caption function.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QRect g;
        if (!c.glyphEmpty) {
            g = cx::LumoGlyphRect(c.layout, c.r, c.cell, c.text, c.captionEmpty, c.spacingLayout, c.popupMark, c.d);
            EXPECT_EQ(g, c.g);
        }
        if (!c.captionEmpty) {
            EXPECT_EQ(cx::LumoCaptionRect(c.layout, c.r, c.glyphEmpty, g, c.text, c.spacing, c.d), c.t);
        }
    }
}

// The worked example on a real button: enter, press, release inside, leave.
TEST(LumoButton, ToolbarButtonNormalHotPressed)
{
    Toolbar tb;
    // The expected rectangles hold only for a caption of the measured width, so the test stops
    // here without one.
    ASSERT_FALSE(tb.caption.isEmpty()) << "no caption of width 52 at height 13 in this font";
    TLumoButton &b = *tb.button;
    QSignalSpy clicks(&b, &TLumoButton::clicked);
    QRect glyphDuringClick;
    // Records the glyph rectangle from inside the clicked handler, so the last check can tell
    // which look was showing when clicked was emitted.
    QObject::connect(&b, &TLumoButton::clicked, [&] { glyphDuringClick = b.glyphRect(); });

    struct Step {
        const char *what;
        std::function<void()> act;
        QRect r, g, t;
        QColor topLeft, bottomRight, glyph;
        bool blueCaption;
        int clicks;
    };
    // Pressing swaps the frame colours and moves glyph and caption one pixel right and down; the
    // release emits exactly one click and returns to the hot rectangles, and Leave restores the
    // normal look.
    const Step steps[] = {
        {"normal (repaint)", [&] { b.grab(); }, Ltrb(0, 0, 64, 60), Ltrb(16, 5, 47, 37), Ltrb(5, 42, 57, 55), kBrush,
         kBrush, kInk, false, 0},
        {"hot (enter)", [&] { Enter(b); }, Ltrb(1, 1, 63, 59), Ltrb(16, 5, 47, 37), Ltrb(5, 42, 57, 55), kLight, kDark,
         kHotInk, true, 0},
        {"pressed",
         [&] {
             Mouse(b, QEvent::MouseButtonPress, {30, 30});
         },
         Ltrb(1, 1, 63, 59), Ltrb(17, 6, 48, 38), Ltrb(6, 43, 58, 56), kDark, kLight, kHotInk, true, 0},
        {"released inside: click, then hot",
         [&] {
             Mouse(b, QEvent::MouseButtonRelease, {30, 30});
         },
         Ltrb(1, 1, 63, 59), Ltrb(16, 5, 47, 37), Ltrb(5, 42, 57, 55), kLight, kDark, kHotInk, true, 1},
        {"normal (leave)", [&] { Leave(b); }, Ltrb(0, 0, 64, 60), Ltrb(16, 5, 47, 37), Ltrb(5, 42, 57, 55), kBrush,
         kBrush, kInk, false, 1},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        const QImage &img = b.surface();
        EXPECT_EQ(b.workRect(), s.r);
        EXPECT_EQ(b.glyphRect(), s.g);
        EXPECT_EQ(b.captionRect(), s.t);
        // Frame: top row and left column, then right column and bottom row.
        EXPECT_EQ(At(img, {0, 0}), s.topLeft);
        // The top-left colour covers x 0..62 of the top row and y 0..58 of the left column, while
        // (63, 0) and (0, 59) already take the bottom-right colour, so the two L-shaped edges meet
        // at those corners.
        EXPECT_EQ(At(img, {0, 58}), s.topLeft);
        EXPECT_EQ(At(img, {62, 0}), s.topLeft);
        EXPECT_EQ(At(img, {63, 0}), s.bottomRight);
        EXPECT_EQ(At(img, {0, 59}), s.bottomRight);
        EXPECT_EQ(At(img, {63, 59}), s.bottomRight);
        // The glyph's transparent left column and bottom row show the brush.
        const QRect g = s.g;
        // With g = 16..46 x 5..36 in the hot state, (17, 5) and (46, 35) are ink, (16, 5) lies in
        // the keyed column, (17, 36) in the keyed row, and (15, 5) and (47, 5) are just outside
        // the glyph.
        EXPECT_EQ(At(img, {g.left() + 1, g.top()}), s.glyph);
        EXPECT_EQ(At(img, {g.right(), g.bottom() - 1}), s.glyph);
        EXPECT_EQ(At(img, {g.left(), g.top()}), kBrush);
        EXPECT_EQ(At(img, {g.left() + 1, g.bottom()}), kBrush);
        EXPECT_EQ(At(img, {g.left() - 1, g.top()}), kBrush);
        EXPECT_EQ(At(img, {g.right() + 1, g.top()}), kBrush);
        // Caption: inked only inside T, blue while hot or pressed.
        const QRect band = Ltrb(2, g.bottom() + 1, 62, 58);
        const QRect ink = InkBounds(img, band);
        EXPECT_FALSE(ink.isEmpty());
        // The streamed numbers show the actual ink box when it strays outside T.
        EXPECT_TRUE(s.t.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        EXPECT_EQ(InkIsBlue(img, band), s.blueCaption);
        EXPECT_EQ(clicks.count(), s.clicks);
    }
    // OnClick ran while the button still showed the pressed look.
    EXPECT_EQ(glyphDuringClick, Ltrb(17, 6, 48, 38));
}

// Event sequences after the pointer entered: p press, m move, r release,
// d the second press of a double click, l Qt's leave; each at a point.
TEST(LumoButton, ClickSequences)
{
    enum class Look { Normal, Hot };
    struct Case {
        const char *what;
        std::vector<std::pair<char, QPoint>> events;
        int clicks;
        Look look;
    };
    // in lies inside the 64 x 60 button, out is to its right and below is under it.
    const QPoint in(30, 30), out(80, 30), below(30, 90);
    // The second case releases outside without a preceding move, so the release position itself
    // must decide against a click. The fourth ends still held, back inside, and expects the hot
    // rather than the pressed look. The fifth follows Qt's order press, release, double-click,
    // release, so the double-click also acts as a press.
    const Case cases[] = {
        {"press, move out, release outside", {{'p', in}, {'m', out}, {'r', out}, {'l', in}}, 0, Look::Normal},
        {"press, release outside without a move", {{'p', in}, {'r', below}, {'l', in}}, 0, Look::Normal},
        {"press, move out and back, release inside", {{'p', in}, {'m', out}, {'m', in}, {'r', in}}, 1, Look::Hot},
        {"moving out and back while held shows hot", {{'p', in}, {'m', out}, {'m', in}}, 0, Look::Hot},
        {"double click: one click on each release of the first press and the second press",
         {{'p', in}, {'r', in}, {'d', in}, {'r', in}},
         2,
         Look::Hot},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new Toolbar per case keeps hot, pressed and click state from leaking between
        // sequences.
        Toolbar tb;
        TLumoButton &b = *tb.button;
        QSignalSpy clicks(&b, &TLumoButton::clicked);
        Enter(b);
        for (const auto &[kind, at] : c.events) {
            switch (kind) {
            case 'p':
                Mouse(b, QEvent::MouseButtonPress, at);
                break;
            case 'm':
                Mouse(b, QEvent::MouseMove, at);
                break;
            case 'r':
                Mouse(b, QEvent::MouseButtonRelease, at);
                break;
            case 'd':
                Mouse(b, QEvent::MouseButtonDblClick, at);
                break;
            case 'l':
                Leave(b);
                break;
            }
        }
        EXPECT_EQ(clicks.count(), c.clicks);
        const QImage &img = b.surface();
        // (17, 6) is the first ink pixel of the unpressed glyph, while the pressed glyph starts at
        // (17, 6) with its keyed column showing brush, so this one pixel separates Normal, Hot and
        // pressed.
        switch (c.look) {
        case Look::Normal:
            EXPECT_EQ(b.workRect(), Ltrb(0, 0, 64, 60));
            EXPECT_EQ(b.glyphRect(), Ltrb(16, 5, 47, 37));
            EXPECT_EQ(At(img, {0, 0}), kBrush);
            EXPECT_EQ(At(img, {17, 6}), kInk); // the normal glyph
            break;
        case Look::Hot:
            EXPECT_EQ(b.glyphRect(), Ltrb(16, 5, 47, 37));
            EXPECT_EQ(At(img, {0, 0}), kLight);
            EXPECT_EQ(At(img, {17, 6}), kHotInk);
            break;
        }
    }
}

// The popup menu opens below the button on a press, which then shows the
// Normal look; the menu takes the release, so nothing clicks.
TEST(LumoButton, PopupMenuOnPress)
{
    QWidget window;
    // The window is shown and exposed because the menu opens as a real popup whose screen position
    // is checked.
    window.setGeometry(100, 100, 300, 200);
    auto *b = new TLumoButton(&window);
    SetPalette(*b);
    b->setColor(kBrush);
    b->move(40, 30);
    QMenu menu;
    menu.addAction(QStringLiteral("one"));
    menu.addAction(QStringLiteral("two"));
    b->setPopupMenu(&menu);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPoint openedAt;
    QColor cornerWhileOpen;
    // The zero-delay timer runs once the press has opened the menu and its event loop turns; it
    // records where the menu sits and the button's corner colour, then closes the menu so the
    // press call can return.
    QTimer::singleShot(0, &menu, [&] {
        openedAt = menu.pos();
        cornerWhileOpen = At(b->surface(), {0, 0});
        menu.close();
    });
    QSignalSpy clicks(b, &TLumoButton::clicked);
    Enter(*b);
    Mouse(*b, QEvent::MouseButtonPress, {5, 5});
    const QPoint corner = b->mapToGlobal(QPoint(0, 0));
    // puDown puts the menu one pixel left of the button's global top-left and directly under its
    // bottom edge, as LumoPopupPosition shows in the last test.
    EXPECT_EQ(openedAt, QPoint(corner.x() - 1, corner.y() + b->height()));
    EXPECT_EQ(cornerWhileOpen, kDark); // pressed while the menu is open
    // Once the menu has closed, the corner is brush again: the Normal look, not the hot one.
    EXPECT_EQ(At(b->surface(), {0, 0}), kBrush);
    Mouse(*b, QEvent::MouseButtonRelease, {5, 5});
    // The release that follows the closed menu emits no click.
    EXPECT_EQ(clicks.count(), 0);
    {
        // Deleting a menu the button refers to must clear popupMenu(), so the button never hands
        // back a destroyed menu.
        QMenu *const dying = new QMenu;
        b->setPopupMenu(dying);
        delete dying;
        EXPECT_EQ(b->popupMenu(), nullptr);
    }
}

// stNone shows no frame in any state; the glyph follows the hot glyph rule.
TEST(LumoButton, HotGlyphRuleAndFramelessStyle)
{
    struct Case {
        const char *what;
        bool glyph, hot;
        // The pressed look uses hotLook too, with the glyph shifted by one pixel.
        QColor normal, hotLook; // glyph ink in Normal and in Hot; invalid: none drawn
    };
    const Case cases[] = {
        {"both glyphs", true, true, kInk, kHotInk},
        {"no hot glyph keeps the normal one", true, false, kInk, kInk},
        {"only a hot glyph draws none", false, true, QColor(), QColor()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLumoButton b;
        SetPalette(b);
        b.setButtonStyle(TLumoButton::stNone);
        b.setColor(kBrush);
        b.resize(40, 40);
        if (c.glyph)
            b.setGlyph(Glyph(20, 20, {kInk}));
        if (c.hot)
            b.setGlyphHot(Glyph(20, 20, {kHotInk}));
        struct Look {
            std::function<void()> act;
            QColor ink;
            int shift;
        };
        // The looks are applied in order on the same button: grab for Normal, Enter for Hot, then
        // a press on top of the hot state.
        const Look looks[] = {
            {[&] { b.grab(); }, c.normal, 0},
            {[&] { Enter(b); }, c.hotLook, 0},
            {[&] {
                 Mouse(b, QEvent::MouseButtonPress, {5, 5});
             },
             c.hotLook, 1},
        };
        // With no glyph drawn and no caption, the 38 x 38 interior inside a one-pixel margin must
        // be pure brush.
        QImage blank(38, 38, QImage::Format_RGB32);
        blank.fill(kBrush);
        for (const Look &look : looks) {
            look.act();
            const QImage &img = b.surface();
            // All four corners of the 40 x 40 button stay brush in every look, so stNone draws no
            // frame even when hot or pressed.
            for (QPoint p : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 39), QPoint(39, 39)})
                EXPECT_EQ(At(img, p), kBrush);
            if (!look.ink.isValid()) {
                EXPECT_TRUE(b.glyphRect().isNull());
                EXPECT_EQ(img.copy(1, 1, 38, 38), blank);
            } else {
                // (40 - 20) / 2 = 10 centres the glyph and the press adds 1; (11 + shift, 10 +
                // shift) is its first ink pixel past the keyed column.
                EXPECT_EQ(b.glyphRect(), QRect(10 + look.shift, 10 + look.shift, 20, 20));
                EXPECT_EQ(At(img, {11 + look.shift, 10 + look.shift}), look.ink);
            }
        }
    }
}

// Frame rings and edges of every style: pixels at the corners and just inside.
TEST(LumoButton, FrameOfEachStyle)
{
    using S = TLumoButton::TStyle;
    const QColor black(0, 0, 0);
    struct Expect {
        QColor outerTopLeft, outerBottomRight, inner;
    };
    struct Case {
        S style;
        QPoint inner; // a pixel just inside the outer ring
        Expect normal, hot, pressed;
    };
    // Flat styles show a frame only when hot or pressed, raised and framed styles always, and
    // every press swaps the two outer colours; inner names the pixel checked just inside the outer
    // ring for that style.
    const Case cases[] = {
        {S::stFlat, {1, 1}, {kBrush, kBrush, kBrush}, {kLight, kDark, kBrush}, {kDark, kLight, kBrush}},
        {S::stNone, {1, 1}, {kBrush, kBrush, kBrush}, {kBrush, kBrush, kBrush}, {kBrush, kBrush, kBrush}},
        {S::stRaised, {1, 1}, {kLight, kDark, kLight}, {kLight, kDark, kLight}, {kDark, kLight, kDark}},
        {S::stFlatDot, {1, 0}, {kBrush, kBrush, kBrush}, {kLight, kDark, kBrush}, {kDark, kLight, kBrush}},
        {S::stRaisedDot, {1, 1}, {kLight, kDark, kLight}, {kLight, kDark, kLight}, {kDark, kLight, kDark}},
        // Framed styles: the ring, then the raised (pressed: sunken) edge.
        {S::stDefault, {1, 1}, {kLight, black, kLight}, {kLight, black, kLight}, {black, kLight, kDark}},
        {S::stFrameLowered, {1, 1}, {kDark, kLight, kLight}, {kDark, kLight, kLight}, {kLight, kDark, kDark}},
        {S::stFrameRaised, {2, 2}, {kLight, kDark, kLight}, {kLight, kDark, kLight}, {kDark, kLight, kDark}},
    };
    for (const Case &c : cases) {
        // Printing the style's name needs TStyle registered with Qt's meta-object system.
        SCOPED_TRACE(QMetaEnum::fromType<S>().valueToKey(c.style));
        TLumoButton b;
        SetPalette(b);
        b.setColor(kBrush);
        b.setButtonStyle(c.style);
        // A framed style replaces the brush set just before with the palette Button colour kFace,
        // while the other styles keep kBrush; parentColor() is false afterwards in every case.
        const bool framed = c.style == S::stDefault || c.style == S::stFrameLowered || c.style == S::stFrameRaised;
        EXPECT_EQ(b.color(), framed ? kFace : kBrush);
        EXPECT_EQ(b.parentColor(), false);
        const std::pair<std::function<void()>, Expect> states[] = {
            {[&] { b.grab(); }, c.normal},
            {[&] { Enter(b); }, c.hot},
            {[&] {
                 Mouse(b, QEvent::MouseButtonPress, {5, 5});
             },
             c.pressed},
        };
        for (const auto &[act, e] : states) {
            act();
            const QImage &img = b.surface();
            EXPECT_EQ(At(img, {0, 0}), e.outerTopLeft);
            EXPECT_EQ(At(img, {74, 24}), e.outerBottomRight);
            EXPECT_EQ(At(img, c.inner), e.inner);
            // The centre pixel (37, 12) shows the resulting fill in every state.
            EXPECT_EQ(At(img, {37, 12}), framed ? kFace : kBrush);
        }
    }
}

TEST(LumoButton, GlyphAssignmentSetsNumGlyphs)
{
    struct Case {
        QSize size;
        int before, after;
    };
    const Case cases[] = {
        {{64, 16}, 2, 4}, {{96, 16}, 2, 1}, {{31, 32}, 2, 1}, {{30, 20}, 2, 1},
        {{48, 16}, 2, 3}, {{50, 20}, 3, 3}, {{16, 16}, 2, 1},
    };
    for (const Case &c : cases) {
        // The free function is checked first, and the button must then agree after setGlyph: 64 x
        // 16 gives 4 and 48 x 16 gives 3 cells of 16, while 96 x 16 and 30 x 20 give 1 and 50 x 20
        // keeps the previous 3.
        EXPECT_EQ(cx::glyphs::CellCount(c.size, c.before, cx::glyphs::NarrowStrip::OneCell), c.after)
            << c.size.width() << "x" << c.size.height();
        TLumoButton b;
        // Starting from skOK shows that assigning a glyph turns the kind to skCustom while the OK
        // caption stays.
        b.setButtonKind(TLumoButton::skOK);
        b.setNumGlyphs(c.before);
        QImage bitmap(c.size, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        b.setGlyph(bitmap);
        EXPECT_EQ(b.numGlyphs(), c.after);
        EXPECT_EQ(b.buttonKind(), TLumoButton::skCustom);
        EXPECT_EQ(b.glyph().size(), c.size); // kept: the kind changed without clearing it
        EXPECT_EQ(b.caption(), QStringLiteral("OK"));
    }
    // The same bitmap again: no recount, yet the kind becomes custom.
    TLumoButton b;
    QImage strip(64, 16, QImage::Format_RGB32);
    strip.fill(Qt::red);
    b.setGlyph(strip);
    b.setNumGlyphs(3);
    b.setButtonKind(TLumoButton::skNo);
    // loadGlyphs puts the strip back after skNo replaced the glyph, so the next setGlyph receives
    // an image equal to the current one.
    b.loadGlyphs(strip, QImage());
    b.setGlyph(b.glyph());
    EXPECT_EQ(b.numGlyphs(), 1); // skNo made it 1; the unchanged bitmap kept it
    EXPECT_EQ(b.buttonKind(), TLumoButton::skCustom);
}

TEST(LumoButton, DisabledForms)
{
    const QColor second(0x00, 0x00, 0xC0);
    struct Case {
        const char *what;
        std::vector<QColor> cells;
        bool embossed;
    };
    const Case cases[] = {
        {"two cells: the second cell", {kInk, second}, false},
        {"one cell: embossed", {kInk}, true},
        {"three cells: embossed first cell", {kInk, second, second}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLumoButton b;
        SetPalette(b);
        b.setColor(kBrush);
        b.resize(80, 40);
        b.setGlyph(Glyph(20, 20, c.cells));
        // setNumGlyphs comes after setGlyph, which recounts cells, so the count the case means (2,
        // 1 or 3) is the one in force.
        b.setNumGlyphs(int(c.cells.size()));
        b.setCaption(QStringLiteral("Ab"));
        b.setEnabled(false);
        const QImage &img = b.surface();
        const QRect g = b.glyphRect();
        ASSERT_FALSE(g.isNull());
        // With two cells the disabled look is the second cell drawn as it is, its keyed pixels
        // still showing the brush.
        if (!c.embossed) {
            EXPECT_EQ(At(img, {g.left() + 1, g.top()}), second);
            EXPECT_EQ(At(img, {g.left(), g.top()}), kBrush);
        } else {
            // Ink (x >= 1, y <= 18 of the cell) in shadow; highlight shows only
            // where the one-pixel shift reaches past the ink.
            EXPECT_EQ(At(img, {g.left() + 1, g.top()}), kDark);
            // Ink ends at cell row 18, so (5, 18) is shadow and its highlight copy lands at (5,
            // 19); the last ink column 19 shifts to column 20, just outside the cell; (0, 0) and
            // (1, 19) lie in the key and no shifted ink reaches them.
            EXPECT_EQ(At(img, {g.left() + 5, g.top() + 18}), kDark);
            EXPECT_EQ(At(img, {g.left() + 5, g.top() + 19}), kLight);
            EXPECT_EQ(At(img, {g.left() + 20, g.top() + 5}), kLight);
            EXPECT_EQ(At(img, {g.left(), g.top()}), kBrush);
            EXPECT_EQ(At(img, {g.left() + 1, g.top() + 19}), kBrush);
        }
        // The caption is embossed: shadow over a highlight shifted by one pixel.
        bool shadow = false, highlight = false;
        // Widening by one to the right and bottom takes in the highlight that lies one pixel past
        // the caption rectangle.
        const QRect t = b.captionRect().adjusted(0, 0, 1, 1);
        for (int y = t.top(); y <= t.bottom(); ++y)
            for (int x = t.left(); x <= t.right(); ++x) {
                shadow |= At(img, {x, y}) == kDark;
                highlight |= At(img, {x, y}) == kLight;
            }
        EXPECT_TRUE(shadow);
        EXPECT_TRUE(highlight);
    }
}

// What reaches the window: the state drawings, and a repaint's Normal look.
TEST(LumoButton, StateDrawingsReachTheScreen)
{
    Toolbar tb;
    tb.window.resize(100, 80);
    tb.button->move(10, 10);
    tb.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tb.window));
    // Processes pending events so queued paints land, then grabs the real window from the screen.
    const auto screen = [&] {
        QCoreApplication::processEvents();
        return tb.window.screen()->grabWindow(tb.window.winId()).toImage();
    };
    const auto corner = [&](const QImage &shot) {
        // Pixel (10, 10) is the button's top-left, scaled by the grabbed image's device pixel
        // ratio.
        return QColor(shot.pixel(10 * shot.devicePixelRatio(), 10 * shot.devicePixelRatio()));
    };
    EXPECT_EQ(corner(screen()), kBrush);
    Enter(*tb.button);
    EXPECT_EQ(corner(screen()), kLight);
    Mouse(*tb.button, QEvent::MouseButtonPress, {30, 30});
    EXPECT_EQ(corner(screen()), kDark);
    // An ordinary repaint while the button is still held puts the Normal brush corner on screen,
    // so the pressed look appears only through the state drawing.
    tb.button->update();
    EXPECT_EQ(corner(screen()), kBrush);
}

// A repaint while the pointer rests on the button shows the Normal frame and
// glyph with the caption still in the hot colour.
TEST(LumoButton, RepaintWhileHotKeepsHotCaption)
{
    Toolbar tb;
    TLumoButton &b = *tb.button;
    Enter(b);
    // grab() repaints, and its image in the surface's format equals surface(), so the repaint is
    // what surface() then holds.
    const QImage shot = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot, b.surface());
    // A brush corner and normal ink at (17, 5), the first ink pixel of the unpressed glyph, show
    // the Normal frame and glyph.
    EXPECT_EQ(At(shot, {0, 0}), kBrush);
    EXPECT_EQ(At(shot, {17, 5}), kInk);
    // y 38..57 lies below the glyph, whose last row is 36, and holds only the caption.
    const QRect band = Ltrb(2, 38, 62, 58);
    EXPECT_TRUE(InkIsBlue(shot, band));
    Leave(b);
    b.grab();
    EXPECT_FALSE(InkIsBlue(b.surface(), band));
}

TEST(LumoButton, RepeatWhileHeld)
{
    TLumoButton b;
    b.setRepeatAction(true);
    // The timers are found by object name, so they must be children of the button with exactly
    // these names; both intervals default to 50 ms.
    auto *start = b.findChild<QTimer *>(QStringLiteral("RepeatStartTimer"));
    auto *repeat = b.findChild<QTimer *>(QStringLiteral("RepeatTimer"));
    ASSERT_TRUE(start && repeat);
    EXPECT_EQ(start->interval(), 50);
    EXPECT_EQ(repeat->interval(), 50);
    EXPECT_FALSE(start->isActive() || repeat->isActive());

    QSignalSpy clicks(&b, &TLumoButton::clicked);
    QSignalSpy startTicks(start, &QTimer::timeout);
    QSignalSpy repeatTicks(repeat, &QTimer::timeout);
    Enter(b);
    Mouse(b, QEvent::MouseButtonPress, {5, 5});
    // A press starts only the start-delay timer.
    EXPECT_TRUE(start->isActive());
    EXPECT_FALSE(repeat->isActive());

    // The start delay passes once, then the repeat timer takes over: the first
    // repeated click comes one start interval plus one repeat interval after
    // the press.
    ASSERT_TRUE(startTicks.wait(2000));
    // After one start tick the start timer has stopped and the repeat timer runs, with no click
    // yet.
    EXPECT_FALSE(start->isActive());
    EXPECT_TRUE(repeat->isActive());
    EXPECT_EQ(clicks.count(), 0);
    ASSERT_TRUE(repeatTicks.wait(2000));
    // The click may be recorded just after the tick that caused it, so a further wait covers that
    // order.
    ASSERT_TRUE(clicks.count() >= 1 || clicks.wait(2000));
    // Collects three repeat ticks; each must have produced exactly one click, and the start timer
    // must have fired only once.
    while (repeatTicks.count() < 3)
        ASSERT_TRUE(repeatTicks.wait(2000));
    EXPECT_EQ(startTicks.count(), 1);
    EXPECT_EQ(clicks.count(), repeatTicks.count()); // one click per repeat tick

    Mouse(b, QEvent::MouseButtonRelease, {5, 5});
    // The release adds one more click and stops both timers.
    EXPECT_EQ(clicks.count(), repeatTicks.count() + 1); // and one on release
    EXPECT_FALSE(start->isActive() || repeat->isActive());

    // Leaving while held stops both timers too.
    Mouse(b, QEvent::MouseButtonPress, {5, 5});
    // x 200 lies outside the default 75-wide button, so this is a move out while held.
    Mouse(b, QEvent::MouseMove, {200, 5});
    EXPECT_FALSE(start->isActive() || repeat->isActive());
}

TEST(LumoButton, DialogKeysAndAccelerator)
{
    struct Case {
        const char *what;
        std::function<void(TLumoButton &)> setup;
        int key;
        Qt::KeyboardModifiers mods;
        bool clicks;
    };
    // Return and keypad Enter click a Default button but Shift+Return does not; Escape clicks a
    // Cancel button except with Ctrl; the accelerator letter of &Yes clicks alone or with Alt but
    // not with Ctrl; another letter, a missing role or a disabled button gives no click.
    const Case cases[] = {
        {"Enter on a Default button", [](TLumoButton &b) { b.setDefault(true); }, Qt::Key_Return, {}, true},
        {"keypad Enter", [](TLumoButton &b) { b.setDefault(true); }, Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift+Enter", [](TLumoButton &b) { b.setDefault(true); }, Qt::Key_Return, Qt::ShiftModifier, false},
        {"Enter, not Default", [](TLumoButton &) {}, Qt::Key_Return, {}, false},
        {"Escape on a Cancel button", [](TLumoButton &b) { b.setCancel(true); }, Qt::Key_Escape, {}, true},
        {"Ctrl+Escape", [](TLumoButton &b) { b.setCancel(true); }, Qt::Key_Escape, Qt::ControlModifier, false},
        {"accelerator", [](TLumoButton &b) { b.setCaption("&Yes"); }, Qt::Key_Y, {}, true},
        {"Alt+accelerator", [](TLumoButton &b) { b.setCaption("&Yes"); }, Qt::Key_Y, Qt::AltModifier, true},
        {"Ctrl+accelerator", [](TLumoButton &b) { b.setCaption("&Yes"); }, Qt::Key_Y, Qt::ControlModifier, false},
        {"another letter", [](TLumoButton &b) { b.setCaption("&Yes"); }, Qt::Key_E, {}, false},
        {"disabled",
         [](TLumoButton &b) {
             b.setCancel(true);
             b.setEnabled(false);
         },
         Qt::Key_Escape,
         {},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        // A new window per case, so only one button, with that case's role, is present.
        auto *button = new TLumoButton(&window);
        auto *other = new QWidget(&window); // takes focus, handles no keys
        other->setFocusPolicy(Qt::StrongFocus);
        other->move(0, 40);
        c.setup(*button);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus sits on the other widget, so a click proves the button reacts to a key sent
        // elsewhere in its window.
        other->setFocus();
        QSignalSpy clicks(button, &TLumoButton::clicked);
        QTest::keyClick(other, Qt::Key(c.key), c.mods);
        EXPECT_EQ(clicks.count(), c.clicks ? 1 : 0);
    }
    // A focused picture button takes Enter from a Default one.
    QWidget window;
    auto *def = new TLumoButton(&window);
    auto *focused = new TLumoButton(&window);
    def->setDefault(true);
    // Only the second button accepts focus; Return on it clicks it once and leaves the Default
    // button unclicked.
    focused->setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    QSignalSpy defClicks(def, &TLumoButton::clicked), focusedClicks(focused, &TLumoButton::clicked);
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(defClicks.count(), 0);
    EXPECT_EQ(focusedClicks.count(), 1);
}

TEST(LumoButton, StockKinds)
{
    using K = TLumoButton::TKind;
    struct Case {
        K kind;
        const char *caption;
        int result;
        bool cancel, isDefault;
    };
    // Each kind sets a caption, a dialog result (0: none) and the Cancel and Default roles; skOK
    // and skYes are Default, skCancel and skNo are Cancel.
    const Case cases[] = {
        {K::skOK, "OK", 1, false, true},           {K::skCancel, "Cancel", 2, true, false},
        {K::skYes, "&Yes", 6, false, true},        {K::skNo, "&No", 7, true, false},
        {K::skAbort, "Abort", 3, false, false},    {K::skRetry, "&Retry", 4, false, false},
        {K::skIgnore, "&Ignore", 5, false, false}, {K::skAll, "&All", 8, false, false},
        {K::skSilly, "&Silly", 0, false, false},   {K::skHelp, "&Help", 0, false, false},
        {K::skClose, "&Close", 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        QDialog dialog;
        // This HelpContext value is what skHelp must report through helpRequested.
        dialog.setProperty("HelpContext", 77);
        auto *b = new TLumoButton(&dialog);
        // Three cells beforehand, so the expected 1 shows that choosing the kind resets the count.
        b->setNumGlyphs(3);
        b->setButtonKind(c.kind);
        EXPECT_EQ(b->caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(b->cancel(), c.cancel);
        EXPECT_EQ(b->isDefault(), c.isDefault);
        EXPECT_EQ(b->numGlyphs(), 1);
        EXPECT_EQ(b->numGlyphsHot(), 1);
        EXPECT_EQ(b->glyph().size(), QSize(16, 16));
        EXPECT_EQ(b->glyphHot().size(), QSize(16, 16));
        EXPECT_NE(b->glyph(), b->glyphHot());
        dialog.show();
        // -1 marks an untouched result, so the kinds whose result is 0 are seen to leave it alone.
        dialog.setResult(-1);
        QSignalSpy help(b, &TLumoButton::helpRequested);
        b->click();
        // A non-zero result ends and hides the dialog, skClose hides it as well, and the remaining
        // kinds leave it visible.
        if (c.kind != K::skClose) { // closing a dialog rejects it
            EXPECT_EQ(dialog.result(), c.result ? c.result : -1);
        }
        EXPECT_EQ(dialog.isVisible(), c.result == 0 && c.kind != K::skClose);
        EXPECT_EQ(help.count(), c.kind == K::skHelp ? 1 : 0);
        if (c.kind == K::skHelp) {
            EXPECT_EQ(help.at(0).at(0).toInt(), 77);
        }
        // Returning to skCustom clears the stock glyph and both roles.
        b->setButtonKind(K::skCustom);
        EXPECT_TRUE(b->glyph().isNull());
        EXPECT_FALSE(b->cancel() || b->isDefault());
    }
}

TEST(LumoButton, HandCursorAndHintSecondLine)
{
    // With CursorHandCustom on, entering sets a 32 x 32 bitmap cursor, otherwise the arrow;
    // leaving restores the arrow either way.
    for (bool hand : {true, false}) {
        TLumoButton b;
        b.setCursorHandCustom(hand);
        Enter(b);
        EXPECT_EQ(b.cursor().shape(), hand ? Qt::BitmapCursor : Qt::ArrowCursor);
        if (hand) {
            EXPECT_EQ(b.cursor().pixmap().size(), QSize(32, 32));
        }
        Leave(b);
        EXPECT_EQ(b.cursor().shape(), Qt::ArrowCursor);
    }
    TLumoButton b;
    // Without a tooltip the second line has nothing to join, so the tooltip stays empty; once a
    // tooltip exists the next second line is appended after a newline, and the earlier text does
    // not appear.
    b.setHintSecondLine(QStringLiteral("ignored without a hint"));
    EXPECT_TRUE(b.toolTip().isEmpty());
    b.setToolTip(QStringLiteral("Search"));
    b.setHintSecondLine(QStringLiteral("by pinyin"));
    EXPECT_EQ(b.toolTip(), QStringLiteral("Search\nby pinyin"));
}

TEST(LumoButton, CustomFrameColours)
{
    TLumoButton b;
    SetPalette(b);
    b.setColor(kBrush);
    const QColor red(0xFF, 0, 0), green(0, 0x80, 0);
    b.setColorMarginLeftTop(kLight); // the default: stays cmDefault
    EXPECT_EQ(b.colorMarginStyle(), TLumoButton::cmDefault);
    // A colour other than the palette one switches the style to cmCustom, and the hot frame then
    // paints red top-left and green bottom-right.
    b.setColorMarginLeftTop(red);
    b.setColorMarginRightBottom(green);
    EXPECT_EQ(b.colorMarginStyle(), TLumoButton::cmCustom);
    Enter(b);
    EXPECT_EQ(At(b.surface(), {0, 0}), red);
    EXPECT_EQ(At(b.surface(), {74, 24}), green);
    // Returning to cmDefault resets both colours to the palette's Light and Dark.
    b.setColorMarginStyle(TLumoButton::cmDefault);
    EXPECT_EQ(b.colorMarginLeftTop(), kLight);
    EXPECT_EQ(b.colorMarginRightBottom(), kDark);
    // Leave then Enter redraws the hot frame so the reset colours show.
    Leave(b);
    Enter(b);
    EXPECT_EQ(At(b.surface(), {0, 0}), kLight);
}

TEST(LumoButton, PopupPositionsAndAccelerators)
{
    using P = TLumoButton::TPositionPopup;
    const QPoint at(100, 200);
    const QSize button(64, 60), menu(120, 80);
    // For a 64 x 60 button at (100, 200): puDown gives (100 - 1, 200 + 60); puLeft ends the
    // 120-wide menu at x 99, so it starts at -21; puRight starts at 100 + 64 + 1 = 165; both side
    // positions keep y 200.
    EXPECT_EQ(cx::LumoPopupPosition(P::puDown, at, button, menu), QPoint(99, 260));
    EXPECT_EQ(cx::LumoPopupPosition(P::puLeft, at, button, menu), QPoint(99 - 120, 200));
    EXPECT_EQ(cx::LumoPopupPosition(P::puRight, at, button, menu), QPoint(165, 200));

    // The accelerator is the character after a single '&', in lower case; '&&' is a literal
    // ampersand, so "Salt && &Pepper" gives 'p', while "&&" alone, a trailing '&' or no '&' gives
    // none.
    const std::pair<const char *, QChar> accelerators[] = {
        {"&Yes", u'y'}, {"Abort", QChar()}, {"Salt && &Pepper", u'p'}, {"&&", QChar()}, {"end&", QChar()},
    };
    for (const auto &[caption, expected] : accelerators)
        EXPECT_EQ(cx::LumoAccelerator(QString::fromLatin1(caption)), expected) << caption;
}

} // namespace
