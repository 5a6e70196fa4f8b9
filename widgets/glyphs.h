#pragma once

#include <QImage>
#include <QRect>

// What the glyph buttons and the skin pictures share. A glyph is a strip of
// equal cells (up, disabled, down, ...) and one colour of it, the colour key,
// stands for "see through".
namespace cx::glyphs {

// How a bitmap less than two cells wide counts when a glyph is assigned.
enum class NarrowStrip { KeepsCount, OneCell };

// The cell count after assigning a glyph of `size` to a button that has
// `current`: width div height for whole square cells (1 beyond 4); otherwise
// `current`, or 1 under OneCell for a bitmap less than two cells wide. An
// empty size keeps `current`.
int CellCount(QSize size, int current, NarrowStrip narrow);

// The size of one of `count` cells: width div count by the full height.
QSize CellSize(QSize size, int count);

// The source rectangle of cell `index` (0-based) of `count`; the last cell
// runs to the right edge.
QRect CellRect(QSize size, int count, int index);

// Cell `index` of `count` cut from `glyph` at the cell width; null for a null
// glyph or cells narrower than a pixel.
QImage Cell(const QImage &glyph, int count, int index);

// The colour key of a glyph: its bottom-left pixel.
QRgb ColorKey(const QImage &glyph);

// `image` as ARGB32 with every pixel of colour `key` (alpha aside) fully
// transparent.
QImage KeyedOut(const QImage &image, QRgb key);

// Whether a pixel is ink in the embossed (disabled) form: not the key colour
// and darker than near-white, so that light anti-aliasing stays open.
bool IsInk(QRgb pixel, QRgb key);

// The embossed form: the ink of `cell` (keyed by its own colour key) drawn at
// `at` + (1, 1) in `highlight`, then at `at` in `shadow`; every other pixel of
// `image` stays as it is. Clipped to `image`.
void DrawEmbossed(QImage &image, QPoint at, const QImage &cell, QRgb highlight, QRgb shadow);

// The dotted focus rectangle on the outline of `r`: every other pixel
// inverted, starting with the top-left corner; each pixel once, clipped to
// `image`.
void InvertFocusDots(QImage &image, const QRect &r);

} // namespace cx::glyphs
