/*
 * Repairs dictionary explanations damaged in conversion. It restores characters that came through
 * as GBK symbols, makes small-form punctuation full-width, puts back lost opening quotes, drops
 * senses that only refer to the headword, and moves run-in examples into "例：" lines.
 * repairExplanation runs these steps in a fixed order: self-references go first, because a wholly
 * self-referring text switches to the variant's explanation; the quote and example steps follow
 * the punctuation step, because they look for full-width marks. damageIn uses the same table and
 * patterns to name the damage a text shows, without changing it.
 */
#include "stores/repair.h"

#include "stores/hanzi.h"
#include "text/gbk.h"

#include <QRegularExpression>
#include <map>

namespace cx::stores {
namespace {

// Reads the unit at i together with its surrogate partner on either side, so ideographs above
// U+FFFF count as hanzi. An index out of range gives false, so callers may probe i - 1 and i + 1
// freely.
bool isHanziAt(const QString &s, qsizetype i)
{
    if (i < 0 || i >= s.size())
        return false;
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size())
        return isHanzi(QChar::surrogateToUcs4(c, s.at(i + 1)));
    if (c.isLowSurrogate() && i > 0)
        return isHanzi(QChar::surrogateToUcs4(s.at(i - 1), c));
    return isHanzi(c.unicode());
}

// Symbol of the GBK row A1 → the character of row BA with the same trail
// byte, for the symbols that never stand in the source as themselves.
const std::map<QChar, QChar> &lostCharacters()
{
    // Built once, on first use. Pairs are skipped where either decode replaced a byte or gave more
    // than one UTF-16 unit, and where the symbol is one of the kept marks.
    static const std::map<QChar, QChar> table = [] {
        // Marks of ordinary text, and symbols used as they are: ○ (zero),
        // □ (a lost character), ×, ∞, ° and the numeral-like ones.
        const QString kept = QStringLiteral("　、。·ˉˇ¨〃々—～‖…‘’“”〔〕〈〉《》「」『』〖〗【】○□×∞°");
        std::map<QChar, QChar> t;
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            text::ConversionReport r1, r2;
            const QString symbol = text::fromGbk(std::string{char(0xA1), char(trail)}, &r1);
            const QString hanzi = text::fromGbk(std::string{char(0xBA), char(trail)}, &r2);
            if (r1.replaced || r2.replaced || symbol.size() != 1 || hanzi.size() != 1 || kept.contains(symbol))
                continue;
            // emplace never overwrites, so the first trail byte that yields a symbol wins. The two
            // entries added after the loop take effect only for symbols the loop left out.
            t.emplace(symbol.at(0), hanzi.at(0));
        }
        // ‖ stands for 含 as reliably as the others (it is no mark of this
        // source), and the decoder knows no 〓 (A1FE) for 湖.
        t.emplace(QChar(0x2016), QChar(0x542B));
        t.emplace(QChar(0x3013), QChar(0x6E56));
        return t;
    }();
    return table;
}

bool endsSentence(QChar c) { return QStringLiteral("。？！").contains(c); }

bool closesSomething(QChar c) { return QStringLiteral("》\"”)）").contains(c); }

// A sense number of one or two digits with an ASCII or full-width dot, as in "2." or "12．".
const QRegularExpression &numberedLine()
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,2})[.．]"));
    return re;
}

} // namespace

