/*
 * Shows a stroke-order quiz over the player's painting and turns mouse drags into submitted
 * strokes. A press starts a trail in widget pixels, moves extend it, and the release maps the
 * trail into em units through the inverse of emToWidget and hands it to StrokeQuiz::submit. A miss
 * copies the trail into missed_ and starts a one-shot timer that clears it after kFlashMs. Each
 * paint draws the player frame with the accepted strokes, an optional hint, both trails and the
 * stroke count; Escape is claimed ahead of window shortcuts and becomes leaveRequested.
 */
#include "windows/strokequiz.h"

#include "player/strokeplayer.h"
#include "windows/windowlook.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

using cx::player::StrokeQuiz;

const QColor kPen(0x20, 0x40, 0xA0);
const QColor kMiss(0xE0, 0x20, 0x20);
// Translucent, so the pale character shows through the hint.
const QColor kHint(0xE0, 0x30, 0x30, 0x90);
const QColor kStatus(0x60, 0x60, 0x60);

} // namespace

TStrokeQuiz::TStrokeQuiz(QWidget *parent) : QWidget(parent)
{
    // The widget paints every pixel itself; with no quiz it fills white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    // After 450 ms the red trail is cleared and the widget repainted.
    flash_.setSingleShot(true);
    flash_.setInterval(kFlashMs);
    connect(&flash_, &QTimer::timeout, this, [this] {
        missed_.clear();
        update();
    });
}

void TStrokeQuiz::start(const cx::player::StrokeMovie &movie)
{
    // Replaces any earlier quiz; stopping the timer and clearing pressed_ keep an old flash or a
    // drag in progress from reaching the new quiz.
    quiz_.emplace(movie);
    drawing_.clear();
    missed_.clear();
    flash_.stop();
    pressed_ = false;
    setFocus(Qt::OtherFocusReason);
    update();
}

QTransform TStrokeQuiz::emToWidget() const
{
    return cx::player::EmToSquare(cx::player::CharacterSquare(QSizeF(size())));
}

void TStrokeQuiz::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!quiz_) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    // The accepted strokes in ink over the pale character, as the player
    // draws a frame between two strokes.
    cx::player::Frame frame;
    // Strokes before index next() are drawn complete, i.e. the ones already accepted.
    frame.complete = quiz_->next();
    cx::player::PaintStrokeFrame(p, rect(), &quiz_->movie(), frame);

    p.setRenderHint(QPainter::Antialiasing);
    const QTransform em = emToWidget();
    if (quiz_->showsHint()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kHint);
        p.drawPath(em.map(quiz_->movie().strokes[std::size_t(quiz_->next())].outline));
    }
    auto trail = [&p](const QVector<QPointF> &points, const QColor &colour) {
        // A trail needs two points for a line, so a bare press shows nothing yet.
        if (points.size() < 2)
            return;
        p.setPen(QPen(colour, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF(points));
    };
    trail(missed_, kMiss);
    trail(drawing_, kPen);

    p.setPen(kStatus);
    p.setFont(cx::windows::pixelFont(QStringLiteral("宋体"), 16));
    // In the corner left of the square, clear of the character.
    const QRectF status = rect().adjusted(10, 6, -10, -6);
    const QString text = quiz_->finished()
                             ? QStringLiteral("写完了！\n描错 %1 次").arg(quiz_->totalMisses())
                             : QStringLiteral("第 %1 笔\n共 %2 笔").arg(quiz_->next() + 1).arg(quiz_->strokeCount());
    p.drawText(status, Qt::AlignTop | Qt::AlignLeft, text);
}

void TStrokeQuiz::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, no quiz, or a finished quiz fall through to the base handler and start no
    // trail.
    if (event->button() != Qt::LeftButton || !quiz_ || quiz_->finished()) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    // A new press throws away any earlier trail.
    drawing_ = {event->position()};
    update();
}

void TStrokeQuiz::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    drawing_ << event->position();
    update();
}

void TStrokeQuiz::mouseReleaseEvent(QMouseEvent *event)
{
    // Checking pressed_ means a release whose press was cut off by start() submits nothing.
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    drawing_ << event->position();
    const QTransform toEm = emToWidget().inverted();
    QVector<QPointF> inEm;
    inEm.reserve(drawing_.size());
    for (const QPointF &pt : drawing_)
        inEm << toEm.map(pt);
    // Judged in em units, so the result does not depend on the widget's size.
    const StrokeQuiz::Outcome outcome = quiz_->submit(inEm);
    if (outcome == StrokeQuiz::Outcome::Missed) {
        // A second miss restarts the 450 ms flash with the new trail.
        missed_ = drawing_;
        flash_.start();
    }
    drawing_.clear();
    update();
    // Emitted for every outcome, after the repaint is requested.
    emit judged(outcome);
}

// Escape leaves the quiz, not the window: claiming it here keeps the
// window's own Escape shortcut from firing while the quiz has the focus.
bool TStrokeQuiz::event(QEvent *event)
{
    // Accepting the override delivers Escape to keyPressEvent instead of the shortcut; other keys
    // go on as usual.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TStrokeQuiz::keyPressEvent(QKeyEvent *event)
{
    // Escape asks to leave even when no quiz has been started.
    if (event->key() == Qt::Key_Escape) {
        emit leaveRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}
