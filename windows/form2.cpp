/*
 * Builds the borderless splash as one label filled with the splash picture, dragged by a press on
 * it and placed on the desktop when first shown. showNow is for callers that block the event loop
 * right after it: it shows, raises and activates the window, then paints it at once.
 */
#include "windows/form2.h"

#include "app/boxes.h"
#include "app/dragwindow.h"
#include "windows/windowlook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

TForm2::TForm2(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(cx::app::applicationTitle());
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(13);
    setFont(f);
    setFixedSize(182, 237);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 182, 237);
    Image1->setPixmap(QPixmap::fromImage(cx::windows::picture(QStringLiteral("splash.jpg"))));
    cx::app::onMouseDown(Image1, [this] { Image1MouseDown(); });
    cx::windows::placeWhenFirstShown(this, cx::windows::FirstPlace::OnDesktop);
}

void TForm2::Image1MouseDown() { cx::app::DragWindow(this); }

void TForm2::showNow()
{
    show();
    raise();
    activateWindow();
    // The caller blocks the loop next: wait (briefly) until the window system
    // has mapped the window, then paint it synchronously.
    QElapsedTimer waited;
    waited.start();
    // Spins the loop without user input, in 10 ms slices, for at most 250 ms until the window is
    // exposed; with no native window handle yet it skips the wait.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 250)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    repaint();
}

void TForm2::hideNow() { hide(); }
