/*
 * Reads each open-data source the stores are built from into ordered maps keyed by character or
 * word. readSource returns a file's bytes, decompressing .bz2 files through the bzip2 program. The
 * format readers then parse those bytes, using lines for splitting, unwrapModule for npm text
 * wrapped in a module, and readRimeRows for Rime dictionaries. Where a key occurs more than once,
 * each reader decides which entry wins: the first, the last, the shortest code or the largest
 * weight. SourcePaths names the inputs, and firstMissing lets callers check them before reading.
 */
#include "stores/sources.h"

#include "stores/collections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <stdexcept>

namespace cx::stores {
namespace {

QList<QByteArray> lines(const QByteArray &text)
{
    // A trailing "\r" is dropped, so files with either line ending give the same lines. A final
    // newline leaves one empty line at the end.
    QList<QByteArray> out = text.split('\n');
    for (QByteArray &l : out)
        if (l.endsWith('\r'))
            l.chop(1);
    return out;
}

// The npm packages wrap text files in `module.exports = `…`;`.
QByteArray unwrapModule(const QByteArray &text)
{
    // The first and last backticks bound the text, so backticks inside it are kept. Text that does
    // not start with "module.exports", or that has fewer than two backticks, comes back whole.
    const qsizetype open = text.indexOf('`');
    const qsizetype close = text.lastIndexOf('`');
    if (text.startsWith("module.exports") && open >= 0 && close > open)
        return text.mid(open + 1, close - open - 1);
    return text;
}

char32_t onlyCodePoint(const QString &s)
{
    const QList<uint> u = s.toUcs4();
    // 0 stands for empty text or text of more than one code point, and every reader here skips it.
    return u.size() == 1 ? char32_t(u[0]) : 0;
}

} // namespace

SourcePaths SourcePaths::defaults(const QString &dataRoot, const QString &starterDir)
{
    auto unihan = [](const char *name) {
        const QString plain = QStringLiteral("/usr/share/unicode/") + QLatin1String(name);
        // The plain file is preferred. Otherwise the .bz2 name is returned without being checked,
        // and firstMissing reports it if it is absent too.
        return QFile::exists(plain) ? plain : plain + QStringLiteral(".bz2");
    };
    SourcePaths p;
    p.unihanReadings = unihan("Unihan_Readings.txt");
    p.unihanIrg = unihan("Unihan_IRGSources.txt");
    p.unihanVariants = unihan("Unihan_Variants.txt");
    p.cjkRadicals = QStringLiteral("/usr/share/unicode/CJKRadicals.txt");
    p.wubi = QStringLiteral("/usr/share/rime-data/wubi86.dict.yaml");
    p.terraPinyin = QStringLiteral("/usr/share/rime-data/terra_pinyin.dict.yaml");
    p.radicalScript = dataRoot + QStringLiteral("/cnchar-radical/cnchar.radical.min.js");
    p.explanations = dataRoot + QStringLiteral("/cnchar-data/explanation");
    p.wordPinyin = dataRoot + QStringLiteral("/@pinyin-pro/data/json/complete.json");
    p.cedict = dataRoot + QStringLiteral("/hanzi/lib/data/cedict_ts.u8.js");
    p.characterFrequency = dataRoot + QStringLiteral("/hanzi/lib/data/frequencyjunda.txt.js");
    p.strokes = dataRoot + QStringLiteral("/hanzi-writer-data");
    p.voice = dataRoot + QStringLiteral("/cnchar-data/voice");
    p.starter = starterDir;
    p.idiomList = dataRoot + QStringLiteral("/cnchar-idiom/cnchar.idiom.min.js");
    p.sayings = dataRoot + QStringLiteral("/cnchar-xhy/cnchar.xhy.min.js");
    return p;
}

QString SourcePaths::firstMissing() const
{
    // QFileInfo::exists also holds for folders, so the folder sources are checked the same way.
    // The order of this list decides which missing path is named.
    for (const QString *p :
         {&unihanReadings, &unihanIrg, &unihanVariants, &cjkRadicals, &wubi, &terraPinyin, &radicalScript,
          &explanations, &wordPinyin, &cedict, &characterFrequency, &strokes, &voice, &starter, &idiomList, &sayings})
        if (!QFileInfo::exists(*p))
            return *p;
    return {};
}

QByteArray readSource(const QString &path)
{
    if (path.endsWith(QLatin1String(".bz2"))) {
        QProcess p;
        p.start(QStringLiteral("bzip2"), {QStringLiteral("-dc"), path});
        // bzip2 gets two minutes. A failure to start, a timeout, a crash or a nonzero exit all
        // throw, with whatever bzip2 wrote to standard error.
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            throw std::runtime_error("cannot decompress " + path.toStdString() + ": "
                                     + p.readAllStandardError().toStdString());
        return p.readAllStandardOutput();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void readUnihan(const QByteArray &text, const QList<QByteArray> &fields, UnihanFields &into)
{
    // A data line is "U+" and hex digits, a tab, the field name, a tab, then the value. Other
    // lines are skipped.
    for (const QByteArray &line : lines(text)) {
        if (!line.startsWith("U+"))
            continue;
        const qsizetype t1 = line.indexOf('\t');
        const qsizetype t2 = t1 < 0 ? -1 : line.indexOf('\t', t1 + 1);
        if (t2 < 0)
            continue;
        const QByteArray field = line.mid(t1 + 1, t2 - t1 - 1);
        if (!fields.contains(field))
            continue;
        bool ok = false;
        // into is added to, not cleared, so one map can gather fields from several Unihan files. A
        // later value of the same field for the same code point replaces the earlier one.
        const char32_t cp = line.mid(2, t1 - 2).toUInt(&ok, 16);
        if (ok)
            into[cp][field] = QString::fromUtf8(line.mid(t2 + 1)).trimmed();
    }
}

QString unihanCharacters(const QString &value)
{
    QString out;
    for (const QString &v : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!v.startsWith(QLatin1String("U+")))
            continue;
        bool ok = false;
        // A tag after "<" is cut off before the hex is read. A character named twice appears only
        // once, at its first place.
        const char32_t cp = v.mid(2).section(QLatin1Char('<'), 0, 0).toUInt(&ok, 16);
        if (ok && !out.contains(QString::fromUcs4(&cp, 1)))
            out += QString::fromUcs4(&cp, 1);
    }
    return out;
}

std::map<QString, QString> readCjkRadicals(const QByteArray &text)
{
    std::map<QString, QString> out;
    for (const QByteArray &line : lines(text)) {
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        // The key is the first column as written and the value is the code point in the third
        // column. A later line with the same key replaces the earlier one.
        const QList<QByteArray> cols = line.split(';');
        if (cols.size() < 3)
            continue;
        bool ok = false;
        const char32_t cp = cols[2].trimmed().toUInt(&ok, 16);
        if (ok)
            out[QString::fromLatin1(cols[0].trimmed())] = QString::fromUcs4(&cp, 1);
    }
    return out;
}

void readRimeRows(const QByteArray &text, const std::function<void(const RimeRow &)> &row)
{
    bool body = false;
    for (const QByteArray &line : lines(text)) {
        if (!body) {
            // No line up to and including the one that is exactly "..." is a row.
            body = line == "...";
            continue;
        }
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() < 2)
            continue;
        // A missing or non-numeric weight reads as 0. The code is trimmed, but the text is kept as
        // written.
        QByteArray weight = cols.size() > 2 ? cols[2].trimmed() : QByteArray();
        if (weight.endsWith('%'))
            weight.chop(1);
        row({QString::fromUtf8(cols[0]), QString::fromUtf8(cols[1]).trimmed(), weight.toDouble()});
    }
}

std::map<char32_t, QString> readWubi(const QByteArray &text)
{
    struct Best {
        QString code;
        double weight = 0;
    };
    std::map<char32_t, Best> best;
    readRimeRows(text, [&](const RimeRow &r) {
        const char32_t cp = onlyCodePoint(r.text);
        if (!cp || r.code.isEmpty() || r.code.startsWith(QLatin1Char('z')))
            return;
        // A shorter code wins; at equal length the larger weight wins, and at equal weight the
        // first row. So the rows "工 aaaa" and "工 a" give "A".
        auto it = best.find(cp);
        if (it == best.end())
            best.emplace(cp, Best{r.code, r.weight});
        else if (r.code.size() < it->second.code.size()
                 || (r.code.size() == it->second.code.size() && r.weight > it->second.weight))
            it->second = {r.code, r.weight};
    });
    std::map<char32_t, QString> out;
    for (const auto &[cp, b] : best)
        out.emplace(cp, b.code.toUpper());
    return out;
}

std::map<QString, QString> readRimeReadings(const QByteArray &text)
{
    std::map<QString, std::pair<QString, double>> best;
    readRimeRows(text, [&](const RimeRow &r) {
        auto [it, inserted] = best.try_emplace(r.text, r.code, r.weight);
        if (!inserted && r.weight > it->second.second)
            it->second = {r.code, r.weight};
    });
    std::map<QString, QString> out;
    // best is already sorted by key, so each insertion hinted at the end lands there directly.
    for (auto &[k, v] : best)
        out.emplace_hint(out.end(), k, std::move(v.first));
    return out;
}

std::map<char32_t, QString> readRadicalScript(const QByteArray &text)
{
    // The table is the JSON text whose "*" member lists the radicals; every
    // other member is radical → "strokes:" then pairs of a character and a
    // letter for its structure.
    std::map<char32_t, QString> out;
    // Only the first JSON document with a "*" member is read, and the loop stops after it.
    for (const QJsonDocument &doc : scriptJson(text)) {
        const QJsonObject o = doc.object();
        if (!o.contains(QLatin1String("*")))
            continue;
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() == QLatin1String("*"))
                continue;
            // After the first ":" the text alternates a character and a structure letter, so
            // characters sit at even positions and an unpaired last character is ignored. emplace
            // keeps a character's first radical in the object's key order.
            const QString v = it.value().toString().section(QLatin1Char(':'), 1);
            const QList<uint> u = v.toUcs4();
            for (qsizetype i = 0; i + 1 < u.size(); i += 2)
                out.emplace(char32_t(u[i]), it.key());
        }
        break;
    }
    return out;
}

