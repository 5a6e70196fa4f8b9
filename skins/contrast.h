#pragma once
// Legibility of text on a surface as the WCAG 2 contrast ratio: from 1:1
// (the same colour) to 21:1 (black on white); body text wants 4.5:1.

#include <QColor>

namespace cx::skins {

inline constexpr double kLegibleContrast = 4.5;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor &colour);
// (lighter + 0.05) / (darker + 0.05); the order of the two does not matter.
double contrastRatio(const QColor &a, const QColor &b);

} // namespace cx::skins
