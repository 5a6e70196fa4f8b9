#pragma once
#include <functional>

class QWidget;

namespace cx::app {

// The keys of a dictionary window, each running the window's own action
// (through `guarded`, so an error shows in the standard error box). An
// action left empty has no key: a window without a copy action takes no
// Ctrl+C.
struct WindowKeys {
    std::function<void()> search; // Ctrl+F: the visible panel's first search
    std::function<void()> copy;   // Ctrl+C: copy the current entry
    std::function<void()> speak;  // Ctrl+R: read the current entry aloud
};

// Binds the keys to window, and Escape to hiding it. They act while the
// window is the active one; a focused control that takes the same key for
// itself (an edit's Ctrl+C on its selection) keeps it.
void installWindowKeys(QWidget *window, const WindowKeys &keys);

} // namespace cx::app
