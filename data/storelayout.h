#pragma once
// The layout of the five stores under dat/: each store's file and password,
// its tables in the order the builder writes them, and each table's fields
// as stored. Whatever names a store, a table or a field derives from here:
// the names in storenames.h, the fields a store must hold to be opened, the
// builder's schema, the collection files and the statistics panel.
#include <QString>
#include <QStringList>
#include <span>

namespace cx::data::stores {

// What a field is for, besides being stored.
enum FieldUse : unsigned {
    kStored = 0,
    // Bound by a window or needed by the statements' ranges: a store whose
    // table lacks it is refused on opening.
    kBound = 1,
    // Given by a collected row, in the order of the fields: the values of a
    // collection file. A field neither given nor "ID" (the row number the
    // builder counts) is stored as empty text.
    kGiven = 2,
    // Indexed: the statements compare it by equality or range.
    kIndexed = 4,
};

struct Field {
    const char *name;
    unsigned use;
};

struct Table {
    const char *name; // UTF-8
    std::span<const Field> fields;
    bool collected = true; // false: no collection file can fill it
};

struct StoreFile {
    const char *file; // relative to the working directory
    const char16_t *password;
    std::span<const Table> tables = {};
};

namespace layout {

inline constexpr unsigned kShown = kBound | kGiven;
inline constexpr unsigned kKey = kShown | kIndexed;

inline constexpr Field kWordFields[] = {
    {"ID", kIndexed}, {"word", kShown}, {"spell", kKey}, {"ord", kShown}, {"content", kShown}};
// The three tables of the idiom store share these fields; the sayings have
// no use for phonetic, which is stored empty.
inline constexpr Field kIdiomFields[] = {
    {"ID", kBound | kIndexed}, {"keyword", kShown}, {"phonetic", kShown}, {"descript", kShown}};
inline constexpr Field kSayingFields[] = {
    {"ID", kBound | kIndexed}, {"keyword", kShown}, {"phonetic", kStored}, {"descript", kShown}};
inline constexpr Field kPairFields[] = {{"name", kShown}, {"fname", kShown}};
inline constexpr Field kCharacterFields[] = {
    {"ID", kBound | kIndexed}, {"name", kShown}, {"oldname", kKey},  {"part", kKey},
    {"wbcode", kKey},          {"spell", kKey},  {"content", kShown}};
inline constexpr Field kStrokeFields[] = {{"hz", kKey}, {"hm", kShown}};
inline constexpr Field kCountFields[] = {{"tablename", kGiven}, {"rowcount", kGiven}};

// The word table's name is ours; the others are fixed by the statements.
inline constexpr Table kWordTables[] = {{"cylib", kWordFields}};
inline constexpr Table kIdiomTables[] = {{"成语", kIdiomFields}, {"歇后语", kSayingFields}, {"灯谜", kIdiomFields}};
inline constexpr Table kClassicalTables[] = {{"wylib", kPairFields}, {"fyclib", kPairFields}};
inline constexpr Table kCharacterTables[] = {{"hzlib", kCharacterFields}};
inline constexpr Table kStrokeTables[] = {{"hzbs", kStrokeFields, false}};

} // namespace layout

inline constexpr StoreFile kWords{"dat/lxwd.dat", u"乙乙⑤C⑥", layout::kWordTables};
inline constexpr StoreFile kIdioms{"dat/lxwe.dat", u"⑤乙乙C⑥", layout::kIdiomTables};
inline constexpr StoreFile kClassical{"dat/lxwa.dat", u"⑤乙乙C", layout::kClassicalTables};
inline constexpr StoreFile kCharacters{"dat/lxwg.dat", u"乙乙C⑥", layout::kCharacterTables};
inline constexpr StoreFile kStrokes{"dat/lxwi.dat", u"a3c07d2e", layout::kStrokeTables};

inline constexpr const StoreFile *kAllStores[] = {&kWords, &kIdioms, &kClassical, &kCharacters, &kStrokes};

// Every store also holds this table, one row per table of the store: its
// name and its row count as decimal text.
inline constexpr Table kCounts{"counts", layout::kCountFields, false};

inline QString password(const StoreFile &s) { return QString::fromUtf16(s.password); }

// The store's file name without its folder: "lxwd.dat".
inline QString fileName(const StoreFile &s)
{
    const QString path = QString::fromLatin1(s.file);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

inline QString tableName(const Table &t) { return QString::fromUtf8(t.name); }

// The store that holds table, nullptr for a table of no store.
inline const StoreFile *storeOf(const QString &table)
{
    for (const StoreFile *s : kAllStores)
        for (const Table &t : s->tables)
            if (table == tableName(t))
                return s;
    return nullptr;
}

// The table named name in any store, nullptr for none.
inline const Table *tableOf(const QString &name)
{
    if (const StoreFile *s = storeOf(name))
        for (const Table &t : s->tables)
            if (name == tableName(t))
                return &t;
    return nullptr;
}

// Whether field of table is indexed; the tables outside the layout have no
// index.
inline bool isIndexed(const QString &table, const QString &field)
{
    if (const Table *t = tableOf(table))
        for (const Field &f : t->fields)
            if (field == QLatin1String(f.name))
                return f.use & kIndexed;
    return false;
}

// The names of the fields of t that have every use of uses, in order.
inline QStringList fieldNames(const Table &t, unsigned uses = kStored)
{
    QStringList names;
    for (const Field &f : t.fields)
        if ((f.use & uses) == uses)
            names << QString::fromLatin1(f.name);
    return names;
}

} // namespace cx::data::stores
