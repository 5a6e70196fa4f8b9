// Builds every store from the fixture excerpts under fixtures/ and reads
// them back as the program does.
#include "data/error.h"
#include "data/search.h"
#include "data/store.h"
#include "data/storenames.h"
#include "stores/builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using namespace cx::stores;
namespace names = cx::data::stores;

namespace {

// Every fixture path hangs off the source tree, so the tests read the excerpts in place and write
// only into the temporary folder.
const QString kFixtures = QStringLiteral(CX_SOURCE_DIR "/tests/stores/fixtures");

// Points every source of the build at its fixture. Only the starter folder can be swapped, which
// the failed-build test does with a copy holding a broken riddle file.
SourcePaths fixtureSources(const QString &starter = kFixtures + QStringLiteral("/starter"))
{
    SourcePaths p;
    p.unihanReadings = kFixtures + QStringLiteral("/Unihan_Readings.txt");
    p.unihanIrg = kFixtures + QStringLiteral("/Unihan_IRGSources.txt");
    p.unihanVariants = kFixtures + QStringLiteral("/Unihan_Variants.txt");
    p.cjkRadicals = kFixtures + QStringLiteral("/CJKRadicals.txt");
    p.wubi = kFixtures + QStringLiteral("/wubi86.dict.yaml");
    p.terraPinyin = kFixtures + QStringLiteral("/terra_pinyin.dict.yaml");
    p.radicalScript = kFixtures + QStringLiteral("/cnchar.radical.min.js");
    p.explanations = kFixtures + QStringLiteral("/explanation");
    p.wordPinyin = kFixtures + QStringLiteral("/complete.json");
    p.cedict = kFixtures + QStringLiteral("/cedict_ts.u8.js");
    p.characterFrequency = kFixtures + QStringLiteral("/frequencyjunda.txt.js");
    p.strokes = kFixtures + QStringLiteral("/strokes");
    p.voice = kFixtures + QStringLiteral("/voice");
    p.starter = starter;
    p.idiomList = kFixtures + QStringLiteral("/cnchar.idiom.min.js");
    p.sayings = kFixtures + QStringLiteral("/cnchar.xhy.min.js");
    return p;
}

// Connection settings for one store file. The password has to be that store's own, as
// WrongPasswordFails shows.
cx::data::ConnectionSettings settings(const QString &path, const QString &password)
{
    cx::data::ConnectionSettings s;
    s.provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    s.dataSource = path;
    s.password = password;
    return s;
}

// Rows of a selection as maps of field → value.
std::vector<std::map<QString, QString>> rows(const QString &path, const names::StoreFile &store, const QString &sql)
{
    // Opens a new connection on each call and returns every value as text keyed by field name, so
    // callers compare IDs and counts as strings such as "1".
    cx::data::StoreConnection c(settings(path, names::password(store)));
    const cx::data::ResultSet r = c.select(sql);
    std::vector<std::map<QString, QString>> out;
    for (int i = 0; i < r.rowCount(); ++i) {
        std::map<QString, QString> row;
        for (int f = 0; f < r.fields.size(); ++f)
            row[r.fields[f]] = r.at(i, f);
        out.push_back(row);
    }
    return out;
}

// Each test gets a fresh temporary folder. The stores are written to its dat subfolder, and
// everything goes when the folder is destroyed with the fixture.
class Builder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        out = dir.path() + QStringLiteral("/dat");
    }

    // Builds the chosen stores, all of them by default, from the given sources into out. Each
    // progress line the builder reports is collected for the tests to check.
    BuildReport build(unsigned stores = kAllStores, const SourcePaths &sources = fixtureSources())
    {
        BuildOptions o;
        o.outDir = out;
        o.sources = sources;
        o.stores = stores;
        o.progress = [this](const QString &line) { progress << line; };
        return buildStores(o);
    }

    QString file(const names::StoreFile &s) const
    {
        // Only the file name of the store's path is kept, so a store named with a folder still
        // resolves inside out.
        return out + QLatin1Char('/') + QFileInfo(QString::fromLatin1(s.file)).fileName();
    }

    auto select(const names::StoreFile &s, const QString &sql) const { return rows(file(s), s, sql); }

    int count(const names::StoreFile &s, const QString &table) const
    {
        // Reads the row count the builder records in the store's counts table. It gives -1 when
        // there is not exactly one entry, so a missing or duplicated entry fails any comparison
        // with a real count.
        const auto r = select(s, QStringLiteral("select rowcount from counts where tablename=\"%1\"").arg(table));
        return r.size() == 1 ? r[0].at(QStringLiteral("rowcount")).toInt() : -1;
    }

    QTemporaryDir dir;
    QString out;
    QStringList progress;
};

