// cxtool build-stores: builds the five stores from the open data, or loads a
// user's own collection file into one of them.
#include "cxtool/command.h"

#include "data/storelayout.h"
#include "stores/builder.h"

#include <QElapsedTimer>
#include <QLocale>

namespace {

// Printed to stderr for an unknown flag, a flag with no value after it, or --append without
// --import; in each of these cases the command exits with code 2.
const QString kUsage = QStringLiteral(
    "usage: cxtool build-stores [--out DIR] [--data DIR] [--starter DIR]\n"
    "       cxtool build-stores --import TABLE FILE [--append] [--out DIR] [--data DIR] [--starter DIR]");

// Reads the flags, saves an import file if one was given, then runs the builder and prints its
// remarks and the row count of each table. Returns 2 on a usage error and 0 after a build;
// anything the builder throws reaches the handler in main.
int buildStores(const QStringList &args)
{
    QString out = QStringLiteral("dat");
    QString dataDir = QStringLiteral(CX_STORES_DATA_DIR);
    QString starterDir;
    QString table, file;
    bool append = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // A flag that takes a value is only accepted when another argument follows it, so "--out"
        // as the last argument falls through to the usage error.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--out") && hasValue)
            out = args[++i];
        else if (a == QLatin1String("--data") && hasValue)
            dataDir = args[++i];
        else if (a == QLatin1String("--starter") && hasValue)
            starterDir = args[++i];
        else if (a == QLatin1String("--import") && i + 2 < args.size()) {
            // --import takes the next two arguments, the table name and then the file, and needs
            // both to be present.
            table = args[++i];
            file = args[++i];
        } else if (a == QLatin1String("--append"))
            append = true;
        else {
            cxtool::err(kUsage);
            return 2;
        }
    }
    // --append is only accepted together with --import.
    if (append && table.isEmpty()) {
        cxtool::err(kUsage);
        return 2;
    }
    // The starter directory defaults to a subdirectory of the data directory: "--data /x" gives
    // "/x/starter".
    if (starterDir.isEmpty())
        starterDir = dataDir + QStringLiteral("/starter");

    cx::stores::BuildOptions options;
    options.outDir = out;
    options.sources = cx::stores::SourcePaths::defaults(dataDir + QStringLiteral("/node_modules"), starterDir);
    options.progress = [](const QString &line) { cxtool::out(line); };
    if (!table.isEmpty()) {
        // With --import, the build is narrowed to the store that holds the table. A result of 0
        // means the table name is unknown; the stroke store is refused as well.
        options.stores = cx::stores::storeOfTable(table);
        if (options.stores == 0 || options.stores == cx::stores::kStrokeStore) {
            QStringList tables;
            // Lists the names of the tables flagged as collected, so the error shows which tables
            // an import could fill.
            for (const cx::data::stores::StoreFile *s : cx::data::stores::kAllStores)
                for (const cx::data::stores::Table &t : s->tables)
                    if (t.collected)
                        tables << cx::data::stores::tableName(t);
            cxtool::err(QStringLiteral("build-stores: no collection file can fill table “%1” (tables: %2)")
                            .arg(table, tables.join(QStringLiteral(", "))));
            return 2;
        }
        // The import is saved before the build, so the rebuild reads it from the import directory;
        // n is the entry count that saveImport reports.
        const int n = cx::stores::saveImport(out, table, file, append);
        cxtool::out(
            QStringLiteral("%1: %2 entries saved under %3/import; rebuilding its store").arg(table).arg(n).arg(out));
    }

    QElapsedTimer clock;
    clock.start();
    const cx::stores::BuildReport report = cx::stores::buildStores(options);
    for (const QString &r : report.remarks)
        cxtool::out(r);
    cxtool::out(QStringLiteral("rows:"));
    const QLocale c = QLocale::c();
    for (const auto &t : report.tables)
        cxtool::out(QStringLiteral("  %1\t%2\t%3").arg(t.file, t.table, c.toString(t.rows)));
    // A bit test on the store mask: the voice summary prints only when the character store was
    // among those built, and the stroke summary only when the stroke store was.
    if (options.stores & cx::stores::kCharacterStore)
        cxtool::out(QStringLiteral("  %1/voice/\t%2 recorded syllables, %3 characters")
                        .arg(out, c.toString(report.voiceFiles), c.toString(report.voiceCharacters)));
    if (options.stores & cx::stores::kStrokeStore)
        cxtool::out(QStringLiteral("  %1/hzbs/\t%2 stroke files").arg(out).arg(c.toString(report.strokeFiles)));
    // Milliseconds become seconds with one decimal place: 12345 ms prints as "built in 12.3 s".
    cxtool::out(QStringLiteral("built in %1 s").arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    return 0;
}

// Constructed during static initialisation, so the command is already in the registry before main
// runs.
cxtool::Registration buildStoresCommand{
    {QStringLiteral("build-stores"), QStringLiteral("[--out DIR] | --import TABLE FILE [--append]"), buildStores}};

} // namespace
