/*
 * Runs the dictionary searches and words their results: RunSearch asks for text, keeps its
 * double-byte characters and runs a caller-built statement; RunKeySearch hands text to the search
 * engine and lists its rows; SearchStatusText describes the hits.
 */
#include "windows/searchpattern.h"

#include "app/boxes.h"
#include "data/runquery.h"
#include "data/searchinput.h"

#include <QLocale>

namespace cx::windows {

QString NoResultMessage(const QString &text) { return text + QStringLiteral(" 没有搜索到结果！"); }

SearchOutcome RunSearch(data::QuerySlot &slot, const QString &caption,
                        const std::function<QString(const QString &)> &statement)
{
    const std::optional<QString> reply = app::boxes().input(caption, kSearchPrompt, QString());
    // Cancel or an empty reply stops before the slot is touched.
    if (!reply || reply->isEmpty())
        return SearchOutcome::Stopped;
    const QString text = data::KeepDoubleByte(*reply);
    // Input with no double-byte character, e.g. only Latin letters, is filtered to nothing and
    // stops here.
    if (!data::HasDoubleByte(text))
        return SearchOutcome::Stopped;
    data::RunQuery(slot, statement(text), true);
    if (slot.query.recordCount() == 0) {
        // The message names the filtered text, not the text as typed.
        app::boxes().message(NoResultMessage(text));
        return SearchOutcome::NotFound;
    }
    return SearchOutcome::Found;
}

data::SearchHits RunKeySearch(data::Query &query, const QString &table, const QString &text, bool behindSplash,
                              const std::function<void(const data::SearchHits &)> &shown)
{
    data::SearchHits hits = data::Search(query.connection(), table, text);
    // When the text holds nothing to look for, no query runs and no message is shown.
    if (!hits.searchable)
        return hits;
    data::RunQuery(query, data::SearchStatement(table, hits.rows), behindSplash);
    if (shown)
        shown(hits);
    if (hits.found == 0)
        app::boxes().message(NoResultMessage(hits.text));
    return hits;
}

QString SearchStatusText(const data::SearchHits &hits)
{
    // The C locale omits group separators by default; resetting the options brings back the
    // commas.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions); // 8,421
    QString status = hits.text + QStringLiteral("：找到 %1 条").arg(c.toString(qlonglong(hits.found)));
    // The second clause appears only when more rows were found than listed.
    if (hits.found > qsizetype(hits.rows.size()))
        status += QStringLiteral("，列出最常用的 %1 条").arg(c.toString(qlonglong(hits.rows.size())));
    return status;
}

} // namespace cx::windows