TEST_F(Builder, BuildsEveryStoreWithItsCounts)
{
    const BuildReport report = build();
    // The row counts the build reports per table for the fixture excerpts. The same numbers are
    // then read back from each store's counts table.
    const std::map<QString, int> expected{{QStringLiteral("cylib"), 29},  {QStringLiteral("成语"), 11},
                                          {QStringLiteral("歇后语"), 19}, {QStringLiteral("灯谜"), 2},
                                          {QStringLiteral("wylib"), 2},   {QStringLiteral("fyclib"), 2},
                                          {QStringLiteral("hzlib"), 8},   {QStringLiteral("hzbs"), 3}};
    std::map<QString, int> reported;
    for (const TableCount &t : report.tables)
        reported[t.table] = t.rows;
    EXPECT_EQ(reported, expected);
    // Three characters have stroke files among the fixtures, matching the three hzbs rows.
    EXPECT_EQ(report.strokeFiles, 3);
    EXPECT_FALSE(progress.isEmpty());

    EXPECT_EQ(count(names::kWords, QStringLiteral("cylib")), 29);
    EXPECT_EQ(count(names::kIdioms, QStringLiteral("成语")), 11);
    EXPECT_EQ(count(names::kIdioms, QStringLiteral("歇后语")), 19);
    EXPECT_EQ(count(names::kIdioms, QStringLiteral("灯谜")), 2);
    EXPECT_EQ(count(names::kClassical, QStringLiteral("fyclib")), 2);
    EXPECT_EQ(count(names::kCharacters, QStringLiteral("hzlib")), 8);
    EXPECT_EQ(count(names::kStrokes, QStringLiteral("hzbs")), 3);
    // Checks the recorded count against the rows really present in cylib.
    EXPECT_EQ(select(names::kWords, QStringLiteral("select * from cylib")).size(), 29u);

    // Nothing temporary is left beside the stores.
    const QStringList left = QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The listing must hold five store files plus the stroke and voice folders. Any leftover
    // temporary, such as a .part file, would make it differ.
    EXPECT_EQ(left, (QStringList{QStringLiteral("hzbs"), QStringLiteral("lxwa.dat"), QStringLiteral("lxwd.dat"),
                                 QStringLiteral("lxwe.dat"), QStringLiteral("lxwg.dat"), QStringLiteral("lxwi.dat"),
                                 QStringLiteral("voice")}));
}

// The tables and indexes as written: what every reader of the stores, this
// program's earlier versions included, finds. The search keys are left out.
TEST_F(Builder, WritesTheStoredSchema)
{
    build();
    // Every store carries this counts table, which count() reads.
    const QString counts = QStringLiteral("CREATE TABLE \"counts\" (\"tablename\" TEXT, \"rowcount\" TEXT)");
    // Each of the three idiom-store collections has the same columns and one index on ID.
    auto idiomTable = [](const QString &t) {
        return QStringList{QStringLiteral("CREATE TABLE \"%1\" (\"ID\" INTEGER, \"keyword\" TEXT, \"phonetic\" TEXT, "
                                          "\"descript\" TEXT)")
                               .arg(t),
                           QStringLiteral("CREATE INDEX \"%1_ID\" ON \"%1\" (\"ID\")").arg(t)};
    };
    struct Case {
        const names::StoreFile *store;
        QStringList schema;
    } cases[] = {
        {&names::kWords,
         {QStringLiteral("CREATE TABLE \"cylib\" (\"ID\" INTEGER, \"word\" TEXT, \"spell\" TEXT, \"ord\" TEXT, "
                         "\"content\" TEXT)"),
          QStringLiteral("CREATE INDEX \"cylib_ID\" ON \"cylib\" (\"ID\")"),
          QStringLiteral("CREATE INDEX \"cylib_spell\" ON \"cylib\" (\"spell\")"), counts}},
        {&names::kIdioms, idiomTable(QStringLiteral("成语")) + idiomTable(QStringLiteral("歇后语"))
                              + idiomTable(QStringLiteral("灯谜")) + QStringList{counts}},
        {&names::kClassical,
         {QStringLiteral("CREATE TABLE \"wylib\" (\"name\" TEXT, \"fname\" TEXT)"),
          QStringLiteral("CREATE TABLE \"fyclib\" (\"name\" TEXT, \"fname\" TEXT)"), counts}},
        {&names::kCharacters,
         {QStringLiteral("CREATE TABLE \"hzlib\" (\"ID\" INTEGER, \"name\" TEXT, \"oldname\" TEXT, \"part\" "
                         "TEXT, \"wbcode\" TEXT, \"spell\" TEXT, \"content\" TEXT)"),
          QStringLiteral("CREATE INDEX \"hzlib_ID\" ON \"hzlib\" (\"ID\")"),
          QStringLiteral("CREATE INDEX \"hzlib_oldname\" ON \"hzlib\" (\"oldname\")"),
          QStringLiteral("CREATE INDEX \"hzlib_part\" ON \"hzlib\" (\"part\")"),
          QStringLiteral("CREATE INDEX \"hzlib_wbcode\" ON \"hzlib\" (\"wbcode\")"),
          QStringLiteral("CREATE INDEX \"hzlib_spell\" ON \"hzlib\" (\"spell\")"), counts}},
        {&names::kStrokes,
         {QStringLiteral("CREATE TABLE \"hzbs\" (\"hz\" TEXT, \"hm\" TEXT)"),
          QStringLiteral("CREATE INDEX \"hzbs_hz\" ON \"hzbs\" (\"hz\")"), counts}},
    };
    for (const Case &c : cases) {
        cx::data::StoreConnection store(settings(file(*c.store), names::password(*c.store)));
        const cx::data::ResultSet r = store.select(
            QStringLiteral("select sql from sqlite_master where name not like 'search%' and sql is not null"));
        QStringList schema;
        for (int i = 0; i < r.rowCount(); ++i)
            schema << r.at(i, 0);
        // The comparison is ordered, so the order in which tables and indexes are listed is
        // checked too.
        EXPECT_EQ(schema, c.schema) << c.store->file;
    }
}

