/*
 * Builds the program's store files and the folders beside them from open data sources. buildStores
 * checks that every source exists, creates one Build (options, progress clock, report, search-key
 * sources) and, for each bit set in options.stores, makes the rows of that store's tables and
 * hands them to writeStore. Words are loaded once by loadWords and shared by the word, idiom and
 * character stores. Every collection passes through withImports, so files saved by saveImport
 * under outDir/import replace or extend what was built. Stroke and voice files are filled into a
 * fresh folder by FolderSwap and only renamed into place once complete.
 */
#include "stores/builder.h"

#include "data/storenames.h"
#include "data/storewriter.h"
#include "stores/clean.h"
#include "stores/collectionfile.h"
#include "stores/collections.h"
#include "stores/hanzi.h"
#include "stores/pinyin.h"
#include "stores/searchkeys.h"
#include "stores/repair.h"
#include "stores/segment.h"
#include "text/gbk.h"
#include "text/pinyin.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <opencc/SimpleConverter.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unistd.h>

namespace cx::stores {
namespace {

namespace names = cx::data::stores;
using Rows = QList<QStringList>;

// Table names come from the shared store-name definitions as UTF-8, so the rows built here and the
// layouts looked up in writeStore use the same strings.
const QString kSayings = QString::fromUtf8(names::kSayingTable);
const QString kRiddles = QString::fromUtf8(names::kRiddleTable);
const QString kIdioms = QString::fromUtf8(names::kIdiomTable);
const QString kClassical = QString::fromUtf8(names::kClassicalTable);
const QString kAntonyms = QString::fromUtf8(names::kAntonymTable);
const QString kCharacters = QString::fromUtf8(names::kCharacterTable);
const QString kStrokes = QString::fromUtf8(names::kStrokeTable);
QString wordTable() { return QString::fromUtf8(names::kWordTable); }

// Uses the C locale, so counts in progress lines and remarks never depend on the user's locale
// settings.
QString number(qsizetype n) { return QLocale::c().toString(qlonglong(n)); }

using text::fitsGbk;

// Carries the state of one buildStores call. The options and a clock start at construction, report
// collects what is handed back, and searchKeys is filled by buildStores and loadWords and read by
// writeStore.
class Build {
public:
    explicit Build(const BuildOptions &o) : o_(o) { clock_.start(); }

