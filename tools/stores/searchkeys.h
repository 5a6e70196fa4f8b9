#pragma once
// The search keys written beside the searched tables (data/searchschema.h):
// what the search engine of the windows reads instead of scanning rows.
#include "data/storewriter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>

namespace cx::stores {

// What the keys are made of besides the rows themselves.
struct SearchKeySources {
    std::map<QString, QString> english;    // simplified headword → its English senses
    std::map<QString, QString> simplified; // traditional character → simplified character
};

// The tables the windows search through keys: cylib, hzlib, wylib, fyclib, hzbs.
bool isSearchedTable(const QString &table);

// Writes the keys of a searched table, given as stored (fields, and rows in
// the order written, so that row i has rowid i + 1).
void writeSearchKeys(data::StoreWriter &w, const QString &table, const QStringList &fields,
                     const QList<QStringList> &rows, const SearchKeySources &sources);

// Writes the character map the searches of a store use.
void writeCharacterMap(data::StoreWriter &w, const std::map<QString, QString> &simplified);

} // namespace cx::stores
