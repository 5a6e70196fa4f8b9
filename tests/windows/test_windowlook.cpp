/*
 * Checks placeWhenFirstShown for each FirstPlace rule. A fresh 200×100 window must come up
 * centred, within 2 px by Manhattan distance, on the area the rule names; hidden, moved and shown
 * again, it must stay where it was put. Form7 points at a local main window only for the test and
 * is reset to null at the end.
 */
#include "app/forms.h"
#include "windows/form7.h"
#include "windows/windowlook.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using cx::windows::FirstPlace;

TEST(FirstPlacement, EachRuleCentresTheWindowOnceAndLaterShowingsKeepTheUsersPlace)
{
    TForm7 main;
    Form7 = &main;
    main.move(60, 40);
    const QScreen *screen = QGuiApplication::primaryScreen();
    struct Case {
        const char *what;
        FirstPlace where;
        bool mainVisible;
        QRect area;
    };
    const Case cases[] = {
        {"over the visible main window", FirstPlace::OverMainWindow, true, {}},
        {"main window hidden: on the screen", FirstPlace::OverMainWindow, false, screen->availableGeometry()},
        {"on the screen", FirstPlace::OnScreen, true, screen->availableGeometry()},
        {"on the desktop", FirstPlace::OnDesktop, true, screen->virtualGeometry()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        main.setVisible(c.mainVisible);
        // A null area stands for the main window's frame, read here because main was moved to
        // (60,40).
        const QRect area = c.area.isNull() ? main.frameGeometry() : c.area;
        QWidget window;
        window.resize(200, 100);
        cx::windows::placeWhenFirstShown(&window, c.where);
        window.show();
        EXPECT_LE((window.frameGeometry().center() - area.center()).manhattanLength(), 2);

        window.hide();
        window.move(10, 20); // the user moved it
        window.show();
        EXPECT_EQ(window.pos(), QPoint(10, 20));
    }
    Form7 = nullptr;
}