// A table symbol is replaced only when a hanzi follows it and the character before it is a hanzi,
// a closing mark or a sentence end. A symbol at the very start is never replaced.
QString restoreLostCharacters(const QString &text)
{
    const auto &table = lostCharacters();
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const auto it = table.find(c);
        if (it != table.end() && i > 0 && isHanziAt(text, i + 1)) {
            const QChar before = text.at(i - 1);
            // After numerals (一二∈进入) it is a number written with a
            // symbol for 〇, whose meaning is lost.
            static const QString numerals = QStringLiteral("〇一二三四五六七八九十");
            // It takes two numerals in a row before the symbol; a single 一 before it still allows
            // the replacement.
            const bool numeral = i > 1 && numerals.contains(before) && numerals.contains(text.at(i - 2));
            if (!numeral && (isHanziAt(text, i - 1) || closesSomething(before) || endsSentence(before))) {
                // The symbol is read as a lost sentence break plus the character, so "…了。S是"
                // becomes "…了。H是" and "…）S是" becomes "…）。H是", where S is the symbol and H its
                // character.
                if (!endsSentence(before))
                    out += QStringLiteral("。");
                out += it->second;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString fullWidthPunctuation(const QString &text)
{
    // Each small form maps to the full-width mark at the same index of the second string, so the
    // two strings must keep the same length and order.
    static const QString small = QStringLiteral("﹐﹑﹕﹔﹖﹗﹝﹞");
    static const QString full = QStringLiteral("，、：；？！〔〕");
    QString out = text;
    for (QChar &c : out)
        if (const qsizetype at = small.indexOf(c); at >= 0)
            c = full.at(at);
    return out;
}

// Counts open “ marks. A ” with none open has lost its opening, and a series of rules is tried to
// find where its name starts; the first rule that sets insertAt wins. When no rule fits, the quote
// is left as it is and the scan goes on.
QString restoreOpeningQuotes(const QString &text)
{
    // Words that introduce a name, the longest first so that 亦称 wins over 称.
    static const QStringList naming{
        QStringLiteral("定名为"), QStringLiteral("称之为"), QStringLiteral("亦作"), QStringLiteral("也作"),
        QStringLiteral("又作"),   QStringLiteral("亦称"),   QStringLiteral("也称"), QStringLiteral("又称"),
        QStringLiteral("简称"),   QStringLiteral("俗称"),   QStringLiteral("通称"), QStringLiteral("统称"),
        QStringLiteral("合称"),   QStringLiteral("总称"),   QStringLiteral("泛称"), QStringLiteral("别称"),
        QStringLiteral("古称"),   QStringLiteral("旧称"),   QStringLiteral("自称"), QStringLiteral("号称"),
        QStringLiteral("称为"),   QStringLiteral("称作"),   QStringLiteral("叫做"), QStringLiteral("叫作"),
        QStringLiteral("又名"),   QStringLiteral("亦名"),   QStringLiteral("别名"), QStringLiteral("原名"),
        QStringLiteral("名为"),   QStringLiteral("誉为"),   QStringLiteral("谓之"), QStringLiteral("意为"),
        QStringLiteral("译为"),   QStringLiteral("亦译"),   QStringLiteral("也译"), QStringLiteral("又译"),
        QStringLiteral("参见"),   QStringLiteral("后以"),   QStringLiteral("因以"), QStringLiteral("遂以"),
        QStringLiteral("后用"),   QStringLiteral("遂用"),   QStringLiteral("同"),   QStringLiteral("称"),
        QStringLiteral("名"),     QStringLiteral("为"),     QStringLiteral("即"),   QStringLiteral("作"),
    };
    static const QString clauseEnd = QStringLiteral("。；！？：，、“”\"\n（）()《》");
    QString out = text;
    int open = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == QStringLiteral("“").at(0)) {
            ++open;
            continue;
        }
        if (c != QStringLiteral("”").at(0))
            continue;
        if (open > 0) {
            --open;
            continue;
        }
        // The clause the name stands in.
        qsizetype start = i;
        // The clause runs from the first character after the nearest clause mark up to the quote:
        // out[start, i).
        while (start > 0 && !clauseEnd.contains(out.at(start - 1)))
            --start;
        qsizetype insertAt = -1;
        QString insert = QStringLiteral("“");
        // Searches backward from two characters before the quote, so a name has at least one
        // character. The at + w.size() < i test also leaves the name non-empty. At one position
        // the list order decides, so "称为" is tried before "称". For example, "又称山药”" matches 称 and
        // becomes "又称“山药”".
        for (qsizetype at = i - 2; at >= start && insertAt < 0; --at)
            for (const QString &w : naming)
                if (at + w.size() < i && out.mid(at, w.size()) == w) {
                    insertAt = at + w.size();
                    break;
                }
        // A pointer to another entry: 见圣彼得堡”; a character read as
        // another, the name one character (普通法律” is no such): 豪，通毫”,
        // 采通彩”.
        if (insertAt < 0 && out.at(start) == QChar(u'见') && i - start > 1)
            insertAt = start + 1;
        // The clause must be exactly "通X" or "Y通X": "通毫”" gives "通“毫”", and "采通彩”" gives "采通“彩”".
        if (insertAt < 0 && i - start == 2 && out.at(start) == QChar(u'通'))
            insertAt = start + 1;
        else if (insertAt < 0 && i - start == 3 && out.at(start + 1) == QChar(u'通'))
            insertAt = start + 2;
        // What follows the name says it is one: 擘蓝”的俗称, 与主观世界”相对,
        // 有水中玉米”之称.
        if (insertAt < 0 && i - start > 1) {
            // These three patterns are anchored at the quote itself, so only the words right after
            // it count. This naming shadows the word list above it inside this block.
            static const QRegularExpression naming(
                QStringLiteral("”(?:的(?:俗称|简称|别称|省称|略称|对称|统称|总称|合称|泛称|美称))"));
            static const QRegularExpression pairing(QStringLiteral("”(?:相对|连用|并称)"));
            static const QRegularExpression fame(QStringLiteral("”(?:之称|的美称|之誉|的美誉)"));
            const QString clause = out.mid(start, i - start);
            const QRegularExpression::MatchType normal = QRegularExpression::NormalMatch;
            const auto opt = QRegularExpression::AnchorAtOffsetMatchOption;
            // The name fills its sentence, after the number of its sense:
            // not so in 一个国家，两种制度”的简称.
            static const QRegularExpression number(QStringLiteral("^(?:[0-9]{1,2}[.．]|[\\x{2460}-\\x{2473}])"));
            const bool sentenceStart = start == 0 || QStringLiteral("。；！？\n").contains(out.at(start - 1));
            // A number.match that fails has a captured length of 0, so a clause with no sense
            // number opens at its first character: "2.擘蓝”的俗称" gives "2.“擘蓝”的俗称".
            if (naming.match(out, i, normal, opt).hasMatch()) {
                if (sentenceStart)
                    insertAt = start + number.match(clause).capturedLength();
            } else if (pairing.match(out, i, normal, opt).hasMatch()) {
                static const QRegularExpression with(QStringLiteral("[与跟同和]"));
                const QRegularExpressionMatch w = with.match(clause);
                // The quote opens after the first 与, 跟, 同 or 和 of the clause, if a name is left
                // after it: "与主观世界”相对" gives "与“主观世界”相对".
                if (w.hasMatch() && w.capturedEnd() < clause.size())
                    insertAt = start + w.capturedEnd();
            } else if (fame.match(out, i, normal, opt).hasMatch()) {
                static const QRegularExpression having(QStringLiteral("^(?:素有|享有|有)"));
                const QRegularExpressionMatch h = having.match(clause);
                // Only a clause that starts with 有, 素有 or 享有 is fixed: "有水中玉米”之称" gives
                // "有“水中玉米”之称".
                if (h.hasMatch() && h.capturedEnd() < clause.size())
                    insertAt = start + h.capturedEnd();
            }
        }
        // The second of two names: “修真得道”或成仙”, “数学期望”、均值”.
        if (insertAt < 0 && start > 1 && i - start > 1) {
            const QChar before = out.at(start - 1);
            // Because ” ends a clause, start lies right after the earlier quote or its 、. So
            // "”或成仙”" opens after 或, and "”、均值”" opens at the clause start.
            const bool next = before == QChar(u'、') && out.at(start - 2) == QChar(u'”');
            const bool alternative = before == QChar(u'”') && out.at(start) == QChar(u'或');
            if (next || alternative)
                insertAt = start + (alternative ? 1 : 0);
        }
        // A name with commas in it fills a sentence that begins with the
        // word introducing it: 同前不见古人，后不见来者”。
        if (insertAt < 0) {
            qsizetype sentence = start;
            // Widens the clause to the whole sentence, which also stops at quotes, so commas
            // inside the name do not cut it. For example, "同前不见古人，后不见来者”" gives "同“前不见古人，后不见来者”".
            while (sentence > 0 && !QStringLiteral("。；！？“”\"\n").contains(out.at(sentence - 1)))
                --sentence;
            static const QRegularExpression lead(
                QStringLiteral("^(?:[0-9]{1,2}[.．])?(?:同|亦作|也作|又作|亦称|又称|也称)"));
            const QRegularExpressionMatch m = lead.match(out.mid(sentence, i - sentence));
            if (m.hasMatch() && sentence + m.capturedLength() < i)
                insertAt = sentence + m.capturedLength();
        }
        // A quotation, commas and all, right after the title it comes from:
        // 《书》原文。”
        if (insertAt < 0) {
            const qsizetype title = out.lastIndexOf(QStringLiteral("》"), i);
            // The closing quote must follow a sentence end, with at least two characters after the
            // 》 and no quote, title mark or newline between. "《书》原文。”" gives "《书》：“原文。”", and a
            // verse skips its 诗: "《梦李白》诗：“落月满屋梁。”".
            if (title >= 0 && i - title > 2 && endsSentence(out.at(i - 1))) {
                const QString between = out.mid(title + 1, i - title - 1);
                static const QString stop = QStringLiteral("“”\"《》\n");
                bool clean = true;
                for (QChar b : between)
                    clean = clean && !stop.contains(b);
                // 《梦李白》诗落月满屋梁…。” quotes after the 诗; where a
                // chapter (卷二九) or a colon follows, where it starts is unsure.
                const bool verse = between.size() > 2 && QStringLiteral("诗词曰云").contains(between.at(0));
                static const QString unsure = QStringLiteral("：，卷第");
                if (clean && (verse || !unsure.contains(between.at(0)))) {
                    insertAt = title + 1 + (verse ? 1 : 0);
                    insert = QStringLiteral("：“");
                }
            }
        }
        if (insertAt < 0)
            continue;
        out.insert(insertAt, insert);
        // This moves i onto the same ”, now shifted, so the loop's ++i steps past it. Open stays
        // unchanged, since the inserted “ and this ” pair up.
        i += insert.size();
    }
    return out;
}

// Drops lines whose body, after any sense number, is nothing but references such as 见“X”。 where X
// is the headword. If a line is dropped and every line had a number, the rest are renumbered from
// 1 with an ASCII dot. For example, with headword 甲, "1.见“甲”。\n2.乙" gives "1.乙".
QString withoutSelfReferences(const QString &headword, const QString &text)
{
    if (!text.contains(headword))
        return text;
    static const QRegularExpression reference(
        QStringLiteral("(?:见|亦作|也作|又作|同|即)[\"“]([^\"“”]+)[\"”][。；，]?\\s*"));
    // A sense made of nothing but references to the headword.
    auto onlySelf = [&](const QString &body) {
        qsizetype at = 0;
        while (at < body.size()) {
            const QRegularExpressionMatch m = reference.match(body, at, QRegularExpression::NormalMatch,
                                                              QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch() || m.captured(1) != headword)
                return false;
            at = m.capturedEnd();
        }
        // at > 0 keeps an empty body from counting as self-only, so blank lines stay.
        return at > 0;
    };
    QStringList kept;
    bool dropped = false;
    bool numbered = true;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = numberedLine().match(line);
        numbered = numbered && m.hasMatch();
        if (onlySelf(m.hasMatch() ? line.mid(m.capturedLength()).trimmed() : line.trimmed())) {
            dropped = true;
            continue;
        }
        kept << line;
    }
    // Text with nothing dropped comes back as it was, so damageIn can spot the damage by
    // comparing.
    if (!dropped)
        return text;
    if (numbered)
        for (qsizetype n = 0; n < kept.size(); ++n)
            kept[n] =
                QString::number(n + 1) + QLatin1Char('.') + kept[n].mid(numberedLine().match(kept[n]).capturedLength());
    return kept.join(QLatin1Char('\n'));
}