TEST_F(Builder, Characters)
{
    build(kCharacterStore);
    // IDs under 100 take in every row of the eight-character fixture.
    const auto all = select(names::kCharacters, QStringLiteral("select * from hzlib where ID>0 and ID<100"));
    ASSERT_EQ(all.size(), 8u);
    // The most frequent first; a character the frequency list lacks comes last.
    QString order;
    for (const auto &r : all)
        order += r.at(QStringLiteral("name"));
    EXPECT_EQ(order, QStringLiteral("一不中国和发水汉"));
    // IDs start at 1 with the most frequent character.
    EXPECT_EQ(all[0].at(QStringLiteral("ID")), QStringLiteral("1"));

    const auto zhong = select(names::kCharacters, QStringLiteral("select * from hzlib where name=\"中\""));
    ASSERT_EQ(zhong.size(), 1u);
    EXPECT_EQ(zhong[0].at(QStringLiteral("oldname")), QStringLiteral("中"));
    EXPECT_EQ(zhong[0].at(QStringLiteral("part")), QStringLiteral("丨"));
    EXPECT_EQ(zhong[0].at(QStringLiteral("wbcode")), QStringLiteral("K")); // the commented row kk is not read
    EXPECT_EQ(zhong[0].at(QStringLiteral("spell")), QStringLiteral("zhōng"));
    const QString content = zhong[0].at(QStringLiteral("content"));
    // The content opens with the readings, then the radical with its stroke counts, then the Wubi
    // code, each on its own line.
    EXPECT_TRUE(content.startsWith(QStringLiteral("读音：zhōng zhòng\n部首：丨　部外笔画：3　总笔画：4\n五笔：K\n")))
        << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("英文释义：central; center")));
    // Common words, the most used first, with their first sense.
    EXPECT_TRUE(content.contains(QStringLiteral("常用词：\n　中国：")));
    // Within the common words, the more used one comes earlier.
    EXPECT_LT(content.indexOf(QStringLiteral("中国：")), content.indexOf(QStringLiteral("中央：")));

    // The positional radical where the radical table has it, else Unihan's.
    const auto bySpell = select(names::kCharacters, QStringLiteral("select name, oldname, part, wbcode from hzlib"));
    std::map<QString, std::map<QString, QString>> byName;
    for (const auto &r : bySpell)
        byName[r.at(QStringLiteral("name"))] = r;
    // For 汉 the radical table's positional form differs from the plain radical; 水 keeps its own
    // form.
    EXPECT_EQ(byName[QStringLiteral("汉")][QStringLiteral("part")], QStringLiteral("氵"));
    EXPECT_EQ(byName[QStringLiteral("水")][QStringLiteral("part")], QStringLiteral("水"));
    EXPECT_EQ(byName[QStringLiteral("发")][QStringLiteral("part")], QStringLiteral("又"));
    EXPECT_EQ(byName[QStringLiteral("汉")][QStringLiteral("oldname")], QStringLiteral("漢"));
    EXPECT_EQ(byName[QStringLiteral("国")][QStringLiteral("oldname")], QStringLiteral("國"));
    EXPECT_EQ(byName[QStringLiteral("发")][QStringLiteral("oldname")], QStringLiteral("發"));
    EXPECT_EQ(byName[QStringLiteral("汉")][QStringLiteral("wbcode")], QStringLiteral("IC"));
    // The lookups of the character window find them.
    EXPECT_EQ(select(names::kCharacters, QStringLiteral("select * from hzlib where part =\"氵\"")).size(), 1u);
    EXPECT_EQ(select(names::kCharacters, QStringLiteral("select * from hzlib where oldname =\"國\"")).size(), 1u);
    EXPECT_EQ(select(names::kCharacters, QStringLiteral("select * from hzlib where spell =\"shuǐ\"")).size(), 1u);
}

