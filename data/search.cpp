#include "data/search.h"

#include "data/error.h"
#include "data/searchschema.h"
#include "text/gbk.h"
#include "text/pinyin.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <unordered_set>

namespace cx::data {
namespace {

namespace keys = searchkeys;
using text::fitsGbk;
using text::pinyin::Syllable;

// No headword is longer; the rest of a longer text is not looked at.
constexpr qsizetype kLongest = 64;

bool isCharacterTable(const QString &table)
{
    return table == QLatin1String("hzlib") || table == QLatin1String("hzbs");
}

QString column(const char *name) { return QString::fromLatin1(name); }

// "col:token", the one way a token is limited to its column.
QString term(const char *col, const QString &token) { return column(col) + QLatin1Char(':') + token; }

QString anyOf(const QStringList &alternatives) { return alternatives.join(QStringLiteral(" OR ")); }

// A phrase of tokens in order; anchored to the start of its column with
// "^". A phrase of one token is limited to its column.
QString phrase(const char *col, const QStringList &tokens, bool anchored, bool lastIsPrefix)
{
    QString last = tokens.back() + (lastIsPrefix ? QStringLiteral("*") : QString());
    const QString start = anchored ? QStringLiteral("^") : QString();
    if (tokens.size() == 1)
        return term(col, start + last);
    QStringList t = tokens.mid(0, tokens.size() - 1);
    t << last;
    return QLatin1Char('"') + start + t.join(QLatin1Char(' ')) + QLatin1Char('"');
}

// ---- what the user typed ---------------------------------------------------

// One piece of a Chinese pattern: a character, or "?" / "*".
using Pieces = QStringList;

bool isWildcard(const QString &p) { return p == QLatin1String("?") || p == QLatin1String("*"); }

QString wildcardOf(char32_t c)
{
    if (c == U'?' || c == U'？')
        return QStringLiteral("?");
    if (c == U'*' || c == U'＊')
        return QStringLiteral("*");
    return {};
}

// The Chinese characters of the text (every double-byte GBK character but
// the blank) and its wildcards; empty when it holds no such character.
Pieces chinesePieces(const QString &text)
{
    Pieces out;
    bool chinese = false;
    for (char32_t c : text.left(kLongest * 2).toUcs4()) {
        if (const QString w = wildcardOf(c); !w.isEmpty()) {
            if (out.isEmpty() || out.back() != w || w != QLatin1String("*"))
                out << w;
            continue;
        }
        const QString one = QString::fromUcs4(&c, 1);
        // GBK also holds pinyin letters (ǎ, ü): those are typed pinyin.
        if (c < 0x80 || c == U'　' || c == 0xFFFD || one.at(0).script() == QChar::Script_Latin || !fitsGbk(one))
            continue;
        out << one;
        chinese = true;
        if (out.size() == kLongest)
            break;
    }
    return chinese ? out : Pieces();
}

// The text lowered, with everything but letters (ü and tone-marked vowels
// included), digits, blanks, apostrophes, colons and wildcards made blanks.
QString latinText(const QString &text)
{
    QString out;
    for (char32_t c : text.left(kLongest * 2).toUcs4()) {
        if (const QString w = wildcardOf(c); !w.isEmpty()) {
            out += w;
            continue;
        }
        const QString one = QString::fromUcs4(&c, 1).toLower();
        const QString base = one.normalized(QString::NormalizationForm_D).left(1);
        const bool letter = !base.isEmpty() && base.at(0).unicode() >= 'a' && base.at(0).unicode() <= 'z';
        const bool digit = c >= U'0' && c <= U'9';
        out += letter || digit || c == U'\'' || c == U':' ? one : QStringLiteral(" ");
    }
    return out.simplified().left(kLongest);
}

// ---- running the tiers ---------------------------------------------------------

class Finder {
public:
    // Throws DataError when the store has no keys for table: it was
    // written before there were any.
    Finder(StoreConnection &store, const QString &table, int limit)
        : store_(store), keys_(keys::table(table)), limit_(limit)
    {
        const ResultSet r = store_.lookup(QStringLiteral("select count(*) from sqlite_master where name in (?, ?)"),
                                          {keys_, column(keys::kCharacterMap)});
        if (r.at(0, 0) != QLatin1String("2"))
            throw DataError(QStringLiteral("数据文件“%1”没有“%2”的搜索索引（它是旧版本写的）。请重新生成数据文件："
                                           "cxtool build-stores --out dat（run.sh 会自动重新生成）")
                                .arg(QDir::toNativeSeparators(store_.path()), table));
    }

    // Adds the rows that match, in table order, after those found so far.
    void tier(const QString &match) { take(store_.lookupNumbers(selectSql(QString()), {match})); }

