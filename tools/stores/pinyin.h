#pragma once
#include <QString>

namespace cx::stores {

// The pinyin of a word: one syllable per hanzi of the word, separated by a
// blank; punctuation of the word (the comma of a two-part saying) is kept in
// its place. The readings may be numbered (text::pinyin::fromNumbered marks
// them) or marked; the 一 and 不 of the word get their own tones back where
// the reading writes the tone sandhi (一下 yí xià → yī xià). Empty when the
// readings do not fit the word.
QString wordPinyin(const QString &word, const QString &readings);

} // namespace cx::stores
