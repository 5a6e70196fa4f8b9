// The repairs of the explanation source and the pinyin of words no
// dictionary reads. The texts are excerpts of the source as installed.
#include "stores/repair.h"
#include "stores/segment.h"

#include <gtest/gtest.h>

using namespace cx::stores;

namespace {

using Cases = std::vector<std::pair<const char *, const char *>>;

void expectAll(QString (*repair)(const QString &), const Cases &cases)
{
    for (const auto &[in, want] : cases)
        EXPECT_EQ(repair(QString::fromUtf8(in)), QString::fromUtf8(want)) << in;
}

} // namespace

TEST(Repair, LostCharacters)
{
    expectAll(restoreLostCharacters,
              {
                  {"大可两手合围◇因以\"墓木已拱\"为慨叹人逝已久之词。",
                   "大可两手合围。后因以\"墓木已拱\"为慨叹人逝已久之词。"},
                  {"事见《晋书．王戎传》◇因以指悍妻所畏服的人。", "事见《晋书．王戎传》。后因以指悍妻所畏服的人。"},
                  {"天知，神知，我知，子知∥谓无知!", "天知，神知，我知，子知。何谓无知!"},
                  {"中国共产党创始人之一〓北黄冈人。", "中国共产党创始人之一。湖北黄冈人。"},
                  {"1.竹制管乐器♂吹﹐有吹孔一", "1.竹制管乐器。横吹﹐有吹孔一"},
                  {"2.现在对，而过去错了‖有悔悟之意。", "2.现在对，而过去错了。含有悔悟之意。"},
                  {"去错了。‖有悔悟之意", "去错了。含有悔悟之意"}, // no second "。"
                  {"霍然很快的样子≤快病就好了。", "霍然很快的样子。很快病就好了。"},
                  // Symbols that are what they are.
                  {"另见jiē∥guǒ。", "另见jiē∥guǒ。"},
                  {"若r１=０，则（０≤r１＜b）。", "若r１=０，则（０≤r１＜b）。"},
                  {"《太平御览》卷九七○引《宋书》", "《太平御览》卷九七○引《宋书》"},
                  {"晋有邑由养真。见□贾执《英贤传》", "晋有邑由养真。见□贾执《英贤传》"},
                  {"八路军一二∈进入晋西北地区", "八路军一二∈进入晋西北地区"},
                  {"面积=长×宽。", "面积=长×宽。"},
              });
}

TEST(Repair, SmallFormPunctuation)
{
    expectAll(fullWidthPunctuation,
              {
                  {"明清之际﹐秦腔由西东传﹐结合湖北民间曲调", "明清之际，秦腔由西东传，结合湖北民间曲调"},
                  {"候客﹑垫场﹑引人入胜", "候客、垫场、引人入胜"},
                  {"﹝孟敏﹞客居太原﹕何也﹖", "〔孟敏〕客居太原：何也？"},
              });
}

TEST(Repair, OpeningQuotes)
{
    expectAll(restoreOpeningQuotes,
              {
                  {"指空前绝后。同前不见古人，后不见来者”。", "指空前绝后。同“前不见古人，后不见来者”。"},
                  {"面积581平方千米。又名莱蒙湖”。", "面积581平方千米。又名“莱蒙湖”。"},
                  {"由此称地图集为阿特拉斯”。", "由此称地图集为“阿特拉斯”。"},
                  {"所以又称克里特迈锡尼文化”。克里特", "所以又称“克里特迈锡尼文化”。克里特"},
                  {"亦作箕山之志”、“箕山之操”。", "亦作“箕山之志”、“箕山之操”。"},
                  {"语出《战国策·楚策四》亡羊而补牢，未为迟也。”丢失了羊",
                   "语出《战国策·楚策四》：“亡羊而补牢，未为迟也。”丢失了羊"},
                  {"杜甫《梦李白》诗落月满屋梁，犹疑照颜色。”后以停云",
                   "杜甫《梦李白》诗：“落月满屋梁，犹疑照颜色。”后以停云"},
                  {"②又称数学期望”、均值”。概率论的基本概念。", "②又称“数学期望”、“均值”。概率论的基本概念。"},
                  {"道家称修真得道”或成仙”的人。", "道家称“修真得道”或“成仙”的人。"},
                  {"的本色。后以青出于蓝”比喻学生胜于先生。", "的本色。后以“青出于蓝”比喻学生胜于先生。"},
                  {"②婢女。参见丫鬟”。", "②婢女。参见“丫鬟”。"},
                  {"见圣彼得堡”(303页)。", "见“圣彼得堡”(303页)。"},
                  // What follows a name says it is one.
                  {"擘蓝”的俗称。见擘蓝”(890页)。", "“擘蓝”的俗称。见“擘蓝”(890页)。"},
                  {"零售”的对称。在生产者之间", "“零售”的对称。在生产者之间"},
                  {"①陀螺仪”的简称。", "①“陀螺仪”的简称。"},
                  {"一个国家，两种制度”的简称。", "一个国家，两种制度”的简称。"}, // where it starts is unsure
                  {"与主观世界”相对。哲学上指", "与“主观世界”相对。哲学上指"},
                  {"常与欲加之罪”连用，表示", "常与“欲加之罪”连用，表示"},
                  {"富含淀粉，有水中玉米”之称。", "富含淀粉，有“水中玉米”之称。"},
                  {"豪，通毫”。比喻", "豪，通“毫”。比喻"},
                  {"采通彩”，颜色，花色。", "采通“彩”，颜色，花色。"},
                  {"普通法律”的对称。宪法和", "“普通法律”的对称。宪法和"},
                  // Where the quotation starts is unsure: left as it is.

                  {"《朱子语类》卷二九今人有些小利害。”", "《朱子语类》卷二九今人有些小利害。”"},
                  {"称为“中国”", "称为“中国”"},
              });
}

