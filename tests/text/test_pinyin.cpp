#include "text/pinyin.h"

#include <gtest/gtest.h>

namespace {

using cx::text::pinyin::Syllable;

// "ma3 shang" style: letters with the tone digit where one is given.
QString written(const std::optional<QList<Syllable>> &s)
{
    if (!s)
        return QStringLiteral("(not pinyin)");
    QStringList out;
    for (const Syllable &x : *s)
        out << x.letters + (x.tone ? QString::number(x.tone) : QString());
    return out.join(QLatin1Char(' '));
}

TEST(Pinyin, TypedPinyinInEveryForm)
{
    const struct {
        const char *typed;
        bool partial;
        const char *syllables;
    } cases[] = {
        {"mashang", false, "ma shang"},
        {"ma shang", false, "ma shang"},
        {"MaShang", false, "ma shang"},
        {"mǎshàng", false, "ma3 shang4"},
        {"ma3shang4", false, "ma3 shang4"},
        {"ma3 shang", false, "ma3 shang"},
        {"māma", false, "ma1 ma"},
        {"lǜ", false, "lv4"},
        {"lv4", false, "lv4"},
        {"lu:4", false, "lv4"},
        {"lüe", false, "lve"},
        {"nue4", false, "nve4"},
        {"xian", false, "xian"},      // the fewest syllables
        {"xi'an", false, "xi an"},    // unless the user splits them
        {"fangan", false, "fang an"}, // a tie goes to the longer first syllable
        {"zhuangzhuang", false, "zhuang zhuang"},
        {"ng", false, "ng"},
        {"mash", true, "ma sh"},
        {"mash", false, "(not pinyin)"},
        {"ms", false, "(not pinyin)"},
        {"yfss", true, "(not pinyin)"},
        {"ma6", false, "(not pinyin)"},
        {"3ma", false, "(not pinyin)"},
        {"mǎ4", false, "(not pinyin)"}, // two tones on one syllable
        {"horse", false, "(not pinyin)"},
        {"马", false, "(not pinyin)"},
        {"", false, "(not pinyin)"},
        {"  ", false, "(not pinyin)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(written(cx::text::pinyin::parseTyped(QString::fromUtf8(c.typed), c.partial)),
                  QString::fromUtf8(c.syllables))
            << c.typed;
}

TEST(Pinyin, WrittenSyllablesAndSplitting)
{
    const struct {
        const char *written;
        const char *letters;
        int tone;
    } marked[] = {{"mǎ", "ma", 3}, {"LǙ", "lv", 3}, {"de", "de", 5}, {"xing2", "xing", 2},
                  {"ǹg", "ng", 4}, {"a-b", "", 0},  {"ma34", "", 0}};
    for (const auto &c : marked) {
        const Syllable s = cx::text::pinyin::fromMarked(QString::fromUtf8(c.written));
        EXPECT_EQ(s.letters, QString::fromUtf8(c.letters)) << c.written;
        EXPECT_EQ(s.tone, c.tone) << c.written;
    }
    EXPECT_EQ(cx::text::pinyin::splitSyllables(QStringLiteral("yifanfengshun")),
              (QStringList{"yi", "fan", "feng", "shun"}));
    EXPECT_EQ(cx::text::pinyin::splitSyllables(QStringLiteral("yifanfengsh"), true),
              (QStringList{"yi", "fan", "feng", "sh"}));
    EXPECT_TRUE(cx::text::pinyin::splitSyllables(QStringLiteral("yfss")).isEmpty());
    EXPECT_TRUE(cx::text::pinyin::splitSyllables(QStringLiteral("Ma")).isEmpty()); // key letters are lower case
    EXPECT_TRUE(cx::text::pinyin::isSyllable(QStringLiteral("lve")));
    EXPECT_FALSE(cx::text::pinyin::isSyllable(QStringLiteral("lue"))); // typed, not a key
}

// Where the tone mark goes, for every kind of syllable.
TEST(Pinyin, ToneMarkPlacement)
{
    const struct {
        const char *letters;
        int tone;
        const char *written;
    } cases[] = {
        // a, then e, then the o of ou, else the last vowel
        {"ma", 3, "mǎ"},
        {"hao", 3, "hǎo"},
        {"huai", 2, "huái"},
        {"xue", 2, "xué"},
        {"lei", 4, "lèi"},
        {"er", 2, "ér"},
        {"zhou", 1, "zhōu"},
        {"guo", 2, "guó"},
        {"xiong", 2, "xióng"},
        {"liu", 2, "liú"}, // iu: on the u
        {"gui", 4, "guì"}, // ui: on the i
        {"yi", 1, "yī"},
        {"bu", 4, "bù"},
        // ü, written ü or v
        {"lv", 4, "lǜ"},
        {"lü", 3, "lǚ"},
        {"nve", 4, "nüè"},
        {"lve", 5, "lüe"},
        // the neutral tone, no tone, no such tone: unmarked
        {"de", 5, "de"},
        {"de", 0, "de"},
        {"lv", 0, "lü"},
        {"ma", 6, "ma"},
        // no vowel: on the nasal, as Unicode writes them
        {"ng", 2, "ńg"},
        {"ng", 3, "ňg"},
        {"ng", 4, "ǹg"},
        {"n", 2, "ń"},
        {"m", 2, "ḿ"},
        {"m", 4, "m\u0300"},
        {"hm", 4, "hm\u0300"},
        {"hm", 2, "hḿ"},
        {"hng", 2, "hńg"},
        {"hm", 5, "hm"},
        {"r", 5, "r"},
        // capitals stay
        {"Ma", 3, "Mǎ"},
        {"ZHONG", 1, "ZHŌNG"},
        {"LV", 4, "LǛ"},
        {"", 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cx::text::pinyin::marked(QString::fromUtf8(c.letters), c.tone), QString::fromUtf8(c.written))
            << c.letters << c.tone;
}

// CC-CEDICT's numbered syllables as they are written.
TEST(Pinyin, NumberedSyllables)
{
    const std::pair<const char *, const char *> cases[] = {
        {"zhong1", "zhōng"}, {"guo2", "guó"}, {"lu:4", "lǜ"},  {"lv3", "lǚ"},    {"nü3", "nǚ"},
        {"hou4", "hòu"},     {"liu2", "liú"}, {"gui4", "guì"}, {"de5", "de"},    {"de", "de"},
        {"Zhong1", "zhōng"}, {"er2", "ér"},   {"r5", "r"},     {"xx5", "xx"},    {"zhong6", ""},
        {"zhong1x", ""},     {"", ""},        {"中", ""},      {"m2", "ḿ"},      {"ng2", "ńg"},
        {"hm5", "hm"},       {"hng5", "hng"}, {"zhong0", ""},  {"zhuangx1", ""},
    };
    for (const auto &[in, want] : cases)
        EXPECT_EQ(cx::text::pinyin::fromNumbered(QString::fromUtf8(in)), QString::fromUtf8(want)) << in;
}

// The file names of the recorded syllables: ü as v, the neutral tone 5.
TEST(Pinyin, MarkedToNumbered)
{
    const std::pair<const char *, const char *> cases[] = {
        {"mā", "ma1"}, {"má", "ma2"},   {"mǎ", "ma3"},       {"mà", "ma4"}, {"ma", "ma5"},
        {"lǜ", "lv4"}, {"nüè", "nve4"}, {"zhōng", "zhong1"}, {"Ér", "er2"}, {"", ""},
        {"中", ""},    {"ma3", ""},     {"ńg", "ng2"},       {"ḿ", "m2"},   {"hm̀", "hm4"},
    };
    for (const auto &[in, want] : cases) {
        EXPECT_EQ(cx::text::pinyin::numbered(QString::fromUtf8(in)), QString::fromUtf8(want)) << in;
        if (*want) { // and back again
            EXPECT_EQ(cx::text::pinyin::fromNumbered(QString::fromUtf8(want)), QString::fromUtf8(in).toLower()) << in;
        }
    }
}

} // namespace
