#include "stores/collections.h"

#include "stores/hanzi.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace cx::stores {
namespace {

const QString kAnswerSeparator = QStringLiteral("；");

// The package's module exports its table under the key "a".
QJsonArray exportedArray(const QByteArray &script, const char *what)
{
    for (const QJsonDocument &d : scriptJson(script)) {
        const QJsonValue a = d.object().value(QLatin1String("a"));
        if (a.isArray())
            return a.toArray();
    }
    throw std::runtime_error(std::string("no ") + what + " table in the script");
}

// Typos of the sayings source, each checked by hand: the text as written is
// no word, the fix is the set phrase that the saying plays on, and the two
// differ by a character of like shape (人/入, 于/手, 臼/白, 恩/思), never by
// a like sound, which a saying may mean.
const std::pair<const char16_t *, const char16_t *> kTypos[] = {
    {u"想人非非", u"想入非非"}, {u"人木三分", u"入木三分"}, {u"引狼人室", u"引狼入室"}, {u"深人浅出", u"深入浅出"},
    {u"泥牛人海", u"泥牛入海"}, {u"格格不人", u"格格不入"}, {u"凶神恶熬", u"凶神恶煞"}, {u"光明芷大", u"光明正大"},
    {u"与众不向", u"与众不同"}, {u"明日张胆", u"明目张胆"}, {u"得木偿失", u"得不偿失"}, {u"与众禾同", u"与众不同"},
    {u"冷言冷浯", u"冷言冷语"}, {u"不可恩议", u"不可思议"}, {u"毗牙咧嘴", u"龇牙咧嘴"}, {u"凶相毕霹", u"凶相毕露"},
    {u"自盲自语", u"自言自语"}, {u"顾此失披", u"顾此失彼"}, {u"干头万绪", u"千头万绪"}, {u"一清二臼", u"一清二白"},
    {u"于疾眼快", u"手疾眼快"}, {u"于到病除", u"手到病除"}, {u"人发雷霆", u"大发雷霆"}, {u"铁面尤私", u"铁面无私"},
    {u"不町一世", u"不可一世"}, {u"上举两得", u"一举两得"}, {u"白取灭亡", u"自取灭亡"}, {u"杠费心机", u"枉费心机"},
    {u"无济无事", u"无济于事"}, {u"霸五项羽", u"霸王项羽"}, {u"猴于爬梯", u"猴子爬梯"}, {u"甘庶", u"甘蔗"},
    {u"堵八戒", u"猪八戒"},     {u"编幅", u"蝙蝠"},         {u"马蜂口丁", u"马蜂叮"},   {u"能伸：能缩", u"能伸能缩"},
    {u"不：于了", u"不干了"},
};
// Answers cut short where the source lost a pinyin hint and the rest of the
// set phrase after it ("丢三落（là）四").
const std::pair<const char16_t *, const char16_t *> kCutAnswers[] = {{u"丢三落", u"丢三落四"}};

QString fixTypos(QString s)
{
    for (const auto &[wrong, right] : kTypos)
        s.replace(QString::fromUtf16(wrong), QString::fromUtf16(right));
    return s;
}

bool isHanziChar(QChar c) { return isHanzi(c.unicode()); }

// Marks that stand in the source where nothing belongs: at the ends of an
// answer, or inside a word ("胆小如．鼠").
const QString kStrayMarks = QStringLiteral("。．.’‘·、／/：:-，,");

QString trimMarks(QString s)
{
    s = s.trimmed();
    while (!s.isEmpty() && kStrayMarks.contains(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && kStrayMarks.contains(s.back()))
        s.chop(1);
    return s.trimmed();
}

// A colon of the source is an answer separator between two phrases
// ("各说各有理：有偏见"); beside another mark or a single character it
// only stands where nothing belongs ("没完没：了", "不大，：架子").
QString colonsOf(const QString &s)
{
    QString out;
    const QStringList parts = s.split(QStringLiteral("："));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            const QString &left = parts[i - 1], &right = parts[i];
            auto phrase = [](const QString &p, bool atEnd) {
                const QString t = p.trimmed();
                if (t.size() < 2)
                    return false;
                return atEnd ? isHanziChar(t.back()) && isHanziChar(t.at(t.size() - 2))
                             : isHanziChar(t.front()) && isHanziChar(t.at(1));
            };
            if (phrase(left, true) && phrase(right, false))
                out += kAnswerSeparator;
        }
        out += parts[i];
    }
    return out;
}

// "照舅（旧）" → "照舅" and "照旧": the answer without its hint and with the
// hint in place of as many characters before it.
QStringList hintForms(const QString &answer)
{
    static const QRegularExpression hint(QStringLiteral("（([^（）]+)）"));
    QStringList forms{answer};
    QString stripped = answer, applied = answer;
    QRegularExpressionMatch m;
    qsizetype from = 0;
    bool any = false;
    while ((m = hint.match(applied, from)).hasMatch()) {
        any = true;
        const QString h = m.captured(1);
        const qsizetype start = m.capturedStart();
        const qsizetype replaced = std::min<qsizetype>(h.size(), start);
        applied.replace(start - replaced, replaced + m.capturedLength(), h);
        from = start - replaced + h.size();
    }
    if (any) {
        stripped.remove(hint);
        forms << stripped << applied;
    }
    return forms;
}

