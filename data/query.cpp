/*
 * Keeps a query's connection string, statement lines, store connection and whole result in one
 * Query object; editing the text closes the query, and open() runs the joined lines through a
 * connection made on first use. A successful open emits opened, then currentRowChanged with the
 * first row (-1 for an empty result). DataSource relays a query's opened and closed signals as
 * stateChange and its row moves as dataChange, so bound displays hear of both.
 */
#include "data/query.h"

#include "data/error.h"

namespace cx::data {

Query::Query(QObject *parent) : QObject(parent) {}
Query::~Query() = default;

void Query::setConnectionString(const QString &text)
{
    // Only a changed text drops the held connection; setting the same text again keeps it and
    // spares another key derivation.
    close();
    if (text != connectionString_)
        connection_.reset();
    connectionString_ = text;
}

void Query::clearSql()
{
    close();
    sql_.clear();
}

void Query::addSql(const QString &line)
{
    close();
    sql_ << line;
}

QString Query::commandText() const { return sql_.join(QLatin1Char('\n')); }

void Query::open()
{
    close();
    try {
        result_ = connection().select(commandText());
    } catch (const DataError &) {
        connection_.reset(); // an open that failed leaves nothing held
        throw;
    }
    // The query counts as open only once select returned; close() above already emptied any
    // earlier result, so a throw leaves it closed.
    open_ = true;
    current_ = 0;
    emit opened();
    emit currentRowChanged(currentRow());
}

StoreConnection &Query::connection()
{
    // The connection is made lazily and kept across opens and closes until reset.
    if (!connection_)
        connection_ = std::make_unique<StoreConnection>(parseConnectionString(connectionString_));
    return *connection_;
}

void Query::close()
{
    // Closing a closed query emits nothing, so the setters' repeated close() calls stay silent.
    if (!open_)
        return;
    open_ = false;
    result_ = ResultSet();
    current_ = 0;
    emit closed();
}

int Query::fieldIndex(const QString &name) const
{
    for (int i = 0; i < result_.fields.size(); ++i)
        if (result_.fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Query::fieldText(const QString &name) const
{
    if (!open_)
        return QString();
    const int column = fieldIndex(name);
    // The field is checked before the row count, so an open but empty result still throws for an
    // unknown field.
    if (column < 0)
        throw DataError(QStringLiteral("查询结果中没有字段“%1”").arg(name));
    return recordCount() > 0 ? result_.at(current_, column) : QString();
}

QString Query::cell(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= result_.fields.size())
        return QString();
    return result_.at(row, column);
}

void Query::setCurrentRow(int row)
{
    const int count = recordCount();
    if (count == 0)
        return;
    // With 5 rows, setCurrentRow(9) gives 4; next() on row 4 asks for 5, clamps to 4 and emits
    // nothing.
    row = std::clamp(row, 0, count - 1);
    if (row == current_)
        return;
    current_ = row;
    emit currentRowChanged(row);
}

DataSource::DataSource(Query *dataSet, QObject *parent) : QObject(parent), dataSet_(dataSet)
{
    connect(dataSet, &Query::opened, this, &DataSource::stateChange);
    connect(dataSet, &Query::closed, this, &DataSource::stateChange);
    connect(dataSet, &Query::currentRowChanged, this, &DataSource::dataChange);
}

} // namespace cx::data
