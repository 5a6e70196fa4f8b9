#pragma once
#include "data/sqlitehandles.h"

#include <QString>
#include <QStringList>

namespace cx::data {

// Writes an encrypted store for the tools and the tests. The store is built
// in a temporary file beside the target and only renamed over it by
// commit(), so an interrupted build never leaves a half store.
//
// Field "ID" holds whole numbers, every other field text; a null QString
// becomes a null value. The fields the store layout marks as indexed
// (storelayout.h) get an index.
class StoreWriter {
public:
    StoreWriter(const QString &path, const QString &password);
    ~StoreWriter(); // without commit(), the temporary file is removed
    StoreWriter(const StoreWriter &) = delete;
    StoreWriter &operator=(const StoreWriter &) = delete;

    void beginTable(const QString &table, const QStringList &fields);
    // A full-text table (FTS4, simple tokenizer): every row starts with its
    // docid, then one value per field. It is merged into one index at its end.
    void beginFullTextTable(const QString &table, const QStringList &fields);
    void addRow(const QStringList &values); // one value per field (and the docid first)
    void endTable();

    // A table in one call.
    void addTable(const QString &table, const QStringList &fields, const QList<QStringList> &rows);

    void commit();

private:
    void exec(const QString &sql);
    void prepareInsert(const QString &statement);
    [[noreturn]] void fail(const QString &what);

    QString path_, tempPath_;
    sqlite::Connection db_;
    sqlite::Statement insert_; // the open table's row insert
    QString table_;
    QStringList fields_;
    int idColumn_ = -1;
    bool fullText_ = false;
    bool committed_ = false;
};

} // namespace cx::data
