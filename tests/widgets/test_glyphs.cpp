/*
 * Checks the cx::glyphs helpers that split a strip image into glyph cells, take a colour key and
 * key it out, tell ink from background, draw a cell embossed, and invert focus dots along a
 * rectangle. Results are compared pixel by pixel or, through Differing, as a text picture of the
 * changed pixels.
 */
#include "widgets/glyphs.h"

#include <gtest/gtest.h>

namespace glyphs = cx::glyphs;
using glyphs::NarrowStrip;

namespace {

const QRgb kKey = qRgb(255, 0, 255);
const QRgb kInk = qRgb(40, 40, 40);
const QRgb kFace = qRgb(200, 200, 200);
const QRgb kHigh = qRgb(255, 255, 240);
const QRgb kShadow = qRgb(96, 96, 96);

QImage Filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The pixels of `image` that differ from `background`, as a picture.
QString Differing(const QImage &image, QRgb background)
{
    QString out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            out += image.pixel(x, y) == background ? u'.' : u'#';
        // '|' ends each row, so ".#.|" reads as one row with its middle pixel changed.
        out += u'|';
    }
    return out;
}

} // namespace

TEST(Glyphs, CellCountUnderBothRules)
{
    const struct {
        QSize size;
        int current, keeps, oneCell;
    } cases[] = {
        {{64, 16}, 2, 4, 4}, // four square cells
        {{48, 16}, 2, 3, 3}, {{32, 16}, 3, 2, 2},
        {{16, 16}, 2, 1, 1}, {{96, 16}, 2, 1, 1}, // six cells are more than a button has
        {{50, 20}, 3, 3, 3},                      // not whole cells, two wide: the count stays
        {{30, 20}, 2, 2, 1},                      // less than two cells wide
        {{31, 32}, 2, 2, 1},                      // narrower than high
        {{0, 16}, 3, 3, 3},  {{16, 0}, 3, 3, 3},
    };
    // In this table the two rules disagree only for 30x20 and 31x32, strips under two cells wide.
    // There KeepsCount keeps the current count and OneCell gives 1.
    for (const auto &c : cases) {
        EXPECT_EQ(glyphs::CellCount(c.size, c.current, NarrowStrip::KeepsCount), c.keeps)
            << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(glyphs::CellCount(c.size, c.current, NarrowStrip::OneCell), c.oneCell)
            << c.size.width() << "x" << c.size.height();
    }
}

TEST(Glyphs, CellsAreCutAtTheCellWidth)
{
    // Three cells of 16 and two spare columns, each cell in its own colour.
    QImage strip = Filled({50, 16}, qRgb(0, 0, 0));
    // Cell k is filled with red k * 100. Columns 48 and 49 stay black as the spare part.
    for (int cell = 0; cell < 3; ++cell)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                strip.setPixel(cell * 16 + x, y, qRgb(cell * 100, 0, 0));
    // 50 pixels over 3 cells gives cells 16 wide, and the two spare columns belong to no cell.
    EXPECT_EQ(glyphs::CellSize(strip.size(), 3), QSize(16, 16));
    EXPECT_EQ(glyphs::CellRect(strip.size(), 3, 0), QRect(0, 0, 16, 16));
    for (int cell = 0; cell < 3; ++cell) {
        const QImage cut = glyphs::Cell(strip, 3, cell);
        ASSERT_EQ(cut.size(), QSize(16, 16)) << cell;
        // Column 15 is each cut's last column; its matching colour shows cell k starts at k * 16.
        EXPECT_EQ(cut.pixel(15, 8), qRgb(cell * 100, 0, 0)) << cell;
    }
    // A null strip, 60 cells over 50 pixels, and zero cells all give a null or empty result.
    EXPECT_TRUE(glyphs::Cell(QImage(), 2, 0).isNull());
    EXPECT_TRUE(glyphs::Cell(strip, 60, 0).isNull()); // cells narrower than a pixel
    EXPECT_TRUE(glyphs::CellSize(strip.size(), 0).isEmpty());
}

