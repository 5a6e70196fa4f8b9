#pragma once
// Looks the dictionary windows give their controls from their
// descriptions (fonts by character height, text colours, grid columns,
// pictures) and what every window sets up the same way: where it is first
// shown, its voice and its wheel hook.

#include <QColor>
#include <QFont>
#include <QVector>
#include <functional>
#include <memory>

class QEvent;
class QImage;
class QLabel;
class QPixmap;
class QRect;
class QSize;
class QWidget;

namespace cx::app {
class ApplicationEvents;
}
namespace cx::speech {
class TSpVoice;
}

namespace cx::windows {

class TDBGrid;

// A font of the window descriptions: family at a character height in pixels.
QFont pixelFont(const QString &family, int pixels, bool bold = false);

// The colour text is drawn in on w (labels, captions, edits, grid titles).
void setTextColour(QWidget *w, const QColor &colour);

// A one-line label at least as tall as its font's line: the faces standing
// in for the described fonts have taller lines, which would clip the text.
void fitLine(QLabel *label);

struct ColumnLook {
    QFont font;
    QColor colour;
};

// A grid as the dictionary windows describe it: grid font (which sets the
// row height), centred titles in their own font and colour, background,
// a single-line frame, and each column in its own font and colour.
void styleGrid(TDBGrid *grid, const QFont &gridFont, const QFont &titleFont, const QColor &titleColour,
               const QColor &background, const QVector<ColumnLook> &columns);

// A picture of the program by its file name, from :/pictures/.
QImage picture(const QString &file);

// Centres window on area, a rectangle in screen coordinates.
void centreOn(QWidget *window, const QRect &area);
// Centres window on the free area of the primary screen.
void centreOnScreen(QWidget *window);

enum class FirstPlace {
    OverMainWindow, // over the main window while it is visible, else on the window's screen
    OnScreen,       // on the free area of the primary screen
    OnDesktop,      // on the whole desktop, all screens together
};
// Places window where its first showing asks for; later showings leave it
// where the user put it.
void placeWhenFirstShown(QWidget *window, FirstPlace where);

// The voice `spvoice1` of a window that reads aloud. A failure after Speak
// returned (synthesis, a lost output device) shows in the error box.
speech::TSpVoice *readingVoice(QWidget *window);

// The application hook `ApplicationEvents1` of window, handing every event of
// the application to message. The window keeps it as a member: the hook
// calls back into the window, so it must stop before the window's parts are
// taken down, which the members' destruction does.
std::unique_ptr<app::ApplicationEvents> applicationHook(QWidget *window,
                                                        std::function<bool(QObject *, QEvent *)> message);

// A banner picture at size with one line of status across its foot, dark
// on a pale strip: where a window's search says what it found.
QPixmap bannerWithStatus(const QImage &banner, const QSize &size, const QString &status);

} // namespace cx::windows
