/*
 * Cuts glyph strips into cells and prepares them for drawing: CellCount decides how many cells a
 * newly assigned strip has, and CellSize and CellRect give the geometry that Cell copies one out
 * with. ColorKey and KeyedOut turn the key colour transparent. DrawEmbossed and InvertFocusDots
 * write into a QImage pixel by pixel, clipping each write with Inside, and every colour comparison
 * ignores alpha.
 */
#include "widgets/glyphs.h"

namespace cx::glyphs {

namespace {

constexpr QRgb kRgb = 0x00FFFFFF;

bool Inside(const QImage &image, int x, int y) { return x >= 0 && y >= 0 && x < image.width() && y < image.height(); }

} // namespace

int CellCount(QSize size, int current, NarrowStrip narrow)
{
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return current;
    // E.g. 20x16 under OneCell: 20 / 16 = 1 < 2, so one cell, although 20 is no multiple of 16.
    if (narrow == NarrowStrip::OneCell && w / h < 2)
        return 1;
    // E.g. 40x16 leaves 8 over, so the count already set stays.
    if (w % h != 0)
        return current;
    // E.g. 64x16 gives 4 cells; 80x16 gives 5, which falls back to 1.
    return w / h > 4 ? 1 : w / h;
}

QSize CellSize(QSize size, int count)
{
    if (count < 1)
        return QSize(0, 0);
    return QSize(size.width() / count, size.height());
}

QRect CellRect(QSize size, int count, int index)
{
    const int cw = CellSize(size, count).width();
    const int left = index * cw;
    // E.g. 50 wide in 3 cells: cells start at 0, 16 and 32, and the last is 18 wide.
    const int right = index == count - 1 ? size.width() : left + cw;
    return QRect(left, 0, right - left, size.height());
}

QImage Cell(const QImage &glyph, int count, int index)
{
    const QSize cell = CellSize(glyph.size(), count);
    if (glyph.isNull() || cell.isEmpty())
        return QImage();
    // The source rectangle may be wider; what shows is one cell.
    return glyph.copy(QRect(CellRect(glyph.size(), count, index).topLeft(), cell));
}

// A null glyph gives the key 0.
QRgb ColorKey(const QImage &glyph) { return glyph.isNull() ? 0 : glyph.pixel(0, glyph.height() - 1); }

QImage KeyedOut(const QImage &image, QRgb key)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & kRgb) == (key & kRgb))
                line[x] = 0;
    }
    return out;
}

bool IsInk(QRgb pixel, QRgb key) { return (pixel & kRgb) != (key & kRgb) && qGray(pixel) < 224; }

void DrawEmbossed(QImage &image, QPoint at, const QImage &cell, QRgb highlight, QRgb shadow)
{
    const QRgb key = ColorKey(cell);
    // The highlight pass runs first and the shadow overwrites it where they overlap, so the
    // highlight shows only along the lower-right edge of the ink.
    for (const auto &[offset, color] : {std::pair{1, highlight}, std::pair{0, shadow}})
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x) {
                const int tx = at.x() + x + offset, ty = at.y() + y + offset;
                if (IsInk(cell.pixel(x, y), key) && Inside(image, tx, ty))
                    image.setPixel(tx, ty, color);
            }
}

void InvertFocusDots(QImage &image, const QRect &r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const auto dot = [&](int x, int y) {
        // Parity is taken from the rectangle's top-left, so that corner is always inverted; e.g. a
        // 4x3 rectangle at the origin inverts (0,0), (2,0), (0,2), (2,2) and (3,1).
        if (((x - r.left()) + (y - r.top())) % 2 == 0 && Inside(image, x, y))
            image.setPixel(x, y, image.pixel(x, y) ^ kRgb);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        // A one-row rectangle would otherwise invert its row twice, and the second XOR would
        // restore it.
        if (r.bottom() != r.top())
            dot(x, r.bottom());
    }
    // Columns skip the top and bottom rows so that no corner is inverted a second time.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.right() != r.left())
            dot(r.right(), y);
    }
}

} // namespace cx::glyphs
