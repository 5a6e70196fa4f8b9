/*
 * Converts between tone-marked pinyin (hǎo, lüè), numbered pinyin (hao3, lu:e4) and the key
 * letters with a tone number used internally, and splits typed letters into syllables. letters()
 * is the shared front end: it lower-cases, decomposes so that tone and diaeresis marks become
 * separate combining characters, and attaches each mark to the letter before it. splitRun covers a
 * run of letters with the fewest syllables from the fixed table; fromMarked, numbered,
 * splitSyllables and parseTyped are built on these two. Both tables are built once, on first use.
 */
#include "text/pinyin.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

namespace cx::text::pinyin {
namespace {

// Every syllable of standard Mandarin in key letters, with the syllabic
// nasals and the spellings lue/nue that people type for lüe/nüe.
const QSet<QString> &syllables()
{
    static const QSet<QString> all = [] {
        const char *list =
            "a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu ca cai can cang cao "
            "ce cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chua chuai chuan chuang chui "
            "chun chuo ci cong cou cu cuan cui cun cuo da dai dan dang dao de dei den deng di dia dian diao die "
            "ding diu dong dou du duan dui dun duo e ei en eng er fa fan fang fei fen feng fo fou fu ga gai gan "
            "gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo ha hai han hang hao he hei hen "
            "heng hong hou hu hua huai huan huang hui hun huo ji jia jian jiang jiao jie jin jing jiong jiu ju "
            "juan jue jun ka kai kan kang kao ke kei ken keng kong kou ku kua kuai kuan kuang kui kun kuo la lai "
            "lan lang lao le lei leng li lia lian liang liao lie lin ling liu lo long lou lu luan lun luo lv lve "
            "lue ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu na nai nan nang nao "
            "ne nei nen neng ni nian niang niao nie nin ning niu nong nou nu nuan nun nuo nv nve nue o ou pa pai "
            "pan pang pao pei pen peng pi pian piao pie pin ping po pou pu qi qia qian qiang qiao qie qin qing "
            "qiong qiu qu quan que qun ran rang rao re ren reng ri rong rou ru rua ruan rui run ruo sa sai san "
            "sang sao se sen seng sha shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan "
            "shuang shui shun shuo si song sou su suan sui sun suo ta tai tan tang tao te teng ti tian tiao tie "
            "ting tong tou tu tuan tui tun tuo wa wai wan wang wei wen weng wo wu xi xia xian xiang xiao xie xin "
            "xing xiong xiu xu xuan xue xun ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun za zai zan "
            "zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu zhua zhuai "
            "zhuan zhuang zhui zhun zhuo zi zong zou zu zuan zui zun zuo m n ng hm hng";
        QSet<QString> s;
        for (const QString &x : QString::fromLatin1(list).split(QLatin1Char(' ')))
            s.insert(x);
        return s;
    }();
    return all;
}

// Every leading piece of every syllable, e.g. zhuang gives z, zh, zhu, zhua, zhuan and zhuang;
// used only to accept an unfinished last syllable.
const QSet<QString> &syllablePrefixes()
{
    static const QSet<QString> all = [] {
        QSet<QString> s;
        for (const QString &x : syllables())
            for (qsizetype n = 1; n <= x.size(); ++n)
                s.insert(x.left(n));
        return s;
    }();
    return all;
}

// lue and nue are typed for lüe and nüe; the keys write them with v.
QString keyLetters(const QString &syllable)
{
    if (syllable == QLatin1String("lue"))
        return QStringLiteral("lve");
    if (syllable == QLatin1String("nue"))
        return QStringLiteral("nve");
    return syllable;
}

// The combining marks of the four tones, first to fourth.
const char16_t kToneMarks[4] = {0x0304, 0x0301, 0x030C, 0x0300};

// Returns 1 to 4 for a tone mark and 0 for any other character, so letters() can use it as a test.
int toneOfMark(char16_t mark)
{
    for (int t = 0; t < 4; ++t)
        if (kToneMarks[t] == mark)
            return t + 1;
    return 0;
}

bool isVowel(QChar lower) { return QStringLiteral("aeiouü").contains(lower); }

// Where the tone mark of a syllable goes (lower-case letters, ü as ü).
qsizetype markPlace(const QString &lower)
{
    // a takes the mark, else e, else the o of ou; otherwise the last vowel: gui gives guì, liu
    // gives liú, xiong gives xiōng.
    for (const char *first : {"a", "e", "ou"})
        if (const qsizetype at = lower.indexOf(QLatin1String(first)); at >= 0)
            return at;
    for (qsizetype i = lower.size() - 1; i >= 0; --i)
        if (isVowel(lower.at(i)))
            return i;
    // No vowel: the syllabic nasal carries it (ńg, ḿ, hm̀, hńg).
    for (qsizetype i = 0; i < lower.size(); ++i)
        if (lower.at(i) == QLatin1Char('m') || lower.at(i) == QLatin1Char('n'))
            return i;
    return 0;
}

// A letter with the tone marked on it (0 for none).
struct Letter {
    QChar c;
    int tone = 0;
};

// Lower-case key letters with their marks; ü, u: and v become v. nullopt
// on anything else but blanks, apostrophes, hyphens and tone digits, which
// are passed through as they are.
std::optional<std::vector<Letter>> letters(const QString &text)
{
    // Lower-casing comes first; decomposition then splits ǎ into a and U+030C, and ü into u and
    // U+0308.
    const QString d = text.toLower().normalized(QString::NormalizationForm_D);
    std::vector<Letter> out;
    for (qsizetype i = 0; i < d.size(); ++i) {
        const QChar c = d.at(i);
        const char16_t u = c.unicode();
        // A diaeresis or a colon right after u turns that u into v, so lu:e and lüe both become l,
        // v, e.
        if (u == 0x0308 || (u == ':' && !out.empty() && out.back().c == QLatin1Char('u'))) {
            if (out.empty() || out.back().c != QLatin1Char('u'))
                return std::nullopt;
            out.back().c = QLatin1Char('v');
        } else if (const int tone = toneOfMark(u)) {
            // A mark with no letter before it, or a second mark on the same letter, rejects the
            // whole text.
            if (out.empty() || out.back().tone)
                return std::nullopt;
            out.back().tone = tone;
        } else if ((u >= 'a' && u <= 'z') || (u >= '1' && u <= '5') || u == ' ' || u == '\'' || u == '-'
                   || u == 0x2019) {
            out.push_back({c, 0});
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Splits one run of letters into syllables, each with at most one tone mark.
std::optional<QList<Syllable>> splitRun(const std::vector<Letter> &run, bool lastMayBePartial)
{
    const std::size_t n = run.size();
    // best[i]: the fewest pieces that cover run[i..n), and where the first ends.
    std::vector<int> best(n + 1, -1), end(n + 1, 0);
    // An empty rest needs no pieces; -1 marks a rest that cannot be covered.
    best[n] = 0;
    for (std::size_t i = n; i-- > 0;) {
        QString piece;
        int tones = 0;
        // Pieces are at most six letters, the length of zhuang, shuang and chuang.
        for (std::size_t j = i; j < n && j < i + 6; ++j) {
            piece += run[j].c;
            tones += run[j].tone != 0;
            // Any longer piece would contain both marks, so no longer piece starting at i can be a
            // syllable.
            if (tones > 1)
                break;
            const bool whole = j + 1 == n;
            // Only the piece reaching the run's end may be a mere prefix, and only when the caller
            // allows it.
            const bool ok =
                syllables().contains(piece) || (whole && lastMayBePartial && syllablePrefixes().contains(piece));
            if (!ok || best[j + 1] < 0)
                continue;
            // Ties go to the longer first piece: later j wins when equal.
            if (best[i] < 0 || best[j + 1] + 1 <= best[i]) {
                best[i] = best[j + 1] + 1;
                end[i] = int(j + 1);
            }
        }
    }
    // No cover of the whole run exists.
    if (best[0] < 0)
        return std::nullopt;
    QList<Syllable> out;
    // Walks end[] from the start to rebuild the chosen pieces; a piece's tone is that of its one
    // marked letter, else 0.
    for (std::size_t i = 0; i < n; i = std::size_t(end[i])) {
        Syllable s;
        for (std::size_t j = i; j < std::size_t(end[i]); ++j) {
            s.letters += run[j].c;
            if (run[j].tone)
                s.tone = run[j].tone;
        }
        s.letters = keyLetters(s.letters);
        out << s;
    }
    return out;
}

} // namespace

// lue and nue are in the table but are not key letters, so they fail while lve and nve pass.
bool isSyllable(const QString &letters) { return syllables().contains(letters) && keyLetters(letters) == letters; }

// One syllable, marked or with a final digit; anything rejected gives an empty Syllable. hǎo and
// hao3 give {hao, 3}, hao gives {hao, 5}.
Syllable fromMarked(const QString &syllable)
{
    const auto ls = letters(syllable);
    Syllable s;
    if (!ls || ls->empty())
        return s;
    int tone = 0;
    QString out;
    for (std::size_t i = 0; i < ls->size(); ++i) {
        const Letter &l = (*ls)[i];
        if (l.c.isDigit()) {
            // A digit must end the text and cannot join a mark: hǎo3 is rejected.
            if (i + 1 != ls->size() || tone)
                return s;
            tone = l.c.digitValue();
        } else if (l.c.isLetter()) {
            if (l.tone && tone)
                return s;
            tone = l.tone ? l.tone : tone;
            out += l.c;
        } else {
            return s;
        }
    }
    if (out.isEmpty())
        return s;
    s.letters = out;
    // No mark and no digit means tone 5.
    s.tone = tone ? tone : 5;
    return s;
}

QString marked(const QString &letters, int tone)
{
    QString s = letters;
    for (QChar &c : s) {
        if (c == QLatin1Char('v'))
            c = QChar(u'ü');
        else if (c == QLatin1Char('V'))
            c = QChar(u'Ü');
    }
    // Tone 5 or any value outside 1 to 4 leaves the letters unmarked, with v already shown as ü.
    if (tone < 1 || tone > 4 || s.isEmpty())
        return s;
    // The mark goes right after its letter and composition fuses them: hao with 3 becomes ha,
    // U+030C, o, then hǎo; lve with 4 becomes lüè.
    s.insert(markPlace(s.toLower()) + 1, QChar(kToneMarks[tone - 1]));
    return s.normalized(QString::NormalizationForm_C);
}

// lu:e4 and lve4 both give lüè; no digit means tone 5 and the letters come back unmarked.
QString fromNumbered(const QString &numbered)
{
    QString s = numbered.toLower();
    s.replace(QStringLiteral("u:"), QStringLiteral("ü"));
    int tone = 5;
    if (!s.isEmpty() && s.back().isDigit()) {
        tone = s.back().digitValue();
        s.chop(1);
    }
    static const QRegularExpression oneToSixLetters(QStringLiteral("^[a-zü]{1,6}$"));
    // Digits 0 and 6 to 9, and anything but one to six letters a–z or ü, give an empty string.
    if (tone < 1 || tone > 5 || !oneToSixLetters.match(s).hasMatch())
        return {};
    return marked(s, tone);
}

QString numbered(const QString &marked)
{
    // Digits are refused, so hao3 is not taken as marked text; hǎo gives hao3, hao gives hao5, lǘe
    // gives lve2.
    if (std::any_of(marked.cbegin(), marked.cend(), [](QChar c) { return c.isDigit(); }))
        return {};
    const Syllable s = fromMarked(marked);
    return s.letters.isEmpty() ? QString() : s.letters + QString::number(s.tone);
}

QStringList splitSyllables(const QString &letters, bool lastMayBePartial)
{
    std::vector<Letter> run;
    for (QChar c : letters) {
        // Only lower-case a–z is accepted; anything else gives an empty list, as does a run that
        // cannot be split.
        if (c.unicode() < 'a' || c.unicode() > 'z')
            return {};
        run.push_back({c, 0});
    }
    QStringList out;
    if (run.empty())
        return out;
    if (const auto split = splitRun(run, lastMayBePartial))
        for (const Syllable &s : *split)
            out << s.letters;
    return out;
}

std::optional<QList<Syllable>> parseTyped(const QString &text, bool lastMayBePartial)
{
    const auto ls = letters(text);
    if (!ls)
        return std::nullopt;
    QList<Syllable> out;
    std::vector<Letter> run;
    // A run ends at a separator or a tone digit; the digit is the tone of
    // the run's last syllable.
    auto flush = [&](int digitTone, bool last) -> bool {
        // A digit with no letters before it, as in "hao 3", rejects the text.
        if (run.empty())
            return digitTone == 0;
        const auto split = splitRun(run, last && lastMayBePartial && digitTone == 0);
        run.clear();
        if (!split)
            return false;
        out << *split;
        if (digitTone) {
            // A digit that disagrees with a mark rejects: hǎo4 fails, hǎo3 passes. A run ended by
            // a digit is never a partial last syllable.
            if (out.back().tone && out.back().tone != digitTone)
                return false;
            out.back().tone = digitTone;
        }
        return true;
    };
    for (std::size_t i = 0; i < ls->size(); ++i) {
        const QChar c = (*ls)[i].c;
        if (c.isLetter())
            run.push_back((*ls)[i]);
        else if (!flush(c.isDigit() ? c.digitValue() : 0, false))
            return std::nullopt;
    }
    // The last run may be partial; text of separators alone gives nullopt. xi'an gives xi and an,
    // while xian gives one syllable.
    if (!flush(0, true) || out.isEmpty())
        return std::nullopt;
    return out;
}

} // namespace cx::text::pinyin