    // The same, keeping only rows whose content of col passes keep.
    void tier(const QString &match, const char *col, const std::function<bool(const QString &)> &keep)
    {
        const ResultSet r = store_.lookup(selectSql(column(col)), {match});
        std::vector<qint64> rows;
        for (int i = 0; i < r.rowCount(); ++i)
            if (keep(r.at(i, 1)))
                rows.push_back(r.at(i, 0).toLongLong());
        take(rows);
    }

    // Traditional characters to simplified ones, as the store's map has them.
    QString simplified(const Pieces &pieces)
    {
        QStringList chars;
        for (const QString &p : pieces)
            if (!isWildcard(p) && !chars.contains(p))
                chars << p;
        QStringList marks(chars.size(), QStringLiteral("?"));
        const ResultSet r = store_.lookup(QStringLiteral("select t, s from %1 where t in (%2)")
                                              .arg(column(keys::kCharacterMap), marks.join(QLatin1Char(','))),
                                          chars);
        std::map<QString, QString> map;
        for (int i = 0; i < r.rowCount(); ++i)
            map.emplace(r.at(i, 0), r.at(i, 1));
        QString out;
        for (const QString &p : pieces) {
            const auto it = map.find(p);
            out += it == map.end() ? p : it->second;
        }
        return out;
    }

    SearchHits hits(const QString &text) &&
    {
        SearchHits h;
        h.searchable = true;
        h.text = text;
        h.found = qsizetype(order_.size());
        order_.resize(std::min<std::size_t>(order_.size(), std::size_t(std::max(limit_, 0))));
        h.rows = std::move(order_);
        return h;
    }

private:
    QString selectSql(const QString &contentColumn) const
    {
        return QStringLiteral("select docid%1 from %2 where %2 match ?")
            .arg(contentColumn.isEmpty() ? QString() : QStringLiteral(", ") + contentColumn, keys_);
    }

    void take(const std::vector<qint64> &rows)
    {
        for (qint64 r : rows)
            if (seen_.insert(r).second)
                order_.push_back(r);
    }

    StoreConnection &store_;
    QString keys_;
    int limit_;
    std::vector<qint64> order_;
    std::unordered_set<qint64> seen_;
};

// The characters of a text one by one (a character outside the basic plane
// stays whole).
QStringList characters(const QString &s)
{
    QStringList out;
    for (char32_t c : s.toUcs4())
        out << QString::fromUcs4(&c, 1);
    return out;
}

QStringList marked(const QString &mark, const QStringList &tokens)
{
    QStringList out;
    for (const QString &t : tokens)
        out << mark + t;
    return out;
}

// A pattern with ? and * as an anchored expression over the text; between
// goes between two pieces that are not *.
QRegularExpression wildcardExpression(const QStringList &pieces, const QString &oneMatches, const QString &between)
{
    QString re = QStringLiteral("^");
    bool spaced = false; // the last piece needs `between` before the next
    for (const QString &p : pieces) {
        if (p == QLatin1String("*")) {
            re += QStringLiteral(".*");
            spaced = false;
            continue;
        }
        if (spaced)
            re += between;
        re += p == QLatin1String("?") ? oneMatches : QRegularExpression::escape(p);
        spaced = true;
    }
    return QRegularExpression(re + QLatin1Char('$'));
}

// True for a pattern whose one wildcard is a * at its end.
bool onlyTrailingStar(const QStringList &pieces)
{
    return pieces.size() > 1 && pieces.back() == QLatin1String("*")
           && std::none_of(pieces.cbegin(), pieces.cend() - 1, isWildcard);
}

// The runs of pieces between wildcards.
QList<QStringList> literalRuns(const QStringList &pieces)
{
    QList<QStringList> runs{{}};
    for (const QString &p : pieces) {
        if (isWildcard(p)) {
            if (!runs.back().isEmpty())
                runs << QStringList();
        } else {
            runs.back() << p;
        }
    }
    if (runs.back().isEmpty())
        runs.removeLast();
    return runs;
}

// ---- Chinese -----------------------------------------------------------------

void chineseWords(Finder &f, const Pieces &typed)
{
    const QStringList simple = characters(f.simplified(typed));
    const bool wild = std::any_of(typed.cbegin(), typed.cend(), isWildcard);
    if (!wild) {
        QStringList forms{typed.join(QString())};
        if (simple.join(QString()) != forms.front())
            forms << simple.join(QString());
        QStringList exact, prefix, inside, other;
        for (const QString &form : forms) {
            const QStringList chars = characters(form);
            exact << term(keys::kHeadword, QStringLiteral("w") + form);
            prefix << phrase(keys::kChars, chars, true, false);
            inside << phrase(keys::kChars, chars, false, false);
            other << phrase(keys::kOtherChars, marked(QStringLiteral("f"), chars), false, false);
        }
        f.tier(anyOf(exact));
        f.tier(anyOf(prefix));
        f.tier(anyOf(inside));
        f.tier(anyOf(other));
        return;
    }
    // The pattern in simplified characters; the candidates come from its
    // leading run, else its last run, else its longest, and must match it all.
    const QStringList &pattern = simple;
    const QList<QStringList> runs = literalRuns(pattern);
    if (runs.isEmpty())
        return;
    QString candidates;
    if (!isWildcard(pattern.front()))
        candidates = phrase(keys::kChars, runs.front(), true, false);
    else if (!isWildcard(pattern.back()))
        candidates = phrase(keys::kChars, runs.back(), false, false);
    else
        candidates =
            phrase(keys::kChars,
                   *std::max_element(runs.cbegin(), runs.cend(),
                                     [](const QStringList &a, const QStringList &b) { return a.size() < b.size(); }),
                   false, false);
    // "一帆*": the candidates are the matches.
    if (onlyTrailingStar(pattern)) {
        f.tier(candidates);
        return;
    }
    const QRegularExpression re = wildcardExpression(pattern, QStringLiteral("."), QString());
    f.tier(candidates, keys::kHeadword, [&](const QString &hw) { return re.match(hw.mid(1)).hasMatch(); });
}

// Each character typed, then its simplified form, then (in the character
// table) the characters of those radicals.
void chineseCharacters(Finder &f, const Pieces &typed, bool radicals)
{
    QStringList chars;
    for (const QString &p : typed)
        if (!isWildcard(p) && !chars.contains(p))
            chars << p;
    const QStringList simple = characters(f.simplified(chars));
    QStringList own, simplified, radical;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        own << term(keys::kHeadword, QStringLiteral("w") + chars.at(i));
        simplified << term(keys::kHeadword, QStringLiteral("w") + simple.value(i));
        radical << term(keys::kRadical, chars.at(i)) << term(keys::kRadical, simple.value(i));
    }
    f.tier(anyOf(own));
    if (simple != chars)
        f.tier(anyOf(simplified));
    if (radicals)
        f.tier(anyOf(radical));
}

// ---- pinyin, codes and English ---------------------------------------------------

QStringList lettersOf(const QList<Syllable> &syllables, bool toned)
{
    QStringList out;
    for (const Syllable &s : syllables)
        out << (toned ? s.letters + QString::number(s.tone) : s.letters);
    return out;
}

bool onlyLetters(const QString &s)
{
    return !s.isEmpty()
           && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() >= 'a' && c.unicode() <= 'z'; });
}

