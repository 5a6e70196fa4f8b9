// The idiom list and sayings readers on excerpts of their packages, and the
// cleaning and merging of the sayings.
#include "stores/collections.h"
#include "stores/sources.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace cx::stores;

namespace {

const QString kFixtures = QStringLiteral(CX_SOURCE_DIR "/tests/stores/fixtures");

} // namespace

TEST(CollectionSources, ReadTheTablesOutOfThePackageScripts)
{
    // The idiom script also holds two pinyin indexes in the same shape.
    const QStringList idioms = readIdiomList(readSource(kFixtures + QStringLiteral("/cnchar.idiom.min.js")));
    ASSERT_EQ(idioms.size(), 13);
    EXPECT_EQ(idioms.front(), QStringLiteral("一丘之貉"));
    EXPECT_TRUE(idioms.contains(QStringLiteral("为渊驱鱼，为丛驱雀")));

    const QList<QStringList> sayings = readSayingScript(readSource(kFixtures + QStringLiteral("/cnchar.xhy.min.js")));
    ASSERT_EQ(sayings.size(), 21);
    EXPECT_EQ(sayings.front(), (QStringList{QStringLiteral("做贼碰上劫路人"), QStringLiteral("坏到一块了；冤家路窄")}));

    // An escaped quote and backslash inside the literal; a broken document is skipped.
    const QList<QJsonDocument> docs = scriptJson(R"(a=JSON.parse('{"a":["it\'s","\\u4e2d"]}'),b=JSON.parse('{'))");
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].object().value(QLatin1String("a")).toArray().at(0).toString(), QStringLiteral("it's"));
    EXPECT_EQ(docs[0].object().value(QLatin1String("a")).toArray().at(1).toString(), QStringLiteral("中"));

    EXPECT_THROW(readIdiomList("var x = 1;"), std::runtime_error);
}

TEST(Sayings, CleaningRepairsOnlyWhatIsCertain)
{
    struct Case {
        const char *first, *second, *wantFirst, *wantSecond;
    } cases[] = {
        // pinyin hints cut short by the source
        {"祖传的皮袄", "里外孬（n", "祖传的皮袄", "里外孬"},
        {"铁匠无样", "边打边相（xi", "铁匠无样", "边打边相"},
        {"牛犊子拉车", "乱了套；拽（zhu", "牛犊子拉车", "乱了套；拽"},
        {"带了秤杆忘了砣", "丢三落（l", "带了秤杆忘了砣", "丢三落四"},
        {"船帮做棺材", "漂流了半辈子才成（盛", "船帮做棺材", "漂流了半辈子才成（盛）"},
        // a hint in the first part took the answer along
        {"糌粑（x", "n b", "", ""},
        // stray marks, half-width punctuation, colons
        {"张飞吃秤砣", "铁了心、", "张飞吃秤砣", "铁了心"},
        {"见了猫就怕", "胆小如．鼠", "见了猫就怕", "胆小如鼠"},
        {"上轿才扎耳朵眼", "临时忙;临时突击", "上轿才扎耳朵眼", "临时忙；临时突击"},
        {"龙王爷招亲", "水里来,水里去", "龙王爷招亲", "水里来，水里去"},
        {"瞎子摸象", "各说各有理：有偏见", "瞎子摸象", "各说各有理；有偏见"},
        {"吴刚砍桂树", "没完没：了", "吴刚砍桂树", "没完没了"},
        {"戏台上卖螃蟹", "买卖不大，：架子不小", "戏台上卖螃蟹", "买卖不大，架子不小"},
        {"有了一福想二福，有了肉：吃嫌豆腐", "贪得无厌", "有了一福想二福，有了肉吃嫌豆腐", "贪得无厌"},
        // typos of like shape; a like sound may be the pun and stays
        {"做梦坐飞机", "想人非非", "做梦坐飞机", "想入非非"},
        {"王八的脖子", "能伸：能缩；缩回去了", "王八的脖子", "能伸能缩；缩回去了"},
        {"外甥打灯笼", "照舅", "外甥打灯笼", "照舅"},
        {"窗户上的纸", "一桶就穿", "窗户上的纸", "一桶就穿"},
        // repeated answers go
        {"钟馗打饱嗝", "肚里有鬼；肚里有鬼", "钟馗打饱嗝", "肚里有鬼"},
    };
    for (const Case &c : cases) {
        const QStringList got = cleanSaying({QString::fromUtf8(c.first), QString::fromUtf8(c.second)});
        const QStringList want =
            *c.wantFirst ? QStringList{QString::fromUtf8(c.wantFirst), QString::fromUtf8(c.wantSecond)} : QStringList{};
        EXPECT_EQ(got, want) << c.first << " / " << c.second << " gave " << got.join(QLatin1Char('|')).toStdString();
    }
}

TEST(Sayings, RowsMergeTheSourceIntoTheStarterSet)
{
    const QList<QStringList> starter{{QStringLiteral("外甥打灯笼"), QStringLiteral("照舅（旧）")},
                                     {QStringLiteral("梁山泊的军师"), QStringLiteral("吴用（无用）")},
                                     {QStringLiteral("竹篮打水"), QStringLiteral("一场空")}};
    const QList<QStringList> source{{QStringLiteral("外甥打灯笼"), QStringLiteral("照旧；一个样")},
                                    {QStringLiteral("梁山泊的军师"), QStringLiteral("无用")},
                                    {QStringLiteral("钱串子脑袋"), QStringLiteral("见窟窿就钻")},
                                    {QStringLiteral("糌粑（x"), QStringLiteral("n b")},
                                    {QStringLiteral("钱串子脑袋"), QStringLiteral("见钱眼开；见窟窿就钻")}};
    SayingCounts c;
    const QList<QStringList> rows = sayingRows(starter, source, &c);
    const QList<QStringList> want{{QStringLiteral("外甥打灯笼"), QStringLiteral("照舅（旧）；一个样")},
                                  {QStringLiteral("梁山泊的军师"), QStringLiteral("吴用（无用）")},
                                  {QStringLiteral("竹篮打水"), QStringLiteral("一场空")},
                                  {QStringLiteral("钱串子脑袋"), QStringLiteral("见窟窿就钻；见钱眼开")}};
    EXPECT_EQ(rows, want);
    EXPECT_EQ(c.dropped, 1);
    EXPECT_EQ(c.merged, 3);
    EXPECT_EQ(c.fromStarter, 1);
}
