/*
 * Checks, through Qt's test helpers and GoogleTest, three application behaviours and one error
 * path. Pressing on a surface registered with DragWindow moves a borderless window. An
 * ApplicationEvents hook running WheelToArrowKeys turns wheel messages into one-row moves in a
 * grid. Windows font names resolve to installed faces and the interface font is installed. Errors
 * escaping handlers are shown. DragFixture and GridWindow build real windows that are shown, so
 * every test needs a QApplication on a platform that exposes and activates windows. Drags are
 * measured as the change in window position, wheel turns as the grid's current row, and
 * ScopedScriptedBoxes collects the boxes as transcript lines.
 */
#include "app/application.h"
#include "app/boxes.h"
#include "app/dragwindow.h"
#include "app/fonts.h"
#include "app/wheelhook.h"
#include "data/error.h"
#include "speech/speecherror.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace cx::app;

namespace {

// A borderless window with a drag surface, a listed child and an unlisted one.
struct DragFixture {
    // Declared first, so the window already exists when the members below are built with it as
    // their parent; Qt deletes those children with it.
    QWidget window{nullptr, Qt::Window | Qt::FramelessWindowHint};
    QWidget *surface = new QWidget(&window);
    QLabel *listedLabel = new QLabel(QStringLiteral("listed"), surface);
    // No mouse-down handler is attached to this label, so a press on it must not start a move.
    QLabel *plainLabel = new QLabel(QStringLiteral("plain"), surface);
    QPushButton *button = new QPushButton(QStringLiteral("button"), surface);
    // Counts clicked signals, to show that presses on the button still reach it, even after a drag
    // of the surface.
    int clicks = 0;