QStringList answersOf(const QString &descript)
{
    QStringList out;
    for (const QString &a : descript.split(kAnswerSeparator))
        if (const QString t = a.trimmed(); !t.isEmpty() && !out.contains(t))
            out << t;
    return out;
}

} // namespace

QList<QJsonDocument> scriptJson(const QByteArray &script)
{
    QList<QJsonDocument> out;
    static const QByteArray open = "JSON.parse('";
    qsizetype from = 0;
    while ((from = script.indexOf(open, from)) >= 0) {
        from += open.size();
        // The literal ends at the first quote that no backslash escapes.
        QByteArray json;
        qsizetype i = from;
        for (; i < script.size() && script[i] != '\''; ++i) {
            if (script[i] == '\\' && i + 1 < script.size()) {
                const char next = script[++i];
                if (next != '\'' && next != '\\')
                    json += '\\';
                json += next;
            } else {
                json += script[i];
            }
        }
        from = i;
        QJsonParseError error;
        const QJsonDocument d = QJsonDocument::fromJson(json, &error);
        if (error.error == QJsonParseError::NoError)
            out << d;
    }
    return out;
}

QStringList readIdiomList(const QByteArray &script)
{
    QStringList out;
    for (const QJsonValue &v : exportedArray(script, "idiom"))
        if (const QString s = v.toString().trimmed(); !s.isEmpty())
            out << s;
    return out;
}

QList<QStringList> readSayingScript(const QByteArray &script)
{
    QList<QStringList> out;
    for (const QJsonValue &v : exportedArray(script, "saying")) {
        const QJsonArray pair = v.toArray();
        if (pair.size() == 2)
            out << QStringList{pair[0].toString(), pair[1].toString()};
    }
    return out;
}

QStringList cleanSaying(const QStringList &pair)
{
    // A hint in the first part took the answer with it.
    if (pair.size() != 2 || pair[0].contains(QStringLiteral("（")))
        return {};
    QString first = fixTypos(pair[0]).trimmed();
    QString second = fixTypos(pair[1]).trimmed();
    static const QRegularExpression debris(QStringLiteral("（[A-Za-z ]*(?=[；;]|$)"));
    second.remove(debris);
    second.replace(QLatin1Char(';'), kAnswerSeparator);
    second.replace(QLatin1Char(','), QStringLiteral("，"));
    first.replace(QLatin1Char(','), QStringLiteral("，"));
    first.remove(QStringLiteral("："));
    second = colonsOf(second);

    QStringList answers;
    for (QString a : second.split(kAnswerSeparator)) {
        a = trimMarks(a);
        a.remove(QStringLiteral("．"));
        if (a.count(QStringLiteral("（")) > a.count(QStringLiteral("）")))
            a += QStringLiteral("）");
        for (const auto &[cut, whole] : kCutAnswers)
            if (a == QString::fromUtf16(cut))
                a = QString::fromUtf16(whole);
        if (!a.isEmpty() && !answers.contains(a))
            answers << a;
    }
    first = trimMarks(first);
    if (first.isEmpty() || answers.isEmpty())
        return {};
    return {first, answers.join(kAnswerSeparator)};
}

QList<QStringList> sayingRows(const QList<QStringList> &starter, const QList<QStringList> &source, SayingCounts *counts)
{
    SayingCounts c;
    QList<QStringList> rows;
    std::map<QString, qsizetype> rowOf;
    // The forms a row's answers already take, hint dropped or resolved.
    std::vector<std::set<QString>> known;
    auto add = [&](const QString &first, const QStringList &answers, bool fromSource) {
        auto [it, isNew] = rowOf.try_emplace(first, rows.size());
        if (isNew) {
            rows << QStringList{first, QString()};
            known.emplace_back();
        } else if (fromSource) {
            ++c.merged;
        }
        QStringList &row = rows[it->second];
        std::set<QString> &forms = known[std::size_t(it->second)];
        QStringList kept = answersOf(row[1]);
        for (const QString &a : answers) {
            if (forms.count(a))
                continue;
            for (const QString &f : hintForms(a))
                forms.insert(f);
            kept << a;
        }
        row[1] = kept.join(kAnswerSeparator);
    };
    for (const QStringList &r : starter)
        if (r.size() == 2) {
            // A starter row keeps its text as written when nothing joins it.
            const qsizetype before = rows.size();
            add(r[0], answersOf(r[1]), false);
            if (rows.size() > before)
                rows.back()[1] = r[1];
        }
    const qsizetype starterRows = rows.size();
    std::set<QString> inSource;
    for (const QStringList &pair : source) {
        const QStringList clean = cleanSaying(pair);
        if (clean.isEmpty()) {
            ++c.dropped;
            continue;
        }
        c.cleaned += clean != pair;
        inSource.insert(clean[0]);
        add(clean[0], answersOf(clean[1]), true);
    }
    for (qsizetype i = 0; i < starterRows; ++i)
        c.fromStarter += !inSource.count(rows[i][0]);
    if (counts)
        *counts = c;
    return rows;
}

} // namespace cx::stores
