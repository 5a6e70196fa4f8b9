/*
 * Builds the fixture stores in the temporary directory and replaces the word store with one whose
 * word table holds kWords. It then makes that directory the working directory and gives qry1 and
 * qry2 connection strings with relative dat paths. TearDown undoes the splash, the queries and the
 * working directory.
 */
#include "cwfixture.h"

#include "data/storenames.h"
#include "data/storewriter.h"
#include "support/fixturestores.h"

#include <QDir>
#include <QFile>

namespace cw {

void CwStores::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    const QString dat = cx::test::writeFixtureStores(dir.path());
    // The fixture's own word store goes first, so the store written below replaces it.
    QFile::remove(dat + QStringLiteral("/lxwd.dat"));
    {
        // The writer lives only in this block, which ends after the commit and before the queries
        // are given the store.
        cx::data::StoreWriter w(dat + QStringLiteral("/lxwd.dat"), cx::test::kWordPassword);
        // A nullptr field becomes a null QString, distinct from "": row 2's spell is null, row 3's
        // is empty.
        auto value = [](const char *v) { return v ? QString::fromUtf8(v) : QString(); };
        QList<QStringList> rows;
        for (const WordRow &r : kWords)
            rows << QStringList{value(r.id), value(r.word), value(r.spell), value(r.ord), value(r.content)};
        cx::test::addSearchedTable(w, QString::fromLatin1(cx::data::stores::kWordTable),
                                   {QStringLiteral("ID"), QStringLiteral("word"), QStringLiteral("spell"),
                                    QStringLiteral("ord"), QStringLiteral("content")},
                                   rows);
        cx::test::addCharacterMap(w);
        w.commit();
    }
    oldCwd = QDir::currentPath();
    // The connection strings below name the stores by relative dat paths, which the fixture wrote
    // beneath dir.
    QDir::setCurrent(dir.path());
    qry1.query.setConnectionString(
        cx::test::connectionString(QStringLiteral("dat\\lxwg.dat"), cx::test::kCharacterPassword));
    qry2.query.setConnectionString(
        cx::test::connectionString(QStringLiteral("dat\\lxwd.dat"), cx::test::kWordPassword));
    cx::data::setBusySplash(&splash);
}

void CwStores::TearDown()
{
    // Unregistered first so nothing keeps a pointer to this fixture's splash after the test.
    cx::data::setBusySplash(nullptr);
    qry1.query.close();
    qry2.query.close();
    QDir::setCurrent(oldCwd);
}

} // namespace cw
