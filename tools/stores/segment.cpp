/*
 * Reads pinyin for a word, either by looking the whole word up or by cutting it into known pieces.
 * addWord and addReading fill two maps, and each map keeps the first entry given for a key. spell
 * tries the whole word first. Otherwise it cuts each run of hanzi with a dynamic program over
 * those maps, keeps punctuation and ASCII runs as written, and joins the pieces.
 */
#include "stores/segment.h"

#include "stores/hanzi.h"

#include <QStringList>
#include <tuple>
#include <vector>

namespace cx::stores {

void WordSpeller::addWord(const QString &word, const QString &spell)
{
    const qsizetype length = word.toUcs4().size();
    // Words under two code points, empty readings and repeated words are ignored, so longest_
    // grows only from words actually stored.
    if (length < 2 || spell.isEmpty() || !words_.emplace(word, spell).second)
        return;
    longest_ = std::max(longest_, int(length));
}

void WordSpeller::addReading(char32_t character, const QString &syllable)
{
    if (!syllable.isEmpty())
        characters_.try_emplace(character, syllable);
}

QString WordSpeller::spell(const QString &word) const
{
    if (const auto it = words_.find(word); it != words_.end())
        return it->second;
    const QList<uint> u = word.toUcs4();
    // A run of hanzi, cut by dynamic programming from its end: best[i] is
    // the cut of the run from i on, as (pieces, single characters).
    auto spellRun = [&](qsizetype from, qsizetype to) -> QString {
        const qsizetype n = to - from;
        struct Cut {
            int pieces = 0, singles = 0, length = 0;
        };
        std::vector<Cut> best(n + 1);
        // best[n] is never set and stands for the end of the run. best[i] with length 0 for i < n
        // means nothing reads the run from i onward.
        for (qsizetype i = n - 1; i >= 0; --i) {
            for (qsizetype len = std::min<qsizetype>(longest_, n - i); len >= 1; --len) {
                const Cut &rest = best[i + len];
                if (i + len < n && rest.length == 0)
                    continue; // the rest cannot be read
                if (len == 1 ? !characters_.count(u[from + i])
                             : !words_.count(QString::fromUcs4(reinterpret_cast<const char32_t *>(&u[from + i]), len)))
                    continue;
                const Cut c{rest.pieces + 1, rest.singles + (len == 1), int(len)};
                // Only a strictly smaller (pieces, singles) replaces the current cut, and lengths
                // are tried longest first, so ties keep the longer first piece. For a run ABC
                // where AB and BC are words, AB + C and A + BC both score (2, 1), and AB + C is
                // kept.
                if (best[i].length == 0 || std::tie(c.pieces, c.singles) < std::tie(best[i].pieces, best[i].singles))
                    best[i] = c;
            }
        }
        if (best[0].length == 0)
            return {};
        QStringList syllables;
        // Walking forward by the stored lengths rebuilds the chosen cut. Both at() lookups succeed
        // because each piece passed the same count check when it was chosen.
        for (qsizetype i = 0; i < n; i += best[i].length) {
            const qsizetype len = best[i].length;
            if (len == 1)
                syllables << characters_.at(u[from + i]);
            else
                syllables << words_.at(QString::fromUcs4(reinterpret_cast<const char32_t *>(&u[from + i]), len));
        }
        return syllables.join(QLatin1Char(' '));
    };

    // Punctuation stays in its place, as in a dictionary reading; Latin
    // letters and digits (卡拉OK) are read as written.
    QString out;
    qsizetype i = 0;
    while (i < u.size()) {
        qsizetype j = i;
        QString piece;
        if (isHanzi(u[i])) {
            while (j < u.size() && isHanzi(u[j]))
                ++j;
            piece = spellRun(i, j);
            // One unreadable run of hanzi, or any character that is not hanzi, word punctuation,
            // "…", or an ASCII letter or digit, makes the whole reading empty.
            if (piece.isEmpty())
                return {};
        } else if (isWordPunctuation(u[i]) || u[i] == U'…') {
            out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&u[i]), 1);
            ++i;
            continue;
        } else if (u[i] < 0x80 && QChar(char16_t(u[i])).isLetterOrNumber()) {
            while (j < u.size() && u[j] < 0x80 && QChar(char16_t(u[j])).isLetterOrNumber())
                ++j;
            piece = QString::fromUcs4(reinterpret_cast<const char32_t *>(&u[i]), j - i);
        } else {
            return {};
        }
        // Pieces are separated by a space, except right after punctuation or "…", and punctuation
        // is appended with no space before it. So "卡拉OK" reads as its two syllables, a space, then
        // "OK".
        if (!out.isEmpty() && !isWordPunctuation(out.back().unicode()) && out.back() != QChar(u'…'))
            out += QLatin1Char(' ');
        out += piece;
        i = j;
    }
    return out;
}

} // namespace cx::stores