    // A progress line reads like "[ 12.3 s] words: traditional forms": elapsed seconds in width 5
    // with one decimal. Nothing is formatted when no progress callback is set.
    void step(const QString &what) const
    {
        if (o_.progress)
            o_.progress(QStringLiteral("[%1 s] %2").arg(clock_.elapsed() / 1000.0, 5, 'f', 1).arg(what));
    }
    const BuildOptions &options() const { return o_; }
    BuildReport report;
    SearchKeySources searchKeys;

private:
    // Held by reference, so the BuildOptions given to buildStores must outlive the Build.
    const BuildOptions &o_;
    QElapsedTimer clock_;
};

// ---- the user's collections ------------------------------------------------

QString importPath(const QString &outDir, const QString &table, bool append)
{
    // For outDir "out" and table T, "out/import/T.tsv" replaces the collection and
    // "out/import/T.add.tsv" extends it.
    return outDir + QStringLiteral("/import/") + table + (append ? QStringLiteral(".add.tsv") : QStringLiteral(".tsv"));
}

// A collection as built, replaced or extended by what the user saved.
Rows withImports(Build &b, const QString &table, Rows rows)
{
    const QString replace = importPath(b.options().outDir, table, false);
    const QString add = importPath(b.options().outDir, table, true);
    // A replacement file discards the built rows entirely; the add file is then applied on top of
    // whichever rows remain.
    if (QFile::exists(replace)) {
        rows = readCollectionFile(replace, table);
        b.step(QStringLiteral("%1: %2 entries from %3").arg(table, number(rows.size()), replace));
    }
    if (QFile::exists(add)) {
        const Rows extra = readCollectionFile(add, table);
        // Rows are compared whole, so an extra row is skipped only when every column equals a row
        // already present or already added. Duplicates among the built rows are kept. New rows
        // follow in file order.
        std::set<QStringList> seen(rows.cbegin(), rows.cend());
        qsizetype added = 0;
        for (const QStringList &r : extra)
            if (seen.insert(r).second) {
                rows << r;
                ++added;
            }
        b.step(QStringLiteral("%1: %2 entries added from %3").arg(table, number(added), add));
    }
    return rows;
}

// ---- words -------------------------------------------------------------------

struct Word {
    QString word, spell, content;
    // The word's frequency from the word readings; it stays 0 when the readings lack the word.
    // Sorting and idiom ranking put higher values first.
    double frequency = 0;
    // Set from CC-CEDICT's idiom flag, but only for words whose content is a Chinese explanation.
    bool cedictIdiom = false;
    bool english = false; // the content is CC-CEDICT's English senses
};

// Text whose letters outside GBK lose their accents (café → cafe, ḿ → m).
QString unaccentedOutsideGbk(const QString &text)
{
    // A text wholly in GBK is returned as it is, skipping the per-character work.
    if (fitsGbk(text))
        return text;
    QString out;
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (fitsGbk(one)) {
            out += one;
            continue;
        }
        // Decomposition NFD splits a letter from its combining accents, and the non-spacing marks
        // are dropped, so é becomes e. A character without such a decomposition is kept, even if
        // it is still outside GBK.
        for (QChar d : one.normalized(QString::NormalizationForm_D))
            if (d.category() != QChar::Mark_NonSpacing)
                out += d;
    }
    return out;
}

// CC-CEDICT's senses as an explanation, marked as English: "〔英〕teacher".
// Its references name the simplified form with marked pinyin (個|个[ge4] →
// 个[gè]) and its classifiers follow "量词：" (CL:張|张[zhang1],曲[qu3] →
// 量词：张、曲). Letters outside GBK lose their accents (café → cafe); a
// sense with other characters outside GBK is left out.
QString englishExplanation(const QString &senses)
{
    // Group 1 is the simplified form after an optional "traditional|" prefix, and group 2 is the
    // bracketed numbered pinyin. Spaces, brackets, bars and punctuation end a form, so references
    // separated by commas match one by one.
    static const QRegularExpression reference(
        QStringLiteral("(?:[^\\s\\[\\]|,;:()]+\\|)?([^\\s\\[\\]|,;:()]+)\\[([A-Za-z:1-5 ]+)\\]"));
    // Converts each space-separated numbered syllable on its own and joins them again with single
    // spaces.
    auto marked = [](const QString &numbered) {
        QStringList out;
        for (const QString &syllable : numbered.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            out << text::pinyin::fromNumbered(syllable);
        return out.join(QLatin1Char(' '));
    };
    QStringList kept;
    // Each sense is rewritten and then kept or dropped on its own, and the kept senses are joined
    // again with "; ".
    for (QString sense : senses.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const bool classifiers = sense.startsWith(QLatin1String("CL:"));
        QString rewritten;
        qsizetype from = 0;
        for (const QRegularExpressionMatch &m : reference.globalMatch(sense)) {
            rewritten += sense.mid(from, m.capturedStart() - from);
            // In a classifier sense only the form survives. In any other sense the form is
            // followed by its marked reading, so 個|个[ge4] becomes 个[gè].
            rewritten += classifiers ? m.captured(1)
                                     : m.captured(1) + QLatin1Char('[') + marked(m.captured(2)) + QLatin1Char(']');
            from = m.capturedEnd();
        }
        sense = rewritten + sense.mid(from);
        if (classifiers)
            sense = QStringLiteral("量词：") + sense.mid(3).replace(QLatin1Char(','), QStringLiteral("、"));
        const QString s = unaccentedOutsideGbk(sense);
        // A sense that is blank, or still has characters outside GBK after unaccenting, is
        // dropped. When no sense survives the result is empty, and callers treat that as having no
        // English explanation.
        if (fitsGbk(s) && !s.trimmed().isEmpty())
            kept << s.trimmed();
    }
    return kept.isEmpty() ? QString() : QStringLiteral("〔英〕") + kept.join(QStringLiteral("; "));
}

std::vector<Word> loadWords(Build &b)
{
    const SourcePaths &src = b.options().sources;
    b.step(QStringLiteral("words: reading the explanations"));
    const std::map<QString, QString> explanations = readExplanations(src.explanations);
    b.step(QStringLiteral("words: reading the word readings"));
    const std::map<QString, WordReading> readings = readWordPinyin(readSource(src.wordPinyin));
    const std::map<QString, CedictEntry> cedict = readCedict(readSource(src.cedict));
    // Every CC-CEDICT headword's English goes to the search keys, including words that are later
    // left out of the word store.
    for (const auto &[word, entry] : cedict)
        b.searchKeys.english.emplace(word, entry.english);
    // The Rime dictionary writes traditional headwords.
    const std::map<QString, QString> rime = readRimeReadings(readSource(src.terraPinyin));
    std::map<QString, QString> terra;
    {
        // The block limits the converter to this loop. When two traditional headwords convert to
        // the same simplified form, emplace keeps the reading of the first in key order.
        const opencc::SimpleConverter t2s("t2s.json");
        for (const auto &[k, v] : rime)
            terra.emplace(QString::fromStdString(t2s.Convert(k.toStdString())), v);
    }

    // The readings of whole words, in the order of trust, and of single
    // characters (a character's own entry gives its most common reading).
    b.step(QStringLiteral("words: the dictionaries' readings"));
    WordSpeller speller;
    for (const auto &[k, r] : readings) {
        const QString spell = wordPinyin(k, r.pinyin);
        // A key of one UTF-16 unit, or of one surrogate pair, is a single character and records
        // that character's reading; any longer key records a whole-word reading.
        if (k.size() == 1 || (k.size() == 2 && k.at(0).isHighSurrogate()))
            speller.addReading(k.toUcs4().front(), spell);
        else
            speller.addWord(k, spell);
    }
    for (const auto &[k, c] : cedict)
        if (k.toUcs4().size() > 1)
            speller.addWord(k, wordPinyin(k, c.pinyin));
    for (const auto &[k, v] : terra)
        if (k.toUcs4().size() > 1)
            speller.addWord(k, wordPinyin(k, v));
    // Headwords keep some traditional and variant characters (緑, 奬, 藴):
    // their readings as Rime and CC-CEDICT give them.
    for (const auto &[k, v] : rime)
        if (const QList<uint> u = k.toUcs4(); u.size() == 1)
            speller.addReading(u.front(), wordPinyin(k, v));
    // Both the simplified headword and its traditional form get the reading when either is a
    // single character.
    for (const auto &[k, c] : cedict)
        for (const QString &form : {k, c.traditional})
            if (const QList<uint> u = form.toUcs4(); u.size() == 1)
                speller.addReading(u.front(), wordPinyin(form, c.pinyin));

    b.step(QStringLiteral("words: cleaning and repairing %1 entries").arg(number(explanations.size())));
    // The entry of another form of a word: 反覆无常 for 反复无常. Built when
    // an entry first needs it.
    std::optional<std::map<QString, QString>> variants;
    // The map is built on the first call only, and repairExplanation may never call this at all.
    // Each explanation headword is converted to simplified, and only headwords that change are
    // kept, mapped to their cleaned explanation. A later duplicate does not replace the first.
    auto variantExplanation = [&](const QString &word) {
        if (!variants) {
            variants.emplace();
            const opencc::SimpleConverter t2s("t2s.json");
            for (const auto &[raw, text] : explanations) {
                const QString simple = QString::fromStdString(t2s.Convert(raw.toStdString()));
                if (simple != raw)
                    variants->emplace(simple, cleanExplanation(text));
            }
        }
        const auto it = variants->find(word);
        return it == variants->end() ? QString() : it->second;
    };
    std::map<QString, Word> byWord;
    std::map<QString, std::pair<qsizetype, qsizetype>> damage; // kind → entries before, after repair
    // These counters feed only the remarks below; they do not change which entries are kept.
    qsizetype single = 0, broken = 0, outsideGbk = 0, empty = 0, garbled = 0, merged = 0, selfOnly = 0;
    qsizetype examplesMoved = 0;
    for (const auto &[raw, text] : explanations) {
        const QString key = cleanHeadword(raw);
        // A headword that cleans to nothing counts as broken.
        if (key.isEmpty()) {
            ++broken;
            continue;
        }
        // The source's few one-character entries explain other words; the
        // character store explains characters.
        if (key.size() == 1) {
            ++single;
            continue;
        }
        if (!fitsGbk(key)) {
            ++outsideGbk;
            continue;
        }
        const QString cleaned = cleanExplanation(text);
        if (cleaned.isEmpty()) {
            // An entry that cleans to nothing counts as empty when the source text was blank, and
            // as garbled otherwise.
            ++(text.trimmed().isEmpty() ? empty : garbled);
            continue;
        }
        const QString content = repairExplanation(key, cleaned, variantExplanation);
        // damageIn is run on the cleaned and on the repaired text, and every kind it reports is
        // counted once per report. This gives each kind's count before and after repair.
        const QStringList before = damageIn(key, cleaned);
        for (const QString &kind : before)
            ++damage[kind].first;
        for (const QString &kind : damageIn(key, content))
            ++damage[kind].second;
        if (before.contains(QStringLiteral("run-in example")) && content.contains(QStringLiteral("例：")))
            ++examplesMoved;
        // The first entry for a key is stored. A later entry for the same key counts as merged and
        // replaces it only when its raw headword is already clean. Explanations are visited in
        // raw-headword order.
        auto [it, inserted] = byWord.try_emplace(key);
        if (!inserted) {
            ++merged;
            if (raw != key) // the headword as written wins over a repaired one
                continue;
        }
        it->second.word = key;
        it->second.content = content;
        if (content.isEmpty()) // it only pointed to itself
            ++selfOnly;
    }
    b.report.remarks << QStringLiteral("words: left out %1 one-character entries, %2 broken headwords, %3 outside GBK, "
                                       "%4 empty and %5 garbled explanations; %6 repaired headwords merged")
                            .arg(number(single), number(broken), number(outsideGbk), number(empty), number(garbled))
                            .arg(number(merged));
    for (const auto &[kind, counts] : damage)
        b.report.remarks << QStringLiteral("words: %1 in %2 explanations, %3 after repair")
                                .arg(kind, number(counts.first), number(counts.second));
    // Examples whose start is unsure stay in their sense, written out.
    b.report.remarks << QStringLiteral("words: run-in examples moved after the senses in %1 explanations")
                            .arg(number(examplesMoved));

    // The words the explanation source lacks, with CC-CEDICT's senses.
    qsizetype added = 0;
    for (const auto &[key, c] : cedict) {
        // Only CC-CEDICT words of two or more characters that the source lacks are added, and only
        // when the headword is already clean and fits GBK.
        if (key.toUcs4().size() < 2 || byWord.count(key) || cleanHeadword(key) != key || !fitsGbk(key))
            continue;
        const QString english = englishExplanation(c.english);
        if (english.isEmpty())
            continue;
        Word &w = byWord[key];
        w.word = key;
        w.content = english;
        w.english = true;
        ++added;
    }
    qsizetype selfEnglish = 0, selfLeft = 0;
    // Entries left empty by repair take CC-CEDICT's English senses. When CC-CEDICT lacks the word,
    // or none of its senses survive englishExplanation, the word is erased; erase returns the next
    // iterator, so the loop does not advance again.
    for (auto it = byWord.begin(); it != byWord.end();) {
        Word &w = it->second;
        if (!w.content.isEmpty()) {
            ++it;
            continue;
        }
        const auto c = cedict.find(w.word);
        w.content = c == cedict.end() ? QString() : englishExplanation(c->second.english);
        w.english = true;
        if (w.content.isEmpty()) {
            ++selfLeft;
            it = byWord.erase(it);
        } else {
            ++selfEnglish;
            ++it;
        }
    }
    b.report.remarks << QStringLiteral("words: %1 words added from CC-CEDICT with English senses; of %2 entries that "
                                       "only pointed to themselves %3 got English senses, %4 were left out")
                            .arg(number(added), number(selfOnly), number(selfEnglish), number(selfLeft));

    std::vector<Word> words;
    words.reserve(byWord.size());
    qsizetype fromDictionary = 0, cut = 0;
    for (auto &[key, w] : byWord) {
        if (const auto r = readings.find(key); r != readings.end())
            w.frequency = r->second.frequency;
        // The idiom collection wants a Chinese description.
        if (const auto c = cedict.find(key); c != cedict.end())
            w.cedictIdiom = c->second.idiom && !w.english;
        // The speller's pinyin is unaccented where it falls outside GBK. Words the speller has as
        // a whole count as from the dictionary; all others, including ones with no pinyin, count
        // as cut, so the progress line subtracts withoutSpell from cut.
        w.spell = unaccentedOutsideGbk(speller.spell(key));
        ++(speller.hasWord(key) ? fromDictionary : cut);
        words.push_back(std::move(w));
    }
    // Higher frequency first, and equal frequencies by headword, so the order of the word store
    // and of the examples below is fixed from run to run.
    std::sort(words.begin(), words.end(), [](const Word &a, const Word &b) {
        return a.frequency != b.frequency ? a.frequency > b.frequency : a.word < b.word;
    });
    const qsizetype withoutSpell =
        std::count_if(words.cbegin(), words.cend(), [](const Word &w) { return w.spell.isEmpty(); });
    b.step(QStringLiteral("words: %1 words, %2 with a dictionary pinyin, %3 with one made of the words inside, "
                          "%4 without")
               .arg(number(words.size()), number(fromDictionary), number(cut - withoutSpell), number(withoutSpell)));
    return words;
}

// A traditional form the program can show: characters outside GBK keep
// their simplified form.
QString traditionalInGbk(const QString &simplified, const QString &traditional)
{
    // A traditional form already in GBK is used unchanged. When the two forms differ in length the
    // simplified form is used whole, since the characters cannot be paired position by position.
    if (fitsGbk(traditional))
        return traditional;
    const QList<uint> s = simplified.toUcs4(), t = traditional.toUcs4();
    if (s.size() != t.size())
        return simplified;
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char32_t c = t[i];
        const QString one = QString::fromUcs4(&c, 1);
        // Each traditional character outside GBK is replaced by the simplified character at the
        // same position, so the result always has the simplified form's length.
        out += fitsGbk(one) ? one : QString::fromUcs4(reinterpret_cast<const char32_t *>(&s[i]), 1);
    }
    return out;
}

Rows wordRows(Build &b, const std::vector<Word> &words)
{
    b.step(QStringLiteral("words: traditional forms"));
    // Each row's columns are the word, its pinyin, its traditional form and its content; storedRow
    // places them into the table's given fields in that order.
    const opencc::SimpleConverter s2t("s2tw.json");
    Rows rows;
    rows.reserve(qsizetype(words.size()));
    for (const Word &w : words)
        rows << QStringList{w.word, w.spell,
                            traditionalInGbk(w.word, QString::fromStdString(s2t.Convert(w.word.toStdString()))),
                            w.content};
    return rows;
}

Rows idiomRows(Build &b, const std::vector<Word> &words)
{
    b.step(QStringLiteral("成语: reading the idiom list"));
    const QStringList list = readIdiomList(readSource(b.options().sources.idiomList));
    const std::set<QString> listed(list.cbegin(), list.cend());
    // Every listed idiom that the word source explains, and the four-character
    // words that it explains as idioms; each needs its pinyin.
    struct Idiom {
        const Word *word;
        // Tier breaks ties between equal frequencies: a listed idiom that is also marked comes
        // first, then one that is only listed, then a four-character word found by its mark alone.
        int tier; // 0 listed and tagged or explained as an idiom, 1 listed, 2 found by its explanation
    };
    std::vector<Idiom> idioms;
    qsizetype listedWithoutPinyin = 0;
    for (const Word &w : words) {
        if (w.english) // an idiom wants a Chinese description
            continue;
        const bool inList = listed.count(w.word) > 0;
        const QList<uint> u = w.word.toUcs4();
        const bool marked = w.cedictIdiom || explainsIdiom(w.content);
        // Being found needs exactly four characters, each a hanzi, and a CC-CEDICT idiom flag or
        // an explanation that explainsIdiom accepts.
        const bool found =
            u.size() == 4 && std::all_of(u.cbegin(), u.cend(), [](uint c) { return isHanzi(c); }) && marked;
        if (!inList && !found)
            continue;
        // A candidate without pinyin is left out; only the listed ones among these are counted for
        // the remark.
        if (w.spell.isEmpty()) {
            listedWithoutPinyin += inList;
            continue;
        }
        idioms.push_back({&w, inList ? (marked ? 0 : 1) : 2});
    }
    // The most used first; among the rare ones the listed idioms.
    std::stable_sort(idioms.begin(), idioms.end(), [](const Idiom &a, const Idiom &b) {
        return std::tuple(-a.word->frequency, a.tier) < std::tuple(-b.word->frequency, b.tier);
    });
    Rows rows;
    for (const Idiom &i : idioms)
        if (const QString d = idiomDescription(i.word->content); !d.isEmpty())
            rows << QStringList{i.word->word, i.word->spell, d};
    const qsizetype fromList = std::count_if(idioms.cbegin(), idioms.cend(), [](const Idiom &i) { return i.tier < 2; });
    b.step(QStringLiteral("成语: %1 idioms, %2 of them listed").arg(number(rows.size()), number(fromList)));
    b.report.remarks << QStringLiteral(
                            "成语: of %1 listed idioms %2 are explained with a pinyin; %3 explained ones lack a pinyin")
                            .arg(number(list.size()), number(fromList), number(listedWithoutPinyin));
    return rows;
}

// The starter sayings with the source's sayings merged in.
Rows sayingTable(Build &b)
{
    // The starter sayings are read before the source script; sayingRows merges the two, and
    // SayingCounts records how many rows were taken, merged, cleaned or dropped.
    const QString path = b.options().sources.starter + QLatin1Char('/') + kSayings + QStringLiteral(".tsv");
    const Rows starterRows = readCollectionFile(path, kSayings);
    b.step(QStringLiteral("%1: reading the sayings").arg(kSayings));
    SayingCounts c;
    const Rows rows = sayingRows(starterRows, readSayingScript(readSource(b.options().sources.sayings)), &c);
    b.step(QStringLiteral("%1: %2 sayings").arg(kSayings, number(rows.size())));
    b.report.remarks << QStringLiteral("%1: %2 starter sayings the source lacks, %3 sayings of the source merged "
                                       "into an earlier row, %4 cleaned, %5 that lost their answer left out")
                            .arg(kSayings, number(c.fromStarter), number(c.merged), number(c.cleaned))
                            .arg(number(c.dropped));
    return withImports(b, kSayings, rows);
}

// ---- characters ----------------------------------------------------------------

struct Hanzi {
    // The character's code point.
    char32_t cp;
    // The character's two GBK bytes, used for the GB2312 test and for code order.
    text::Gbk gbk;
};

bool isGb2312(const text::Gbk &g)
{
    // GB2312 hanzi have lead bytes B0 to F7 and trail bytes from A1. So a code with lead B0 and
    // trail A1 is GB2312, while one with lead 81 is not.
    const auto lead = static_cast<unsigned char>(g[0]), trail = static_cast<unsigned char>(g[1]);
    return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1;
}

// Every hanzi of GBK, the most frequent first (by the frequency list), then
// the rest of GB2312, then the rest of GBK, each in code order.
std::vector<Hanzi> gbkHanzi(const std::map<char32_t, int> &rank)
{
    std::vector<Hanzi> out;
    // Every two-byte GBK code is tried: lead bytes 81 to FE, trail bytes 40 to FE except 7F. A
    // code is kept only when it converts without replacement to exactly one hanzi.
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const text::Gbk g{char(lead), char(trail)};
            text::ConversionReport r;
            const QList<uint> u = text::fromGbk(g, &r).toUcs4();
            if (!r.replaced && u.size() == 1 && isHanzi(u[0]))
                out.push_back({char32_t(u[0]), g});
        }
    // Sort key: the frequency rank (INT_MAX when unranked), then GB2312 before other GBK, then the
    // bytes. So ranked characters lead by rank, unranked GB2312 ones follow in code order, and the
    // rest of GBK comes last.
    auto key = [&](const Hanzi &h) {
        const auto it = rank.find(h.cp);
        return std::tuple(it == rank.end() ? INT_MAX : it->second, isGb2312(h.gbk) ? 0 : 1, h.gbk);
    };
    std::sort(out.begin(), out.end(), [&](const Hanzi &a, const Hanzi &b) { return key(a) < key(b); });
    return out;
}

