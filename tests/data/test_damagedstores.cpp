// Damaged and foreign store files: each is refused with an error that names
// the file and says what is wrong, and the slot that met it keeps working
// once it is pointed at a sound store.

#include "data/error.h"
#include "data/query.h"
#include "data/querymodel.h"
#include "data/storewriter.h"
#include "support/fixturestores.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cx::data;
using namespace cx::test;

namespace {

// SetUp writes the fixture stores into a fresh temporary directory and keeps the sound idiom
// store's bytes. Damaged copies are cut from those bytes.
class DamagedStores : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dat = writeFixtureStores(dir.path());
        idioms = dat + QStringLiteral("/lxwe.dat");
        QFile f(idioms);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        storeBytes = f.readAll();
        // The store must exceed 4096 bytes, so keeping 1000 bytes and keeping half give two
        // different truncations.
        ASSERT_GT(storeBytes.size(), 4096);
    }

    // Writes bytes to name in the temporary directory and returns the full path. The QFile closes
    // at scope end, so the file is complete before it is opened as a store.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The error of the idiom slot's first selection on file, which must fail.
    QString errorOf(Query &q, const QString &file, const QString &statement = QStringLiteral("select * from 成语"))
    {
        // q is reused for every case, so the earlier statement is cleared before the new one is
        // added.
        q.setConnectionString(connectionString(file, kIdiomPassword));
        q.clearSql();
        q.addSql(statement);
        try {
            q.open();
        } catch (const DataError &e) {
            // A failed open must leave the slot closed and empty, holding no rows from an earlier
            // store.
            EXPECT_FALSE(q.isOpen());
            EXPECT_EQ(q.recordCount(), 0);
            return e.message();
        }
        // Reaching here means a damaged file opened. The empty message returned then also fails
        // both contains checks in the caller.
        ADD_FAILURE() << "opened " << file.toStdString();
        return QString();
    }

    QTemporaryDir dir;
    QString dat, idioms;
    QByteArray storeBytes;
};

TEST_F(DamagedStores, EachIsRefusedWithAClearErrorAndTheSlotRecovers)
{
    const QString plain = dir.filePath(QStringLiteral("foreign.db"));
    {
        StoreWriter w(plain, QString()); // no password: a plain database
        w.addTable(QStringLiteral("notes"), {QStringLiteral("body")}, {{"x"}});
        w.commit();
    }
    const QString noTables = dir.filePath(QStringLiteral("notables.dat"));
    {
        // This file has the idiom password and opens, but its only table is notes.
        StoreWriter w(noTables, kIdiomPassword);
        w.addTable(QStringLiteral("notes"), {QStringLiteral("body")}, {{"x"}});
        w.commit();
    }
    const QString lacksField = dir.filePath(QStringLiteral("lacksfield.dat"));
    {
        StoreWriter w(lacksField, kIdiomPassword);
        // 成语 is present but has no descript field, so the error is expected to name that field.
        w.addTable(QStringLiteral("成语"),
                   {QStringLiteral("ID"), QStringLiteral("keyword"), QStringLiteral("phonetic")},
                   {{"1", "马到成功", "mǎ dào chéng gōng"}});
        w.commit();
    }
    struct Case {
        const char *what;
        QString file;
        QString says; // a word the error must hold besides the file name
    };
    // The first three files are cut or zeroed from the sound store's bytes. The rest are the files
    // built above.
    const Case cases[] = {
        {"truncated to half", write("half.dat", storeBytes.first(storeBytes.size() / 2)), QStringLiteral("损坏")},
        {"truncated inside the first page", write("head.dat", storeBytes.first(1000)), QStringLiteral("损坏")},
        {"zeros of a store's size", write("zeros.dat", QByteArray(storeBytes.size(), '\0')), QStringLiteral("不是")},
        {"plain database of another program", plain, QStringLiteral("不是本程序的数据文件")},
        {"store without the tables", noTables, QStringLiteral("没有表“成语”")},
        {"store whose table lacks a field", lacksField, QStringLiteral("descript")},
    };
    // One Query, DataSource and grid serve the whole loop. Each iteration checks that a failure
    // empties the grid and that the same objects read again afterwards.
    Query q;
    DataSource source(&q);
    // The grid maps store fields keyword and descript to its two column headings.
    QueryTableModel grid(&source, {{QStringLiteral("keyword"), QStringLiteral("成 语")},
                                   {QStringLiteral("descript"), QStringLiteral("说明")}});
    for (const Case &c : cases) {
        const QString e = errorOf(q, c.file);
        EXPECT_TRUE(e.contains(c.file)) << c.what << ": " << e.toStdString();
        EXPECT_TRUE(e.contains(c.says)) << c.what << ": " << e.toStdString();
        EXPECT_EQ(grid.rowCount(), 0) << c.what;
        EXPECT_EQ(q.fieldText(QStringLiteral("keyword")), QString()) << c.what;

        // The same slot on the sound store reads again.
        q.setConnectionString(connectionString(idioms, kIdiomPassword));
        // clearSql is not called here, so the statement errorOf left (select * from 成语) runs
        // again, now on the sound store.
        q.open();
        // One row more than fixture::kIdiomsInFirstSelection is expected, and the grid must follow
        // the query's count again.
        EXPECT_EQ(q.recordCount(), fixture::kIdiomsInFirstSelection + 1) << c.what;
        EXPECT_EQ(grid.rowCount(), q.recordCount()) << c.what;
    }
}

} // namespace
