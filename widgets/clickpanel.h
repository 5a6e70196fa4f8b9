#pragma once

#include <QMouseEvent>
#include <QWidget>

namespace cx {

// What the panels report of the mouse: mouseDown, mouseMove and mouseUp for
// every event, clicked after mouseUp when a left press is released inside the
// panel, and doubleClicked before the second press is reported as a press.
class TClickPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void clicked();
    void doubleClicked();
    void mouseDown(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseUp(QMouseEvent *event);
    // Sent by each panel once it has taken its new size.
    void resized();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

} // namespace cx