TEST_F(Builder, Words)
{
    build(kWordStore);
    const auto all = select(names::kWords, QStringLiteral("select * from cylib"));
    std::map<QString, std::map<QString, QString>> byWord;
    for (const auto &r : all)
        byWord[r.at(QStringLiteral("word"))] = r;
    // Left out: one-character entries, broken headwords, empty and garbled
    // explanations; the repaired headword merges with the one written right.
    for (const char *gone : {"中", "三j", "糠fdb7", "下寮", "为渊驱鱼﹐为丛驱雀"})
        EXPECT_EQ(byWord.count(QString::fromUtf8(gone)), 0u) << gone;
    // The headword with the full-width comma survives as one row, merged with its broken twin.
    ASSERT_EQ(byWord.count(QStringLiteral("为渊驱鱼，为丛驱雀")), 1u);
    EXPECT_EQ(byWord.count(QStringLiteral("卡拉OK")), 1u);

    // Pinyin from the first dictionary that has the word; none gives empty.
    EXPECT_EQ(byWord[QStringLiteral("中国")][QStringLiteral("spell")], QStringLiteral("zhōng guó"));
    EXPECT_EQ(byWord[QStringLiteral("一下")][QStringLiteral("spell")], QStringLiteral("yī xià"));
    EXPECT_EQ(byWord[QStringLiteral("一袭")][QStringLiteral("spell")], QStringLiteral("yī xí"));     // CC-CEDICT
    EXPECT_EQ(byWord[QStringLiteral("丁差")][QStringLiteral("spell")], QStringLiteral("dīng chāi")); // Rime
    // A word no dictionary reads is cut into the words and characters it has.
    EXPECT_EQ(byWord[QStringLiteral("卡拉OK")][QStringLiteral("spell")], QStringLiteral("kǎ lā OK"));
    // The comma stays in the pinyin, between the readings of the two halves.
    EXPECT_EQ(byWord[QStringLiteral("为渊驱鱼，为丛驱雀")][QStringLiteral("spell")],
              QStringLiteral("wèi yuān qū yú，wèi cóng qū què"));
    // No word is left without pinyin.
    for (const auto &[word, row] : byWord)
        EXPECT_FALSE(row.at(QStringLiteral("spell")).isEmpty()) << word.toStdString();

    // Words the explanations lack, or explain with garbled text, have
    // CC-CEDICT's senses, marked as English.
    EXPECT_EQ(byWord[QStringLiteral("音乐")][QStringLiteral("content")],
              QStringLiteral("〔英〕music; 量词：张、曲、段"));
    EXPECT_EQ(byWord[QStringLiteral("音乐")][QStringLiteral("spell")], QStringLiteral("yīn yuè"));
    EXPECT_EQ(byWord[QStringLiteral("丁青")][QStringLiteral("content")],
              QStringLiteral("〔英〕see 丁青县[dīng qīng xiàn]"));
    // ñ is outside GBK: the letter loses its accent.
    EXPECT_EQ(byWord[QStringLiteral("厄尔尼诺")][QStringLiteral("content")],
              QStringLiteral("〔英〕(meteorology) El Nino"));
    EXPECT_EQ(byWord[QStringLiteral("厄尔尼诺")][QStringLiteral("spell")], QStringLiteral("è ěr ní nuò"));
    EXPECT_EQ(byWord[QStringLiteral("一丘之貉")][QStringLiteral("content")],
              QStringLiteral("〔英〕jackals of the same tribe (idiom); fig. They are all just as bad as each other."));
    // The traditional form of the word goes into ord.
    EXPECT_EQ(byWord[QStringLiteral("中国")][QStringLiteral("ord")], QStringLiteral("中國"));
    EXPECT_EQ(byWord[QStringLiteral("发展")][QStringLiteral("ord")], QStringLiteral("發展"));

    // Explanations with their line breaks normalised and lines trimmed.
    const QString heart = byWord[QStringLiteral("中心")][QStringLiteral("content")];
    EXPECT_FALSE(heart.isEmpty());
    EXPECT_FALSE(heart.contains(QLatin1Char('\r')));
    // Each line must equal its trimmed self, so no line keeps leading or trailing space.
    for (const QString &line : heart.split(QLatin1Char('\n')))
        EXPECT_EQ(line, line.trimmed());

    // IDs from 1, the most used word first.
    EXPECT_EQ(all.front().at(QStringLiteral("ID")), QStringLiteral("1"));
    EXPECT_EQ(all.front().at(QStringLiteral("word")), QStringLiteral("中国"));
}

