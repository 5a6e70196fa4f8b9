/*
 * Drives a TStrokeQuiz through a whole quiz of 十 with synthetic mouse input and checks both what
 * it paints and what it reports. Strokes are given in em coordinates, the stroke file's own space,
 * and drawStroke and pixelAt both pass them through the quiz's emToWidget transform, so input and
 * sampling land where the quiz draws at any widget size. After each stroke the test reads the
 * flashing state, the hint flag and rendered pixel colours, and at the end the recorded judged
 * signals, the miss count and the leave request sent on Escape.
 */
#include "player/strokemovie.h"
#include "windows/strokequiz.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using cx::player::StrokeQuiz;

namespace {

// 十 as its stroke file gives it: the horizontal, then the vertical.
const QByteArray kTen =
    R"({"strokes": ["M 541 450 Q 754 474 901 462 Q 935 462 940 467 Q 949 482 935 494 Q 862 560 793 538 Q 745 529 542 499 L 482 492 Q 355 479 290 469 Q 218 457 112 455 Q 97 455 96 443 Q 95 430 116 414 Q 134 401 168 388 Q 180 384 199 393 Q 215 399 292 413 Q 377 434 482 444 L 541 450 Z", "M 482 444 Q 482 240 478 171 Q 475 -6 495 -40 Q 511 -56 521 -34 Q 539 21 540 425 Q 540 438 541 450 L 542 499 Q 543 722 569 763 Q 576 781 555 798 Q 528 819 482 830 Q 461 836 447 821 Q 437 812 450 799 Q 480 774 482 739 Q 482 651 482 492 L 482 444 Z"], "medians": [[[109, 442], [177, 422], [373, 456], [819, 505], [869, 499], [932, 476]], [[456, 811], [484, 803], [522, 767], [512, 593], [507, -33]]]})";

// What a hand does: press, a move every few pixels, release.
void drawStroke(TStrokeQuiz &quiz, std::initializer_list<QPointF> em)
{
    // Taken from the quiz itself, so em points land where the quiz draws them at its current size.
    const QTransform toWidget = quiz.emToWidget();
    QVector<QPoint> points;
    for (const QPointF &p : em)
        points << toWidget.map(p).toPoint();
    QTest::mousePress(&quiz, Qt::LeftButton, {}, points.front());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPoint from = points[i - 1], to = points[i];
        // Eight moves per segment, the last reaching its end: from (0,0) to (80,40) the moves go
        // to (10,5), (20,10) and so on up to (80,40).
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&quiz, from + (to - from) * step / 8);
    }
    // The release is at the final point, which the last move has already reached.
    QTest::mouseRelease(&quiz, Qt::LeftButton, {}, points.back());
}

QColor pixelAt(TStrokeQuiz &quiz, QPointF em)
{
    // grab() renders the widget as it is now, so a running red flash or the hint shows up in the
    // sampled colour.
    return quiz.grab().toImage().pixelColor(quiz.emToWidget().map(em).toPoint());
}

// Red must beat both other channels by more than 60: (200,40,40) counts, (200,150,40) does not.
bool reddish(const QColor &c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; }
// Ink is dark: lightness below 80 of 255, so a pale outline or a white background does not count.
bool inked(const QColor &c) { return c.lightness() < 80; }

} // namespace

// A whole quiz of 十: three misses (the wrong stroke, the right one reversed,
// the right one in the wrong place), the hint, both strokes, the end.
TEST(StrokeQuizView, WholeQuizOfTenWithTheMouse)
{
    const auto ten = cx::player::ParseStrokeMovie(kTen);
    ASSERT_TRUE(ten);
    TStrokeQuiz quiz;
    quiz.resize(571, 428);
    quiz.show();
    quiz.start(*ten);
    QSignalSpy judged(&quiz, &TStrokeQuiz::judged);
    const QPointF onHorizontal(700, 490), onVertical(510, 150);
    EXPECT_FALSE(inked(pixelAt(quiz, onHorizontal))); // pale until written

    // Follows the vertical while the horizontal is expected first, so this is judged a miss.
    drawStroke(quiz, {{470, 800}, {510, 600}, {505, -30}}); // the vertical first
    EXPECT_TRUE(quiz.flashing());
    EXPECT_TRUE(reddish(pixelAt(quiz, {508, 300}))); // the miss flashes red
    // The flash ends on a timer, so the test polls for up to 5 s rather than sleeping for a fixed
    // time.
    QTRY_VERIFY_WITH_TIMEOUT(!quiz.flashing(), 5000);
    EXPECT_FALSE(reddish(pixelAt(quiz, {508, 300})));

    drawStroke(quiz, {{930, 480}, {500, 470}, {110, 440}}); // reversed
    EXPECT_FALSE(quiz.quiz()->showsHint());
    // The horizontal's shape, drawn far from where the stroke lies; in this run the third miss
    // turns the hint on.
    drawStroke(quiz, {{110, 140}, {500, 170}, {930, 180}}); // far below
    EXPECT_TRUE(quiz.quiz()->showsHint());
    QTRY_VERIFY_WITH_TIMEOUT(!quiz.flashing(), 5000);
    EXPECT_TRUE(reddish(pixelAt(quiz, onHorizontal))); // the hint shows the stroke expected

    drawStroke(quiz, {{110, 440}, {500, 470}, {930, 480}});
    EXPECT_TRUE(inked(pixelAt(quiz, onHorizontal)));
    EXPECT_FALSE(inked(pixelAt(quiz, onVertical)));
    drawStroke(quiz, {{460, 810}, {515, 600}, {507, -30}});
    EXPECT_TRUE(inked(pixelAt(quiz, onVertical)));

    // Three misses, Accepted for the horizontal, then Finished for the vertical, which completes
    // the character; each verdict is the signal's first argument.
    ASSERT_EQ(judged.size(), 5);
    const StrokeQuiz::Outcome expected[] = {StrokeQuiz::Outcome::Missed, StrokeQuiz::Outcome::Missed,
                                            StrokeQuiz::Outcome::Missed, StrokeQuiz::Outcome::Accepted,
                                            StrokeQuiz::Outcome::Finished};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(judged[i][0].value<StrokeQuiz::Outcome>(), expected[i]) << i;
    EXPECT_TRUE(quiz.quiz()->finished());
    // All three misses count, including the one after which the hint appeared.
    EXPECT_EQ(quiz.quiz()->totalMisses(), 3);

    QSignalSpy leave(&quiz, &TStrokeQuiz::leaveRequested);
    QTest::keyClick(&quiz, Qt::Key_Escape);
    EXPECT_EQ(leave.size(), 1);
}