QString readingsOf(const std::map<QByteArray, QString> &f, QString *main)
{
    QStringList all;
    auto field = [&](const char *name) {
        const auto it = f.find(name);
        return it == f.end() ? QString() : it->second;
    };
    // Only the text after the last colon of each kXHC1983 value is taken as the reading. Readings
    // are kept once each, in order of first appearance: kXHC1983 first, then kMandarin.
    for (const QString &v : field("kXHC1983").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString r = v.section(QLatin1Char(':'), -1);
        if (!r.isEmpty() && !all.contains(r))
            all << r;
    }
    const QStringList mandarin = field("kMandarin").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &r : mandarin)
        if (!all.contains(r))
            all << r;
    // A reading the program cannot show (ḿ is outside GBK) is left out.
    all.removeIf([](const QString &r) { return !fitsGbk(r); });
    *main = all.value(0);
    for (const QString &r : mandarin)
        if (fitsGbk(r)) {
            *main = r;
            break;
        }
    return all.join(QLatin1Char(' '));
}

Rows characterRows(Build &b, const std::vector<Word> &words)
{
    const SourcePaths &src = b.options().sources;
    b.step(QStringLiteral("hzlib: reading Unihan, the radicals and the Wubi codes"));
    UnihanFields unihan;
    // The three Unihan reads add different fields to the same map, keyed by code point; only the
    // fields named here are kept.
    readUnihan(readSource(src.unihanReadings), {"kMandarin", "kXHC1983", "kDefinition"}, unihan);
    readUnihan(readSource(src.unihanIrg), {"kRSUnicode", "kTotalStrokes"}, unihan);
    readUnihan(readSource(src.unihanVariants),
               {"kTraditionalVariant", "kSimplifiedVariant", "kZVariant", "kSemanticVariant"}, unihan);
    const std::map<QString, QString> radicals = readCjkRadicals(readSource(src.cjkRadicals));
    const std::map<char32_t, QString> positional = readRadicalScript(readSource(src.radicalScript));
    const std::map<char32_t, QString> wubi = readWubi(readSource(src.wubi));
    const std::map<char32_t, int> rank = readCharacterFrequency(readSource(src.characterFrequency));

    // A few common words that begin with each character, the most used first.
    std::map<char32_t, QStringList> examples;
    // Only Chinese words of two to four characters with a positive frequency can serve as
    // examples. Words are already sorted by frequency, so each character keeps its five most
    // frequent words, each followed by a first sense of up to 40 characters.
    for (const Word &w : words) {
        const QList<uint> u = w.word.toUcs4();
        if (w.frequency <= 0 || w.english || u.size() < 2 || u.size() > 4)
            continue;
        QStringList &list = examples[u[0]];
        if (list.size() < 5)
            list << w.word + QStringLiteral("：") + firstSense(w.content, 40);
    }

    const opencc::SimpleConverter s2t("s2tw.json");
    Rows rows;
    qsizetype noWubi = 0;
    // Rows follow the gbkHanzi order, the most frequent characters first. A character without a
    // kRSUnicode field is left out of the store.
    for (const Hanzi &h : gbkHanzi(rank)) {
        const auto u = unihan.find(h.cp);
        if (u == unihan.end() || !u->second.count("kRSUnicode"))
            continue;
        const std::map<QByteArray, QString> &f = u->second;
        auto field = [&](const char *name) {
            const auto it = f.find(name);
            return it == f.end() ? QString() : it->second;
        };
        const QString name = QString::fromUcs4(&h.cp, 1);
        // The traditional form must be a single character; any other result of the conversion
        // falls back to the character itself, and no 繁体 line is written then.
        QString oldname = traditionalInGbk(name, QString::fromStdString(s2t.Convert(name.toStdString())));
        if (oldname.toUcs4().size() != 1)
            oldname = name;

        // kRSUnicode "149'.7": radical 149 in its simplified form, 7 more strokes.
        const QString rs = field("kRSUnicode").section(QLatin1Char(' '), 0, 0);
        const QString radicalNumber = rs.section(QLatin1Char('.'), 0, 0);
        // The radical shown comes from the positional radical script when it has the character.
        // Otherwise it is the radical number as written, apostrophe included; failing that, the
        // number without the apostrophe, and otherwise it is left empty.
        QString part;
        if (const auto p = positional.find(h.cp); p != positional.end())
            part = p->second;
        else if (const auto r = radicals.find(radicalNumber); r != radicals.end())
            part = r->second;
        else if (const auto r2 = radicals.find(QString(radicalNumber).remove(QLatin1Char('\''))); r2 != radicals.end())
            part = r2->second;

        QString spell;
        const QString readings = readingsOf(f, &spell);
        const auto w = wubi.find(h.cp);
        const QString wbcode = w == wubi.end() ? QString() : w->second;
        noWubi += wbcode.isEmpty();

        QStringList content;
        if (!readings.isEmpty())
            content << QStringLiteral("读音：") + readings;
        // The radical line always appears, even with an empty radical. The count of strokes beyond
        // the radical is added only when kRSUnicode has a dot, and the total only when
        // kTotalStrokes is given.
        QString strokes = QStringLiteral("部首：") + part;
        if (rs.contains(QLatin1Char('.')))
            strokes += QStringLiteral("　部外笔画：") + rs.section(QLatin1Char('.'), 1, 1);
        const QString total = field("kTotalStrokes").section(QLatin1Char(' '), 0, 0);
        if (!total.isEmpty())
            strokes += QStringLiteral("　总笔画：") + total;
        content << strokes;
        if (!wbcode.isEmpty())
            content << QStringLiteral("五笔：") + wbcode;
        // Characters of a variant field are kept once each, only when they fit GBK and differ from
        // the character itself.
        auto inGbk = [&](const QString &chars) {
            QString out;
            for (char32_t c : chars.toUcs4()) {
                const QString one = QString::fromUcs4(&c, 1);
                if (one != name && fitsGbk(one) && !out.contains(one))
                    out += one;
            }
            return out;
        };
        if (oldname != name)
            content << QStringLiteral("繁体：") + oldname;
        const QString simplified = inGbk(unihanCharacters(field("kSimplifiedVariant")));
        if (!simplified.isEmpty())
            content << QStringLiteral("简体：") + simplified;
        QString variants = inGbk(unihanCharacters(field("kZVariant")) + unihanCharacters(field("kSemanticVariant"))
                                 + unihanCharacters(field("kTraditionalVariant")));
        // Variants already shown as the traditional or simplified form are removed, so no
        // character is listed twice.
        for (QChar c : oldname + simplified)
            variants.remove(c);
        if (!variants.isEmpty())
            content << QStringLiteral("异体：") + variants;
        if (!field("kDefinition").isEmpty())
            content << QStringLiteral("英文释义：") + field("kDefinition");
        if (const auto e = examples.find(h.cp); e != examples.end()) {
            content << QStringLiteral("常用词：");
            for (const QString &x : e->second)
                content << QStringLiteral("　") + x;
        }
        // The columns are character, traditional form, radical, Wubi code, main reading and
        // content; writeVoiceFolder relies on the character in column 0 and the main reading in
        // column 4.
        rows << QStringList{name, oldname, part, wbcode, spell, content.join(QLatin1Char('\n'))};
    }
    b.step(QStringLiteral("hzlib: %1 characters").arg(number(rows.size())));
    if (noWubi)
        b.report.remarks << QStringLiteral("hzlib: %1 characters have no Wubi code").arg(number(noWubi));
    return rows;
}