// Each line is cut at its circled numbers. In each part, the first ～ outside a number range is
// found, and a closing bracket before it marks where the sense ends and the examples begin.
// Examples are split at ㄧ or 丨, their ～ become the headword, and the "例：" lines go after all sense
// lines.
QString moveExamples(const QString &headword, const QString &text)
{
    // "～" for the headword, but not in a range of numbers (55～65).
    static const QRegularExpression range(QStringLiteral("(?<=[0-9０-９.％%])～(?=[0-9０-９])"));
    const QChar tilde = QStringLiteral("～").at(0);
    // In 东…西… the "～" stand for its parts in turn, which is not certain.
    if (headword.contains(QChar(u'…')))
        return text;
    // Tildes between numbers are hidden as \x01 while the headword goes in, then put back as ～.
    auto expand = [&](QString s) {
        s.replace(range, QStringLiteral("\x01"));
        s.replace(tilde, headword);
        s.replace(QLatin1Char('\x01'), tilde);
        return s;
    };
    static const QRegularExpression separators(QStringLiteral("\\s*[ㄧ丨]\\s*"));
    QStringList senses, examples;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // A line may hold several senses, each after a circled number.
        QStringList parts;
        qsizetype from = 0;
        for (qsizetype i = 1; i < line.size(); ++i)
            if (isCircledNumber(line.at(i).unicode())) {
                parts << line.mid(from, i - from);
                from = i;
            }
        parts << line.mid(from);
        QString kept;
        for (const QString &part : parts) {
            QString probe = part;
            probe.replace(range, QStringLiteral("\x01"));
            const qsizetype first = probe.indexOf(tilde);
            // The labels before the sense's text: its number, （～儿）, 〈书〉.
            static const QRegularExpression label(QStringLiteral(
                "^\\s*(?:[0-9]{1,2}[.．、]|[\\x{2460}-\\x{2473}])?\\s*(?:[（(〈][^）)〉]*[）)〉]\\s*)*"));
            const qsizetype lead = label.match(part).capturedLength();
            // The sense ends with a note in brackets: （多指用书信）回复群众来信.
            qsizetype start = -1;
            // The loop runs only when a ～ stands past the labels, since indexOf gives -1 when
            // there is none. Going back from it, the nearest ）or ) sets start, and a sentence mark
            // met first ends the search.
            for (qsizetype i = first - 1; first > lead && i >= lead && start < 0; --i) {
                if (QStringLiteral("）)").contains(part.at(i)))
                    start = i + 1;
                else if (QStringLiteral("。：」”！？").contains(part.at(i)))
                    break;
            }
            static const QRegularExpression senseText(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
            // After a mark of punctuation the sense goes on.
            if (start > 0 && senseText.match(part.mid(lead, start - lead)).hasMatch()
                && !QStringLiteral("，；、。：").contains(part.at(start))) {
                // A second entry of the same form (分头2 [fēntóu]…) ends the examples.
                const QRegularExpression homograph(
                    QStringLiteral("\\s*%1[0-9]").arg(QRegularExpression::escape(headword)));
                // The rest of the part from a homograph onward stays on the sense line, expanded.
                const QRegularExpressionMatch next = homograph.match(part, start);
                const qsizetype end = next.hasMatch() ? next.capturedStart() : part.size();
                QStringList group;
                for (const QString &e : part.mid(start, end - start).split(separators, Qt::SkipEmptyParts))
                    group << expand(e.trimmed());
                group.removeAll(QString());
                QString sense = part.left(start);
                if (sense.endsWith(QStringLiteral("：")))
                    sense.chop(1);
                if (!sense.isEmpty() && !endsSentence(sense.back()) && !sense.endsWith(QStringLiteral("；")))
                    sense += QStringLiteral("。");
                kept += sense + expand(part.mid(end));
                if (!group.isEmpty())
                    examples << QStringLiteral("例：") + group.join(QStringLiteral("；"));
            } else {
                // A part with no examples keeps its ～ expanded in place, and its ㄧ become "；".
                QString p = expand(part);
                p.replace(QStringLiteral("ㄧ"), QStringLiteral("；"));
                kept += p;
            }
        }
        senses << kept;
    }
    // All example lines follow all sense lines of the text, in their order.
    return (senses + examples).join(QLatin1Char('\n'));
}