TEST(Repair, SelfReferences)
{
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"笔床", "1.见\"笔床\"。", ""},
        {"面糊", "1.亦作\"面糊\"。\n2.用面粉加水调成的糊状物。\n3.指性格粘糊的人。",
         "1.用面粉加水调成的糊状物。\n2.指性格粘糊的人。"},
        {"迁升", "1.亦作\"迁升\"。亦作\"迁升\"。\n2.谓进升官职。", "1.谓进升官职。"},
        // A reference to another form stays.
        {"反复无常", "1.见\"反覆无常\"。", "1.见\"反覆无常\"。"},
        {"岳渎", "1.亦作\"岳渎\"。亦作\"岳瀆\"。\n2.五岳和四渎的并称。",
         "1.亦作\"岳渎\"。亦作\"岳瀆\"。\n2.五岳和四渎的并称。"},
    };
    for (const auto &[word, in, want] : cases)
        EXPECT_EQ(withoutSelfReferences(QString::fromUtf8(word), QString::fromUtf8(in)), QString::fromUtf8(want)) << in;
    // An entry that only pointed to itself takes the entry of the form it meant.
    const auto variant = [](const QString &w) {
        return w == QStringLiteral("反复无常") ? QStringLiteral("1.形容变化不定。") : QString();
    };
    EXPECT_EQ(repairExplanation(QStringLiteral("反复无常"), QStringLiteral("1.见\"反复无常\"。"), variant),
              QStringLiteral("1.形容变化不定。"));
    EXPECT_EQ(repairExplanation(QStringLiteral("笔床"), QStringLiteral("1.见\"笔床\"。"), variant), QString());
}

TEST(Repair, RunInExamples)
{
    const std::tuple<const char *, const char *, const char *> cases[] = {
        // After the note in brackets that ends the sense the examples start:
        // moved after the senses.
        {"昏黄", "暗淡凝的黄色（用于天色、灯光等）月色～。", "暗淡凝的黄色（用于天色、灯光等）。\n例：月色昏黄。"},
        {"活该",
         "①表示应该这样，一点也不委屈（有值不得怜惜的意思）～如此。②〈方〉应该；该当（含命中注定意）我～有救"
         "，碰上了这样的好医生。",
         "①表示应该这样，一点也不委屈（有值不得怜惜的意思）。②〈方〉应该；该当（含命中注定意）。\n"
         "例：活该如此。\n例：我活该有救，碰上了这样的好医生。"},
        {"分头",
         "分头1若干人分几个方面（进行工作）～办理 ㄧ大家～去准备。 分头2 "
         "[fēntóu]短头发向两边分开梳的式样他留着～。",
         "分头1若干人分几个方面（进行工作）。 分头2 [fēntóu]短头发向两边分开梳的式样他留着分头。\n"
         "例：分头办理；大家分头去准备。"},
        // Where the examples start is unsure they stay, written out.
        {"口哨儿", "双唇合拢，中间留一小孔（有的把手指插在口内），使气流通过而发出的像吹哨子的声音吹～。",
         "双唇合拢，中间留一小孔（有的把手指插在口内），使气流通过而发出的像吹哨子的声音吹口哨儿。"},
        {"樊篱", "篱笆。比喻对事物的限制冲破旧礼教的～。", "篱笆。比喻对事物的限制冲破旧礼教的樊篱。"},
        {"风光", "风景；景象北国～ㄧ～旖旎（yǐnǐ）ㄧ青山绿水～好。",
         "风景；景象北国风光；风光旖旎（yǐnǐ）；青山绿水风光好。"},
        {"交加", "（两种事物）同时出现或同时加在一个人身上风雪～ㄧ惊喜～。",
         "（两种事物）同时出现或同时加在一个人身上风雪交加；惊喜交加。"},
        // A range of numbers keeps its "～"; a mark of the word form is written out.
        {"磁铁矿", "摩斯硬度55～65。", "摩斯硬度55～65。"},
        {"开方", "开方1（～儿）开药方。", "开方1（开方儿）开药方。"},
        {"东…西…", "表示‘这里…那里…’的意思～奔～跑。", "表示‘这里…那里…’的意思～奔～跑。"},
    };
    for (const auto &[word, in, want] : cases)
        EXPECT_EQ(moveExamples(QString::fromUtf8(word), QString::fromUtf8(in)), QString::fromUtf8(want)) << in;
}

