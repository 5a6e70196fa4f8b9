#pragma once
// Readers of the idiom list and the allegorical sayings, and the cleaning
// and merging that make the sayings table from them and the starter set.
#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QStringList>

namespace cx::stores {

// The JSON documents that a minified npm script holds as JSON.parse('…'),
// in the order they stand.
QList<QJsonDocument> scriptJson(const QByteArray &script);

// cnchar-idiom's script: the idiom headwords in the package's order.
QStringList readIdiomList(const QByteArray &script);

// cnchar-xhy's script: the sayings as written, each a pair of the first part
// and the second part, in the package's order.
QList<QStringList> readSayingScript(const QByteArray &script);

// A saying of the source made fit for the table: [first part, answers]
// with the answers separated by "；"; empty when the saying lost its answer
// (a pinyin hint that swallowed the rest of the text: "糌粑（x" / "n b").
// Pinyin debris ("孬（n") goes, punctuation is made full-width and stray
// marks are dropped ("铁了心、", "胆小如．鼠"), an unclosed hint gets its
// bracket, and the typos of the source that are certain are fixed.
QStringList cleanSaying(const QStringList &pair);

struct SayingCounts {
    int dropped = 0;     // sayings that lost their answer
    int cleaned = 0;     // sayings whose text the cleaning changed
    int merged = 0;      // rows of the source merged into an earlier row
    int fromStarter = 0; // starter rows that the source lacks
};

// The sayings table: the starter rows first, in their order, each with the
// source's further answers appended; then the source's sayings in its
// order. One row per first part; its answers are kept in order without
// repeats, where an answer that only drops or resolves a starter answer's
// homophone hint ("照旧" beside "照舅（旧）") counts as a repeat.
QList<QStringList> sayingRows(const QList<QStringList> &starter, const QList<QStringList> &source,
                              SayingCounts *counts = nullptr);

} // namespace cx::stores
