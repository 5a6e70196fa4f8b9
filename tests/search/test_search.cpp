// The search engine: every kind of query against small stores whose rows
// and keys are written the way the store builder writes them.
#include "data/error.h"
#include "data/search.h"
#include "data/store.h"
#include "data/storenames.h"
#include "data/storewriter.h"
#include "stores/searchkeys.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using cx::data::SearchHits;

// The words store's password, reused for the stores built by hand in the test of keyless and
// former-format stores.
const QString kPassword = cx::data::stores::password(cx::data::stores::kWords);

// Each store under its own password, as cxtool opens it.
QString passwordOf(const char *file)
{
    namespace names = cx::data::stores;
    // The store is chosen by the end of its file name; a file that matches none of the four gets
    // an empty QString.
    for (const names::StoreFile *s : {&names::kWords, &names::kCharacters, &names::kClassical, &names::kStrokes})
        if (QString::fromLatin1(s->file).endsWith(QLatin1String(file)))
            return names::password(*s);
    return {};
}

// The sources the search keys are built from: traditional-to-simplified pairs, so traditional
// queries find simplified rows, and English senses by word.
cx::stores::SearchKeySources sources()
{
    cx::stores::SearchKeySources s;
    for (const char *pair : {"馬马", "車车", "風风", "順顺", "綠绿", "騎骑", "國国", "媽妈"}) {
        // Each pair string holds the traditional character first and the simplified one second.
        const QString p = QString::fromUtf8(pair);
        s.simplified.emplace(p.left(1), p.mid(1));
    }
    // 马马虎虎 has no sense here, yet the "careless" case expects it, which it can only get from the
    // 〔英〕 part of its explanation.
    s.english = {{QStringLiteral("马上"), QStringLiteral("at once; right away; on horseback")},
                 {QStringLiteral("骑马"), QStringLiteral("to ride a horse")},
                 {QStringLiteral("马车"), QStringLiteral("cart; carriage; CL:辆[liang4]")},
                 {QStringLiteral("绿色"), QStringLiteral("green")}};
    return s;
}

// The word table in frequency order (the row id is the rank).
const QList<QStringList> kWords = {
    {"1", "马上", "mǎ shàng", "馬上", "立刻。"},
    {"2", "上马", "shàng mǎ", "上馬", "骑上马。"},
    {"3", "马车", "mǎ chē", "馬車", "马拉的车。"},
    {"4", "美术", "měi shù", "美術", "造型艺术。"},
    {"5", "一帆风顺", "yī fān fēng shùn", "一帆風順", "比喻非常顺利。"},
    {"6", "骑马", "qí mǎ", "騎馬", "跨坐在马上。"},
    {"7", "绿色", "lǜ sè", "綠色", "绿的颜色。"},
    {"8", "西安", "xī ān", "西安", "城市名。"},
    {"9", "先前", "xiān qián", "先前", "以前。"},
    {"10", "马马虎虎", "mǎ mǎ hū hū", "馬馬虎虎", "草率。\n〔英〕careless"},
    {"11", "说\"话\"", "", "說話", "带引号的词。"},
    {"12", "百分之百", "bǎi fēn zhī bǎi", "百分之百", "100%，全部。"},
};

// Columns are ID, name, old form, radical, Wubi code, pinyin and explanation. The "6画" case
// expects 妈 first among the three characters of 6 strokes, the one with the lowest ID.
const QList<QStringList> kCharacters = {
    {"1", "马", "馬", "马", "CN", "mǎ", "读音：mǎ\n部首：马　部外笔画：0　总笔画：3\n英文释义：horse; surname"},
    {"2", "妈", "媽", "女", "VC", "mā", "读音：mā\n部首：女　部外笔画：3　总笔画：6\n英文释义：mother"},
    {"3", "行", "行", "彳", "TFHH", "xíng", "读音：xíng háng\n部首：彳　部外笔画：3　总笔画：6\n英文释义：go; walk"},
    {"4", "驰", "馳", "马", "CBN", "chí", "读音：chí\n部首：马　部外笔画：3　总笔画：6"},
    {"5", "绿", "綠", "纟", "XVI", "lǜ", "读音：lǜ lù\n部首：纟　部外笔画：8　总笔画：11\n英文释义：green"},
    {"6", "馬", "馬", "馬", "CN", "mǎ", "读音：mǎ\n部首：馬　部外笔画：0　总笔画：10\n英文释义：horse"},
};

