// The WCAG contrast ratio against known values: the extremes, the classic
// grey that just passes on white, and the colours the windows fix.
#include "skins/contrast.h"

#include <gtest/gtest.h>

using namespace cx::skins;

TEST(Contrast, KnownRatios)
{
    const struct {
        QColor text, surface;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48}, // just below 4.5:1
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54}, // just above
        {QColor(0xFF, 0x00, 0x00), Qt::white, 4.00},
        {QColor(0x80, 0x80, 0x00), Qt::white, 4.20},
        {QColor(0x00, 0x00, 0xFF), Qt::black, 2.44},
        {QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56), 1.0},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(contrastRatio(c.text, c.surface), c.ratio, 0.01) << c.text.name().toStdString();
        EXPECT_DOUBLE_EQ(contrastRatio(c.text, c.surface), contrastRatio(c.surface, c.text));
    }
    EXPECT_DOUBLE_EQ(relativeLuminance(Qt::white), 1.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(Qt::black), 0.0);
}