// The search keys written beside the word and character tables find the
// rows as typed: pinyin, initials, traditional forms, English, codes.
TEST_F(Builder, SearchKeysFindTheRowsAsTyped)
{
    // Both stores are built, since the cases search both the word table and the character table.
    build(kWordStore | kCharacterStore);
    const struct {
        const names::StoreFile *store;
        const char *table, *query, *top;
    } cases[] = {
        {&names::kWords, "cylib", "zhongguo", "中国"}, {&names::kWords, "cylib", "zhōng guó", "中国"},
        {&names::kWords, "cylib", "zg", "中国"},       {&names::kWords, "cylib", "中國", "中国"},
        {&names::kWords, "cylib", "china", "中国"},    {&names::kWords, "cylib", "fa1zhan3", "发展"},
        {&names::kCharacters, "hzlib", "國", "国"},    {&names::kCharacters, "hzlib", "shui3", "水"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        // No provider is set here; the test opens the store with the data source and password
        // alone.
        cx::data::ConnectionSettings settings;
        settings.dataSource = file(*c.store);
        settings.password = names::password(*c.store);
        cx::data::StoreConnection store(settings);
        const QString table = QString::fromLatin1(c.table);
        // Search ranks rows for the typed query. SearchStatement turns the hit rows into a select
        // whose first row is the top hit, which is then checked against the expected word.
        const cx::data::SearchHits hits = cx::data::Search(store, table, QString::fromUtf8(c.query));
        const cx::data::ResultSet r = store.select(cx::data::SearchStatement(table, hits.rows));
        ASSERT_GT(r.rowCount(), 0);
        // The word table names its headword field word; the character table names it name.
        EXPECT_EQ(r.at(0, int(r.fields.indexOf(table == QLatin1String("cylib") ? "word" : "name"))),
                  QString::fromUtf8(c.top));
    }
}

TEST_F(Builder, Idioms)
{
    build(kIdiomStore);
    // Collection rows have IDs from 1, so a limit of 200 takes in all eleven.
    const auto all = select(names::kIdioms, QStringLiteral("select * from 成语 where ID>0 and ID<200"));
    QStringList words;
    for (const auto &r : all)
        words << r.at(QStringLiteral("keyword"));
    // The most used first. 一模一样 and 一举成名 are idioms by the
    // dictionary's tag alone, 生财之道 by the idiom list alone; 辛亥革命 only
    // names a book and is none. The listed 一丘之貉 has a garbled Chinese
    // explanation and only CC-CEDICT's English one, so it is not taken; the
    // listed 为渊驱鱼，为丛驱雀 has the pinyin made of its characters.
    EXPECT_EQ(words.join(QLatin1Char(' ')).toStdString(),
              "浩浩荡荡 不知不觉 一模一样 一举成名 面红耳赤 五颜六色 亡羊补牢 画蛇添足 守株待兔 生财之道 "
              "为渊驱鱼，为丛驱雀");
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[0].at(QStringLiteral("ID")), QStringLiteral("1"));
    EXPECT_EQ(all[0].at(QStringLiteral("phonetic")), QStringLiteral("hào hào dàng dàng"));
    // The third idiom, 一模一样, reads mú for 模, not the character's other reading.
    EXPECT_EQ(all[2].at(QStringLiteral("phonetic")), QStringLiteral("yī mú yī yàng"));

    // Returns an empty string for an absent keyword, so a missing idiom fails the comparison
    // instead of throwing.
    const auto byKeyword = [&](const QString &k) {
        for (const auto &r : all)
            if (r.at(QStringLiteral("keyword")) == k)
                return r.at(QStringLiteral("descript"));
        return QString();
    };
    EXPECT_EQ(byKeyword(QStringLiteral("亡羊补牢")),
              QStringLiteral(
                  "丢失了羊，赶快修好羊圈。比喻失误后及时补救。;出处：《战国策·楚策四》：“亡羊而补牢，未为迟也。”"));
    // ◇ starts a section; a ";" of the source inside a section became "；";
    // the source's quotation ends at its closing quote.
    EXPECT_EQ(byKeyword(QStringLiteral("浩浩荡荡")),
              QStringLiteral("原形容水势广大的样子。后形容事物的广阔壮大，或前进的人流声势浩大。"));
    EXPECT_EQ(byKeyword(QStringLiteral("五颜六色")), QStringLiteral("形容色彩繁多；各种各样。"));
    EXPECT_EQ(byKeyword(QStringLiteral("面红耳赤")),
              QStringLiteral("后通作\"面红耳赤\"。形容因紧张、急躁、害羞等而脸上发红的样子。;借指争吵。;"
                             "出处：《朱子语类》卷二九\"今人有些小利害，便至于头红耳赤；子文却三仕三已，略无喜愠。\""));
    // Sections are split on ';'. No empty section means no leading, trailing or doubled separator
    // in any description.
    for (const auto &r : all)
        for (const QString &section : r.at(QStringLiteral("descript")).split(QLatin1Char(';')))
            EXPECT_FALSE(section.isEmpty()) << r.at(QStringLiteral("keyword")).toStdString();

    // The search of the idiom window finds them.
    EXPECT_EQ(select(names::kIdioms, QStringLiteral("select * from 成语 where keyword like \"%羊%\"")).size(), 1u);
}

