#pragma once
// Pinyin as people type it and as the stores write it. Search keys hold
// toneless syllables in plain letters, ü written "v" ("lǜ sè" → "lv se"),
// and tones as digits 1–5 (5 the neutral tone).

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cx::text::pinyin {

struct Syllable {
    QString letters; // toneless, lower case, ü as "v"
    int tone = 0;    // 1–5, 0 when not given
    bool operator==(const Syllable &) const = default;
};

// True for a syllable of standard Mandarin in key letters ("shang", "lv").
bool isSyllable(const QString &letters);

// One written syllable, tone-marked, numbered or plain ("mǎ", "lǜ", "lv4",
// "de"), to its key letters and tone (5 when unmarked). Empty letters when
// it holds anything but letters, one tone mark or a final tone digit.
Syllable fromMarked(const QString &syllable);

// The syllable with its tone mark where pinyin puts it: on a or e, on the
// o of ou, else on the last vowel ("liu", 2 → "liú"; "gui", 4 → "guì"). A
// syllable without a vowel carries it on its nasal, as Unicode writes
// them: "ng", 2 → "ńg"; "m", 2 → "ḿ"; "hm", 4 → "hm̀" (and on its first
// letter when it has none). Letters are key letters or written ones (ü as
// v or ü: "lv", 4 → "lǜ"), in either case ("Ma", 3 → "Mǎ"). Tone 5 (the
// neutral tone), 0 or any other number leaves the letters unmarked, ü
// written as ü. The result is composed (NFC): "ǎ" is one character.
QString marked(const QString &letters, int tone);

// One numbered syllable to tone marks: "zhong1" → "zhōng", "lu:4" and "lv4"
// → "lǜ", "de5" and "de" → "de". Upper case is lowered (CC-CEDICT writes
// proper names with a capital). Any one to six letters are a syllable here
// ("r5" → "r", "xx5" → "xx", as CC-CEDICT writes them); empty for anything
// else.
QString fromNumbered(const QString &numbered);

// One marked syllable to its key letters and tone digit, as the recorded
// syllables' files are named: "mǎ" → "ma3", "lǜ" → "lv4", "ma" → "ma5".
// Empty when the text is no marked syllable (a numbered one is not either:
// "ma3" → "").
QString numbered(const QString &marked);

// Splits key letters into syllables: "mashang" → {ma, shang}, "xian" →
// {xian} (the fewest syllables win; a tie goes to the longer first one).
// With lastMayBePartial the last piece may be the beginning of a syllable
// ("mash" → {ma, sh}), as while the user is still typing. Empty when the
// letters cannot be split.
QStringList splitSyllables(const QString &letters, bool lastMayBePartial = false);

// Typed pinyin: letters with or without tone marks or tone digits, with or
// without blanks or apostrophes between syllables, ü typed as ü, v or u:
// ("mǎshàng", "ma3 shang4", "Ma Shang", "lu:4se4"). nullopt when the text
// is not pinyin. The last syllable may be partial when lastMayBePartial.
std::optional<QList<Syllable>> parseTyped(const QString &text, bool lastMayBePartial = false);

} // namespace cx::text::pinyin
