/*
 * Opens a store file read-only and checks it step by step before any query, so that each failure
 * gets its own message. The checks cover existence, an optional exclusive lock on a separate
 * descriptor, a non-empty size, the key, a first read of the schema, and the layout's bound
 * fields. Queries then go through one prepare helper that refuses a second statement or a writing
 * one. Every row is fetched as text, and engine errors become DataError. The connection is closed
 * before the lock descriptor.
 */
#include "data/store.h"

#include "data/cipher.h"
#include "data/error.h"
#include "data/jet.h"
#include "data/storelayout.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace cx::data {
namespace {

QString displayPath(const QString &path) { return QDir::toNativeSeparators(path); }

QString engineMessage(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// The first 16 bytes of a plain (unencrypted) database file.
bool looksLikePlainDatabase(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Compares exactly 16 bytes, including the final zero byte; a shorter file reads fewer bytes
    // and so does not match.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Every page of a database is a power of two of at least 512 bytes, so a
// file of another length was cut short or is no database at all.
bool wholePages(qint64 size) { return size % 512 == 0; }

QString damagedMessage(const QString &path)
{
    return QStringLiteral("数据文件“%1”已损坏（文件不完整，或者内容被改动过）").arg(displayPath(path));
}

// The first bound field missing from a table the store holds, as
// "table", "field"; empty when every table the store holds has its fields.
std::pair<QString, QString> missingBoundField(sqlite3 *db)
{
    // Goes through every table of every store, not only this file's. A table this file lacks
    // yields no columns and is skipped, so one function serves all five stores.
    for (const stores::StoreFile *store : stores::kAllStores)
        for (const stores::Table &t : store->tables) {
            sqlite::Statement st;
            const QByteArray sql = QByteArray("PRAGMA table_info(\"") + t.name + "\")";
            if (sqlite::prepare(db, sql, st) != SQLITE_OK)
                continue;
            QStringList columns;
            while (sqlite3_step(st.get()) == SQLITE_ROW)
                columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)));
            if (columns.isEmpty())
                continue; // not a table of this store
            for (const QString &field : stores::fieldNames(t, stores::kBound))
                if (!columns.contains(field, Qt::CaseInsensitive))
                    return {stores::tableName(t), field};
        }
    return {};
}

// The most a connection caches; it fills only with the pages read. The
// windows' own searches read a few pages through the search keys; the
// idiom, saying and riddle searches read their whole tables, which a full
// idiom store (50,000 idioms, about 12 MiB) keeps within this.
constexpr int kCacheKiB = 16 * 1024;

