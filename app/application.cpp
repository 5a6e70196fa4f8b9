/*
 * Turns any escaped exception into text for the standard error box, both for handlers run through
 * guarded and for every event the application dispatches through notify.
 */
#include "app/application.h"

#include "app/boxes.h"
#include "text/shownerror.h"

namespace cx::app {

QString errorText(std::exception_ptr error)
{
    try {
        // Rethrowing lets the catch clauses pick the most specific type: a ShownError's own
        // message, else the what() text read as UTF-8, else a fixed fallback text.
        std::rethrow_exception(error);
    } catch (const text::ShownError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("发生了未知错误");
    }
}

void guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        boxes().error(errorText(std::current_exception()));
    }
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        boxes().error(errorText(std::current_exception()));
        // The failed event is reported as unhandled, and the event loop keeps running.
        return false;
    }
}

} // namespace cx::app