// Every traditional character of GBK with its simplified form, for the
// searches: 馬上 finds 马上.
std::map<QString, QString> simplifiedCharacters()
{
    const opencc::SimpleConverter t2s("t2s.json");
    std::map<QString, QString> out;
    // An empty rank map still visits every GBK hanzi. Only characters whose conversion gives one
    // different character that fits GBK are mapped.
    for (const Hanzi &h : gbkHanzi({})) {
        const QString t = QString::fromUcs4(&h.cp, 1);
        const QString s = QString::fromStdString(t2s.Convert(t.toStdString()));
        if (s != t && s.toUcs4().size() == 1 && fitsGbk(s))
            out.emplace(t, s);
    }
    return out;
}

// ---- stroke order ----------------------------------------------------------------

// The stroke files by character, in the order of the character store.
std::vector<std::pair<char32_t, QString>> strokeFiles(Build &b)
{
    const SourcePaths &src = b.options().sources;
    // The same frequency ranking as the character store is used, so stroke files follow that
    // store's character order.
    const std::map<char32_t, int> rank = readCharacterFrequency(readSource(src.characterFrequency));
    const std::map<char32_t, QString> files = listStrokeFiles(src.strokes);
    std::vector<std::pair<char32_t, QString>> out;
    qsizetype outside = 0;
    std::map<char32_t, std::size_t> order;
    // Each GBK hanzi gets its position in gbkHanzi order; a stroke file for a code point without a
    // position is counted as outside GBK.
    for (const Hanzi &h : gbkHanzi(rank))
        order.emplace(h.cp, order.size());
    for (const auto &[cp, path] : files) {
        if (order.count(cp))
            out.emplace_back(cp, path);
        else
            ++outside;
    }
    // Every code point left in out has a position in order, so operator[] here only looks up
    // existing keys.
    std::sort(out.begin(), out.end(), [&](const auto &x, const auto &y) { return order[x.first] < order[y.first]; });
    if (outside)
        b.report.remarks
            << QStringLiteral("hzbs: %1 stroke files of characters outside GBK left out").arg(number(outside));
    return out;
}

