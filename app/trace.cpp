/*
 * Appends one-line records to the file named by CX_TRACE, opened once on first use. When tracing
 * is on, it also installs scripted boxes that answer from CX_CONFIRM and trace each box as a "box
 * …" line. With CX_TRACE unset or unopenable, every function here does nothing.
 */
#include "app/trace.h"

#include "app/boxes.h"

#include <QFile>

namespace cx::app {
namespace {

QFile *traceFile()
{
    static QFile *file = []() -> QFile * {
        const QString path = qEnvironmentVariable("CX_TRACE");
        if (path.isEmpty())
            return nullptr;
        auto *f = new QFile(path);
        // Unbuffered writes reach a FIFO reader at once. A failed open leaves tracing off for the
        // whole run.
        if (!f->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            delete f;
            return nullptr;
        }
        return f;
    }();
    return file;
}

class TracedBoxes final : public ScriptedBoxes {
protected:
    void record(const QString &line) override { trace(QStringLiteral("box ") + line); }
};

} // namespace

bool traceEnabled() { return traceFile() != nullptr; }

void trace(const QString &line)
{
    if (QFile *f = traceFile()) {
        QString oneLine = line;
        // \r\n is replaced before a lone \n, so a CRLF becomes a single \n escape and each record
        // stays on one line.
        oneLine.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
        f->write((oneLine + QLatin1Char('\n')).toUtf8());
    }
}

void installTracedBoxes()
{
    if (!traceEnabled())
        return;
    static TracedBoxes traced;
    // Example: "yes, no,YES" queues true, false, true, since only "yes" in any case means Yes.
    for (const QString &a : qEnvironmentVariable("CX_CONFIRM").split(QLatin1Char(','), Qt::SkipEmptyParts))
        traced.confirmAnswers.push_back(a.trimmed().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0);
    setBoxes(&traced);
}

} // namespace cx::app