std::map<QString, QString> readExplanations(const QString &folder)
{
    std::map<QString, QString> out;
    QStringList files = QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile f(folder + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + f.fileName().toStdString());
        // A file that does not parse as a JSON object adds nothing instead of throwing. Values
        // that are not strings become empty.
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        for (auto it = o.begin(); it != o.end(); ++it)
            out[it.key()] = it.value().toString();
    }
    return out;
}

std::map<QString, WordReading> readWordPinyin(const QByteArray &json)
{
    std::map<QString, WordReading> out;
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonValue v = it.value();
        WordReading r;
        // An entry is either [pinyin, frequency] or a bare pinyin string, in which case the
        // frequency stays 0. Missing array elements give an empty pinyin or 0.
        if (v.isArray()) {
            r.pinyin = v[0].toString();
            r.frequency = v[1].toDouble();
        } else {
            r.pinyin = v.toString();
        }
        out.emplace(it.key(), r);
    }
    return out;
}

std::map<QString, CedictEntry> readCedict(const QByteArray &text)
{
    std::map<QString, CedictEntry> out;
    for (const QByteArray &raw : lines(unwrapModule(text))) {
        if (raw.startsWith('#') || raw.isEmpty())
            continue;
        // 傳統 传统 [chuan2 tong3] /tradition/…/
        const QString line = QString::fromUtf8(raw);
        const qsizetype s1 = line.indexOf(QLatin1Char(' '));
        const qsizetype s2 = s1 < 0 ? -1 : line.indexOf(QLatin1Char(' '), s1 + 1);
        const qsizetype open = line.indexOf(QLatin1Char('['), s2);
        const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char(']'), open);
        const qsizetype slash = close < 0 ? -1 : line.indexOf(QLatin1Char('/'), close);
        // The headwords are split at the first two spaces, and the pinyin is the bracketed part
        // after them. A line without a second space, or without a slash after the closing bracket,
        // is skipped.
        if (s2 < 0 || slash < 0)
            continue;
        const QString simplified = line.mid(s1 + 1, s2 - s1 - 1);
        QStringList senses = line.mid(slash + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (QString &s : senses)
            s = s.trimmed();
        const bool idiom = std::any_of(senses.cbegin(), senses.cend(),
                                       [](const QString &s) { return s.contains(QLatin1String("(idiom)")); });
        const QString pinyin = line.mid(open + 1, close - open - 1);
        const bool common = !pinyin.isEmpty() && pinyin.at(0).isLower();
        auto [it, inserted] = out.try_emplace(simplified);
        // Lower-case pinyin marks a common word, while capitalised pinyin such as "Wang2" marks a
        // proper name. The first entry is taken, and a later entry replaces it only when it is
        // common and the stored one is not, so "[Ma3]" followed by "[ma3]" keeps "ma3" with that
        // line's traditional form and English. The idiom flag gathers over all entries of the
        // headword, including entries not kept.
        if (inserted || (common && (it->second.pinyin.isEmpty() || !it->second.pinyin.at(0).isLower()))) {
            it->second.traditional = line.left(s1);
            it->second.pinyin = pinyin;
            it->second.english = senses.join(QLatin1String("; "));
        }
        it->second.idiom = it->second.idiom || idiom;
    }
    return out;
}

std::map<char32_t, int> readCharacterFrequency(const QByteArray &text)
{
    std::map<char32_t, int> out;
    for (const QByteArray &line : lines(unwrapModule(text))) {
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() < 2)
            continue;
        bool ok = false;
        // A line whose first column is not a number, or whose second column is not one code point,
        // is skipped. A character listed twice keeps its first rank.
        const int rank = cols[0].trimmed().toInt(&ok);
        const char32_t cp = onlyCodePoint(QString::fromUtf8(cols[1]));
        if (ok && cp)
            out.emplace(cp, rank);
    }
    return out;
}

std::map<char32_t, QString> listStrokeFiles(const QString &folder)
{
    std::map<char32_t, QString> out;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        // chopped(5) drops ".json". Only names of one code point at or above U+2E80, where the CJK
        // Radicals Supplement block begins, are kept.
        const char32_t cp = onlyCodePoint(name.chopped(5));
        if (cp && cp >= 0x2E80) // package.json and the like are not characters
            out.emplace(cp, dir.filePath(name));
    }
    return out;
}

} // namespace cx::stores