// The four stores, encrypted under their own passwords, are built once in a temporary directory
// that lasts as long as the object.
struct Stores {
    QTemporaryDir dir;
    QString path(const char *file) const { return dir.filePath(QString::fromLatin1(file)); }

    Stores()
    {
        const auto keys = sources();
        // tables and fields run in parallel: fields[i] names the columns of tables[i], and each
        // table's search keys are written right after its rows.
        auto write = [&](const char *file, const QList<std::pair<QString, QList<QStringList>>> &tables,
                         const QList<QStringList> &fields) {
            cx::data::StoreWriter w(path(file), passwordOf(file));
            for (qsizetype i = 0; i < tables.size(); ++i) {
                w.addTable(tables[i].first, fields[i], tables[i].second);
                cx::stores::writeSearchKeys(w, tables[i].first, fields[i], tables[i].second, keys);
            }
            // Every store gets the character map, not only the ones whose tables use it.
            cx::stores::writeCharacterMap(w, keys.simplified);
            w.commit();
        };
        // The classical-word and antonym tables share the same two columns.
        const QStringList pair{QStringLiteral("name"), QStringLiteral("fname")};
        write("lxwd.dat", {{QStringLiteral("cylib"), kWords}},
              {{QStringLiteral("ID"), QStringLiteral("word"), QStringLiteral("spell"), QStringLiteral("ord"),
                QStringLiteral("content")}});
        write("lxwg.dat", {{QStringLiteral("hzlib"), kCharacters}},
              {{QStringLiteral("ID"), QStringLiteral("name"), QStringLiteral("oldname"), QStringLiteral("part"),
                QStringLiteral("wbcode"), QStringLiteral("spell"), QStringLiteral("content")}});
        write("lxwa.dat",
              {{QStringLiteral("wylib"), {{"吾", "我"}, {"曰", "说"}}},
               {QStringLiteral("fyclib"), {{"快", "慢"}, {"大", "小"}, {"快乐", "悲伤"}}}},
              {pair, pair});
        // The stroke-order table maps a character to its stroke file name.
        write("lxwi.dat", {{QStringLiteral("hzbs"), {{"一", "4e00.json"}, {"中", "4e2d.json"}, {"国", "56fd.json"}}}},
              {{QStringLiteral("hz"), QStringLiteral("hm")}});
    }
};

Stores &stores()
{
    // A function-local static: the stores are built on first use and shared by every test in the
    // process.
    static Stores s;
    return s;
}

cx::data::StoreConnection &store(const char *file)
{
    // open[...] inserts a null pointer for a new name, and the check below fills it, so each store
    // is opened once and the connection is kept for later tests.
    static std::map<QString, std::unique_ptr<cx::data::StoreConnection>> open;
    auto &c = open[QString::fromLatin1(file)];
    if (!c) {
        cx::data::ConnectionSettings s;
        s.dataSource = stores().path(file);
        s.password = passwordOf(file);
        c = std::make_unique<cx::data::StoreConnection>(s);
    }
    return *c;
}

// Any table not named here is taken to be wylib or fyclib, both of which are in lxwa.dat.
const char *fileOf(const QString &table)
{
    if (table == QLatin1String("cylib"))
        return "lxwd.dat";
    if (table == QLatin1String("hzlib"))
        return "lxwg.dat";
    if (table == QLatin1String("hzbs"))
        return "lxwi.dat";
    return "lxwa.dat";
}

// The headwords found, best first, through the statement the windows run.
QStringList found(const QString &table, const QString &text, SearchHits *hits = nullptr)
{
    cx::data::StoreConnection &s = store(fileOf(table));
    const SearchHits h = cx::data::Search(s, table, text);
    if (hits)
        *hits = h;
    // A query that has nothing to look for returns a marker, so callers can tell it apart from an
    // empty list, which means nothing found.
    if (!h.searchable)
        return {QStringLiteral("(nothing to look for)")};
    const QString statement = cx::data::SearchStatement(table, h.rows);
    // Only row numbers, never what was typed, go into the statement.
    static const QRegularExpression shape(QStringLiteral(
        "^select \\* from [a-z]+ where rowid in \\([0-9,]*\\)( order by case rowid( when \\d+ then \\d+)+ end)?$"));
    EXPECT_TRUE(shape.match(statement).hasMatch()) << statement.toStdString();
    const cx::data::ResultSet r = s.select(statement);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.at(i, 1 - (r.fields.first() == QLatin1String("ID") ? 0 : 1)); // word, name, hz
    return out;
}