// The code point in lowercase hexadecimal plus ".json": U+4E00 gives "4e00.json".
QString movieName(char32_t cp) { return QString::number(uint(cp), 16) + QStringLiteral(".json"); }

// A folder of files beside the stores is filled under another name and then
// renamed over the old one, so a failed build leaves the old folder whole.
class FolderSwap {
public:
    // Leftover ".part" and ".old" folders from an interrupted build are removed before the fresh
    // folder is created.
    explicit FolderSwap(const QString &target)
        : target_(target), fresh_(target + QStringLiteral(".part")), old_(target + QStringLiteral(".old"))
    {
        QDir(fresh_).removeRecursively();
        QDir(old_).removeRecursively();
        if (!QDir().mkpath(fresh_))
            throw std::runtime_error("cannot create " + fresh_.toStdString());
    }

    const QString &fresh() const { return fresh_; }

    // A hard link where the data lies on the same file system: the files
    // are never written to, and thousands of links are much faster than
    // copies.
    void place(const QString &from, const QString &name) const
    {
        const QString to = fresh_ + QLatin1Char('/') + name;
        // When link fails, for example across file systems, the file is copied instead; only the
        // failure of both throws.
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0
            && !QFile::copy(from, to))
            throw std::runtime_error("cannot copy " + from.toStdString() + " into " + fresh_.toStdString());
    }

    // The old folder is first moved aside to ".old", then the fresh folder takes the target's
    // name, and only then is the old one deleted.
    void commit() const
    {
        if (QFileInfo::exists(target_) && !QDir().rename(target_, old_))
            throw std::runtime_error("cannot move " + target_.toStdString() + " aside");
        if (!QDir().rename(fresh_, target_))
            throw std::runtime_error("cannot rename " + fresh_.toStdString() + " to " + target_.toStdString());
        QDir(old_).removeRecursively();
    }

