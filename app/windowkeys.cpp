/*
 * Binds a window's search, copy and speak actions to Ctrl+F, Ctrl+C and Ctrl+R, and Escape to
 * closing, all scoped to that window.
 */
#include "app/windowkeys.h"

#include "app/application.h"

#include <QShortcut>
#include <QWidget>

namespace cx::app {

namespace {

void bindKey(QWidget *window, const QKeySequence &key, const std::function<void()> &action)
{
    // An empty action gets no shortcut, leaving the key free.
    if (!action)
        return;
    auto *shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    // The lambda keeps its own copy of action. With window as the context, the connection ends
    // with the window.
    QObject::connect(shortcut, &QShortcut::activated, window, [action] { guarded(action); });
}

} // namespace

void installWindowKeys(QWidget *window, const WindowKeys &keys)
{
    bindKey(window, QKeySequence(Qt::CTRL | Qt::Key_F), keys.search);
    bindKey(window, QKeySequence(Qt::CTRL | Qt::Key_C), keys.copy);
    bindKey(window, QKeySequence(Qt::CTRL | Qt::Key_R), keys.speak);
    bindKey(window, QKeySequence(Qt::Key_Escape), [window] { window->close(); }); // closing hides it
}

} // namespace cx::app