QStringList englishWords(const QString &latin)
{
    QStringList words;
    for (const QString &w : latin.split(QRegularExpression(QStringLiteral("[^a-z]+")), Qt::SkipEmptyParts))
        if (!words.contains(w) && words.size() < 8)
            words << w;
    // A tone mark or a tone digit makes the text pinyin, not English.
    if (latin.contains(QRegularExpression(QStringLiteral("[^a-z '\\-]"))))
        return {};
    return words;
}

void english(Finder &f, const QString &latin)
{
    const QStringList words = englishWords(latin);
    if (words.isEmpty())
        return;
    QStringList all;
    for (const QString &w : words)
        all << term(keys::kEnglish, w);
    f.tier(all.join(QLatin1Char(' ')));
}

// Pinyin with ? (one syllable) and * (any run): candidates by the leading
// run of letters, else by the longest run, checked against the syllables.
void pinyinPattern(Finder &f, const QString &latin)
{
    QStringList pieces; // letter runs split into syllables, and wildcards
    QList<QStringList> runs;
    QString letters;
    auto flush = [&] {
        if (letters.isEmpty())
            return true;
        const auto parsed = text::pinyin::parseTyped(letters, true);
        letters.clear();
        if (!parsed)
            return false;
        const QStringList s = lettersOf(*parsed, false);
        pieces << s.join(QLatin1Char(' '));
        runs << s;
        return true;
    };
    for (QChar c : latin) {
        if (c == QLatin1Char('?') || c == QLatin1Char('*')) {
            if (!flush())
                return;
            pieces << QString(c);
        } else {
            letters += c;
        }
    }
    if (!flush() || runs.isEmpty())
        return;
    const bool leading = !isWildcard(pieces.front());
    const QStringList &chosen =
        leading ? runs.front()
                : *std::max_element(runs.cbegin(), runs.cend(),
                                    [](const QStringList &a, const QStringList &b) { return a.size() < b.size(); });
    const QString candidates = phrase(keys::kSyllables, chosen, leading, true);
    if (onlyTrailingStar(pieces)) {
        f.tier(candidates);
        return;
    }
    // A run may end inside a syllable: "ma*" finds man, mang …
    const QRegularExpression expression = wildcardExpression(pieces, QStringLiteral("[a-z]+"), QStringLiteral(" "));
    f.tier(candidates, keys::kSyllables, [&](const QString &py) { return expression.match(py).hasMatch(); });
}