struct Case {
    const char *table;
    const char *query;
    // Only the first headword of each result is compared.
    const char *top; // the first headword found; nullptr: nothing found
};

TEST(Search, EveryKindOfQueryFindsItsBestMatchFirst)
{
    const Case cases[] = {
        // Chinese: the word, words beginning with it, containing it; traditional and mixed forms.
        {"cylib", "马上", "马上"},
        {"cylib", "馬上", "马上"},
        {"cylib", "骑馬", "骑马"},
        {"cylib", "马", "马上"},
        {"cylib", "车", "马车"},
        {"cylib", "abc马车123", "马车"},
        // Wildcards.
        {"cylib", "一帆风?", "一帆风顺"},
        {"cylib", "一帆?", nullptr},
        {"cylib", "*马", "上马"},
        {"cylib", "马*虎", "马马虎虎"},
        {"cylib", "？帆风顺", "一帆风顺"},
        // Pinyin with tone marks, tone digits or none, with or without blanks.
        {"cylib", "mashang", "马上"},
        {"cylib", "ma shang", "马上"},
        {"cylib", "Ma Shang", "马上"},
        {"cylib", "mǎshàng", "马上"},
        {"cylib", "ma3shang4", "马上"},
        {"cylib", "ma3 shang4", "马上"},
        {"cylib", "shang4ma3", "上马"},
        {"cylib", "ma3shang", "马上"},
        {"cylib", "mash", "马上"},
        {"cylib", "xian", "西安"},
        {"cylib", "xi'an", "西安"},
        {"cylib", "xian1qian2", "先前"},
        {"cylib", "shang", "上马"},
        {"cylib", "ma4shang4", nullptr},
        // ü as ü, v or u:.
        {"cylib", "lüse", "绿色"},
        {"cylib", "lvse", "绿色"},
        {"cylib", "lu:4se4", "绿色"},
        // Initials.
        {"cylib", "ms", "马上"},
        {"cylib", "yffs", "一帆风顺"},
        {"cylib", "qm", "骑马"},
        // Pinyin wildcards.
        {"cylib", "ma*", "马上"},
        {"cylib", "*ma", "上马"},
        {"cylib", "qi?", "骑马"},
        // English senses.
        {"cylib", "horse", "骑马"},
        {"cylib", "carriage", "马车"},
        {"cylib", "careless", "马马虎虎"},
        {"cylib", "Ride Horse", "骑马"},
        // Characters: the character, then those of its radical; pinyin, Wubi, strokes, English.
        {"hzlib", "马", "马"},
        {"hzlib", "馬", "馬"},
        {"hzlib", "ma", "马"},
        {"hzlib", "ma1", "妈"},
        {"hzlib", "mā", "妈"},
        {"hzlib", "hang", "行"},
        {"hzlib", "lv", "绿"},
        {"hzlib", "cn", "马"},
        {"hzlib", "cbn", "驰"},
        {"hzlib", "6画", "妈"},
        {"hzlib", "11", "绿"},
        {"hzlib", "green", "绿"},
        // Classical words and antonyms by either side; the stroke-order table by character.
        {"wylib", "我", "吾"},
        {"fyclib", "快", "快"},
        {"fyclib", "悲", "快乐"},
        {"fyclib", "快*", "快"},
        {"hzbs", "國", "国"},
        {"hzbs", "中国", "中"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.query);
        const QStringList words = found(QString::fromLatin1(c.table), QString::fromUtf8(c.query));
        if (c.top)
            EXPECT_EQ(words.value(0), QString::fromUtf8(c.top)) << words.join(QLatin1Char(' ')).toStdString();
        else
            EXPECT_TRUE(words.isEmpty()) << words.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(Search, RanksTheWordThenBeginningThenContainingThenPinyinThenEnglish)
{
    EXPECT_EQ(found(QStringLiteral("cylib"), QStringLiteral("马上")),
              QStringList{QStringLiteral("马上")}); // 骑马's explanation 跨坐在马上 is not searched
    // Exact word first, then words beginning with 马 by rank (rows 1, 3 and 10), then those
    // containing it (rows 2 and 6).
    EXPECT_EQ(found(QStringLiteral("cylib"), QStringLiteral("马")),
              (QStringList{QStringLiteral("马上"), QStringLiteral("马车"), QStringLiteral("马马虎虎"),
                           QStringLiteral("上马"), QStringLiteral("骑马")}));
    // 驰 follows 马 through its radical column.
    EXPECT_EQ(found(QStringLiteral("hzlib"), QStringLiteral("马")),
              (QStringList{QStringLiteral("马"), QStringLiteral("驰")}));
    EXPECT_EQ(found(QStringLiteral("fyclib"), QStringLiteral("快")),
              (QStringList{QStringLiteral("快"), QStringLiteral("快乐")}));
    // "ma": whole pinyin, beginning (most used first), containing.
    EXPECT_EQ(found(QStringLiteral("cylib"), QStringLiteral("ma")),
              (QStringList{QStringLiteral("马上"), QStringLiteral("马车"), QStringLiteral("马马虎虎"),
                           QStringLiteral("上马"), QStringLiteral("骑马")}));
}

TEST(Search, CountsEveryMatchAndListsTheFirstOnes)
{
    SearchHits hits;
    cx::data::StoreConnection &s = store("lxwd.dat");
    // With a limit of 2, found still counts all five matches, while rows holds only the best two,
    // 马上 (1) and 马车 (3).
    hits = cx::data::Search(s, QStringLiteral("cylib"), QStringLiteral("马"), 2);
    EXPECT_EQ(hits.found, 5);
    EXPECT_EQ(hits.rows, (std::vector<qint64>{1, 3}));
    EXPECT_EQ(hits.text, QStringLiteral("马"));
    hits = cx::data::Search(s, QStringLiteral("cylib"), QStringLiteral(" MaShang "));
    // The text is kept trimmed and lower-cased.
    EXPECT_EQ(hits.text, QStringLiteral("mashang"));
    EXPECT_EQ(cx::data::SearchStatement(QStringLiteral("cylib"), {}),
              QStringLiteral("select * from cylib where rowid in ()"));
    // The empty list gives a statement the store still runs, returning no rows.
    EXPECT_EQ(s.select(cx::data::SearchStatement(QStringLiteral("cylib"), {})).rowCount(), 0);
}

// Queries with quotes, LIKE wildcards, SQL-like text, lone surrogates and very long input go to
// every table. found also checks each statement's shape, so only row numbers can have reached the
// store.
TEST(Search, BadInputIsHandledWithoutRawTextInAnyStatement)
{
    // An unpaired high surrogate before the word and an unpaired low one after it must not stop 马车
    // from being found.
    const QString loneSurrogate = QString(QChar(0xD800)) + QStringLiteral("马车") + QChar(0xDC00);
    const struct {
        QString query;
        const char *top; // nullptr: nothing found; "-": nothing to look for
    } cases[] = {
        {QString(), "-"},
        {QStringLiteral("   \t "), "-"},
        {QStringLiteral("!?*"), "-"},
        {QStringLiteral("%"), "-"},
        {QStringLiteral("_"), "-"},
        {QStringLiteral("\"'\\"), "-"},
        {QStringLiteral("%马上_"), "马上"},
        {QStringLiteral("马\"上"), "马上"},
        {QStringLiteral("'ma' OR 1=1 --"), nullptr},
        {QStringLiteral("ma\" OR \"1"), nullptr},
        {QStringLiteral("，。！"), nullptr},
        {QStringLiteral("😀"), "-"},
        {QString::fromUtf8("𠀀"), "-"},
        {loneSurrogate, "马车"},
        {QString(10000, QChar(u'马')), nullptr},
        {QString(10000, QLatin1Char('a')), nullptr},
        {QStringLiteral("ma*").repeated(3000), nullptr},
        {QStringLiteral("hw:w马上 OR ^"), "马上"},
        {QStringLiteral("\"f说"), "说\"话\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query.left(20).toStdString());
        for (const char *table : {"cylib", "hzlib", "wylib", "fyclib", "hzbs"}) {
            const QStringList words = found(QString::fromLatin1(table), c.query);
            if (QLatin1String(table) != QLatin1String("cylib"))
                continue; // the other tables only must not fail
            if (!c.top)
                EXPECT_TRUE(words.isEmpty()) << words.join(QLatin1Char(' ')).toStdString();
            else if (QByteArray(c.top) == "-")
                EXPECT_EQ(words, QStringList{QStringLiteral("(nothing to look for)")});
            else
                EXPECT_EQ(words.value(0), QString::fromUtf8(c.top));
        }
    }
}

TEST(Search, AStoreWithoutKeysOrOfTheFormerFormatSaysWhatToDo)
{
    QTemporaryDir dir;
    // Written as before: no search keys.
    const QString bare = dir.filePath(QStringLiteral("bare.dat"));
    {
        cx::data::StoreWriter w(bare, kPassword);
        w.addTable(QStringLiteral("hzbs"), {QStringLiteral("hz"), QStringLiteral("hm")}, {{"一", "4e00.json"}});
        w.commit();
    }
    cx::data::ConnectionSettings s;
    s.dataSource = bare;
    s.password = kPassword;
    cx::data::StoreConnection c(s);
    try {
        cx::data::Search(c, QStringLiteral("hzbs"), QStringLiteral("一"));
        ADD_FAILURE() << "a store without keys was searched";
    } catch (const cx::data::DataError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("重新生成"))) << e.message().toStdString();
    }

    // Encrypted with the engine's former settings (64,000 rounds, 1 KiB pages).
    const QString former = dir.filePath(QStringLiteral("former.dat"));
    {
        // Creating a table makes SQLite write the keyed file; opening and keying alone would leave
        // it empty.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(former).constData(), &db), SQLITE_OK);
        const QByteArray key = kPassword.toUtf8();
        sqlite3_key(db, key.constData(), int(key.size()));
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE hzbs (hz TEXT, hm TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    s.dataSource = former;
    try {
        cx::data::StoreConnection old(s);
        ADD_FAILURE() << "a store of the former format opened";
    } catch (const cx::data::DataError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("重新生成"))) << e.message().toStdString();
    }
}

// exitCode must point to an int, since it is written unconditionally; errors may be null.
QString cxtool(const QStringList &args, int *exitCode, QString *errors)
{
    QProcess p;
    p.start(QStringLiteral(CX_CXTOOL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    *exitCode = p.exitCode();
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(CxtoolSearch, PrintsTableHeadwordAndPinyinBestFirst)
{
    const QString dat = stores().dir.path();
    int code = -1;
    QString errors;
    // Each line is table, headword and pinyin, separated by tabs. Words come before characters,
    // each group best first.
    EXPECT_EQ(
        cxtool({QStringLiteral("search"), QStringLiteral("--dat"), dat, QStringLiteral("mashang")}, &code, &errors),
        QStringLiteral("cylib\t马上\tmǎ shàng\nhzlib\t马\tmǎ\nhzlib\t妈\tmā\nhzlib\t馬\tmǎ\n"));
    EXPECT_EQ(code, 0) << errors.toStdString();
    EXPECT_EQ(
        cxtool({QStringLiteral("search"), QStringLiteral("--limit"), QStringLiteral("1"), QStringLiteral("--table"),
                QStringLiteral("fyclib"), QStringLiteral("--dat"), dat, QStringLiteral("快")},
               &code, &errors),
        QStringLiteral("fyclib\t快\t\n"));
    EXPECT_EQ(code, 0) << errors.toStdString();
    EXPECT_EQ(
        cxtool({QStringLiteral("search"), QStringLiteral("--dat"), dat + QStringLiteral("/none"), QStringLiteral("马")},
               &code, &errors),
        QString());
    // A missing data directory gives exit code 1 with a message on standard error and nothing on
    // standard output.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("找不到数据文件"))) << errors.toStdString();
}

} // namespace