TEST_F(Builder, StarterCollectionsAreTrimmed)
{
    build(kIdiomStore | kClassicalStore);
    // The first three sayings are the starter's own.
    const auto sayings = select(names::kIdioms, QStringLiteral("select * from 歇后语 where ID>0 and ID<4"));
    ASSERT_EQ(sayings.size(), 3u);
    EXPECT_EQ(sayings[1].at(QStringLiteral("keyword")), QStringLiteral("哑巴吃黄连"));
    EXPECT_EQ(sayings[1].at(QStringLiteral("descript")), QStringLiteral("有苦说不出"));
    // Starter sayings carry no pinyin.
    EXPECT_EQ(sayings[1].at(QStringLiteral("phonetic")), QString());
    // The stored answer keeps the tab after the semicolon as it stands.
    EXPECT_EQ(sayings[2].at(QStringLiteral("descript")), QStringLiteral("一场空;\t两手空空"));
    EXPECT_EQ(sayings[2].at(QStringLiteral("ID")), QStringLiteral("3"));
    // In the riddle table the clue is held in phonetic and the answer in descript, so the search
    // runs over phonetic.
    const auto riddles = select(names::kIdioms, QStringLiteral("select * from 灯谜 where phonetic like \"%植物%\""));
    ASSERT_EQ(riddles.size(), 1u);
    EXPECT_EQ(riddles[0].at(QStringLiteral("descript")), QStringLiteral("花生"));
    const auto antonyms = select(names::kClassical, QStringLiteral("select * from fyclib"));
    // The antonym fixture holds two pairs: the word in name and its opposite in fname.
    ASSERT_EQ(antonyms.size(), 2u);
    EXPECT_EQ(antonyms[0].at(QStringLiteral("name")), QStringLiteral("大")); // the byte-order mark is no part of it
    EXPECT_EQ(antonyms[0].at(QStringLiteral("fname")), QStringLiteral("小"));
}

