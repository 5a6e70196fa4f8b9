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

} // namespace