TEST(Glyphs, ColourKeyIsTheBottomLeftPixelAndSeesThrough)
{
    // Key pixels sit at (0, 1), the bottom-left pixel that ColorKey reads, and at (2, 0). An image
    // without pixels gives key 0.
    QImage glyph = Filled({3, 2}, kInk);
    glyph.setPixel(0, 1, kKey);
    glyph.setPixel(2, 0, kKey);
    EXPECT_EQ(glyphs::ColorKey(glyph), kKey);
    EXPECT_EQ(glyphs::ColorKey(QImage()), 0u);

    const QImage keyed = glyphs::KeyedOut(glyph, glyphs::ColorKey(glyph));
    // Keying converts to ARGB32, clears alpha on every pixel of the key colour, and keeps the
    // others as they were.
    EXPECT_EQ(keyed.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(keyed.pixel(0, 1)), 0);
    EXPECT_EQ(qAlpha(keyed.pixel(2, 0)), 0);
    EXPECT_EQ(keyed.pixel(1, 0), kInk);
    // The key matches by colour whatever its alpha.
    EXPECT_EQ(qAlpha(glyphs::KeyedOut(glyph, kKey & 0x00FFFFFF).pixel(0, 1)), 0);
}

TEST(Glyphs, InkOfTheEmbossedForm)
{
    // The cases put the ink threshold between greys 223 and 224. They also exclude the key at any
    // alpha and count pure blue as ink.
    const struct {
        QRgb pixel;
        bool ink;
    } cases[] = {
        {kInk, true},
        {qRgb(223, 223, 223), true},
        {qRgb(224, 224, 224), false}, // near-white stays open
        {qRgb(255, 255, 255), false},
        {kKey, false},
        {kKey & 0x00FFFFFF, false}, // the key whatever its alpha
        {qRgb(0, 0, 255), true},    // dark although saturated
    };
    for (const auto &c : cases)
        EXPECT_EQ(glyphs::IsInk(c.pixel, kKey), c.ink) << std::hex << c.pixel;
}

TEST(Glyphs, EmbossedInkDrawsHighlightBelowRightThenShadow)
{
    // Drawn at (1, 1), ink (1, 0) lands at (2, 1) as shadow, and its highlight falls one down and
    // right at (3, 2). Ink (2, 2) lands at (3, 3), and its highlight at (4, 4) lies outside the 5
    // by 4 image.
    QImage cell = Filled({3, 3}, kKey);
    cell.setPixel(1, 0, kInk);
    cell.setPixel(2, 2, kInk); // its highlight falls outside the image
    QImage image = Filled({5, 4}, kFace);
    glyphs::DrawEmbossed(image, {1, 1}, cell, kHigh, kShadow);
    EXPECT_EQ(image.pixel(2, 1), kShadow);
    EXPECT_EQ(image.pixel(3, 2), kHigh);
    EXPECT_EQ(image.pixel(3, 3), kShadow);
    EXPECT_EQ(Differing(image, kFace), QString(".....|..#..|...#.|...#.|"));

    // Shadow wins where ink meets ink's highlight.
    cell.setPixel(2, 1, kInk);
    // The new ink lands at (3, 2), the same pixel as the first ink's highlight.
    image = Filled({5, 4}, kFace);
    glyphs::DrawEmbossed(image, {1, 1}, cell, kHigh, kShadow);
    EXPECT_EQ(image.pixel(3, 2), kShadow);
}

TEST(Glyphs, FocusDotsInvertEveryOtherOutlinePixelOnce)
{
    const struct {
        QRect r;
        const char *dots;
    } cases[] = {
        {QRect(1, 1, 5, 4), "......|.#.#.#|......|.#...#|..#.#.|"},
        {QRect(0, 0, 1, 5), "#.....|......|#.....|......|#.....|"}, // one column: each pixel once
        {QRect(3, 2, 5, 5), "......|......|...#.#|......|...#..|"}, // clipped to the image
        {QRect(2, 2, 0, 3), "......|......|......|......|......|"},
    };
    for (const auto &c : cases) {
        // For (1, 1, 5, 4), dots fall on alternate outline pixels: x 1, 3 and 5 on row 1, x 2 and
        // 4 on row 4, and both sides on row 3. A zero-width rectangle draws none.
        QImage image = Filled({6, 5}, kFace);
        glyphs::InvertFocusDots(image, c.r);
        EXPECT_EQ(Differing(image, kFace), QString::fromLatin1(c.dots)) << c.r.x() << "," << c.r.y();
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const QRgb p = image.pixel(x, y);
                // Each pixel is either untouched or XOR-ed with white once.
                EXPECT_TRUE(p == kFace || p == (kFace ^ 0x00FFFFFF)) << x << "," << y;
            }
    }
}
