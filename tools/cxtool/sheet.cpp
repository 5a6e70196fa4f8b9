// cxtool sheet: practice sheets (字帖) for a list of characters, written as
// one PDF: per character its pinyin, radical and stroke count, the stroke
// sequence and rows of 米字格 or 田字格 cells to trace and fill.
#include "cxtool/command.h"

#include "player/practicesheet.h"

namespace {

const QString kUsage =
    QStringLiteral("usage: cxtool sheet [--out FILE.pdf] [--grid mi|tian] [--rows N] [--dat DIR] CHARACTERS...");

// All non-flag arguments are joined into one text, which SheetCharacters splits into characters.
// Each character's data is read from the dat directory, the PDF is written, and a summary prints
// the character and page counts plus any characters that have no stroke data.
int sheet(const QStringList &args)
{
    QString out = QStringLiteral("sheet.pdf");
    QString dat = QStringLiteral("dat");
    cx::player::SheetOptions options;
    QString text;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Reset for each argument; a failed check on any argument prints the usage and exits 2.
        bool ok = true;
        if (a == QLatin1String("--out") && hasValue)
            out = args[++i];
        else if (a == QLatin1String("--dat") && hasValue)
            dat = args[++i];
        else if (a == QLatin1String("--grid") && hasValue) {
            const QString g = args[++i];
            ok = g == QLatin1String("mi") || g == QLatin1String("tian");
            // Any value other than "tian" sets Mi, but a value other than "mi" or "tian" has
            // already cleared ok and is rejected.
            options.grid = g == QLatin1String("tian") ? cx::player::GridKind::Tian : cx::player::GridKind::Mi;
        } else if (a == QLatin1String("--rows") && hasValue) {
            options.rows = args[++i].toInt(&ok);
            // The row count must be a number from 0 to kMaxSheetRows inclusive.
            ok = ok && options.rows >= 0 && options.rows <= cx::player::kMaxSheetRows;
        } else if (a.startsWith(QLatin1String("--")))
            ok = false;
        else
            text += a;
        if (!ok) {
            cxtool::err(kUsage);
            return 2;
        }
    }
    const QStringList characters = cx::player::SheetCharacters(text);
    // Also reached when SheetCharacters finds nothing usable in the joined text.
    if (characters.isEmpty()) {
        cxtool::err(kUsage);
        return 2;
    }
    const std::vector<cx::player::SheetEntry> entries = cx::player::ReadSheetEntries(characters, dat);
    const int pages = cx::player::WritePracticeSheetPdf(out, entries, options);
    QString without;
    // Characters whose entry has no movie are gathered and reported after the summary.
    for (const auto &e : entries)
        if (!e.movie)
            without += e.character;
    // count(1, "page", "pages") gives "1 page"; count(3, "page", "pages") gives "3 pages".
    auto count = [](qsizetype n, const char *one, const char *many) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    cxtool::out(
        QStringLiteral("%1: %2 on %3")
            .arg(out, count(qsizetype(entries.size()), "character", "characters"), count(pages, "page", "pages")));
    if (!without.isEmpty())
        cxtool::out(QStringLiteral("without stroke data (grid and grey character only): ") + without);
    return 0;
}

// The trailing true sets drawsText, so main creates a QGuiApplication on the offscreen platform
// before this command runs.
cxtool::Registration r{{QStringLiteral("sheet"),
                        QStringLiteral("[--out FILE.pdf] [--grid mi|tian] [--rows N] [--dat DIR] CHARACTERS..."), sheet,
                        true}};

} // namespace
