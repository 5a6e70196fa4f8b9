/*
 * Turns the rows of each searched table into full-text search keys and writes the
 * traditional-to-simplified character map beside them. writeSearchKeys looks up each row's fields
 * by name and fills a Keys value whose contents depend on the table. It then writes that value
 * through the StoreWriter, with rowids counting from 1 in row order. Written pinyin goes through
 * syllablesOf into pinyinKeys, and English text goes through englishText. Each table is written as
 * begin, rows, then endTable.
 */
#include "stores/searchkeys.h"

#include "data/searchschema.h"
#include "stores/hanzi.h"
#include "text/pinyin.h"

#include <QRegularExpression>

namespace cx::stores {
namespace {

namespace keys = data::searchkeys;
using text::pinyin::Syllable;

// Each character outside ASCII becomes its own space-separated token with mark in front: "卡拉OK"
// gives "卡 拉", and with mark "f" it gives "f卡 f拉".
QString spaced(const QString &word, const QString &mark = QString())
{
    QStringList out;
    for (char32_t c : word.toUcs4())
        if (c > 0x7F) // ASCII inside a headword would fall apart into other tokens
            out << mark + QString::fromUcs4(&c, 1);
    return out.join(QLatin1Char(' '));
}

// The syllables of written pinyin ("mǎ shàng", "yī，èr", "xing2 hang2").
QList<Syllable> syllablesOf(const QString &pinyin)
{
    // Runs of anything but letters, combining marks, digits and colons split the text, so spaces,
    // commas and a full-width "，" all separate syllables. A piece from which fromMarked gets no
    // letters is skipped.
    static const QRegularExpression apart(QStringLiteral("[^\\p{L}\\p{M}0-9:]+"));
    QList<Syllable> out;
    for (const QString &piece : pinyin.split(apart, Qt::SkipEmptyParts)) {
        const Syllable s = text::pinyin::fromMarked(piece);
        if (!s.letters.isEmpty())
            out << s;
    }
    return out;
}

struct Pinyin {
    QString syllables, toned, joined, joinedToned, initials;
};

// For the syllables ma with tone 3 and shang with tone 4 this gives "ma shang", "ma3 shang4",
// "mashang", "ma3shang4" and the initials "ms", which are the first letter of each syllable. An
// empty list gives five empty strings.
Pinyin pinyinKeys(const QList<Syllable> &syllables)
{
    Pinyin p;
    QStringList plain, toned;
    for (const Syllable &s : syllables) {
        plain << s.letters;
        toned << s.letters + QString::number(s.tone);
        p.initials += s.letters.left(1);
    }
    p.syllables = plain.join(QLatin1Char(' '));
    p.toned = toned.join(QLatin1Char(' '));
    p.joined = plain.join(QString());
    p.joinedToned = toned.join(QString());
    return p;
}

// The value after "label" on its own line of a character's explanation.
QString contentLine(const QString &content, const QString &label)
{
    // Only the first line that starts with the label counts. Without such a line the result is
    // empty, which callers treat as no value.
    for (const QString &line : content.split(QLatin1Char('\n')))
        if (line.startsWith(label))
            return line.mid(label.size()).trimmed();
    return {};
}

// English senses as words: classifiers ("CL:匹[pi3]") and the pinyin of
// cross-references ("[ma3]") say nothing in English.
QString englishText(const QString &senses)
{
    // Classifier text runs up to the next ";" or "/", so "horse; CL:匹[pi3]" becomes "horse;". Any
    // other character outside ASCII is blanked, and the result is lower-cased with runs of spaces
    // collapsed.
    static const QRegularExpression noise(QStringLiteral("CL:[^;/]*|\\[[^\\]]*\\]|[^\\x00-\\x7F]"));
    return QString(senses).replace(noise, QStringLiteral(" ")).toLower().simplified();
}

struct Keys {
    QString headword, chars, otherChars, english, wubi, radical, strokes;
    Pinyin pinyin;
    // The values are positional and follow the columns written from keys::kColumns. An empty
    // headword stays empty instead of becoming a lone "w".
    QStringList row(qsizetype rowid) const
    {
        return {QString::number(rowid),
                headword.isEmpty() ? QString() : QStringLiteral("w") + headword,
                chars,
                otherChars,
                pinyin.syllables,
                pinyin.toned,
                pinyin.joined,
                pinyin.joinedToned,
                pinyin.initials,
                wubi,
                radical,
                strokes,
                english};
    }
};

} // namespace

bool isSearchedTable(const QString &table)
{
    static const QStringList searched{QStringLiteral("cylib"), QStringLiteral("hzlib"), QStringLiteral("wylib"),
                                      QStringLiteral("fyclib"), QStringLiteral("hzbs")};
    return searched.contains(table);
}

void writeSearchKeys(data::StoreWriter &w, const QString &table, const QStringList &fields,
                     const QList<QStringList> &rows, const SearchKeySources &sources)
{
    QStringList columns;
    for (const char *c : keys::kColumns)
        columns << QString::fromLatin1(c);
    w.beginFullTextTable(keys::table(table), columns);
    // A name missing from fields, or a row shorter than that field's index, gives an empty string,
    // so the keys built from it stay empty.
    auto field = [&](const QStringList &row, const char *name) {
        const qsizetype i = fields.indexOf(QLatin1String(name));
        return i < 0 ? QString() : row.value(i);
    };
    const bool words = table == QLatin1String("cylib");
    const bool characters = table == QLatin1String("hzlib");
    // rowid is incremented before each use, so row i gets rowid i + 1, matching the stored rows
    // written in the same order.
    qsizetype rowid = 0;
    for (const QStringList &row : rows) {
        Keys k;
        if (words) {
            k.headword = field(row, "word");
            k.pinyin = pinyinKeys(syllablesOf(field(row, "spell")));
            // A word's English joins the senses found for its headword in the English map with the
            // "〔英〕" line of its own content. Either part may be empty.
            const auto e = sources.english.find(k.headword);
            QString english = e == sources.english.end() ? QString() : e->second;
            english += QLatin1Char(' ') + contentLine(field(row, "content"), QStringLiteral("〔英〕"));
            k.english = englishText(english);
        } else if (characters) {
            k.headword = field(row, "name");
            const QString content = field(row, "content");
            QString readings = contentLine(content, QStringLiteral("读音："));
            if (readings.isEmpty())
                readings = field(row, "spell");
            k.pinyin = pinyinKeys(syllablesOf(readings));
            k.pinyin.joined.clear(); // a character's readings are alternatives, not one word
            k.pinyin.joinedToned.clear();
            k.pinyin.initials.clear();
            k.wubi = field(row, "wbcode").toLower();
            k.radical = field(row, "part");
            // The stroke count is the text after "总笔画：" on the "部首：" line. A line without that
            // label gives an empty count.
            k.strokes = contentLine(content, QStringLiteral("部首：")).section(QStringLiteral("总笔画："), 1, 1);
            k.english = englishText(contentLine(content, QStringLiteral("英文释义：")));
        } else if (table == QLatin1String("hzbs")) {
            k.headword = field(row, "hz");
        } else {
            // Tables not named above, such as wylib and fyclib, key the name field. Their fname
            // characters are marked "f", so those tokens differ from the headword's own character
            // tokens.
            k.headword = field(row, "name");
            k.otherChars = spaced(field(row, "fname"), QStringLiteral("f"));
        }
        k.chars = spaced(k.headword);
        w.addRow(k.row(++rowid));
    }
    w.endTable();
}

void writeCharacterMap(data::StoreWriter &w, const std::map<QString, QString> &simplified)
{
    // One row per entry, in the map's order, which is sorted by traditional character.
    w.beginTable(QString::fromLatin1(keys::kCharacterMap), {QStringLiteral("t"), QStringLiteral("s")});
    for (const auto &[t, s] : simplified)
        w.addRow({t, s});
    w.endTable();
}

} // namespace cx::stores
