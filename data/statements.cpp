/*
 * Builds the fixed statement texts the windows send: selections of the first rows, substring
 * searches of the idiom, saying and riddle tables, and equality lookups on the character table.
 * Caller text always enters through literal(), so a quote inside it cannot end the literal.
 */
#include "data/statements.h"

#include "data/storenames.h"

namespace cx::data::statements {
namespace {

// Puts % on both sides, so the text may match anywhere in the field: field keyword with text a
// gives keyword like "%a%".
QString like(const QString &field, const QString &text)
{
    return field + QStringLiteral(" like ") + literal(QLatin1Char('%') + text + QLatin1Char('%'));
}

QString lookup(const char *field, const QString &value)
{
    // One blank before "=" and none after it.
    return QStringLiteral("select * from hzlib where ") + QLatin1String(field) + QStringLiteral(" =") + literal(value);
}

} // namespace

// Each double quote is doubled before the value is quoted: the value ab"c becomes "ab""c", which
// the engine reads back as ab"c.
QString literal(const QString &value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString S1() { return QStringLiteral("select * from hzlib where ID>200 and ID<300"); }
QString S2() { return QStringLiteral("select * from 灯谜 where ID>0 and ID<200"); }
QString S3() { return QStringLiteral("select * from 成语 where ID>0 and ID<200"); }
QString S4() { return QStringLiteral("select * from 歇后语 where ID>0 and ID<200"); }
QString S5() { return QStringLiteral("select * from wylib"); }
QString S6() { return QStringLiteral("select * from fyclib"); }
QString S7() { return QStringLiteral("select * from hzbs"); }

QString S8(const QString &text)
{
    return QStringLiteral("select * from 成语 where ") + like(QStringLiteral("keyword"), text);
}

QString S9(const QString &text)
{
    // No blank before "or": it follows the closing quote directly.
    return QStringLiteral("select * from 歇后语 where ") + like(QStringLiteral("keyword"), text) + QStringLiteral("or ")
           + like(QStringLiteral("descript"), text);
}

QString S10(const QString &text)
{
    return QStringLiteral("select * from 灯谜 where ") + like(QStringLiteral("keyword"), text);
}
QString S11(const QString &text)
{
    return QStringLiteral("select * from 灯谜 where ") + like(QStringLiteral("phonetic"), text);
}
QString S12(const QString &text)
{
    return QStringLiteral("select * from 灯谜 where ") + like(QStringLiteral("descript"), text);
}

// All four go through lookup, so they differ only in the hzlib field that is compared by equality.
QString S13(const QString &value) { return lookup("part", value); }
QString S14(const QString &value) { return lookup("spell", value); }
QString S15(const QString &value) { return lookup("wbcode", value); }
QString S16(const QString &value) { return lookup("oldname", value); }

// Takes the word table's name from the layout rather than from a literal, so renaming the table
// there also changes this statement.
QString FirstWords()
{
    return QStringLiteral("select * from ") + QString::fromUtf8(stores::kWordTable)
           + QStringLiteral(" where ID>0 and ID<200");
}

// The table name is joined in as it is, without quoting, so the caller passes a plain table name.
QString CountRows(const QString &table) { return QStringLiteral("select count(*) from ") + table; }

} // namespace cx::data::statements
