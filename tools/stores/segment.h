#pragma once
// Pinyin for words that no dictionary reads: the word is cut into the
// longest words the dictionaries do read, and every character left over
// takes its most common reading.
#include <QString>
#include <map>

namespace cx::stores {

class WordSpeller {
public:
    // A word with its reading as wordPinyin gives it (marked syllables, one
    // per hanzi). The first reading given for a word is kept.
    void addWord(const QString &word, const QString &spell);
    // The most common reading of a character; the first given is kept, so
    // the sources are given in the order of their trust.
    void addReading(char32_t character, const QString &syllable);

    bool hasWord(const QString &word) const { return words_.count(word) != 0; }

    // The reading of a word of hanzi (and word punctuation or "…"): its own where
    // it is known; else the cut into the fewest known words (of two
    // characters or more) and single characters, with the fewest single
    // characters among equals and the leftmost longest word among those;
    // each single character reads its most common reading. Empty when a
    // character has no reading.
    QString spell(const QString &word) const;

private:
    std::map<QString, QString> words_;
    std::map<char32_t, QString> characters_;
    int longest_ = 1;
};

} // namespace cx::stores
