/*
 * Closes and finalizes through the engine for the owners, and wraps open and prepare so that each
 * first releases its owner's earlier handle and then keeps whatever handle the engine produced.
 */
#include "data/sqlitehandles.h"

#include <sqlite3.h>

namespace cx::data::sqlite {

void CloseConnection::operator()(sqlite3 *db) const noexcept { sqlite3_close(db); }

void FinalizeStatement::operator()(sqlite3_stmt *statement) const noexcept { sqlite3_finalize(statement); }

int open(const QByteArray &file, int flags, Connection &db)
{
    db.reset();
    sqlite3 *opened = nullptr;
    const int rc = sqlite3_open_v2(file.constData(), &opened, flags, nullptr);
    // Kept even on failure, so that the engine's message can still be read.
    db.reset(opened);
    return rc;
}

int prepare(sqlite3 *db, const QByteArray &sql, Statement &statement, const char **tail)
{
    statement.reset();
    sqlite3_stmt *prepared = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &prepared, tail);
    statement.reset(prepared);
    return rc;
}

} // namespace cx::data::sqlite
