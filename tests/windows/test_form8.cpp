/*
 * Tests CountCollections and the statistics panel TForm8 on fixture stores written to a temporary
 * working directory. The counts come as one entry per collection in a fixed order, each read
 * through text(). A store that cannot be read gives count -1, an error naming the file and a text
 * saying so, while the later entries are still counted. When queries are passed in, the counts go
 * through them, and one not yet open is connected and keeps its store.
 */
#include "data/connection.h"
#include "data/error.h"
#include "data/query.h"
#include "support/fixturestores.h"
#include "windows/form8.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Writes the stores and works from their directory for the object's lifetime, restoring the old
// directory on destruction.
struct InFixture {
    QTemporaryDir dir;
    QString old = QDir::currentPath();
    InFixture()
    {
        cx::test::writeFixtureStores(dir.path());
        QDir::setCurrent(dir.path());
    }
    ~InFixture() { QDir::setCurrent(old); }
};

QStringList texts(const std::vector<CollectionCount> &counts)
{
    QStringList out;
    for (const auto &c : counts)
        out << c.text();
    return out;
}
} // namespace

TEST(Statistics, CountsComeFromTheStores)
{
    InFixture f;
    EXPECT_EQ(texts(CountCollections()),
              (QStringList{QStringLiteral("成语5条"), QStringLiteral("词语5条"), QStringLiteral("歇后语4条"),
                           QStringLiteral("古文字3个"), QStringLiteral("汉字9个"), QStringLiteral("反义词4组"),
                           QStringLiteral("古语词3组"), QStringLiteral("灯谜4条")}));
}

TEST(Statistics, AStoreHeldByASlotIsStillCountedAndAMissingOneSaysSo)
{
    InFixture f;
    // qry3 holds the idiom store exclusively, as after an idiom search.
    cx::data::Query held;
    held.setConnectionString(cx::test::connectionString(QStringLiteral("dat\\lxwe.dat"), cx::test::kIdiomPassword));
    held.addSql(QStringLiteral("select * from 成语"));
    // Opened before counting, so the idiom store is already held by another query.
    held.open();
    // lxwa.dat feeds both the antonym and classical-word entries, at indexes 5 and 6, so both fail
    // while the rest still count.
    QFile::remove(QStringLiteral("dat/lxwa.dat"));
    const auto counts = CountCollections();
    EXPECT_EQ(counts[0].text(), QStringLiteral("成语5条"));
    EXPECT_EQ(counts[5].text(), QStringLiteral("反义词：无法读取"));
    EXPECT_EQ(counts[6].count, -1);
    EXPECT_TRUE(counts[6].error.contains(QLatin1String("lxwa.dat")));
    EXPECT_EQ(counts[7].text(), QStringLiteral("灯谜4条"));
}

// The counts go through the queries that name the stores: an open slot is
// read as it stands, one not opened yet connects and keeps its store.
TEST(Statistics, CountsGoThroughTheQueriesThatNameTheStores)
{
    InFixture f;
    cx::data::Query idioms, classical;
    idioms.setConnectionString(cx::test::connectionString(QStringLiteral("dat\\lxwe.dat"), cx::test::kIdiomPassword));
    idioms.addSql(QStringLiteral("select * from 成语"));
    idioms.open();
    classical.setConnectionString(
        cx::test::connectionString(QStringLiteral("dat\\lxwa.dat"), cx::test::kClassicalPassword));
    const auto counts = CountCollections({&idioms, &classical});
    EXPECT_EQ(counts[0].text(), QStringLiteral("成语5条"));
    EXPECT_EQ(counts[5].text(), QStringLiteral("反义词4组"));
    // Counting through the query leaves it open with its own five records.
    EXPECT_TRUE(idioms.isOpen());
    EXPECT_EQ(idioms.recordCount(), 5);
    // The classical store is now held, exclusively, by its query.
    EXPECT_THROW(cx::data::StoreConnection(cx::data::parseConnectionString(classical.connectionString())),
                 cx::data::DataError);
}

TEST(Statistics, PanelShowsTheCountsWhenFirstShownAndHidesOnClose)
{
    InFixture f;
    TForm8 panel;
    EXPECT_EQ(panel.size(), QSize(672, 366));
    EXPECT_TRUE(panel.windowFlags() & Qt::FramelessWindowHint);
    // Showing fills the labels; countLabels[1] holds the second entry, the words count.
    panel.show();
    EXPECT_EQ(panel.countLabels[1]->text(), QStringLiteral("词语5条"));
    panel.btnClose->click();
    EXPECT_FALSE(panel.isVisible());
}
