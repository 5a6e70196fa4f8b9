// cxtool search: the windows' search engine from the command line, so that
// what it prints is what the windows list.
#include "cxtool/command.h"

#include "data/connection.h"
#include "data/search.h"
#include "data/store.h"
#include "data/storenames.h"

namespace {

namespace names = cx::data::stores;

// One searchable table: its name, the store file that holds it, the column printed as the headword
// and the pinyin column.
struct Searched {
    const char *table;
    const names::StoreFile *store;
    const char *headword;
    const char *pinyin; // nullptr: the table holds none
};

// The dictionaries in the order printed; the stroke-order table only when asked for.
const Searched kSearched[] = {
    {names::kWordTable, &names::kWords, "word", "spell"},
    {names::kCharacterTable, &names::kCharacters, "name", "spell"},
    {names::kClassicalTable, &names::kClassical, "name", nullptr},
    {names::kAntonymTable, &names::kClassical, "name", nullptr},
    {names::kStrokeTable, &names::kStrokes, "hz", nullptr},
};

// Prints the usage line and returns 2, so parsing can end with `return usage();`.
int usage()
{
    cxtool::err(QStringLiteral("usage: cxtool search [--limit N] [--table NAME] [--dat DIR] QUERY"));
    return 2;
}

// Reads the flags and one query, then checks that any named table is known. For each selected
// table it opens that table's store, runs Search, selects the matching rows and prints one
// tab-separated line per row: table, headword and pinyin, which is empty when the table has none.
int search(const QStringList &args)
{
    int limit = cx::data::kShownMatches;
    QString table, dat = QStringLiteral("dat"), query;
    bool haveQuery = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if ((a == QLatin1String("--limit") || a == QLatin1String("--table") || a == QLatin1String("--dat"))
            && i + 1 < args.size()) {
            const QString &v = args.at(++i);
            bool ok = true;
            if (a == QLatin1String("--limit"))
                limit = v.toInt(&ok);
            else if (a == QLatin1String("--table"))
                table = v;
            else
                dat = v;
            // Runs after every value flag. ok only turns false for a non-number after --limit; a
            // limit of 0 is accepted.
            if (!ok || limit < 0)
                return usage();
        } else if (!haveQuery) {
            query = a;
            haveQuery = true;
        } else {
            return usage();
        }
    }
    if (!haveQuery)
        return usage();
    // An empty table name means every table in the default selection.
    bool known = table.isEmpty();
    for (const Searched &s : kSearched)
        known = known || table == QLatin1String(s.table);
    if (!known) {
        cxtool::err(
            QStringLiteral("cxtool search: no searched table %1 (cylib, hzlib, wylib, fyclib, hzbs)").arg(table));
        return 2;
    }
    for (const Searched &s : kSearched) {
        // Without --table, every entry except the stroke table is searched; with --table, only the
        // entry of that name. The antonym table is read from the same store file as the classical
        // table.
        if (table.isEmpty() ? s.store == &names::kStrokes : table != QLatin1String(s.table))
            continue;
        cx::data::ConnectionSettings settings;
        // The store file is looked up in the --dat directory, which defaults to "dat".
        settings.dataSource = dat + QLatin1Char('/') + names::fileName(*s.store);
        settings.password = names::password(*s.store);
        cx::data::StoreConnection store(settings);
        const QString name = QString::fromLatin1(s.table);
        const cx::data::SearchHits hits = cx::data::Search(store, name, query, limit);
        // A table that cannot be searched, or has no hits, prints nothing; the command still exits
        // 0 when no table matched.
        if (!hits.searchable || hits.rows.empty())
            continue;
        const cx::data::ResultSet r = store.select(cx::data::SearchStatement(name, hits.rows));
        const int headword = int(r.fields.indexOf(QLatin1String(s.headword)));
        const int pinyin = s.pinyin ? int(r.fields.indexOf(QLatin1String(s.pinyin))) : -1;
        for (int row = 0; row < r.rowCount(); ++row)
            cxtool::out(name + QLatin1Char('\t') + r.at(row, headword) + QLatin1Char('\t')
                        + (pinyin < 0 ? QString() : r.at(row, pinyin)));
    }
    return 0;
}

cxtool::Registration registration{
    {QStringLiteral("search"), QStringLiteral("[--limit N] [--table NAME] [--dat DIR] QUERY"), search}};

} // namespace