private:
    QString target_, fresh_, old_;
};

// Copies the stroke files into a fresh folder and puts it in place of hzbs/.
void writeStrokeFolder(Build &b, const std::vector<std::pair<char32_t, QString>> &files)
{
    // If anything throws before commit, the ".part" folder is left behind, and the next FolderSwap
    // for the same target removes it.
    const FolderSwap folder(b.options().outDir + QStringLiteral("/hzbs"));
    qsizetype n = 0;
    for (const auto &[cp, path] : files) {
        folder.place(path, movieName(cp));
        // A progress line is written every 2000 files.
        if (++n % 2000 == 0)
            b.step(QStringLiteral("hzbs: %1 of %2 stroke files copied").arg(number(n), number(files.size())));
    }
    // The stroke data's licence travels with the files.
    const QString licence = b.options().sources.strokes + QStringLiteral("/ARPHICPL.TXT");
    if (QFile::exists(licence))
        folder.place(licence, QStringLiteral("ARPHICPL.TXT"));
    folder.commit();
    b.report.strokeFiles = int(files.size());
}

// Copies the recorded syllables into voice/ with the index of the syllable
// each character of the character store is read with (its main reading),
// for the characters whose syllable is recorded.
void writeVoiceFolder(Build &b, const Rows &characters)
{
    const QString source = b.options().sources.voice;
    const FolderSwap folder(b.options().outDir + QStringLiteral("/voice"));
    // Only the source folder's .mp3 files are taken, sorted by name.
    const QStringList files = QDir(source).entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        folder.place(source + QLatin1Char('/') + f, f);
    // The package's licence travels with the recordings.
    const QString licence = source + QStringLiteral("/../LICENSE");
    if (QFile::exists(licence))
        folder.place(licence, QStringLiteral("LICENSE"));

    const QSet<QString> recorded(files.cbegin(), files.cend());
    QByteArray index;
    int indexed = 0;
    for (const QStringList &row : characters) {
        // Column 4 holds the character's main reading. A character is indexed when the numbered
        // form of that reading names a recorded file, and its line is "character, tab, syllable"
        // in UTF-8.
        const QString syllable = text::pinyin::numbered(row.value(4));
        if (!syllable.isEmpty() && recorded.contains(syllable + QStringLiteral(".mp3"))) {
            index += (row.value(0) + QLatin1Char('\t') + syllable + QLatin1Char('\n')).toUtf8();
            ++indexed;
        }
    }
    QFile out(folder.fresh() + QStringLiteral("/readings.txt"));
    // The index is written and flushed before commit, so readings.txt is complete when the folder
    // is swapped in.
    if (!out.open(QIODevice::WriteOnly) || out.write(index) != index.size() || !out.flush())
        throw std::runtime_error("cannot write " + out.fileName().toStdString());
    out.close();
    folder.commit();
    b.step(
        QStringLiteral("voice: %1 recordings, %2 characters read by them").arg(number(files.size()), number(indexed)));
    b.report.voiceFiles = int(files.size());
    b.report.voiceCharacters = indexed;
}

