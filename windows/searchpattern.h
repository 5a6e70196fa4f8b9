#pragma once
// The search pattern of the dictionary windows: ask for a text, keep its
// double-byte characters, run the search behind the busy splash, and tell
// the user when nothing was found.

#include "data/query.h"
#include "data/search.h"

#include <QString>
#include <functional>

namespace cx::windows {

// The prompt of every search input box: six full stops and four blanks.
inline const QString kSearchPrompt = QStringLiteral("请搜索......    ");

// The message of a search that found nothing: the searched text, one blank,
// "没有搜索到结果！".
QString NoResultMessage(const QString &text);

enum class SearchOutcome {
    Stopped,  // cancelled, empty, or no double-byte character: nothing shown
    NotFound, // the slot holds the empty result; the message was shown
    Found,    // the slot holds the rows found
};

// Asks for the search text in the input box titled caption, filters it with
// KeepDoubleByte and runs statement(filtered text) on slot through RunQuery
// behind the splash. A failing statement raises the data-access error after
// the splash is down; the slot then stays closed.
SearchOutcome RunSearch(data::QuerySlot &slot, const QString &caption,
                        const std::function<QString(const QString &)> &statement);

// The searches whose rules are ours (words, characters, classical words,
// antonyms, stroke order): the search engine looks text up in table of
// query's store, and the rows it found, best first, are run on query
// through RunQuery (behind the splash when asked). Nothing runs when the
// text holds nothing to look for; when nothing is found the no-result
// message names the text as looked for. shown, when given, runs once the
// rows are listed and before any message (a window's status). A store that
// cannot be read raises the data-access error.
data::SearchHits RunKeySearch(data::Query &query, const QString &table, const QString &text, bool behindSplash,
                              const std::function<void(const data::SearchHits &)> &shown = {});

// What a window shows after a search: how many were found and how many of
// them are listed, e.g. "mashang：找到 37 条" or "一：找到 8,421 条，列出最常用的 200 条".
QString SearchStatusText(const data::SearchHits &hits);

} // namespace cx::windows
