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
