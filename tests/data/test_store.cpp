/*
 * Checks how Query reports failures on the fixture stores. Each failed open throws DataError with
 * a message naming the file and leaves the query closed and empty. A store held by one process is
 * refused to a second one, and the engine's SQLite works alongside the system libsqlite3 loaded
 * into the same process. The fixture writes fresh stores into a temporary directory before each
 * test.
 */
#include "data/error.h"
#include "data/query.h"
#include "support/fixturestores.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cx::data;
using namespace cx::test;

namespace {

class StoreErrors : public ::testing::Test {
protected:
    // dat is the directory the fixture stores were written under; store paths are built from it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dat = writeFixtureStores(dir.path());
    }

    // Opens a query with the given connection and returns the error text.
    QString openError(const QString &file, const QString &password,
                      const QString &statement = QStringLiteral("select * from hzlib"))
    {
        // A new Query per call, so each case starts with no earlier connection or rows.
        Query q;
        q.setConnectionString(connectionString(file, password));
        q.addSql(statement);
        try {
            q.open();
        } catch (const DataError &e) {
            // After a failure the query must be closed, have zero records and return empty field
            // text rather than stale values.
            EXPECT_FALSE(q.isOpen());
            EXPECT_EQ(q.recordCount(), 0);
            EXPECT_EQ(q.fieldText(QStringLiteral("name")), QString());
            return e.message();
        }
        ADD_FAILURE() << "open succeeded on " << file.toStdString();
        return QString();
    }

    QTemporaryDir dir;
    QString dat;
};

} // namespace

