#pragma once
// Runs an action once a widget's first paint is on the screen: how the
// program and the launch benchmark's floor program mark "painted".
// Header-only, so the floor program stays a bare Qt program.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace cx::app {

inline void afterFirstPaint(QWidget *widget, std::function<void()> action)
{
    class Watch : public QObject {
    public:
        Watch(QWidget *w, std::function<void()> a) : QObject(w), action_(std::move(a)) { w->installEventFilter(this); }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                // The paint runs once this returns: the action comes after it.
                QTimer::singleShot(0, qApp, action_);
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> action_;
    };
    new Watch(widget, std::move(action));
}

} // namespace cx::app