// ---- writing ---------------------------------------------------------------------

// A stored row from a collected row: the row number in "ID", the given
// values in order, empty text in the other fields.
QStringList storedRow(const names::Table &table, int id, const QStringList &row)
{
    // Given fields are filled from the row in order. For fields ID, A (given), B (not given) and C
    // (given) and the row {x, y}, the result is {"1", x, "", y}. A row shorter than the given
    // fields yields null strings, which writeStore turns into empty text.
    QStringList stored;
    qsizetype given = 0;
    for (const names::Field &f : table.fields) {
        if (qstrcmp(f.name, "ID") == 0)
            stored << QString::number(id);
        else if (f.use & names::kGiven)
            stored << row.value(given++);
        else
            stored << QLatin1String("");
    }
    return stored;
}

struct Table {
    QString name;
    Rows rows;
};

void writeStore(Build &b, const names::StoreFile &store, const std::vector<Table> &tables)
{
    const QString path = b.options().outDir + QLatin1Char('/') + names::fileName(store);
    b.step(QStringLiteral("writing %1").arg(path));
    data::StoreWriter w(path, names::password(store));
    Rows counts;
    bool searched = false;
    for (const Table &t : tables) {
        const names::Table *layout = names::tableOf(t.name);
        // A table name must have a layout, and that layout must belong to the store being written;
        // otherwise a logic_error stops the build before anything is committed.
        if (!layout || names::storeOf(t.name) != &store)
            throw std::logic_error("table " + t.name.toStdString() + " is not in " + store.file);
        const QStringList fields = names::fieldNames(*layout);
        w.beginTable(t.name, fields);
        // IDs start at 1 in each table and follow the order of its rows.
        int id = 0;
        Rows written;
        for (const QStringList &r : t.rows) {
            QStringList stored = storedRow(*layout, ++id, r);
            for (QString &v : stored) // an absent value is stored as empty text, never as null
                if (v.isNull())
                    v = QLatin1String("");
            w.addRow(stored);
            written << stored;
        }
        w.endTable();
        // Search keys are written from the rows as stored, after the table's own rows.
        if (isSearchedTable(t.name)) {
            writeSearchKeys(w, t.name, fields, written, b.searchKeys);
            searched = true;
        }
        counts << QStringList{t.name, QString::number(t.rows.size())};
        b.report.tables.push_back({names::fileName(store), t.name, int(t.rows.size())});
    }
    // After every table comes a counts table with each table's name and its number of rows.
    w.addTable(names::tableName(names::kCounts), names::fieldNames(names::kCounts), counts);
    // The simplified-character map is written once per store, and only when the store holds a
    // searched table.
    if (searched)
        writeCharacterMap(w, b.searchKeys.simplified);
    w.commit();
}