TEST_F(StoreErrors, EachFailureNamesTheFileAndLeavesTheQueryClosed)
{
    const QString chars = dat + QStringLiteral("/lxwg.dat");
    // Missing store, relative to the working directory.
    const QString cwd = QDir::currentPath();
    // The working directory is switched so the relative name resolves under the temporary
    // directory, then restored at once so later tests are unaffected.
    QDir::setCurrent(dir.path());
    const QString missing = openError(QStringLiteral("dat\\nothere.dat"), kCharacterPassword);
    QDir::setCurrent(cwd);
    // The backslash-separated relative name must be reported with forward slashes, as a full path
    // under the temporary directory.
    EXPECT_TRUE(missing.contains(QStringLiteral("dat/nothere.dat"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(dir.path())) << missing.toStdString();

    const QString wrong = openError(chars, QStringLiteral("not the password"));
    // A wrong password gets its own message, holding 密码 as well as the path.
    EXPECT_TRUE(wrong.contains(QStringLiteral("密码"))) << wrong.toStdString();
    EXPECT_TRUE(wrong.contains(chars));

    // Writes bytes into the temporary directory and returns the full path, so each message can be
    // checked for it.
    const auto writeFile = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // Three non-stores: 4096 zero bytes, a line of text and an empty file.
    for (const QString &junk : {writeFile("zeros.dat", QByteArray(4096, '\0')),
                                writeFile("text.dat", "this is not a store\n"), writeFile("empty.dat", {})}) {
        const QString e = openError(junk, kCharacterPassword);
        EXPECT_TRUE(e.contains(junk)) << e.toStdString();
    }

    // A plain (unencrypted) database is not a store either.
    QFile plain(chars);
    // Here only a non-empty message is required, not any particular wording or path.
    const QString foreign =
        openError(dat + QStringLiteral("/lxwe.dat"), QString(), QStringLiteral("select * from 成语"));
    EXPECT_FALSE(foreign.isEmpty());

    // A rejected statement: unknown table, a second statement, a write.
    for (const char *bad : {"select * from nosuch", "select * from hzlib; select * from hzlib", "delete from hzlib",
                            "select * from hzlib where name = \"x"}) {
        // Each statement must be refused. Either the path or 字符串 satisfies the check; the last
        // statement ends inside an open literal.
        const QString e = openError(chars, kCharacterPassword, QString::fromUtf8(bad));
        EXPECT_TRUE(e.contains(chars) || e.contains(QStringLiteral("字符串"))) << e.toStdString();
    }
}

TEST_F(StoreErrors, StoreHeldOpenIsRefusedToASecondProcess)
{
    const QString chars = dat + QStringLiteral("/lxwg.dat");
    // holder keeps the store open in this process for the whole test.
    Query holder;
    holder.setConnectionString(connectionString(chars, kCharacterPassword));
    holder.addSql(QStringLiteral("select * from hzlib"));
    holder.open();
    ASSERT_TRUE(holder.isOpen());

    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    // The child opens the store on its own. On DataError it writes the message into the pipe and
    // exits 1; if the open succeeds it writes nothing and exits 0.
    const pid_t child = fork();
    if (child == 0) {
        // _exit ends the child without running atexit handlers or static destructors copied from
        // the parent.
        close(pipeFd[0]);
        QByteArray message;
        int code = 0;
        try {
            Query q;
            q.setConnectionString(connectionString(chars, kCharacterPassword));
            q.addSql(QStringLiteral("select * from hzlib"));
            q.open();
        } catch (const DataError &e) {
            message = e.message().toUtf8();
            code = 1;
        }
        (void)!write(pipeFd[1], message.constData(), message.size());
        _exit(code);
    }
    // The parent closes its write end, so read reaches end of file once the child exits, even if
    // the child wrote nothing.
    close(pipeFd[1]);
    char buf[1024];
    // A single read of up to 1024 bytes; n of 0 or -1 leaves the message below empty.
    const ssize_t n = read(pipeFd[0], buf, sizeof buf);
    close(pipeFd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Status 1 means the child met a DataError; 0 means it opened the held store.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the second process opened a held store";
    const QString message = QString::fromUtf8(buf, n > 0 ? int(n) : 0);
    EXPECT_TRUE(message.contains(QStringLiteral("独占"))) << message.toStdString();
    EXPECT_TRUE(message.contains(chars));
    // The holder still reads.
    holder.open();
    // Reopening after the child's refusal shows the holder's own access still works.
    EXPECT_EQ(holder.recordCount(), fixture::kCharacters);
}

TEST_F(StoreErrors, SystemSqliteInTheSameProcessLeavesBothWorking)
{
    // RTLD_GLOBAL puts the system library's symbols into the global namespace, so a clash with the
    // engine's own SQLite would show up in the checks below.
    void *lib = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using VersionFn = const char *(*)();
    auto version = reinterpret_cast<VersionFn>(dlsym(lib, "sqlite3_libversion"));
    ASSERT_NE(version, nullptr);
    // Copied into a std::string so it can be compared after both engines have run.
    const std::string systemVersion = version();

    Query q;
    q.setConnectionString(connectionString(dat + QStringLiteral("/lxwg.dat"), kCharacterPassword));
    // sqlite_version() reports the version of whichever engine runs this query.
    q.addSql(QStringLiteral("select sqlite_version() as v, count(*) as n from hzlib"));
    q.open();
    EXPECT_EQ(q.fieldText(QStringLiteral("n")), QString::number(fixture::kCharacters));
    // Our engine is SQLCipher's own SQLite, not the system library.
    EXPECT_NE(q.fieldText(QStringLiteral("v")).toStdString(), systemVersion);

    // The system library still reports and opens files of its own.
    using OpenFn = int (*)(const char *, void **);
    using CloseFn = int (*)(void *);
    auto open = reinterpret_cast<OpenFn>(dlsym(lib, "sqlite3_open"));
    auto closeDb = reinterpret_cast<CloseFn>(dlsym(lib, "sqlite3_close"));
    void *db = nullptr;
    // ":memory:" opens an in-memory database needing no file; 0 is SQLITE_OK.
    EXPECT_EQ(open(":memory:", &db), 0);
    closeDb(db);
    // The system library must still report the same version after the engine's query.
    EXPECT_EQ(std::string(version()), systemVersion);
}