// The starter sayings come first, the source's follow, one row per first
// part, its answers merged.
TEST_F(Builder, Sayings)
{
    build(kIdiomStore);
    const auto all = select(names::kIdioms, QStringLiteral("select * from 歇后语"));
    ASSERT_EQ(all.size(), 19u);
    std::map<QString, QString> byKeyword;
    for (const auto &r : all)
        EXPECT_TRUE(byKeyword.emplace(r.at(QStringLiteral("keyword")), r.at(QStringLiteral("descript"))).second);
    EXPECT_EQ(all[0].at(QStringLiteral("keyword")), QStringLiteral("外甥打灯笼"));
    // The source's 照旧 is the starter's answer with its hint resolved.
    EXPECT_EQ(all[0].at(QStringLiteral("descript")), QStringLiteral("照舅（旧）"));
    EXPECT_EQ(all[3].at(QStringLiteral("keyword")), QStringLiteral("做贼碰上劫路人"));
    // Answers from several sources for one first part are merged into a single description, joined
    // by "；".
    EXPECT_EQ(byKeyword[QStringLiteral("钱串子脑袋")],
              QStringLiteral("见窟窿就钻；见钱眼开；光钻空子；见缝就钻；钻空子"));
    EXPECT_EQ(byKeyword[QStringLiteral("钟馗打饱嗝")], QStringLiteral("肚里有鬼"));
    EXPECT_EQ(byKeyword[QStringLiteral("做梦坐飞机")], QStringLiteral("想入非非"));
    // Neither the bare form nor the cut-off form of the broken entry is kept.
    EXPECT_EQ(byKeyword.count(QStringLiteral("糌粑")) + byKeyword.count(QStringLiteral("糌粑（x")), 0u);
    // The saying search finds the second part too.
    EXPECT_EQ(select(names::kIdioms, QStringLiteral("select * from 歇后语 where keyword like \"%想入非非%\" or "
                                                    "descript like \"%想入非非%\""))
                  .size(),
              1u);
}

TEST_F(Builder, StrokeOrder)
{
    build(kStrokeStore);
    const auto all = select(names::kStrokes, QStringLiteral("select * from hzbs"));
    ASSERT_EQ(all.size(), 3u);
    // In the order of the character store; the movie name is ASCII.
    EXPECT_EQ(all[0].at(QStringLiteral("hz")), QStringLiteral("中"));
    // The movie file is named after the character's Unicode code point in lowercase hex.
    EXPECT_EQ(all[0].at(QStringLiteral("hm")), QStringLiteral("4e2d.json"));
    EXPECT_EQ(all[2].at(QStringLiteral("hz")), QStringLiteral("水"));
    for (const auto &r : all) {
        QFile copy(out + QStringLiteral("/hzbs/") + r.at(QStringLiteral("hm")));
        // Each copy in hzbs must equal the fixture stroke file named after its character.
        QFile source(kFixtures + QStringLiteral("/strokes/") + r.at(QStringLiteral("hz")) + QStringLiteral(".json"));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << copy.fileName().toStdString();
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), source.readAll());
    }
    // Exactly the three referenced files are there, nothing more.
    EXPECT_EQ(QDir(out + QStringLiteral("/hzbs")).entryList(QDir::Files).size(), 3);
}

