#pragma once
// Owners of the database engine's handles, for the store reader and the
// store writer: a statement is finalized and a connection closed when its
// owner goes, on every way out, returned or thrown. The engine's own header
// stays inside data/.
#include <QByteArray>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace cx::data::sqlite {

struct CloseConnection {
    void operator()(sqlite3 *db) const noexcept;
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt *statement) const noexcept;
};

// An open connection; empty when there is none.
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
// A prepared statement; empty when there is none (text that holds no
// statement prepares into none).
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Opens file with the engine's flags into db, which holds a connection after
// a failed open too (its message says why). Returns the engine's result code.
int open(const QByteArray &file, int flags, Connection &db);

// Prepares the first statement of sql into statement, which lets go of the
// one it held first. Returns the engine's result code; tail, when given,
// points after the statement prepared.
int prepare(sqlite3 *db, const QByteArray &sql, Statement &statement, const char **tail = nullptr);

} // namespace cx::data::sqlite
