// The floor the program's launch is measured against: a bare window holding
// a web view created at start-up. It traces "painted" into CX_TRACE once its
// first paint is on the screen and then ends.

#include "app/firstpaint.h"

#include <QApplication>
#include <QFile>
#include <QWebEngineView>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    auto *view = new QWebEngineView(&window);
    view->setGeometry(0, 0, 650, 330);
    view->load(QUrl(QStringLiteral("about:blank")));
    cx::app::afterFirstPaint(&window, [] {
        QFile trace(qEnvironmentVariable("CX_TRACE"));
        if (trace.open(QIODevice::WriteOnly | QIODevice::Append))
            trace.write("painted\n");
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}
