#pragma once
// Repairs of the damage the explanation source carries, each only where the
// right text is certain, and a census of that damage.
#include <QString>
#include <QStringList>
#include <functional>

namespace cx::stores {

// The source lost the bytes A3 BA wherever they stood: a full-width colon
// (A3BA) vanished, and "。" (A1A3) followed by a character of the GBK row
// BA became the symbol A1xx of the same trail byte: "。后" → "◇", "。何" →
// "∥", "。湖" → "〓", "。很" → "≤". Such a symbol between a hanzi (or a
// closing mark) and a hanzi gets "。" and its character back ("。" is not
// doubled after an end of sentence). Symbols that stand in text as they are
// (○ for zero, □ for a lost character, ×, ∞, the brackets and quotes) are
// never touched.
QString restoreLostCharacters(const QString &text);

// The small forms ﹐﹑﹕﹔﹖﹗﹝﹞ become the full-width marks ，、：；？！〔〕.
QString fullWidthPunctuation(const QString &text);

// A closing quote whose opening quote was lost gets it back after the word
// that introduces a name in the same clause (称为, 亦作, 同, 又名, 简称 …),
// or after the title of a book whose quotation it closes (《…》 directly
// followed by the quotation, which gets "：“").
QString restoreOpeningQuotes(const QString &text);

// Senses that only point to the headword itself (1.见"喜欢"。, 亦作"面糊"。)
// are dropped and the rest renumbered; empty when nothing else is left.
QString withoutSelfReferences(const QString &headword, const QString &text);

// Examples run into a sense, the colon before them lost with the bytes A3 BA
// ("风景；景象北国～ㄧ～旖旎"), start where the sense is certain to end: after
// the note in brackets that closes it ("（多指用书信）回复群众来信"). Those are
// moved after all senses, on a line "例：" each, with "～" written out as the
// headword and the examples separated by "；".
// Elsewhere "～" (not a range between numbers) is written out in place and
// the separator "ㄧ" becomes "；". Headwords with "…" (东…西…), whose "～"
// stand for their parts in turn, keep their text.
QString moveExamples(const QString &headword, const QString &text);

// All of the above in order. variantExplanation gives the explanation of
// another form of the headword (反覆无常 for 反复无常), used when the entry
// only pointed to itself.
QString repairExplanation(const QString &headword, const QString &text,
                          const std::function<QString(const QString &)> &variantExplanation = {});

// The kinds of damage present in an explanation, by name ("◇", "lost quote",
// …), for the counts before and after repair.
QStringList damageIn(const QString &headword, const QString &text);

} // namespace cx::stores
