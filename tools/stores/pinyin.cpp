/*
 * Builds the marked pinyin of a word from its blank-separated readings. First every reading token
 * becomes one marked syllable plus its bare letters; then the word's characters are walked in step
 * with that list, one syllable per hanzi, with word punctuation copied into place. Any mismatch
 * makes the whole result empty.
 */
#include "stores/pinyin.h"

#include "stores/hanzi.h"
#include "text/pinyin.h"

#include <QStringList>
#include <algorithm>

namespace cx::stores {

namespace pinyin = text::pinyin;

QString wordPinyin(const QString &word, const QString &readings)
{
    QStringList syllables, letters;
    for (const QString &t : readings.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Separator tokens stand for the word's punctuation, not a syllable, so they are skipped
        // rather than counted.
        if (t == QLatin1String(",") || t == QLatin1String("，") || t == QLatin1String("·") || t == QLatin1String("-"))
            continue;
        // A token that ends in a digit or is pure ASCII counts as numbered ("yi1", or "yi" with no
        // tone). Any other token is taken as marked; it is lowercased and composed to NFC so each
        // tone mark is a single code point.
        const bool numbered =
            t.back().isDigit() || std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x80; });
        const QString s = numbered ? pinyin::fromNumbered(t) : t.toLower().normalized(QString::NormalizationForm_C);
        const QString l = pinyin::fromMarked(s).letters;
        // A token with no letters makes the whole result empty.
        if (l.isEmpty())
            return {};
        syllables << s;
        letters << l;
    }
    QString out;
    qsizetype next = 0;
    for (char32_t c : word.toUcs4()) {
        if (isHanzi(c)) {
            if (next >= syllables.size())
                return {};
            QString s = syllables.at(next);
            const QString &l = letters.at(next++);
            // Only the bare letters are compared, so a sandhi reading "yí" or "yì" for 一, and "bú"
            // for 不, are put back to tone 1 and tone 4.
            if (c == U'一' && l == QLatin1String("yi"))
                s = pinyin::marked(l, 1);
            else if (c == U'不' && l == QLatin1String("bu"))
                s = pinyin::marked(l, 4);
            // No blank goes after kept punctuation, so "一，二" gives "yī，èr".
            if (!out.isEmpty() && !isWordPunctuation(out.back().unicode()))
                out += QLatin1Char(' ');
            out += s;
        } else if (isWordPunctuation(c) && !out.isEmpty()) {
            out += QString::fromUcs4(&c, 1);
        } else {
            return {};
        }
    }
    // Syllables left over mean the readings do not fit the word.
    return next == syllables.size() ? out : QString();
}

} // namespace cx::stores