// The recordings come with the character store: every syllable file, and
// the index of the characters whose main reading is recorded (一 yī and
// 中 zhōng here; the fixture records no other syllable).
TEST_F(Builder, RecordedSyllables)
{
    const BuildReport report = build(kCharacterStore);
    // Two syllable files are copied, and two characters have a recorded main reading.
    EXPECT_EQ(report.voiceFiles, 2);
    EXPECT_EQ(report.voiceCharacters, 2);
    QFile index(out + QStringLiteral("/voice/readings.txt"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the empty piece after a final newline.
    QStringList lines = QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The lines are sorted first, because the test does not rely on the order of lines in the
    // index.
    lines.sort();
    // Each line is the character, a tab, then the syllable in plain letters with a tone digit.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("一\tyi1"), QStringLiteral("中\tzhong1")}));
    for (const char *name : {"yi1.mp3", "zhong1.mp3"}) {
        QFile copy(out + QStringLiteral("/voice/") + QLatin1String(name));
        QFile source(kFixtures + QStringLiteral("/voice/") + QLatin1String(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(copy.readAll(), source.readAll());
    }
    // A rebuild replaces the folder whole.
    build(kCharacterStore);
    // Two recordings plus readings.txt; the rebuild leaves no extra copies beside them.
    EXPECT_EQ(QDir(out + QStringLiteral("/voice")).entryList(QDir::Files).size(), 3);
    // The rebuild's working folder is gone once the build finishes.
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/voice.part")));
}

TEST_F(Builder, WrongPasswordFails)
{
    build(kClassicalStore);
    // Opening the classical file with the idiom store's password is refused with DataError.
    EXPECT_THROW(rows(file(names::kClassical), names::kIdioms, QStringLiteral("select * from wylib")),
                 cx::data::DataError);
    // An empty password is refused the same way.
    EXPECT_THROW(rows(file(names::kClassical), names::StoreFile{"", u""}, QStringLiteral("select * from wylib")),
                 cx::data::DataError);
    // The store's own password opens it, and both rows are there.
    EXPECT_EQ(select(names::kClassical, QStringLiteral("select * from wylib")).size(), 2u);
}

TEST_F(Builder, FailedBuildKeepsTheOldStore)
{
    build(kIdiomStore);
    // The starter folder holds only the sayings and riddles files; every other source of the build
    // stays the fixtures.
    QTemporaryDir badStarter;
    for (const char *name : {"歇后语.tsv", "灯谜.tsv"})
        QFile::copy(kFixtures + QStringLiteral("/starter/") + QString::fromUtf8(name),
                    badStarter.path() + QLatin1Char('/') + QString::fromUtf8(name));
    QFile riddles(badStarter.path() + QStringLiteral("/灯谜.tsv"));
    ASSERT_TRUE(riddles.open(QIODevice::Append));
    // A riddle line with no tab and no answer, which the build has to refuse.
    riddles.write("谜面没有谜底\n");
    riddles.close();
    EXPECT_THROW(build(kIdiomStore, fixtureSources(badStarter.path())), std::runtime_error);
    // The store built before still holds its two riddles, and no half-written .part copy remains.
    EXPECT_EQ(count(names::kIdioms, QStringLiteral("灯谜")), 2);
    EXPECT_FALSE(QFile::exists(file(names::kIdioms) + QStringLiteral(".part")));

    SourcePaths missing = fixtureSources();
    // A source path that does not exist must stop even a full build, and the error message must
    // name the path.
    missing.wubi = kFixtures + QStringLiteral("/no-such-file");
    try {
        build(kAllStores, missing);
        // Reached only when the build did not throw.
        ADD_FAILURE() << "built without a source";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("no-such-file")));
    }
}

TEST_F(Builder, ImportReplacesOrExtendsACollectionForGood)
{
    QTemporaryDir user;
    const QString mine = user.path() + QStringLiteral("/mine.tsv");
    auto write = [&](const QByteArray &text) {
        QFile f(mine);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    write("猪八戒照镜子\t里外不是人\n外甥打灯笼\t照舅（旧）\n");
    // Replaces the sayings with the two lines and returns the number of rows read. The next build
    // uses the import instead of the starter, which gives 2 rows.
    EXPECT_EQ(saveImport(out, QStringLiteral("歇后语"), mine, false), 2);
    build(kIdiomStore);
    EXPECT_EQ(count(names::kIdioms, QStringLiteral("歇后语")), 2);

    // An extension adds what is new, after the rows there are.
    write("外甥打灯笼\t照舅（旧）\n泥菩萨过江\t自身难保\n");
    // 外甥打灯笼 is already saved, so only 泥菩萨过江 is added. The call still returns 2, the lines in the
    // file, while the stored count goes from 2 to 3.
    EXPECT_EQ(saveImport(out, QStringLiteral("歇后语"), mine, true), 2);
    build(kIdiomStore);
    const auto sayings = select(names::kIdioms, QStringLiteral("select keyword from 歇后语 where ID>0 and ID<200"));
    QStringList keywords;
    for (const auto &r : sayings)
        keywords << r.at(QStringLiteral("keyword"));
    // The saved rows keep their order, and the new one follows them.
    EXPECT_EQ(keywords.join(QLatin1Char(' ')), QStringLiteral("猪八戒照镜子 外甥打灯笼 泥菩萨过江"));
    EXPECT_EQ(count(names::kIdioms, QStringLiteral("歇后语")), 3);
    // The other collections of the store are the built ones.
    EXPECT_EQ(count(names::kIdioms, QStringLiteral("灯谜")), 2);

    // A bad file is refused whole and what was saved stays.
    write("一\t二\t三\n");
    // A line with three fields fails the whole import, and the three saved sayings remain after
    // the next build.
    EXPECT_THROW(saveImport(out, QStringLiteral("歇后语"), mine, false), std::runtime_error);
    build(kIdiomStore);
    EXPECT_EQ(count(names::kIdioms, QStringLiteral("歇后语")), 3);
    // hzbs cannot take an import.
    EXPECT_THROW(saveImport(out, QStringLiteral("hzbs"), mine, false), std::runtime_error);
    // storeOfTable maps a table to the bit of its store, and gives 0 for a name no store has.
    EXPECT_EQ(storeOfTable(QStringLiteral("fyclib")), unsigned(kClassicalStore));
    EXPECT_EQ(storeOfTable(QStringLiteral("cylib")), unsigned(kWordStore));
    EXPECT_EQ(storeOfTable(QStringLiteral("nothing")), 0u);
}

} // namespace
