#pragma once
// The stroke-order quiz without a screen: whether a drawn stroke matches the
// stroke expected next, and the progress of one quiz through a character.
// Points are in em units (1024-unit box, y up), as the stroke files give them.

#include "player/strokemovie.h"

#include <QPointF>
#include <QVector>

namespace cx::player {

// How far a drawn stroke may stray from the median, in em units: about a
// sixth of the box, so a careful hand on a small screen still hits.
inline constexpr double kMatchDistanceEm = 160;
// A stroke shorter than this is a tap, not a stroke.
inline constexpr double kMinDrawnEm = 30;
// Mean cosine between the drawn and the expected direction along the stroke
// (1 the same way, −1 reversed); below this the stroke runs the wrong way.
inline constexpr double kMinDirectionCosine = 0.5;

// `count` points evenly spaced along the polyline, its first and last point
// included. A polyline of one point gives that point `count` times.
QVector<QPointF> ResamplePolyline(const QVector<QPointF> &points, int count);

// A drawn stroke matches a median when it starts near the median's start,
// ends near its end, keeps near it all the way (points at the same fraction
// of both lengths within kMatchDistanceEm) and runs the same way (a short
// stroke drawn backwards stays within the distance but fails the direction).
bool StrokeMatches(const QVector<QPointF> &drawn, const QVector<QPointF> &median);

// After this many misses on one stroke the quiz shows it as a hint.
inline constexpr int kMissesBeforeHint = 3;

// One quiz: the strokes of a character in order, each to be drawn in turn.
class StrokeQuiz {
public:
    enum class Outcome { Accepted, Missed, Finished };

    explicit StrokeQuiz(StrokeMovie movie) : movie_(std::move(movie)) {}

    const StrokeMovie &movie() const { return movie_; }
    // Strokes accepted so far; the index of the stroke expected next.
    int next() const { return next_; }
    int strokeCount() const { return int(movie_.strokes.size()); }
    bool finished() const { return next_ >= strokeCount(); }
    int missesOnStroke() const { return missesHere_; }
    int totalMisses() const { return misses_; }
    bool showsHint() const { return !finished() && missesHere_ >= kMissesBeforeHint; }

    // Judges a drawn stroke against the next one. Finished when it was the
    // last; once finished every further stroke is ignored (Finished again).
    Outcome submit(const QVector<QPointF> &drawn);

private:
    StrokeMovie movie_;
    int next_ = 0;
    int missesHere_ = 0;
    int misses_ = 0;
};

} // namespace cx::player