QString repairExplanation(const QString &headword, const QString &text,
                          const std::function<QString(const QString &)> &variantExplanation)
{
    QString t = withoutSelfReferences(headword, text);
    // A text that was nothing but self-references turns to the variant's explanation. A missing
    // callback or an empty result gives an empty string.
    if (t.trimmed().isEmpty()) {
        if (!variantExplanation)
            return {};
        t = variantExplanation(headword);
        if (t.isEmpty())
            return {};
        t = withoutSelfReferences(headword, t);
    }
    t = restoreLostCharacters(t);
    t = fullWidthPunctuation(t);
    t = restoreOpeningQuotes(t);
    return moveExamples(headword, t);
}

QStringList damageIn(const QString &headword, const QString &text)
{
    // Reports each kind of damage once, in a fixed order, leaving the text unchanged.
    QStringList out;
    for (const char *s : {"◇", "∥", "〓"})
        if (text.contains(QString::fromUtf8(s)))
            out << QString::fromUtf8(s);
    const auto &table = lostCharacters();
    // Other symbols count only when they stand between two hanzi, which is stricter than the
    // restoring step.
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (table.count(text.at(i)) && !QStringLiteral("◇∥〓").contains(text.at(i)) && isHanziAt(text, i + 1)
            && isHanziAt(text, i - 1)) {
            out << QStringLiteral("other lost characters");
            break;
        }
    static const QRegularExpression small(QStringLiteral("[﹐﹑﹕﹔﹖﹗﹝﹞]"));
    if (small.match(text).hasMatch())
        out << QStringLiteral("small-form punctuation");
    int open = 0;
    for (QChar c : text) {
        if (c == QStringLiteral("“").at(0))
            ++open;
        else if (c == QStringLiteral("”").at(0) && open-- == 0) {
            out << QStringLiteral("lost opening quote");
            break;
        }
    }
    // A ～ right after a digit, dot or percent sign never counts here, whatever follows it.
    static const QRegularExpression example(QStringLiteral("(?<![0-9０-９.％%])～|ㄧ"));
    if (example.match(text).hasMatch())
        out << QStringLiteral("run-in example");
    if (withoutSelfReferences(headword, text) != text)
        out << QStringLiteral("self-reference");
    return out;
}

} // namespace cx::stores
