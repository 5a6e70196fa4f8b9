/*
 * Builds the start-up strings (the word store path, its message, the slots' connection strings,
 * the browser flags) and creates the window set. createWindows takes each WindowEntry in order:
 * build, hide, register, trace, then its optional creation step. It stops at the first build
 * failure but survives failing creation steps.
 */
#include "app/startup.h"

#include "app/application.h"
#include "app/boxes.h"
#include "app/forms.h"
#include "app/trace.h"
#include "data/storenames.h"

#include <QDir>
#include <QWidget>

namespace cx::app {

QString wordStorePath(const QString &executableDir)
{
    // The parts are joined with '/'. The message below converts to native separators for display
    // only.
    return executableDir + QLatin1Char('/') + QString::fromLatin1(cx::data::stores::kWords.file);
}

QString missingWordStoreMessage(const QString &path)
{
    return QStringLiteral("找不到词库文件“%1”。\n\n请把数据目录 dat 和其中的词库文件 lxwd.dat "
                          "放在程序所在的目录中，然后重新启动。")
        .arg(QDir::toNativeSeparators(path));
}

QString storeConnectionString(const QString &file, const QString &password)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=dat\\") + file
           + QStringLiteral(";Mode=Share Deny Read|Share Deny Write;Persist Security Info=False;"
                            "Jet OLEDB:Database Password=")
           + password;
}

const std::vector<SlotConnection> &slotConnections()
{
    namespace names = cx::data::stores;
    auto connection = [](const names::StoreFile &s) {
        return storeConnectionString(names::fileName(s), names::password(s));
    };
    // Built once on the first call. connectSlots applies the entries in this order.
    static const std::vector<SlotConnection> all{
        {QStringLiteral("qry2"), connection(names::kWords)},
        {QStringLiteral("qry3"), connection(names::kIdioms)},
        {QStringLiteral("qry4"), connection(names::kClassical)},
        {QStringLiteral("qry1"), connection(names::kCharacters)},
    };
    return all;
}

QByteArray browserFlags(const QByteArray &given, bool sandboxOff)
{
    // simplified collapses whitespace runs, so splitting on one space yields single flags.
    const QList<QByteArray> flags = given.simplified().split(' ');
    // The engine refuses to run without its zygote while sandboxed.
    if (!(sandboxOff || flags.contains("--no-sandbox")) || flags.contains("--no-zygote"))
        return given;
    // Example: with the sandbox off, "  --a  " becomes "--a --no-zygote" and an empty value
    // becomes just "--no-zygote". With the sandbox on and no --no-sandbox, the given flags come
    // back unchanged.
    return given.simplified().isEmpty() ? QByteArray("--no-zygote") : given.simplified() + " --no-zygote";
}

bool createWindows(const std::vector<WindowEntry> &windows)
{
    for (const WindowEntry &entry : windows) {
        QWidget *window = nullptr;
        try {
            window = entry.build();
        } catch (...) {
            const QString text = errorText(std::current_exception());
            trace(QStringLiteral("fatal ") + entry.className);
            boxes().fatal(text);
            return false;
        }
        // Each window is hidden right after building, so nothing shows before the main window
        // does. It is registered before its creation step runs.
        window->hide();
        registerWindow(entry.className, window);
        trace(QStringLiteral("create ") + entry.className);
        if (entry.creationStep) {
            try {
                entry.creationStep();
            } catch (...) {
                boxes().error(errorText(std::current_exception()));
            }
        }
    }
    return true;
}

} // namespace cx::app
