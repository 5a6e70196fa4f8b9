// The search engine on the full stores (dat/ of the source tree, built by
// cxtool build-stores), side by side with the word search it replaces (a
// LIKE over the whole word table) on the same queries. Each query runs to
// the first 200 rows fetched, as the word window lists them.
#include "data/search.h"
#include "data/store.h"
#include "data/storenames.h"
#include "support/residentmemory.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

namespace names = cx::data::stores;

const char *const kQueries[] = {"马上",    "马", "一",   "馬上", "一帆风?", "*马", "mashang", "ma3shang4",
                                "mǎshàng", "ms", "yfss", "ma*",  "horse",   "shi", "zhongguo"};

QString wordStore()
{
    const QByteArray dat = qgetenv("CX_DAT");
    return (dat.isEmpty() ? QStringLiteral(CX_SOURCE_DIR "/dat") : QString::fromLocal8Bit(dat)) + QStringLiteral("/")
           + QFileInfo(QString::fromLatin1(names::kWords.file)).fileName();
}

std::unique_ptr<cx::data::StoreConnection> open()
{
    cx::data::ConnectionSettings s;
    s.dataSource = wordStore();
    s.password = names::password(names::kWords);
    return std::make_unique<cx::data::StoreConnection>(s);
}

cx::data::StoreConnection &warm()
{
    static std::unique_ptr<cx::data::StoreConnection> c = open();
    return *c;
}

const QString kTable = QString::fromLatin1(names::kWordTable);

int searchToRows(cx::data::StoreConnection &c, const QString &query)
{
    const cx::data::SearchHits h = cx::data::Search(c, kTable, query);
    return c.select(cx::data::SearchStatement(kTable, h.rows)).rowCount();
}

void BM_Search(benchmark::State &state)
{
    const QString q = QString::fromUtf8(kQueries[state.range(0)]);
    state.SetLabel(kQueries[state.range(0)]);
    cx::data::StoreConnection &c = warm();
    int rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = searchToRows(c, q));
    state.counters["found"] = double(cx::data::Search(c, kTable, q).found);
    state.counters["shown"] = rows;
}

// The word search as it was: every word containing the text, fetched whole.
void BM_OldLikeSearch(benchmark::State &state)
{
    const QString q = QString::fromUtf8(kQueries[state.range(0)]);
    state.SetLabel(kQueries[state.range(0)]);
    cx::data::StoreConnection &c = warm();
    const QString statement =
        QStringLiteral("select * from ") + kTable + QStringLiteral(" where word like \"%") + q + QStringLiteral("%\"");
    int rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = c.select(statement).rowCount());
    state.counters["shown"] = rows;
}

// The first search of a run: opening the store (its key derivation and
// first read) and one search to its rows.
void BM_FirstSearchWithOpen(benchmark::State &state)
{
    for (auto _ : state) {
        auto c = open();
        benchmark::DoNotOptimize(searchToRows(*c, QStringLiteral("mashang")));
    }
}

// Memory a connection gains from searching: resident size after every
// query above minus after the open alone (the page cache fills as it reads).
void BM_MemoryAddedBySearches(benchmark::State &state)
{
    long added = 0;
    for (auto _ : state) {
        auto c = open();
        const long before = cx::test::residentKiB();
        for (const char *q : kQueries)
            searchToRows(*c, QString::fromUtf8(q));
        added = cx::test::residentKiB() - before;
    }
    state.counters["added_KiB"] = double(added);
}

void queries(benchmark::internal::Benchmark *b)
{
    for (int i = 0; i < int(std::size(kQueries)); ++i)
        b->Arg(i);
}

BENCHMARK(BM_Search)->Apply(queries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldLikeSearch)->Apply(queries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSearchWithOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryAddedBySearches)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!QFile::exists(wordStore())) {
        std::fprintf(stderr, "bench_search: no word store at %s (cxtool build-stores --out dat)\n",
                     qPrintable(wordStore()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