    DragFixture()
    {
        // The surface covers the whole 300 by 200 window. The children sit near the left, so a
        // press at (200, 150) lands on the surface itself and on no child.
        window.setGeometry(100, 100, 300, 200);
        surface->setGeometry(0, 0, 300, 200);
        listedLabel->setGeometry(10, 10, 60, 20);
        plainLabel->setGeometry(10, 40, 60, 20);
        button->setGeometry(10, 80, 80, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        // Only the surface and listedLabel start a move; plainLabel and the button are left to
        // their default handling.
        onMouseDown(surface, [this] { DragWindow(&window); });
        onMouseDown(listedLabel, [this] { DragWindow(&window); });
        window.show();
        // Waits until the window is on screen, so that mapToGlobal and window.pos give real screen
        // positions.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Press at `at` on `w`, move the pointer by `by`, release; the window's move.
    QPoint drag(QWidget *w, QPoint at, QPoint by, Qt::MouseButton button = Qt::LeftButton)
    {
        // For example, a window at (100, 100) that ends at (130, 120) gives (30, 20), whatever
        // earlier drags did.
        const QPoint before = window.pos();
        // The pointer moves on the screen: each step is placed relative to
        // where the widget is by then.
        const QPoint start = w->mapToGlobal(at);
        QTest::mousePress(w, button, {}, at);
        QTest::mouseMove(w, w->mapFromGlobal(start + by / 2));
        QTest::mouseMove(w, w->mapFromGlobal(start + by));
        QTest::mouseRelease(w, button, {}, w->mapFromGlobal(start + by));
        // Delivers any events posted during the drag before the position is read.
        QCoreApplication::processEvents();
        return window.pos() - before;
    }
};

} // namespace

TEST(DragWindow, PressOnSurfaceOrListedChildMovesTheWindowWithThePointer)
{
    DragFixture f;
    // The second drag starts where the first one left the window; each call returns only its own
    // displacement.
    EXPECT_EQ(f.drag(f.surface, QPoint(200, 150), QPoint(30, 20)), QPoint(30, 20));
    EXPECT_EQ(f.drag(f.listedLabel, QPoint(5, 5), QPoint(-10, 15)), QPoint(-10, 15));
    // Any button starts the move.
    EXPECT_EQ(f.drag(f.surface, QPoint(200, 150), QPoint(7, 9), Qt::RightButton), QPoint(7, 9));
}

// The move ends on the release of the button that started it, whichever it
// was; another button pressed and released meanwhile does not end it.
TEST(DragWindow, MoveEndsOnReleaseOfTheButtonThatStartedIt)
{
    // A fresh fixture for each button, so every pass starts from an unmoved window.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // Failure messages carry the button's numeric value.
        SCOPED_TRACE(int(button));
        DragFixture f;
        QWidget *s = f.surface;
        const QPoint before = f.window.pos();
        // One fixed screen point. Every later move is placed relative to it, so the expected
        // displacement equals the offset given.
        const QPoint start = s->mapToGlobal(QPoint(200, 150));
        auto moveTo = [&](QPoint by) {
            QTest::mouseMove(s, s->mapFromGlobal(start + by));
            QCoreApplication::processEvents();
            return f.window.pos() - before;
        };
        QTest::mousePress(s, button, {}, QPoint(200, 150));
        EXPECT_EQ(moveTo(QPoint(10, 5)), QPoint(10, 5));
        // Left when the move was started with Right, otherwise Right; for Middle this gives Right.
        const Qt::MouseButton other = button == Qt::RightButton ? Qt::LeftButton : Qt::RightButton;
        QTest::mousePress(s, other, {}, s->mapFromGlobal(start + QPoint(10, 5)));
        QTest::mouseRelease(s, other, {}, s->mapFromGlobal(start + QPoint(10, 5)));
        EXPECT_EQ(moveTo(QPoint(20, 15)), QPoint(20, 15)) << "still following after the other button";
        QTest::mouseRelease(s, button, {}, s->mapFromGlobal(start + QPoint(20, 15)));
        // After the release a move to (60, 40) leaves the window where it was, still (20, 15) from
        // its start.
        EXPECT_EQ(moveTo(QPoint(60, 40)), QPoint(20, 15)) << "no longer following after the release";
    }
}

TEST(DragWindow, PressOnUnlistedChildOrButtonDoesNotMove)
{
    DragFixture f;
    EXPECT_EQ(f.drag(f.plainLabel, QPoint(5, 5), QPoint(30, 20)), QPoint(0, 0));
    // With no movement the press and release form one plain click, so clicks becomes 1.
    EXPECT_EQ(f.drag(f.button, QPoint(5, 5), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(f.clicks, 1) << "the button still clicks";
    // After a drag the pointer belongs to the controls again.
    f.drag(f.surface, QPoint(200, 150), QPoint(5, 5));
    EXPECT_EQ(f.drag(f.button, QPoint(5, 5), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(f.clicks, 2);
}

namespace {

// A window holding a grid of 20 rows and an edit, with its wheel hook.
struct GridWindow {
    QWidget window;
    // 20 rows with the current row starting at 5 leave room to move both up and down.
    QStandardItemModel model{20, 1};
    QTableView *grid = new QTableView(&window);
    QLineEdit *edit = new QLineEdit(&window);
    ApplicationEvents *hook;

    GridWindow()
    {
        grid->setGeometry(0, 0, 200, 150);
        edit->setGeometry(0, 160, 200, 24);
        grid->setModel(&model);
        grid->setCurrentIndex(model.index(5, 0));
        // Held as a raw pointer so a test can delete it to take this window's hook out of force.
        // The callback passes this window as the first argument of WheelToArrowKeys.
        hook = new ApplicationEvents(
            &window, [this](QObject *target, QEvent *event) { return WheelToArrowKeys(&window, target, event); });
    }
};

// Sends a vertical wheel message of `delta` angle units to `target` at once, with no pixel delta.
// The local point (10, 10) matches the global one.
void wheel(QWidget *target, int delta)
{
    QWheelEvent e(QPointF(10, 10), QPointF(target->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

} // namespace

// Starting at row 5, four turns of -120 reach row 9. A turn of +30 goes up one to 8, and a turn of
// 0 goes down one to 9.
TEST(WheelToArrowKeys, OneRowPerWheelMessageWhileTheGridIsActive)
{
    GridWindow w;
    w.window.show();
    QApplication::setActiveWindow(&w.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.grid->setFocus();
    for (int i = 0; i < 4; ++i)
        wheel(w.grid->viewport(), -120);
    EXPECT_EQ(w.grid->currentIndex().row(), 9) << "four notches towards the user: four rows down";
    wheel(w.grid->viewport(), 30); // a small distance still counts one
    EXPECT_EQ(w.grid->currentIndex().row(), 8);
    wheel(w.grid->viewport(), 0);
    EXPECT_EQ(w.grid->currentIndex().row(), 9) << "no distance reads as down";
}

TEST(WheelToArrowKeys, WheelPassesWhenTheActiveControlIsNoGrid)
{
    GridWindow w;
    w.window.show();
    QApplication::setActiveWindow(&w.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    w.edit->setFocus();
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Called directly: with the edit focused it returns false, so the wheel message passes on and
    // the row stays 5.
    EXPECT_FALSE(WheelToArrowKeys(&w.window, w.grid->viewport(), &e));
    EXPECT_EQ(w.grid->currentIndex().row(), 5);
}

// The hidden window's hook still acts. It turns a +120 turn into a key press for the control
// focused in the active window, moving that grid from row 5 to 4 while the hidden grid stays at 5.
TEST(WheelToArrowKeys, HiddenWindowWithGridActiveTurnsWheelIntoKeysForTheFocusedControl)
{
    GridWindow hidden;
    hidden.window.show();
    QApplication::setActiveWindow(&hidden.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hidden.window));
    hidden.grid->setFocus();
    hidden.window.hide();

    // Another window is active; its focused grid receives the key press.
    GridWindow other;
    delete other.hook; // only the hidden window's hook is in force
    other.window.show();
    QApplication::setActiveWindow(&other.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other.window));
    other.grid->setFocus();
    wheel(other.grid->viewport(), 120);
    EXPECT_EQ(other.grid->currentIndex().row(), 4);
    EXPECT_EQ(hidden.grid->currentIndex().row(), 5);
}

TEST(WheelToArrowKeys, TwoHooksStillGiveOneKeyPress)
{
    // Both windows have hooks and both have a grid as their focused control, yet one -120 turn
    // moves a from row 5 to 6, not 7.
    GridWindow a, b;
    a.window.show();
    QApplication::setActiveWindow(&a.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a.window));
    a.grid->setFocus();
    b.grid->setFocus(); // b's active control is its grid too, though b is hidden
    wheel(a.grid->viewport(), -120);
    EXPECT_EQ(a.grid->currentIndex().row(), 6);
}

TEST(Fonts, WindowsNamesResolveToInstalledFaces)
{
    // Expects an empty result from installing the substitutions. Then each name must resolve to
    // one of the faces that fontMappings lists for it.
    EXPECT_TRUE(installFontSubstitutions().isEmpty());
    for (const char *name : {"宋体", "黑体", "隶书", "Calibri", "MS Sans Serif"}) {
        QFont f(QString::fromUtf8(name));
        f.setPixelSize(13);
        const QString family = QFontInfo(f).family();
        bool mapped = false;
        // A name with no mapping leaves mapped false. If a name had several mappings, the last one
        // would decide.
        for (const FontMapping &m : fontMappings())
            if (m.name == QString::fromUtf8(name))
                mapped = m.faces.contains(family);
        EXPECT_TRUE(mapped) << name << " -> " << family.toStdString();
    }
}

TEST(Fonts, MenusHintsAndBoxesWriteChineseInOneSansSerifFace)
{
    // Saved and restored at the end, so later tests see the original application font.
    const QFont before = QApplication::font();
    installInterfaceFont();
    for (const char *kind : {"QMenu", "QMenuBar", "QTipLabel", "QMessageBox", "QLabel", "QPushButton"}) {
        const QFontInfo info(QApplication::font(kind));
        EXPECT_EQ(info.family(), QStringLiteral("Noto Sans CJK SC")) << kind;
        // Each per-class font must resolve to the same face at no less than 13 pixels.
        EXPECT_GE(info.pixelSize(), 13) << kind;
    }
    QApplication::setFont(before);
}

TEST(Errors, AnErrorEscapingAHandlerIsShownAndTheLoopGoesOn)
{
    ScopedScriptedBoxes scripted;
    // The first call throws and produces one error box carrying the text. The second call throws
    // nothing and adds no line.
    guarded([] { throw std::runtime_error("数据文件坏了"); });
    guarded([] {});
    EXPECT_EQ(scripted.transcript, QStringList{QStringLiteral("error: 数据文件坏了")});
}

// Each layer's error is its own kind, caught alone; the box shows any of
// them by the text it carries.
TEST(Errors, EachLayersErrorIsItsOwnKindAndShowsItsText)
{
    const QString text = QStringLiteral("找不到数据文件“dat/lxwd.dat”");
    // True only when the DataError clause catches. Any other exception falls to catch (...) and
    // gives false, which shows SpeechError is not caught as a DataError.
    auto caughtAsData = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const cx::data::DataError &) {
            return true;
        } catch (...) {
        }
        return false;
    };
    EXPECT_TRUE(caughtAsData([&] { throw cx::data::DataError(text); }));
    EXPECT_FALSE(caughtAsData([&] { throw cx::speech::SpeechError(text); }));
    for (const std::exception_ptr &e :
         {std::make_exception_ptr(cx::data::DataError(text)), std::make_exception_ptr(cx::speech::SpeechError(text)),
          std::make_exception_ptr(std::runtime_error(text.toStdString()))})
        EXPECT_EQ(errorText(e), text);
    // An exception that is no std::exception, here an int, gives the fixed unknown-error text.
    EXPECT_EQ(errorText(std::make_exception_ptr(42)), QStringLiteral("发生了未知错误"));
}
