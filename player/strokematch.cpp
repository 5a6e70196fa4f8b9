/*
 * Judges a drawn stroke against an expected median. Both polylines are resampled to kSamples
 * points spaced evenly by length, and each pair must lie within kMatchDistanceEm. The mean cosine
 * between matching segment directions must reach kMinDirectionCosine. StrokeQuiz::submit judges
 * against the stroke at next_ and counts misses.
 */
#include "player/strokematch.h"

#include <QLineF>
#include <cmath>

namespace cx::player {
namespace {

// How finely two strokes are compared: enough points for a hook or a turn.
constexpr int kSamples = 24;

double cosine(const QPointF &a, const QPointF &b)
{
    const double la = std::hypot(a.x(), a.y()), lb = std::hypot(b.x(), b.y());
    if (la == 0 || lb == 0)
        return 1; // a standstill says nothing about the direction
    return (a.x() * b.x() + a.y() * b.y()) / (la * lb);
}

} // namespace

QVector<QPointF> ResamplePolyline(const QVector<QPointF> &points, int count)
{
    QVector<QPointF> out;
    if (points.isEmpty() || count <= 0)
        return out;
    const double total = PolylineLength(points);
    // Zero length, or a request for one sample, gives copies of the first point.
    if (total == 0 || count == 1)
        return QVector<QPointF>(count, points.front());
    out.reserve(count);
    out << points.front();
    qsizetype seg = 1;
    double before = 0; // length of the polyline before segment seg
    // seg and before carry over between samples since targets only grow. Example:
    // (0,0),(10,0),(10,10) with count 3 has total 20, and the target 10 ends the first segment,
    // giving (10,0).
    for (int k = 1; k < count - 1; ++k) {
        const double at = total * k / (count - 1);
        double l = QLineF(points[seg - 1], points[seg]).length();
        while (seg + 1 < points.size() && before + l < at) {
            before += l;
            ++seg;
            l = QLineF(points[seg - 1], points[seg]).length();
        }
        // A zero-length segment gives its end point instead of dividing by zero.
        out << (l > 0 ? QLineF(points[seg - 1], points[seg]).pointAt((at - before) / l) : points[seg]);
    }
    out << points.back();
    return out;
}

bool StrokeMatches(const QVector<QPointF> &drawn, const QVector<QPointF> &median)
{
    if (drawn.size() < 2 || median.isEmpty() || PolylineLength(drawn) < kMinDrawnEm)
        return false;
    const QVector<QPointF> a = ResamplePolyline(drawn, kSamples);
    const QVector<QPointF> b = ResamplePolyline(median, kSamples);
    for (int i = 0; i < kSamples; ++i)
        if (QLineF(a[i], b[i]).length() > kMatchDistanceEm)
            return false;
    double cosines = 0;
    for (int i = 1; i < kSamples; ++i)
        cosines += cosine(a[i] - a[i - 1], b[i] - b[i - 1]);
    return cosines / (kSamples - 1) >= kMinDirectionCosine;
}

StrokeQuiz::Outcome StrokeQuiz::submit(const QVector<QPointF> &drawn)
{
    if (finished())
        return Outcome::Finished;
    // A miss leaves next_ in place; missesHere_ resets only on acceptance.
    if (!StrokeMatches(drawn, movie_.strokes[std::size_t(next_)].median)) {
        ++missesHere_;
        ++misses_;
        return Outcome::Missed;
    }
    ++next_;
    missesHere_ = 0;
    return finished() ? Outcome::Finished : Outcome::Accepted;
}

} // namespace cx::player
