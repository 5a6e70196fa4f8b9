/*
 * Each command adds itself to a shared registry during static initialisation. main then picks the
 * registered command whose words match the most leading arguments. It creates a QGuiApplication on
 * the offscreen platform for commands that draw text, or a QCoreApplication otherwise, and runs
 * the command on the arguments after its words. A std::exception that escapes the command is
 * printed on stderr and turned into exit code 1.
 */
#include "cxtool/command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

namespace cxtool {

std::vector<Command> &commands()
{
    // A function-local static is built on first use, so registrations from other files' static
    // initialisers find it ready whatever order those files initialise in.
    static std::vector<Command> all;
    return all;
}

void out(const QString &line)
{
    const QByteArray u8 = line.toUtf8();
    std::fwrite(u8.constData(), 1, u8.size(), stdout);
    std::fputc('\n', stdout);
}

void err(const QString &line)
{
    const QByteArray u8 = line.toUtf8();
    std::fwrite(u8.constData(), 1, u8.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace cxtool

namespace {

int usage()
{
    // Sorts a copy, so printing the usage leaves the registry's order untouched.
    auto list = cxtool::commands();
    std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.words < b.words; });
    cxtool::err(QStringLiteral("usage: cxtool COMMAND [ARGUMENTS]"));
    for (const auto &c : list)
        cxtool::err(QStringLiteral("  cxtool ") + c.words + QLatin1Char(' ') + c.usage);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The command is chosen before the application exists: a command that
    // draws text needs a GUI application. Qt reads arguments as UTF-8 here.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("help"))
        return usage();

    // The command whose words match the most leading arguments wins.
    const cxtool::Command *best = nullptr;
    qsizetype bestWords = 0;
    for (const auto &c : cxtool::commands()) {
        const QStringList words = c.words.split(QLatin1Char(' '));
        // With "store" and "store query" registered and arguments "store query x", both match; the
        // two-word command wins and runs on ["x"]. The strict > keeps the earlier one on a tie.
        if (words.size() <= args.size() && args.mid(0, words.size()) == words && words.size() > bestWords) {
            best = &c;
            bestWords = words.size();
        }
    }
    if (!best)
        return usage();
    std::unique_ptr<QCoreApplication> app;
    if (best->drawsText) {
        // The platform variable is set before the GUI application is constructed, which is when Qt
        // picks its platform plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    try {
        return best->run(args.mid(bestWords));
    } catch (const std::exception &e) {
        cxtool::err(QString::fromUtf8(e.what()));
        return 1;
    }
}
