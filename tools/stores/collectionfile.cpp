/*
 * Reads and writes the tab-separated collection files that fill a collected table. parseCollection
 * decodes each line as UTF-8, splits it on tabs into exactly as many values as collectionColumns
 * gives, then unescapes, trims and checks each value against GBK. readCollectionFile feeds it a
 * file's bytes, and collectionLine writes a row back with the escapes that unescape reads. A bad
 * line throws std::runtime_error naming the file and line, so rows come back only when every line
 * passes.
 */
#include "stores/collectionfile.h"

#include "data/storelayout.h"
#include "text/gbk.h"

#include <QFile>
#include <QStringDecoder>
#include <stdexcept>

namespace cx::stores {
namespace {

QString unescape(const QString &v, bool *ok)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v.at(i) != QLatin1Char('\\')) {
            out += v.at(i);
            continue;
        }
        const QChar n = i + 1 < v.size() ? v.at(i + 1) : QChar();
        if (n == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else {
            *ok = false;
            return {};
        }
        // Skips the character after the backslash, which has just been consumed.
        ++i;
    }
    return out;
}

} // namespace

QStringList collectionColumns(const QString &table)
{
    const data::stores::Table *t = data::stores::tableOf(table);
    // Only tables marked collected take a file; any other gives an empty list, which
    // parseCollection rejects.
    return t && t->collected ? data::stores::fieldNames(*t, data::stores::kGiven) : QStringList();
}

QList<QStringList> parseCollection(const QByteArray &text, const QString &table, const QString &name)
{
    const QStringList columns = collectionColumns(table);
    if (columns.isEmpty())
        throw std::runtime_error("no collection file can fill table " + table.toStdString());
    auto fail = [&](int line, const QString &why) {
        throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(name).arg(line).arg(why).toStdString());
    };
    QByteArray bytes = text;
    // Drops a UTF-8 byte order mark so it does not join the first value.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QStringList> rows;
    const QList<QByteArray> lines = bytes.split('\n');
    // n counts every line, skipped ones too, so n + 1 in a message is the line's number in the
    // file.
    for (int n = 0; n < lines.size(); ++n) {
        QByteArray raw = lines.at(n);
        if (raw.endsWith('\r'))
            raw.chop(1);
        // A line is a comment only when '#' is its very first byte.
        if (raw.trimmed().isEmpty() || raw.startsWith('#'))
            continue;
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = utf8(raw);
        if (utf8.hasError())
            fail(n + 1, QStringLiteral("not UTF-8 text"));
        const QStringList values = line.split(QLatin1Char('\t'));
        if (values.size() != columns.size())
            fail(n + 1, QStringLiteral("%1 values, table %2 takes %3 (%4)")
                            .arg(values.size())
                            .arg(table)
                            .arg(columns.size())
                            .arg(columns.join(QLatin1Char(' '))));
        QStringList row;
        for (const QString &v : values) {
            bool ok = true;
            const QString value = text::trimmed(unescape(v, &ok));
            if (!ok)
                fail(n + 1, QStringLiteral("unknown escape (write \\\\ for a backslash)"));
            if (!text::fitsGbk(value))
                fail(n + 1, QStringLiteral("“%1” has characters outside GBK").arg(value));
            row << value;
        }
        // The first value is checked after trimming, so a value of spaces alone also fails.
        if (row.first().isEmpty())
            fail(n + 1, QStringLiteral("the first value is empty"));
        rows << row;
    }
    return rows;
}

QList<QStringList> readCollectionFile(const QString &path, const QString &table)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return parseCollection(f.readAll(), table, path);
}

QString collectionLine(const QStringList &row)
{
    QStringList cells;
    // Backslashes are escaped first; done later, the backslashes added for tabs and newlines would
    // be doubled and read back wrongly.
    for (QString v : row) {
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        v.replace(QLatin1Char('\t'), QLatin1String("\\t"));
        v.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        cells << v;
    }
    return cells.join(QLatin1Char('\t'));
}

} // namespace cx::stores
