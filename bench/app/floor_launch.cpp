// The floor the program's launch is measured against: a bare window holding
// a web view created at start-up. It traces "painted" into CX_TRACE once its
// first paint is on the screen and then ends.

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWebEngineView>
#include <unistd.h>

namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                QFile trace(qEnvironmentVariable("CX_TRACE"));
                if (trace.open(QIODevice::WriteOnly | QIODevice::Append))
                    trace.write("painted\n");
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

} // namespace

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
    window.installEventFilter(new FirstPaint(&window));
    window.show();
    return app.exec();
}
