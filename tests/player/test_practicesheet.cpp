#include "player/practicesheet.h"
#include "support/fixturestores.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cx::player;

namespace {

// One stroke, as the store builder copies the stroke files into dat/hzbs/.
const QByteArray kMovie =
    R"({"strokes":["M 100 400 L 900 400 L 900 300 L 100 300 Z"],"medians":[[[120,350],[880,350]]]})";

// The fixture stores with the stroke file of 一; 马 is in the character
// store only, 龘 in neither.
struct SheetFixture {
    QTemporaryDir dir;
    QString dat = cx::test::writeFixtureStores(dir.path());
    SheetFixture()
    {
        QDir().mkpath(dat + QStringLiteral("/hzbs"));
        QFile f(dat + QStringLiteral("/hzbs/4e00.json"));
        f.open(QIODevice::WriteOnly);
        f.write(kMovie);
    }
};

QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

TEST(PracticeSheet, CharactersOfALesson)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"永马龘", {"永", "马", "龘"}},
        {"第一课：春眠不觉晓，处处闻啼鸟。春",
         {"第", "一", "课", "春", "眠", "不", "觉", "晓", "处", "闻", "啼", "鸟"}},
        {"abc 123，。", {}},
        {"𠀀字", {"𠀀", "字"}}, // outside the basic plane: one character
    };
    for (const auto &[text, want] : cases)
        EXPECT_EQ(SheetCharacters(QString::fromUtf8(text)), want) << text;
}

TEST(PracticeSheet, EntriesFromTheStores)
{
    SheetFixture f;
    const auto entries = ReadSheetEntries({QStringLiteral("一"), QStringLiteral("马"), QStringLiteral("龘")}, f.dat);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].pinyin, QStringLiteral("yi"));
    EXPECT_EQ(entries[0].radical, QStringLiteral("一"));
    ASSERT_TRUE(entries[0].movie);
    EXPECT_EQ(entries[0].strokeCount, 1);
    EXPECT_EQ(entries[1].pinyin, QStringLiteral("ma"));
    EXPECT_EQ(entries[1].radical, QStringLiteral("马"));
    EXPECT_FALSE(entries[1].movie);
    EXPECT_EQ(entries[2].character, QStringLiteral("龘"));
    EXPECT_TRUE(entries[2].pinyin.isEmpty());
    EXPECT_FALSE(entries[2].movie);
}

TEST(PracticeSheet, PagesHoldWholeBlocks)
{
    const std::vector<SheetEntry> three(3);
    struct Case {
        int rows;
        std::vector<std::vector<int>> pages;
    } cases[] = {
        {8, {{0}, {1}, {2}}}, // the default: a page per character
        {3, {{0, 1}, {2}}},
        {0, {{0, 1, 2}}},
        {99, {{0}, {1}, {2}}}, // more rows than fit are cut to the most
    };
    for (const Case &c : cases)
        EXPECT_EQ(SheetPages(three, {GridKind::Mi, c.rows}), c.pages) << c.rows;
}

// The whole path a teacher takes: a lesson in, one PDF out, with the facts
// of every character as text, the note for those without stroke data, and
// every font embedded.
TEST(PracticeSheet, CxtoolWritesOnePdfForTheList)
{
    SheetFixture f;
    const QString pdf = f.dir.path() + QStringLiteral("/lesson.pdf");
    int code = -1;
    const QString said = run(QStringLiteral(CX_CXTOOL),
                             {QStringLiteral("sheet"), QStringLiteral("--out"), pdf, QStringLiteral("--rows"),
                              QStringLiteral("3"), QStringLiteral("--grid"), QStringLiteral("tian"),
                              QStringLiteral("--dat"), f.dat, QStringLiteral("一，马龘")},
                             &code);
    ASSERT_EQ(code, 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("3 characters on 2 pages"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("马龘"))) << said.toStdString();

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")).match(info).hasMatch()) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("字帖：一马龘"))) << info.toStdString();

    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    for (const char *want : {"yi", "ma", "部首：一", "笔画：1", "部首：马", "第 1 页，共 2 页", "第 2 页，共 2 页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("此字暂无笔顺数据")), 2) << text.toStdString();
    // Pages are cut by a form feed: 一 and 马 on the first, 龘 on the second.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("马")) && !pages[0].contains(QStringLiteral("龘")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("龘")));

    const QStringList fonts =
        run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &line : fonts) // name type encoding emb sub uni object ID
        EXPECT_TRUE(
            line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))))
            << line.toStdString();

    for (const QStringList &bad :
         {QStringList{QStringLiteral("sheet")}, QStringList{QStringLiteral("sheet"), QStringLiteral("abc")},
          QStringList{QStringLiteral("sheet"), QStringLiteral("--grid"), QStringLiteral("x"), QStringLiteral("永")},
          QStringList{QStringLiteral("sheet"), QStringLiteral("--rows"), QStringLiteral("-1"), QStringLiteral("永")}}) {
        run(QStringLiteral(CX_CXTOOL), bad, &code);
        EXPECT_EQ(code, 2) << bad.join(QLatin1Char(' ')).toStdString();
    }
}
