#pragma once
// The stroke-order quiz (描红练习) of the stroke-order window: on the 米字格
// with the character in pale grey, the user draws each stroke in turn with
// the mouse or a pen. A stroke that matches the next one is inked in place;
// a miss flashes red; after three misses on a stroke it is shown in red as
// a hint; at the end the whole character stands with the count of misses.
// Escape asks to leave. The judging is cx::player::StrokeQuiz.

#include "player/strokematch.h"

#include <QPointF>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <optional>

class TStrokeQuiz : public QWidget {
    Q_OBJECT
public:
    explicit TStrokeQuiz(QWidget *parent = nullptr);

    // Starts a quiz of movie from its first stroke and takes the focus.
    void start(const cx::player::StrokeMovie &movie);
    const cx::player::StrokeQuiz *quiz() const { return quiz_ ? &*quiz_ : nullptr; }
    bool flashing() const { return flash_.isActive(); }

    // Em units of the character's square to widget pixels (the player's
    // square, so the quiz lies exactly where the movie was).
    QTransform emToWidget() const;

    // How long a missed stroke stays red.
    static constexpr int kFlashMs = 450;

signals:
    // Escape was pressed: the window goes back to the animation.
    void leaveRequested();
    // A drawn stroke was judged.
    void judged(cx::player::StrokeQuiz::Outcome outcome);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<cx::player::StrokeQuiz> quiz_;
    QVector<QPointF> drawing_; // the stroke under the pointer, widget pixels
    QVector<QPointF> missed_;  // the last miss while it flashes
    bool pressed_ = false;
    QTimer flash_;
};