Rows starter(Build &b, const QString &table)
{
    const QString path = b.options().sources.starter + QLatin1Char('/') + table + QStringLiteral(".tsv");
    Rows rows = readCollectionFile(path, table);
    b.step(QStringLiteral("%1: %2 entries").arg(table, number(rows.size())));
    return withImports(b, table, rows);
}

} // namespace

// Maps a table to the bit of the store that holds it; a table in none of these stores gives 0.
unsigned storeOfTable(const QString &table)
{
    const names::StoreFile *store = names::storeOf(table);
    const std::pair<const names::StoreFile *, unsigned> masks[] = {{&names::kWords, kWordStore},
                                                                   {&names::kIdioms, kIdiomStore},
                                                                   {&names::kClassical, kClassicalStore},
                                                                   {&names::kCharacters, kCharacterStore},
                                                                   {&names::kStrokes, kStrokeStore}};
    for (const auto &[s, mask] : masks)
        if (store == s)
            return mask;
    return 0;
}

BuildReport buildStores(const BuildOptions &options)
{
    // Every source is checked before anything is written, so a missing source stops the build with
    // all existing stores untouched.
    if (const QString missing = options.sources.firstMissing(); !missing.isEmpty())
        throw std::runtime_error("source missing: " + missing.toStdString()
                                 + " (scripts/setup.sh installs the open data)");
    Build b(options);
    // The traditional-to-simplified map is made on every build, whichever stores are chosen.
    b.searchKeys.simplified = simplifiedCharacters();
    const unsigned s = options.stores;
    std::vector<Word> words;
    // Words are loaded only when a store that needs them is chosen, and once for all three of
    // them.
    if (s & (kWordStore | kIdiomStore | kCharacterStore))
        words = loadWords(b);
    if (s & kWordStore)
        writeStore(b, names::kWords, {{wordTable(), withImports(b, wordTable(), wordRows(b, words))}});
    if (s & kIdiomStore)
        writeStore(b, names::kIdioms,
                   {{kIdioms, withImports(b, kIdioms, idiomRows(b, words))},
                    {kSayings, sayingTable(b)},
                    {kRiddles, starter(b, kRiddles)}});
    if (s & kClassicalStore)
        writeStore(b, names::kClassical, {{kClassical, starter(b, kClassical)}, {kAntonyms, starter(b, kAntonyms)}});
    if (s & kCharacterStore) {
        const Rows characters = withImports(b, kCharacters, characterRows(b, words));
        writeStore(b, names::kCharacters, {{kCharacters, characters}});
        // The voice index is made from the rows as stored, imported characters included.
        writeVoiceFolder(b, characters);
    }
    if (s & kStrokeStore) {
        // Stroke rows pair each character with its file name, in the order of strokeFiles. The
        // stroke table does not pass through withImports.
        const auto files = strokeFiles(b);
        writeStrokeFolder(b, files);
        Rows rows;
        for (const auto &[cp, path] : files)
            rows << QStringList{QString::fromUcs4(&cp, 1), movieName(cp)};
        writeStore(b, names::kStrokes, {{kStrokes, rows}});
    }
    b.step(QStringLiteral("done"));
    return std::move(b.report);
}

int saveImport(const QString &outDir, const QString &table, const QString &file, bool append)
{
    // Only tables with collection columns can take an import; any other table is refused before
    // the file is read.
    if (collectionColumns(table).isEmpty())
        throw std::runtime_error("no collection file can fill table " + table.toStdString());
    const Rows rows = readCollectionFile(file, table);
    if (!QDir().mkpath(outDir + QStringLiteral("/import")))
        throw std::runtime_error("cannot create " + (outDir + QStringLiteral("/import")).toStdString());
    const QString target = importPath(outDir, table, append);
    QByteArray text;
    // When appending, the saved rows are kept, and a newline is added when the saved text lacks a
    // final one so the first new row starts its own line.
    if (append && QFile::exists(target)) {
        QFile old(target);
        if (!old.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + target.toStdString());
        text = old.readAll();
        if (!text.isEmpty() && !text.endsWith('\n'))
            text += '\n';
    }
    for (const QStringList &r : rows)
        text += collectionLine(r).toUtf8() + '\n';
    // Written beside and renamed, so a failed write keeps the saved file.
    const QString temp = target + QStringLiteral(".part");
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() || !out.flush())
        throw std::runtime_error("cannot write " + temp.toStdString());
    out.close();
    // On POSIX, rename replaces the target in one step, so readers see either the old file or the
    // new one.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0)
        throw std::runtime_error("cannot rename " + temp.toStdString());
    // A replacement makes the collection the file alone.
    if (!append)
        QFile::remove(importPath(outDir, table, true));
    // Returns the number of rows read from the given file, not the total now saved in the target.
    return int(rows.size());
}

} // namespace cx::stores
