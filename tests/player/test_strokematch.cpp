#include "player/strokematch.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cx::player;

namespace {

// The medians of 十 as the stroke files give them: the horizontal, then the
// vertical (em units, y up).
const QVector<QPointF> kHorizontal{{109, 442}, {177, 422}, {373, 456}, {819, 505}, {869, 499}, {932, 476}};
const QVector<QPointF> kVertical{{456, 811}, {484, 803}, {522, 767}, {512, 593}, {507, -33}};
// A dot as short as the tolerance: only its direction tells it from its reverse.
const QVector<QPointF> kDot{{500, 500}, {560, 460}, {590, 420}};

QVector<QPointF> reversed(QVector<QPointF> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

QVector<QPointF> shifted(QVector<QPointF> v, QPointF by)
{
    for (QPointF &p : v)
        p += by;
    return v;
}

// A hand's tremor: many points along the line, each off by up to `amount`.
QVector<QPointF> jittered(const QVector<QPointF> &v, double amount)
{
    QVector<QPointF> out = ResamplePolyline(v, 60);
    for (int i = 0; i < out.size(); ++i)
        out[i] += QPointF(amount * std::sin(i * 2.3), amount * std::cos(i * 1.7));
    return out;
}

} // namespace

TEST(StrokeMatch, DrawnStrokesAgainstTheExpectedMedian)
{
    struct Case {
        const char *what;
        QVector<QPointF> drawn, expected;
        bool matches;
    } cases[] = {
        {"the median itself", kHorizontal, kHorizontal, true},
        {"a straight line from end to end", {{120, 440}, {920, 480}}, kHorizontal, true},
        {"tiny jitter", jittered(kHorizontal, 15), kHorizontal, true},
        {"jitter along the vertical", jittered(kVertical, 25), kVertical, true},
        {"a little off, within the tolerance", shifted(kHorizontal, {30, -90}), kHorizontal, true},
        {"reversed", reversed(kHorizontal), kHorizontal, false},
        {"a short stroke reversed", reversed(kDot), kDot, false},
        {"a short stroke the right way", kDot, kDot, true},
        {"the wrong stroke", kVertical, kHorizontal, false},
        {"the wrong place", shifted(kHorizontal, {0, -300}), kHorizontal, false},
        {"half the stroke", {{109, 442}, {520, 470}}, kHorizontal, false},
        {"a tap", {{500, 450}, {505, 452}}, kHorizontal, false},
        {"a single point", {{500, 450}}, kDot, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrokeMatches(c.drawn, c.expected), c.matches) << c.what;
}

TEST(StrokeMatch, ResamplingKeepsTheEndsAndSpacesEvenly)
{
    const QVector<QPointF> r = ResamplePolyline({{0, 0}, {100, 0}, {100, 100}}, 5);
    ASSERT_EQ(r.size(), 5);
    const QVector<QPointF> expected{{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}};
    for (int i = 0; i < 5; ++i)
        EXPECT_LT(QLineF(r[i], expected[i]).length(), 1e-9) << i;
    EXPECT_EQ(ResamplePolyline({{3, 4}}, 3), (QVector<QPointF>{{3, 4}, {3, 4}, {3, 4}}));
}

// Misses count per stroke for the hint and in total for the end; a hit moves
// on and clears the stroke's misses; a finished quiz ignores more strokes.
TEST(StrokeMatch, QuizOfTen)
{
    StrokeMovie ten;
    ten.strokes.resize(2);
    ten.strokes[0].median = kHorizontal;
    ten.strokes[1].median = kVertical;
    StrokeQuiz quiz(ten);
    EXPECT_EQ(quiz.submit(kVertical), StrokeQuiz::Outcome::Missed);
    EXPECT_EQ(quiz.submit(reversed(kHorizontal)), StrokeQuiz::Outcome::Missed);
    EXPECT_FALSE(quiz.showsHint());
    EXPECT_EQ(quiz.submit(kVertical), StrokeQuiz::Outcome::Missed);
    EXPECT_TRUE(quiz.showsHint());
    EXPECT_EQ(quiz.submit(kHorizontal), StrokeQuiz::Outcome::Accepted);
    EXPECT_EQ(quiz.next(), 1);
    EXPECT_EQ(quiz.missesOnStroke(), 0);
    EXPECT_FALSE(quiz.showsHint());
    EXPECT_EQ(quiz.submit(kVertical), StrokeQuiz::Outcome::Finished);
    EXPECT_TRUE(quiz.finished());
    EXPECT_EQ(quiz.submit(kVertical), StrokeQuiz::Outcome::Finished);
    EXPECT_EQ(quiz.totalMisses(), 3);
}