// Sets the cache and reads the schema: the first read, which checks the key.
int firstRead(sqlite3 *db)
{
    // A negative cache_size counts KiB rather than pages, so -16384 caps the cache at 16 MiB.
    // Counting sqlite_master makes the engine read, and so decrypt, the schema.
    const QByteArray sql =
        QStringLiteral("PRAGMA cache_size=-%1; SELECT count(*) FROM sqlite_master;").arg(kCacheKiB).toLatin1();
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

// True when the file opens with the key under the settings of stores
// written before the current ones.
bool writtenWithFormerSettings(const QByteArray &file, const QByteArray &key)
{
    sqlite::Connection db;
    if (sqlite::open(file, SQLITE_OPEN_READONLY, db) != SQLITE_OK)
        return false;
    // The key takes effect only on the next read, so the count below decides the answer.
    sqlite3_key(db.get(), key.constData(), int(key.size()));
    return cipher::apply(db.get(), cipher::kFormerSettings)
           && sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

StoreConnection::StoreConnection(const ConnectionSettings &settings) : path_(settings.filePath())
{
    const QFileInfo info(path_);
    if (!info.exists()) {
        // A relative path is looked up from the working directory, so that directory is named in
        // the message too.
        if (info.isRelative())
            throw DataError(QStringLiteral("找不到数据文件“%1”（在当前工作目录 %2 下查找）")
                                .arg(displayPath(path_), displayPath(QDir::currentPath())));
        throw DataError(QStringLiteral("找不到数据文件“%1”").arg(displayPath(path_)));
    }
    if (!info.isFile())
        throw DataError(QStringLiteral("“%1”不是数据文件").arg(displayPath(path_)));

    const QByteArray local = QFile::encodeName(path_);
    // A separate descriptor carries the lock; O_CLOEXEC keeps it out of child processes.
    lockFd_ = ::open(local.constData(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0)
        throw DataError(QStringLiteral("无法打开数据文件“%1”：%2")
                            .arg(displayPath(path_), QString::fromLocal8Bit(std::strerror(errno))));
    // Closes the connection, then the lock descriptor, then throws. The destructor does not run
    // for a constructor that throws, so this is the only release of the descriptor on these paths.
    auto fail = [this](const QString &message) {
        db_.reset(); // closed before the lock goes
        ::close(lockFd_);
        lockFd_ = -1;
        throw DataError(message);
    };
    // With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK instead of waiting, which
    // gives the "already running" message; other errors give the system's reason.
    if (settings.exclusive && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            fail(QStringLiteral("数据文件“%1”正被另一个程序独占使用（是否已经运行了一个本程序？）")
                     .arg(displayPath(path_)));
        fail(QStringLiteral("无法锁定数据文件“%1”：%2")
                 .arg(displayPath(path_), QString::fromLocal8Bit(std::strerror(errno))));
    }
    // An empty file is refused before the engine sees it, since the engine takes an empty file for
    // a new, empty database.
    if (info.size() == 0)
        fail(QStringLiteral("“%1”不是有效的数据文件（文件是空的）").arg(displayPath(path_)));

    if (sqlite::open(local, SQLITE_OPEN_READONLY, db_) != SQLITE_OK)
        fail(QStringLiteral("无法打开数据文件“%1”：%2").arg(displayPath(path_), engineMessage(db_.get())));
    const QByteArray key = settings.password.toUtf8();
    // An empty password opens the file as a plain database, with no key and no cipher settings.
    if (!settings.password.isEmpty()) {
        sqlite3_key(db_.get(), key.constData(), int(key.size()));
        cipher::apply(db_.get());
    }
    // The password is only checked on the first read.
    const int rc = firstRead(db_.get());
    if (rc == SQLITE_CORRUPT)
        fail(damagedMessage(path_));
    // SQLITE_NOTADB comes both from a wrong key and from a file that is no database. The checks
    // narrow it down in order: length, an unencrypted file given a password, no password, the
    // former cipher settings, and only then a wrong password.
    if (rc == SQLITE_NOTADB) {
        if (!wholePages(info.size()))
            fail(QStringLiteral("“%1”不是完整的数据文件（长度不是整页，可能被截断或者损坏）").arg(displayPath(path_)));
        if (!settings.password.isEmpty() && looksLikePlainDatabase(path_))
            fail(QStringLiteral("“%1”不是本程序的数据文件（它没有加密）").arg(displayPath(path_)));
        if (settings.password.isEmpty())
            fail(QStringLiteral("“%1”不是有效的数据文件").arg(displayPath(path_)));
        // Opens the file a second time and runs another key derivation, but only on this failure
        // path.
        if (writtenWithFormerSettings(local, key))
            fail(QStringLiteral("数据文件“%1”是旧版本写的，本版本不能读。请重新生成数据文件："
                                "cxtool build-stores --out dat（run.sh 会自动重新生成）")
                     .arg(displayPath(path_)));
        fail(QStringLiteral("数据文件“%1”的密码不对，或者它不是本程序的数据文件").arg(displayPath(path_)));
    }
    if (rc != SQLITE_OK)
        fail(QStringLiteral("无法读取数据文件“%1”：%2").arg(displayPath(path_), engineMessage(db_.get())));
    // Checked last, once the schema reads; the first table lacking a bound field is named along
    // with that field.
    const auto [table, field] = missingBoundField(db_.get());
    if (!table.isEmpty())
        fail(QStringLiteral("数据文件“%1”已损坏或者不是本程序的数据文件：表“%2”缺少字段“%3”")
                 .arg(displayPath(path_), table, field));
}

StoreConnection::~StoreConnection()
{
    db_.reset(); // closed before the lock goes
    if (lockFd_ >= 0)
        ::close(lockFd_); // releases the lock
}

namespace {

[[noreturn]] void refuse(const QString &path, const QString &statement, const QString &why)
{
    throw DataError(QStringLiteral("数据文件“%1”不能执行语句“%2”：%3").arg(displayPath(path), statement, why));
}

// Prepares one read-only statement and binds its text parameters.
sqlite::Statement prepare(sqlite3 *db, const QString &path, const QString &sqlText, const QStringList &parameters,
                          const QString &shownStatement)
{
    const QByteArray sql = sqlText.toUtf8();
    sqlite::Statement p;
    const char *tail = nullptr;
    if (sqlite::prepare(db, sql, p, &tail) != SQLITE_OK) {
        const QString why = engineMessage(db);
        static const QString noTable = QStringLiteral("no such table: ");
        // A missing table gets its own message, with the table's name cut from the engine's text
        // after its fixed prefix.
        if (why.startsWith(noTable))
            refuse(path, shownStatement,
                   QStringLiteral("其中没有表“%1”（它不是本程序的这个数据文件，或者已损坏）")
                       .arg(why.mid(noTable.size())));
        if (sqlite3_errcode(db) == SQLITE_CORRUPT)
            throw DataError(damagedMessage(path));
        refuse(path, shownStatement, why);
    }
    // Text holding only blanks or comments prepares successfully into no statement.
    if (!p)
        refuse(path, shownStatement, QStringLiteral("语句是空的"));
    // Anything after the first statement other than blanks, control characters or semicolons
    // counts as a second statement. For example, "select 1; ;" passes, while "select 1; select 2"
    // is refused.
    for (const char *c = tail; c && *c; ++c)
        if (static_cast<unsigned char>(*c) > 0x20 && *c != ';')
            refuse(path, shownStatement, QStringLiteral("一次只能执行一条语句"));
    // The engine decides read-only from the compiled statement, so a writing statement is refused
    // before it is ever stepped.
    if (!sqlite3_stmt_readonly(p.get()))
        refuse(path, shownStatement, QStringLiteral("只能执行查询语句"));
    for (int i = 0; i < parameters.size(); ++i) {
        const QByteArray v = parameters.at(i).toUtf8();
        // Parameters are numbered from 1. SQLITE_TRANSIENT makes the engine copy v, which goes out
        // of scope at the end of this iteration.
        sqlite3_bind_text(p.get(), i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    return p;
}

void finish(sqlite3 *db, const QString &path, int rc, const QString &statement)
{
    if (rc == SQLITE_CORRUPT)
        throw DataError(damagedMessage(path));
    // Any code but SQLITE_DONE means the rows stopped early, so the throw discards the partial
    // result.
    if (rc != SQLITE_DONE)
        refuse(path, statement, engineMessage(db));
}

// Returns the last step's code through rc, so the caller can tell the end of the rows from an
// error.
ResultSet fetchAll(sqlite3_stmt *st, int *rc)
{
    ResultSet result;
    const int columns = sqlite3_column_count(st);
    for (int c = 0; c < columns; ++c)
        result.fields << QString::fromUtf8(sqlite3_column_name(st, c));
    while ((*rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            // A null value has no text pointer and becomes an empty QString; the byte count keeps
            // text with embedded zero bytes whole.
            result.cells.push_back(text ? QString::fromUtf8(text, sqlite3_column_bytes(st, c)) : QString());
        }
    }
    return result;
}

} // namespace

ResultSet StoreConnection::select(const QString &jetStatement)
{
    // translateJet yields the engine's text and the parameters to bind; messages still quote the
    // Jet text the caller gave.
    const TranslatedStatement t = translateJet(jetStatement);
    sqlite::Statement p = prepare(db_.get(), path_, t.sql, t.parameters, jetStatement);
    int rc = SQLITE_OK;
    ResultSet result = fetchAll(p.get(), &rc);
    finish(db_.get(), path_, rc, jetStatement);
    return result;
}

ResultSet StoreConnection::lookup(const QString &sql, const QStringList &parameters)
{
    sqlite::Statement p = prepare(db_.get(), path_, sql, parameters, sql);
    int rc = SQLITE_OK;
    ResultSet result = fetchAll(p.get(), &rc);
    finish(db_.get(), path_, rc, sql);
    return result;
}

std::vector<qint64> StoreConnection::lookupNumbers(const QString &sql, const QStringList &parameters)
{
    // Reads column 0 directly as a 64-bit integer, skipping the text conversion that fetchAll does
    // for every cell.
    sqlite::Statement p = prepare(db_.get(), path_, sql, parameters, sql);
    std::vector<qint64> out;
    int rc;
    while ((rc = sqlite3_step(p.get())) == SQLITE_ROW)
        out.push_back(sqlite3_column_int64(p.get(), 0));
    finish(db_.get(), path_, rc, sql);
    return out;
}

QStringList StoreConnection::tables()
{
    const ResultSet r = select(QStringLiteral("select name from sqlite_master where type='table' order by name"));
    QStringList names;
    for (int i = 0; i < r.rowCount(); ++i)
        names << r.at(i, 0);
    return names;
}

} // namespace cx::data
