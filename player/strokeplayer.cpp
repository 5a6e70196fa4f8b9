/*
 * Paints stroke-order frames and drives the player widget that shows them. setMovie clears the
 * shown movie and asks the loader; loaded stores the movie, builds its timeline and starts the
 * clock if the widget is visible. The clock is a running QElapsedTimer plus banked_ milliseconds,
 * so stopClock on hide and startClock on show resume where playback stopped. A 16 ms timer calls
 * tick, which repaints only when the picture can change and emits passEnd once per newly finished
 * pass. paintEvent and renderFrame both turn a time into a Frame and hand it to PaintStrokeFrame.
 */
#include "player/strokeplayer.h"

#include <QPainter>

namespace cx::player {
namespace {

const QColor kGround(0xFF, 0xFF, 0xFF);
const QColor kGrid(0xE0, 0x9A, 0x9A);
const QColor kShadow(0xDD, 0xDD, 0xDD);
const QColor kInk(0x22, 0x22, 0x22);
const QColor kActive(0xC8, 0x28, 0x28);

} // namespace

void PaintCharacterGrid(QPainter &p, const QRectF &square, GridKind kind, const QColor &colour, double frameWidth,
                        double lineWidth)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, frameWidth));
    // A pen straddles its line, so moving in by half its width puts the frame's outer edge on the
    // square's edge; a frameWidth of 2 gives an inset of 1.
    const double inset = frameWidth / 2;
    p.drawRect(square.adjusted(inset, inset, -inset, -inset));
    p.setPen(QPen(colour, lineWidth, Qt::DashLine));
    const QPointF c = square.center();
    p.drawLine(QPointF(square.left(), c.y()), QPointF(square.right(), c.y()));
    p.drawLine(QPointF(c.x(), square.top()), QPointF(c.x(), square.bottom()));
    if (kind == GridKind::Mi) {
        p.drawLine(square.topLeft(), square.bottomRight());
        p.drawLine(square.topRight(), square.bottomLeft());
    }
    p.restore();
}

void PaintStrokeFrame(QPainter &p, const QRectF &box, const StrokeMovie *movie, const Frame &frame)
{
    p.save();
    // Outlines may reach past the em box; nothing leaves the player's box.
    p.setClipRect(box, Qt::IntersectClip);
    p.fillRect(box, kGround);
    if (!movie) {
        p.restore();
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    // CharacterSquare works from the size alone, so its square is shifted to the box's origin.
    const QRectF square = CharacterSquare(box.size()).translated(box.topLeft());
    PaintCharacterGrid(p, square, GridKind::Mi, kGrid, 2, 1);
    const QTransform em = EmToSquare(square);
    p.setPen(Qt::NoPen);
    const int n = int(movie->strokes.size());
    for (int i = 0; i < n; ++i) {
        // Strokes before frame.complete are filled in ink. The rest, including the active one, get
        // the pale shadow, and the reveal is then drawn over the active stroke.
        p.setBrush(i < frame.complete ? kInk : kShadow);
        p.drawPath(em.map(movie->strokes[i].outline));
    }
    if (frame.active >= 0 && frame.active < n) {
        const Stroke &s = movie->strokes[frame.active];
        // Progress scales the median length: at progress 0.5 of a 300-unit median, the first 150
        // units are drawn.
        const QVector<QPointF> shown = PolylinePrefix(s.median, s.medianLength * frame.progress);
        // Clipping to the outline keeps the wide round pen from spilling past the stroke's edges.
        p.setClipPath(em.map(s.outline), Qt::IntersectClip);
        // m11 is the em-to-pixel scale, so at 0.5 px per em the 200-em pen is 100 px wide.
        QPen pen(kActive, kRevealPenEm * em.m11(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QPolygonF line = em.map(QPolygonF(shown));
        // A one-point prefix, at progress 0 or from a single-point median, has no segment to draw;
        // drawPoint gives a round dot of pen width instead.
        if (line.size() == 1)
            p.drawPoint(line.front());
        else
            p.drawPolyline(line);
    }
    p.restore();
}

TStrokePlayer::TStrokePlayer(const QString &baseAddress, QWidget *parent, const QString &movieFolder)
    : QWidget(parent), loader_(baseAddress, movieFolder)
{
    // PaintStrokeFrame fills the whole box each time, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, &TStrokePlayer::tick);
    connect(&loader_, &MovieLoader::progress, this, &TStrokePlayer::progress);
    connect(&loader_, &MovieLoader::loaded, this, &TStrokePlayer::loaded);
    connect(&loader_, &MovieLoader::failed, this, &TStrokePlayer::failed);
}

void TStrokePlayer::setMovie(const QString &address)
{
    address_ = address;
    // The old movie and timeline are dropped first, so paints during loading show only the white
    // box.
    movie_.reset();
    timeline_ = {};
    state_ = Loading;
    stopClock();
    // Reset after stopClock, which has just added the running time to banked_.
    banked_ = 0;
    update();
    loader_.load(address);
}

void TStrokePlayer::loaded(const StrokeMovie &movie)
{
    movie_ = movie;
    timeline_ = MakeTimeline(*movie_);
    banked_ = 0;
    passesReported_ = 0;
    shown_ = {};
    state_ = Complete;
    // A hidden widget does not start here; showEvent starts the clock later.
    if (isVisible())
        startClock();
    update();
    emit readyStateChange(state_);
}

void TStrokePlayer::failed()
{
    // Nothing to show and nothing to say: the box stays white.
    movie_.reset();
    update();
}

double TStrokePlayer::elapsedMs() const { return banked_ + (running_.isValid() ? running_.nsecsElapsed() / 1e6 : 0.0); }

void TStrokePlayer::startClock()
{
    // Returning while running_ is valid keeps a second start from restarting it and losing the
    // time not yet banked.
    if (!movie_ || running_.isValid())
        return;
    running_.start();
    timer_.start();
}

void TStrokePlayer::stopClock()
{
    // Banking before invalidating lets elapsedMs continue from the same value at the next start.
    if (running_.isValid())
        banked_ += running_.nsecsElapsed() / 1e6;
    running_.invalidate();
    timer_.stop();
}

void TStrokePlayer::tick()
{
    if (!movie_)
        return;
    const double ms = elapsedMs();
    const Frame f = FrameAt(timeline_, ms);
    // Between strokes and while the finished character rests nothing moves.
    if (f.active >= 0 || f.complete != shown_.complete || f.pass != shown_.pass || shown_.active >= 0)
        update();
    const int passes = PassesDrawn(timeline_, ms);
    // Each pass end is reported once, although tick runs many times after it.
    if (passes > passesReported_) {
        passesReported_ = passes;
        emit fsCommand(QStringLiteral("passEnd"), QString::number(passes));
    }
}

void TStrokePlayer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // shown_ records what was painted, for tick's comparison.
    shown_ = movie_ ? FrameAt(timeline_, elapsedMs()) : Frame{};
    PaintStrokeFrame(p, rect(), strokeMovie(), shown_);
}

QImage TStrokePlayer::renderFrame(double ms) const
{
    // Paints off-screen at the widget's size for any given time, without touching the clock.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    PaintStrokeFrame(p, image.rect(), strokeMovie(), movie_ ? FrameAt(timeline_, ms) : Frame{});
    return image;
}

void TStrokePlayer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startClock();
}

void TStrokePlayer::hideEvent(QHideEvent *event)
{
    stopClock();
    QWidget::hideEvent(event);
}

} // namespace cx::player
