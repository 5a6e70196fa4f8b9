// Start-up: title, the word store beside the executable, the window set,
// the slots' connection strings behind the splash, then the event loop.

#include "app/application.h"
#include "app/boxes.h"
#include "app/firstpaint.h"
#include "app/fonts.h"
#include "app/forms.h"
#include "app/startup.h"
#include "app/trace.h"
#include "app/windowset.h"
#include "windows/form2.h"
#include "windows/form7.h"

#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <unistd.h>

namespace {

// The launcher's show state: CX_SHOW_STATE=maximized or minimized.
void showMainWindow(QWidget *main)
{
    const QString state = qEnvironmentVariable("CX_SHOW_STATE").toLower();
    if (state == QLatin1String("maximized"))
        main->showMaximized();
    else if (state == QLatin1String("minimized"))
        main->showMinimized();
    else
        main->show();
}

} // namespace

int main(int argc, char **argv)
{
    // The browser's sandbox cannot run as root.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray browserFlags =
        cx::app::browserFlags(flags, qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
    if (browserFlags != flags)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", browserFlags);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program speaks Chinese; the browser takes its language from here.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    cx::app::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("chengxin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("chengxin"));
    cx::app::installTracedBoxes();
    cx::app::trace(QStringLiteral("title ") + cx::app::applicationTitle());
    cx::app::installFontSubstitutions();
    cx::app::installInterfaceFont();

    const QString wordStore = cx::app::wordStorePath(QCoreApplication::applicationDirPath());
    if (!QFileInfo(wordStore).isFile()) {
        cx::app::boxes().message(cx::app::missingWordStoreMessage(wordStore));
        return 1;
    }

    if (!cx::app::createWindows(windowSet()))
        return 1;

    if (Form2) {
        cx::data::setBusySplash(Form2);
        Form2->showNow();
        cx::app::trace(QStringLiteral("splash shown"));
    }
    connectSlots();
    if (Form2) {
        Form2->hideNow();
        cx::app::trace(QStringLiteral("splash hidden"));
    }

    if (cx::app::traceEnabled())
        cx::app::afterFirstPaint(Form7, [] {
            cx::app::trace(QStringLiteral("painted TForm7"));
            // A run that only follows start-up to the painted window ends here.
            if (qEnvironmentVariable("CX_QUIT") == QLatin1String("painted"))
                QCoreApplication::quit();
        });
    QTimer::singleShot(0, Form7, [] {
        showMainWindow(Form7);
        cx::app::trace(QStringLiteral("shown TForm7"));
        // A test or benchmark that only follows start-up ends the run here.
        if (qEnvironmentVariable("CX_QUIT") == QLatin1String("shown"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    const int code = app.exec();
    cx::data::setBusySplash(nullptr);
    destroyWindowSet();
    cx::app::trace(QStringLiteral("exit %1").arg(code));
    return code;
}