void pinyinWords(Finder &f, const QString &latin)
{
    const auto parsed = text::pinyin::parseTyped(latin, true);
    const bool initials = onlyLetters(latin) && latin.size() >= 2 && latin.size() <= 8;
    bool toned = false;
    if (parsed) {
        const QList<Syllable> &s = *parsed;
        toned = std::all_of(s.cbegin(), s.cend(), [](const Syllable &x) { return x.tone != 0; });
        const bool complete = text::pinyin::isSyllable(s.back().letters);
        if (toned) {
            f.tier(term(keys::kJoinedToned, lettersOf(s, true).join(QString())));
            f.tier(phrase(keys::kTonedSyllables, lettersOf(s, true), true, false));
        } else {
            // "xian": 西安 (xi an) and 现在 before 项目 (xiang mu).
            if (complete) {
                f.tier(term(keys::kJoined, lettersOf(s, false).join(QString())));
                f.tier(phrase(keys::kSyllables, lettersOf(s, false), true, false));
            }
            f.tier(phrase(keys::kSyllables, lettersOf(s, false), true, true));
        }
    }
    if (initials) {
        f.tier(term(keys::kInitials, latin));
        f.tier(term(keys::kInitials, latin + QLatin1Char('*')));
    }
    if (parsed) {
        if (toned)
            f.tier(phrase(keys::kTonedSyllables, lettersOf(*parsed, true), false, false));
        else
            f.tier(phrase(keys::kSyllables, lettersOf(*parsed, false), false, true));
    }
    english(f, latin);
}

void pinyinCharacters(Finder &f, const QString &latin, bool codes)
{
    static const QRegularExpression strokes(QStringLiteral("^(\\d{1,2})$"));
    if (const auto m = strokes.match(latin); m.hasMatch()) {
        f.tier(term(keys::kStrokes, QString::number(m.captured(1).toInt())));
        return;
    }
    QString letters = latin;
    letters.remove(QLatin1Char('?'));
    const bool prefix = letters.endsWith(QLatin1Char('*'));
    letters.remove(QLatin1Char('*'));
    if (const auto parsed = text::pinyin::parseTyped(letters, true)) {
        for (qsizetype i = 0; i < parsed->size(); ++i) {
            const Syllable &s = parsed->at(i);
            const bool last = i + 1 == parsed->size();
            if (s.tone)
                f.tier(term(keys::kTonedSyllables, s.letters + QString::number(s.tone)));
            else
                f.tier(term(keys::kSyllables,
                            s.letters
                                + (last && (prefix || !text::pinyin::isSyllable(s.letters)) ? QStringLiteral("*")
                                                                                            : QString())));
        }
    }
    static const QRegularExpression wubi(QStringLiteral("^[a-y]{1,4}$"));
    if (codes && wubi.match(letters).hasMatch())
        f.tier(term(keys::kWubi, letters));
    english(f, letters);
}

} // namespace

SearchHits Search(StoreConnection &store, const QString &table, const QString &text, int limit)
{
    Finder f(store, table, limit);
    const bool characterTable = isCharacterTable(table);
    const bool codes = table == QLatin1String("hzlib");

    // "12画" and "12" are stroke counts in the character table.
    static const QRegularExpression strokeCount(QStringLiteral("^\\s*(\\d{1,2})\\s*画\\s*$"));
    if (codes) {
        if (const auto m = strokeCount.match(text); m.hasMatch()) {
            pinyinCharacters(f, m.captured(1), codes);
            return std::move(f).hits(m.captured(1) + QStringLiteral("画"));
        }
    }

    const Pieces chinese = chinesePieces(text);
    if (!chinese.isEmpty()) {
        if (characterTable)
            chineseCharacters(f, chinese, codes);
        else
            chineseWords(f, chinese);
        return std::move(f).hits(chinese.join(QString()));
    }

    const QString latin = latinText(text);
    if (!std::any_of(latin.cbegin(), latin.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        return {};
    if (characterTable)
        pinyinCharacters(f, latin, codes);
    else if (latin.contains(QLatin1Char('?')) || latin.contains(QLatin1Char('*')))
        pinyinPattern(f, latin);
    else
        pinyinWords(f, latin);
    return std::move(f).hits(latin);
}

QString SearchStatement(const QString &table, const std::vector<qint64> &rows)
{
    QStringList ids, order;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ids << QString::number(rows[i]);
        order << QStringLiteral("when %1 then %2").arg(rows[i]).arg(i);
    }
    QString s = QStringLiteral("select * from ") + table + QStringLiteral(" where rowid in (")
                + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    if (!rows.empty())
        s += QStringLiteral(" order by case rowid ") + order.join(QLatin1Char(' ')) + QStringLiteral(" end");
    return s;
}

} // namespace cx::data
