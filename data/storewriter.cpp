/*
 * Builds a store file under a temporary ".part" name inside one transaction, with journaling and
 * syncing off, and renames it over the target only in commit. Tables are written one at a time: a
 * begin call creates the table and a prepared insert, addRow binds and steps that insert, and
 * endTable builds indexes or merges the full-text index. A writer destroyed without commit deletes
 * the .part file, so a failed build leaves nothing under the target's name.
 */
#include "data/storewriter.h"

#include "data/cipher.h"
#include "data/error.h"
#include "data/storelayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace cx::data {
namespace {

// Quotes an identifier the way a literal is quoted: a name holding a quote, a"b, becomes "a""b".
QString quoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace

StoreWriter::StoreWriter(const QString &path, const QString &password)
    : path_(path), tempPath_(path + QStringLiteral(".part"))
{
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        throw DataError(QStringLiteral("无法创建目录“%1”").arg(info.absolutePath()));
    // A .part file left from an earlier run is removed, so the open below creates a fresh database
    // instead of adding to its old tables.
    QFile::remove(tempPath_);
    if (sqlite::open(QFile::encodeName(tempPath_), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db_) != SQLITE_OK)
        fail(QStringLiteral("无法创建"));
    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        sqlite3_key(db_.get(), key.constData(), int(key.size()));
        if (!cipher::apply(db_.get()))
            fail(QStringLiteral("PRAGMA kdf_iter"));
    }
    exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    exec(QStringLiteral("PRAGMA synchronous=OFF"));
    exec(QStringLiteral("BEGIN"));
}

StoreWriter::~StoreWriter()
{
    // The insert statement must be finalized before the connection closes, or sqlite3_close would
    // fail with the statement still open.
    insert_.reset(); // the file is closed before it goes
    db_.reset();
    if (!committed_)
        QFile::remove(tempPath_);
}

void StoreWriter::fail(const QString &what)
{
    const QString engine = db_ ? QString::fromUtf8(sqlite3_errmsg(db_.get())) : QString();
    throw DataError(QStringLiteral("写数据文件“%1”失败：%2 %3").arg(QDir::toNativeSeparators(path_), what, engine));
}

void StoreWriter::exec(const QString &sql)
{
    if (sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sql);
}

void StoreWriter::beginTable(const QString &table, const QStringList &fields)
{
    if (insert_)
        endTable();
    table_ = table;
    fields_ = fields;
    fullText_ = false;
    idColumn_ = -1;
    QStringList columns, marks;
    for (int i = 0; i < fields.size(); ++i) {
        // A field named ID, in any case, becomes an INTEGER column bound as a number; every other
        // field is TEXT.
        const bool id = fields.at(i).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
        if (id)
            idColumn_ = i;
        columns << quoted(fields.at(i)) + (id ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
        marks << QStringLiteral("?");
    }
    exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), columns.join(QLatin1String(", "))));
    prepareInsert(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table), marks.join(QLatin1Char(','))));
}

void StoreWriter::beginFullTextTable(const QString &table, const QStringList &fields)
{
    if (insert_)
        endTable();
    table_ = table;
    // docid goes in front of the given fields, so each row passed to addRow starts with its docid:
    // fields a and b take rows of three values.
    fields_ = QStringList{QStringLiteral("docid")} + fields;
    fullText_ = true;
    idColumn_ = 0;
    QStringList columns, marks{QStringLiteral("?")};
    for (const QString &f : fields) {
        columns << quoted(f);
        marks << QStringLiteral("?");
    }
    exec(
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts4(%2)").arg(quoted(table), columns.join(QLatin1String(", "))));
    prepareInsert(QStringLiteral("INSERT INTO %1 (docid, %2) VALUES (%3)")
                      .arg(quoted(table), columns.join(QLatin1String(", ")), marks.join(QLatin1Char(','))));
}

void StoreWriter::prepareInsert(const QString &statement)
{
    const QByteArray sql = statement.toUtf8();
    if (sqlite::prepare(db_.get(), sql, insert_) != SQLITE_OK)
        fail(QString::fromUtf8(sql));
}

void StoreWriter::addRow(const QStringList &values)
{
    if (!insert_)
        fail(QStringLiteral("addRow before beginTable"));
    if (values.size() != fields_.size())
        fail(QStringLiteral("表“%1”的一行有 %2 个值，应为 %3 个").arg(table_).arg(values.size()).arg(fields_.size()));
    sqlite3_stmt *const insert = insert_.get();
    // Reset before binding so the statement stepped for the previous row can run again; the new
    // values overwrite its bindings below.
    sqlite3_reset(insert);
    for (int i = 0; i < values.size(); ++i) {
        const QString &v = values.at(i);
        // A null QString is stored as NULL, while an empty but non-null one is stored as empty
        // text.
        if (v.isNull()) {
            sqlite3_bind_null(insert, i + 1);
        } else if (i == idColumn_) {
            bool ok = false;
            // The ID value must parse as a whole number: "42" binds 42, and "4a" fails the whole
            // build.
            const qlonglong n = v.toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("表“%1”的 %2“%3”不是整数").arg(table_, fields_.at(i), v));
            sqlite3_bind_int64(insert, i + 1, n);
        } else {
            const QByteArray u8 = v.toUtf8();
            sqlite3_bind_text(insert, i + 1, u8.constData(), int(u8.size()), SQLITE_TRANSIENT);
        }
    }
    if (sqlite3_step(insert) != SQLITE_DONE)
        fail(QStringLiteral("INSERT INTO ") + table_);
}

void StoreWriter::endTable()
{
    insert_.reset();
    if (fullText_) {
        // One merged index reads faster than the segments written on the way.
        exec(QStringLiteral("INSERT INTO %1 (%1) VALUES ('optimize')").arg(quoted(table_)));
        fields_.clear();
        return;
    }
    // Indexes after the rows: building them once is much faster than
    // keeping them up to date row by row.
    for (const QString &f : fields_)
        if (stores::isIndexed(table_, f))
            exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                     .arg(quoted(table_ + QLatin1Char('_') + f), quoted(table_), quoted(f)));
    fields_.clear();
}

void StoreWriter::addTable(const QString &table, const QStringList &fields, const QList<QStringList> &rows)
{
    beginTable(table, fields);
    for (const QStringList &r : rows)
        addRow(r);
    endTable();
}

void StoreWriter::commit()
{
    if (insert_)
        endTable();
    exec(QStringLiteral("COMMIT"));
    if (sqlite3_close(db_.get()) != SQLITE_OK)
        fail(QStringLiteral("close"));
    // release, not reset: the connection was closed just above, and reset would close it a second
    // time.
    db_.release(); // closed just now
    // Renamed only after the close succeeds, so the target never takes a file that is still being
    // written.
    if (::rename(QFile::encodeName(tempPath_).constData(), QFile::encodeName(path_).constData()) != 0)
        fail(QStringLiteral("无法改名为目标文件"));
    committed_ = true;
}

} // namespace cx::data
