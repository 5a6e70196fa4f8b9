/*
 * Turns mouse events into signals; pressed_ records a left press so that a later left release
 * inside the rectangle also emits clicked.
 */
#include "widgets/clickpanel.h"

namespace cx {

void TClickPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    emit mouseDown(event);
}

void TClickPanel::mouseMoveEvent(QMouseEvent *event) { emit mouseMove(event); }

void TClickPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Evaluated before pressed_ is cleared; a release outside the rectangle yields no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    emit mouseUp(event);
    if (click)
        emit clicked();
}

void TClickPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked();
    mousePressEvent(event);
}

} // namespace cx
