/*
 * Runs the same mouse sequences against both TFlatPanel and TImagePanel and compares the signals
 * each emits, in order, as a space-separated log. A click is reported only after a left release
 * inside the panel that follows a left press. Down, move and up are reported for every button.
 */
#include "widgettestsupport.h"
#include "widgets/flatpanel.h"
#include "widgets/imagepanel.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using cx::TClickPanel;

void Send(QWidget &w, QEvent::Type type, QPoint pos, Qt::MouseButton button)
{
    // A release carries no held buttons, as a real one does; a press or move holds the given
    // button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// What a panel reported, in order.
QStringList Reports(TClickPanel &panel, const std::function<void(TClickPanel &)> &input)
{
    QStringList log;
    // The handlers write into log, which lives only for this call; each case builds a fresh panel,
    // so no handlers from an earlier case stay connected.
    QObject::connect(&panel, &TClickPanel::mouseDown, [&](QMouseEvent *) { log << "down"; });
    QObject::connect(&panel, &TClickPanel::mouseMove, [&](QMouseEvent *) { log << "move"; });
    QObject::connect(&panel, &TClickPanel::mouseUp, [&](QMouseEvent *) { log << "up"; });
    QObject::connect(&panel, &TClickPanel::clicked, [&] { log << "click"; });
    QObject::connect(&panel, &TClickPanel::doubleClicked, [&] { log << "double"; });
    input(panel);
    return log;
}

TEST(ClickPanel, ALeftPressReleasedInsideClicksAfterTheRelease)
{
    const QPoint in(10, 10), out(150, 10);
    const struct {
        const char *what;
        std::function<void(TClickPanel &)> input;
        const char *reports;
    } cases[] = {
        {"press and release inside",
         [&](TClickPanel &p) {
             Send(p, QEvent::MouseButtonPress, in, Qt::LeftButton);
             Send(p, QEvent::MouseMove, in, Qt::LeftButton);
             Send(p, QEvent::MouseButtonRelease, in, Qt::LeftButton);
         },
         "down move up click"},
        {"released outside",
         [&](TClickPanel &p) {
             Send(p, QEvent::MouseButtonPress, in, Qt::LeftButton);
             Send(p, QEvent::MouseButtonRelease, out, Qt::LeftButton);
         },
         "down up"},
        {"a release without a press", [&](TClickPanel &p) { Send(p, QEvent::MouseButtonRelease, in, Qt::LeftButton); },
         "up"},
        {"the right button",
         [&](TClickPanel &p) {
             Send(p, QEvent::MouseButtonPress, in, Qt::RightButton);
             Send(p, QEvent::MouseButtonRelease, in, Qt::RightButton);
         },
         "down up"},
        {"a released press is forgotten",
         [&](TClickPanel &p) {
             Send(p, QEvent::MouseButtonPress, in, Qt::LeftButton);
             Send(p, QEvent::MouseButtonRelease, out, Qt::LeftButton);
             // The first release ended the press, so the later release inside has no press to
             // complete.
             Send(p, QEvent::MouseButtonRelease, in, Qt::LeftButton);
         },
         "down up up"},
        {"a double click clicks twice",
         [&](TClickPanel &p) {
             Send(p, QEvent::MouseButtonPress, in, Qt::LeftButton);
             Send(p, QEvent::MouseButtonRelease, in, Qt::LeftButton);
             // The double-click event counts as a press too: it reports double then down, and its
             // release clicks again.
             Send(p, QEvent::MouseButtonDblClick, in, Qt::LeftButton);
             Send(p, QEvent::MouseButtonRelease, in, Qt::LeftButton);
         },
         "down up click double down up click"},
    };
    const std::function<std::unique_ptr<TClickPanel>()> panels[] = {
        [] { return std::make_unique<cx::TFlatPanel>(); },
        [] { return std::make_unique<cx::TImagePanel>(); },
    };
    for (const auto &make : panels)
        for (const auto &c : cases) {
            const auto panel = make();
            // At 100 wide, out at x 150 lies outside the panel and in at (10, 10) inside it.
            panel->resize(100, 40);
            EXPECT_EQ(Reports(*panel, c.input).join(u' '), QString::fromLatin1(c.reports))
                << panel->metaObject()->className() << ": " << c.what;
        }
}

} // namespace