TEST(Repair, DamageCensus)
{
    EXPECT_EQ(damageIn(QStringLiteral("面糊"), QStringLiteral("1.亦作\"面糊\"。\n2.合围◇因以﹐同百口莫辩”。狂风～ㄧ")),
              (QStringList{QStringLiteral("◇"), QStringLiteral("small-form punctuation"),
                           QStringLiteral("lost opening quote"), QStringLiteral("run-in example"),
                           QStringLiteral("self-reference")}));
    EXPECT_TRUE(damageIn(QStringLiteral("中国"), QStringLiteral("1.“中国”，硬度55～65。")).isEmpty());
}

TEST(WordSpeller, CutsIntoTheLongestKnownWords)
{
    // Readings as @pinyin-pro/data gives them; 说, 长, 重, 觉, 地 are filed
    // under their most common reading, as a character's own entry gives it.
    WordSpeller s;
    const Cases words{{"银行", "yín háng"},  {"行长", "háng zhǎng"},      {"说话", "shuō huà"},    {"长大", "zhǎng dà"},
                      {"重新", "chóng xīn"}, {"觉得", "jué de"},          {"一会儿", "yī huì er"}, {"地方", "dì fāng"},
                      {"研究", "yán jiū"},   {"研究生", "yán jiū shēng"}, {"生命", "shēng mìng"}};
    for (const auto &[w, p] : words)
        s.addWord(QString::fromUtf8(w), QString::fromUtf8(p));
    const Cases readings{{"说", "shuō"}, {"说", "shuì"}, {"行", "xíng"}, {"长", "cháng"}, {"重", "zhòng"},
                         {"觉", "jué"},  {"地", "dì"},   {"人", "rén"},  {"成", "chéng"}, {"始", "shǐ"},
                         {"开", "kāi"},  {"卡", "kǎ"},   {"拉", "lā"},   {"东", "dōng"},  {"西", "xī"}};
    for (const auto &[c, p] : readings)
        s.addReading(QString::fromUtf8(c).toUcs4().front(), QString::fromUtf8(p));

    const Cases cases{
        {"银行行长", "yín háng háng zhǎng"},
        {"说话", "shuō huà"},
        {"长大", "zhǎng dà"},
        {"重新", "chóng xīn"},
        {"觉得", "jué de"},
        {"一会儿", "yī huì er"},
        {"地方", "dì fāng"},
        {"说话人", "shuō huà rén"}, // a word and a character
        {"长大成人", "zhǎng dà chéng rén"},
        {"地方银行", "dì fāng yín háng"},
        {"重新开始", "chóng xīn kāi shǐ"},
        {"说", "shuō"},                     // the first reading given is the most common
        {"研究生命", "yán jiū shēng mìng"}, // fewest pieces, then fewest single characters
        {"说话，长大", "shuō huà，zhǎng dà"},
        {"卡拉OK", "kǎ lā OK"},
        {"东…西…", "dōng…xī…"},
        {"说话鑫", ""}, // a character without a reading
    };
    for (const auto &[w, want] : cases)
        EXPECT_EQ(s.spell(QString::fromUtf8(w)), QString::fromUtf8(want)) << w;
    EXPECT_TRUE(s.hasWord(QStringLiteral("长大")));
    EXPECT_FALSE(s.hasWord(QStringLiteral("长大成人")));
}
