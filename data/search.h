#pragma once
// The search engine of the word, character, classical-word, antonym and
// stroke-order searches. It reads the search keys the store builder wrote
// beside each table (data/searchschema.h) and finds, without a mode
// switch, what the user typed:
//  - Chinese, simplified or traditional ("马上", "馬上"), with ? for one
//    character and * for any run ("一帆风?", "*马");
//  - pinyin with tone marks, tone digits or none, with or without blanks,
//    ü typed as ü, v or u: ("mǎshàng", "ma3 shang4", "mashang", "lv");
//  - the initials of a word's syllables ("ms", "yfss");
//  - pinyin with ? for one syllable and * for any run ("ma*");
//  - English words, matched against the English senses;
//  - in the character table also a Wubi code ("cn"), a radical (a
//    character finds the characters of that radical after itself) and a
//    stroke count ("12画").
// Mixed input is searched for its Chinese characters, as the other
// searches filter their input.
//
// Ranking: the headword itself, then headwords beginning with the text,
// then containing it; then matches in the pinyin (whole, beginning,
// initials, containing) and the other keys; then English senses. Within
// each, rows in table order, which is the most used first.
#include "data/store.h"

#include <QString>
#include <vector>

namespace cx::data {

// How many matches the windows show.
inline constexpr int kShownMatches = 200;

struct SearchHits {
    bool searchable = false;  // false: the text holds nothing to look for
    QString text;             // the text as looked for, for the messages
    qsizetype found = 0;      // every match
    std::vector<qint64> rows; // row ids of the first matches (at most the limit), best first
};

// Finds text in table (cylib, hzlib, wylib, fyclib or hzbs) of store. The
// statements it runs are its own, the text only ever a bound parameter
// made of the keys it recognised. Throws DataError when the store cannot
// be read (its search keys missing included).
SearchHits Search(StoreConnection &store, const QString &table, const QString &text, int limit = kShownMatches);

// The statement that selects the rows found, with all their fields, best
// first: what the windows run through RunQuery.
QString SearchStatement(const QString &table, const std::vector<qint64> &rows);

} // namespace cx::data
