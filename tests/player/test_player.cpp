/*
 * Tests the stroke player from its parsers up to the widget. SVG path parsing, stroke-file
 * reading, the timeline, the em-box geometry and the local-name rule are pure functions, checked
 * against fixed case tables. The TStrokePlayer tests load a movie from a temporary folder or from
 * a loopback HTTP server. They watch the progress, readyStateChange and fsCommand signals with
 * QSignalSpy and render frames at chosen times to check pixel colours. The two fixtures have known
 * median lengths, so every time used in the player tests can be traced through the timeline.
 */
#include "player/strokeplayer.h"
#include "support/loopbackserver.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace cx::player;

namespace {

// Base address for the tests that find their movie in the temporary folder: the player takes the
// file name after this base and looks it up on disk.
const QString kBase = QStringLiteral("http://127.0.0.1:1/other/hzbs/swf/");

// Two strokes: a bar across (median 300 long) and a dot (median of one point).
const QByteArray kTwoStrokes = R"({"strokes":[
  "M 100 400 L 400 400 L 400 300 L 100 300 Z",
  "m 500 600 l 100 0 l 0 -100 l -100 0 z"],
  "medians":[[[120,350],[420,350]],[[550,550]]]})";

// One stroke whose outline covers the whole em square (x 0 to 1024, y 0 to 900). Its median is a
// single point, so its length is 0 and its drawing lasts (0 + 600) / 3 = 200 ms.
QByteArray oneShortStroke() { return R"({"strokes":["M 0 0 L 1024 0 L 1024 900 L 0 900 Z"],"medians":[[[512,450]]]})"; }

// ASSERT_TRUE in a void helper returns only from this helper; a failed open leaves the calling
// test to fail later, when the movie is missing.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The alpha byte is masked off both sides, so a pixel matches on its RGB value alone.
int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

// A case with ok false must yield no path and its bounds are ignored. The curve bounds are worked
// from their midpoints: the quadratic's top is 0.25·0 + 0.5·10 + 0.25·0 = 5, and the cubic's is
// 0.125·0 + 0.375·10 + 0.375·10 + 0.125·0 = 7.5. The exponent case runs from (10, -2.5) to (0.5,
// 3), which gives left 0.5, width 9.5, top -2.5 and height 5.5.
TEST(SvgPath, CommandsAndTheirFailures)
{
    struct Case {
        const char *data;
        bool ok;
        QRectF bounds;
    } cases[] = {
        {"M 0 0 L 10 0 L 10 10 Z", true, {0, 0, 10, 10}},
        {"M0,0 10,0 10,10z", true, {0, 0, 10, 10}},      // implicit lines after a move
        {"m 5 5 l 10 0 l 0 10 z", true, {5, 5, 10, 10}}, // relative
        {"M 0 0 H 8 V -4 h -8 Z", true, {0, -4, 8, 4}},
        {"M 0 0 Q 5 10 10 0 Z", true, {0, 0, 10, 5}}, // the curve's top is at half its control
        {"M 0 0 C 0 10 10 10 10 0 Z", true, {0, 0, 10, 7.5}},
        {"M 1e1 -2.5E0 L .5 +3", true, {0.5, -2.5, 9.5, 5.5}},
        {"", false, {}},
        {"   ", false, {}},
        {"L 1 2", false, {}},       // no move first
        {"M 1", false, {}},         // missing number
        {"M 1 2 X 3 4", false, {}}, // unknown command
        {"1 2", false, {}},
        {"M 0 0 Z 3 4", false, {}}, // numbers after a close
        {"M 0 0 L 1 nan", false, {}},
    };
    for (const Case &c : cases) {
        const auto path = ParseSvgPath(QString::fromLatin1(c.data));
        EXPECT_EQ(path.has_value(), c.ok) << c.data;
        // Bounds are compared only when a path was both expected and returned, so a wrongly
        // accepted string is reported once, by the EXPECT_EQ above.
        if (path && c.ok) {
            const QRectF b = path->boundingRect();
            EXPECT_NEAR(b.left(), c.bounds.left(), 1e-9) << c.data;
            EXPECT_NEAR(b.top(), c.bounds.top(), 1e-9) << c.data;
            EXPECT_NEAR(b.width(), c.bounds.width(), 1e-9) << c.data;
            EXPECT_NEAR(b.height(), c.bounds.height(), 1e-9) << c.data;
        }
    }
}

TEST(StrokeMovie, ReadsStrokesAndMediansAndRefusesBrokenFiles)
{
    const auto movie = ParseStrokeMovie(kTwoStrokes);
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->strokes.size(), 2u);
    EXPECT_DOUBLE_EQ(movie->strokes[0].medianLength, 300);
    EXPECT_EQ(movie->strokes[1].median, QVector<QPointF>{QPointF(550, 550)});
    EXPECT_TRUE(movie->strokes[1].outline.contains(QPointF(550, 550)));

    // Each entry must be refused: no JSON object, no strokes, no medians, stroke and median counts
    // that differ, an unparsable path, an empty median, a non-numeric or three-number point, a
    // non-string stroke, and coordinates far outside the em box.
    const char *broken[] = {
        "",
        "not json",
        "[1,2]",
        R"({"strokes":[],"medians":[]})",
        R"({"strokes":["M 0 0 L 1 1 Z"]})",
        R"({"strokes":["M 0 0 L 1 1 Z"],"medians":[[[0,0]],[[1,1]]]})",
        R"({"strokes":["Q"],"medians":[[[0,0]]]})",
        R"({"strokes":["M 0 0 L 1 1 Z"],"medians":[[]]})",
        R"({"strokes":["M 0 0 L 1 1 Z"],"medians":[[["a",1]]]})",
        R"({"strokes":["M 0 0 L 1 1 Z"],"medians":[[[1,2,3]]]})",
        R"({"strokes":[7],"medians":[[[0,0]]]})",
        R"({"strokes":["M 0 0 L 1e9 1 Z"],"medians":[[[0,0]]]})",
        R"({"strokes":["M 0 0 L 1 1 Z"],"medians":[[[0,-1e7]]]})",
    };
    for (const char *b : broken)
        EXPECT_FALSE(ParseStrokeMovie(b)) << b;
    // A file one byte longer than kMaxMovieBytes must be refused as well.
    EXPECT_FALSE(ParseStrokeMovie(QByteArray(kMaxMovieBytes + 1, ' ')));
}

// Checks real stroke files when the data package is present; otherwise the test is skipped and
// does not fail.
TEST(StrokeMovie, RealStrokeFilesParse)
{
    const QString dir = QStringLiteral(CX_SOURCE_DIR "/tools/data/node_modules/hanzi-writer-data");
    if (!QDir(dir).exists())
        GTEST_SKIP() << "stroke data package not installed";
    for (const auto &[ch, strokes] : {std::pair{"一", 1}, {"永", 5}, {"国", 8}, {"藏", 17}}) {
        QFile f(dir + QLatin1Char('/') + QString::fromUtf8(ch) + QStringLiteral(".json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ch;
        const auto movie = ParseStrokeMovie(f.readAll());
        ASSERT_TRUE(movie) << ch;
        EXPECT_EQ(int(movie->strokes.size()), strokes) << ch;
        // Every median starts near its own outline and stays in the em box.
        for (const Stroke &s : movie->strokes) {
            const QRectF b = s.outline.boundingRect();
            // A median may start up to 60 em units outside its outline's bounding box.
            EXPECT_TRUE(b.adjusted(-60, -60, 60, 60).contains(s.median.front())) << ch;
            // The em box is 1024 units square, from y -124 to 900.
            EXPECT_TRUE(QRectF(0, -124, 1024, 1024).contains(b)) << ch;
        }
    }
}

TEST(Timing, StrokesFollowEachOtherWithGapsAndThePassLoops)
{
    const Timeline t = MakeTimeline(*ParseStrokeMovie(kTwoStrokes));
    // (300 + 600) / 3 = 300 ms and (0 + 600) / 3 = 200 ms, a second between.
    EXPECT_EQ(t.start, (std::vector<double>{0, 1300}));
    EXPECT_EQ(t.end, (std::vector<double>{300, 1500}));
    EXPECT_DOUBLE_EQ(t.drawn, 1500);
    EXPECT_DOUBLE_EQ(t.period, 3500);

    // Cases traced through the timeline above: at 150 ms the first stroke is 150 / 300 = 0.5
    // drawn; at 1400 ms the second stroke is (1400 - 1300) / 200 = 0.5 drawn; 3650 ms is 150 ms
    // into the second pass. A negative time behaves like 0, and between strokes active is -1.
    struct Case {
        double ms;
        int pass, complete, active;
        double progress;
    } cases[] = {
        {-5, 0, 0, 0, 0},     {0, 0, 0, 0, 0},     {150, 0, 0, 0, 0.5}, {300, 0, 1, -1, 0}, {800, 0, 1, -1, 0},
        {1400, 0, 1, 1, 0.5}, {1500, 0, 2, -1, 0}, {3499, 0, 2, -1, 0}, {3500, 1, 0, 0, 0}, {3650, 1, 0, 0, 0.5},
    };
    for (const Case &c : cases) {
        const Frame f = FrameAt(t, c.ms);
        EXPECT_EQ(f.pass, c.pass) << c.ms;
        EXPECT_EQ(f.complete, c.complete) << c.ms;
        EXPECT_EQ(f.active, c.active) << c.ms;
        EXPECT_NEAR(f.progress, c.progress, 1e-9) << c.ms;
    }
    // A pass counts once its last stroke is done: 1500 ends the first pass and 3500 + 1500 = 5000
    // ends the second.
    EXPECT_EQ(PassesDrawn(t, 1499), 0);
    EXPECT_EQ(PassesDrawn(t, 1500), 1);
    EXPECT_EQ(PassesDrawn(t, 4999), 1);
    EXPECT_EQ(PassesDrawn(t, 5000), 2);
}

TEST(Geometry, SquareEmBoxAndMedianPrefix)
{
    // The square's side is 412, which is the short side 428 minus 8 on each edge, and it is
    // centred on the long side at (571 - 412) / 2 = 79.5.
    const QRectF sq = CharacterSquare(QSizeF(571, 428));
    EXPECT_EQ(sq, QRectF(79.5, 8, 412, 412));
    // The map flips y: em (0, 900) lands on the square's top-left and (1024, -124) on its
    // bottom-right.
    const QTransform m = EmToSquare(sq);
    EXPECT_EQ(m.map(QPointF(0, 900)), sq.topLeft());
    EXPECT_EQ(m.map(QPointF(1024, -124)), sq.bottomRight());

    const QVector<QPointF> line{{0, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(PolylineLength(line), 20);
    EXPECT_EQ(PolylinePrefix(line, 0), QVector<QPointF>{QPointF(0, 0)});
    // Fifteen units along the polyline means the whole first segment (10) plus 5 up the second,
    // which ends at (10, 5). A length past the end returns the whole line, and 0 returns only the
    // first point.
    EXPECT_EQ(PolylinePrefix(line, 15), (QVector<QPointF>{{0, 0}, {10, 0}, {10, 5}}));
    EXPECT_EQ(PolylinePrefix(line, 99), line);
}

// A name is returned only when the address starts with the base and the rest holds no slash,
// backslash or "..". Every other address gives an empty name, so nothing is read from disk for it.
TEST(MovieName, OnlyAPlainFileNameAfterTheBaseIsLookedUpLocally)
{
    const QString base = QStringLiteral("http://h/other/hzbs/swf/");
    struct Case {
        const char *address, *name;
    } cases[] = {
        {"http://h/other/hzbs/swf/4e00.json", "4e00.json"},
        {"http://h/other/hzbs/swf/ 4e00.json ", " 4e00.json "}, // nothing trimmed
        {"http://h/other/hzbs/swf/", ""},
        {"http://h/other/hzbs/swf/../x.json", ""},
        {"http://h/other/hzbs/swf/a/b.json", ""},
        {"http://h/other/hzbs/swf/..", ""},
        {"http://h/other/hzbs/swf/a\\b", ""},
        {"http://other/4e00.json", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LocalMovieName(base, QString::fromUtf8(c.address)), QString::fromUtf8(c.name)) << c.address;
}

TEST(Player, PlaysAMovieFromTheLocalFolder)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("4e00.json")), kTwoStrokes);
    TStrokePlayer player(kBase, nullptr, dir.path());
    player.resize(571, 428);
    QSignalSpy progress(&player, &TStrokePlayer::progress);
    QSignalSpy ready(&player, &TStrokePlayer::readyStateChange);
    // A local movie loads within setMovie: the signal counts are checked at once, without waiting.
    player.setMovie(kBase + QStringLiteral("4e00.json"));
    EXPECT_GE(progress.count(), 1);
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(0).toInt(), int(TStrokePlayer::Complete));
    ASSERT_TRUE(player.strokeMovie());

    // Half-way through the first stroke part of it is red; once drawn, it is ink.
    const QImage half = player.renderFrame(150);
    const QImage drawn = player.renderFrame(1000);
    // 0xC82828 is the colour of the part of the active stroke drawn so far.
    EXPECT_GT(countColour(half, qRgb(0xC8, 0x28, 0x28)), 500);
    EXPECT_EQ(countColour(drawn, qRgb(0xC8, 0x28, 0x28)), 0);
    const QPointF barMiddle = EmToSquare(CharacterSquare(QSizeF(571, 428))).map(QPointF(250, 350));
    // Em point (250, 350) lies inside the first stroke's outline (x 100 to 400, y 300 to 400),
    // which is painted in the ink colour once drawn.
    EXPECT_EQ(drawn.pixel(barMiddle.toPoint()) & 0xFFFFFF, 0x222222u);
    // The right end of the bar is not reached yet at half time.
    const QPointF barEnd = EmToSquare(CharacterSquare(QSizeF(571, 428))).map(QPointF(390, 350));
    // The median runs from x 120 to 420, so half of its 300 units reaches x 270; x 390 is still
    // pale 0xDDDDDD rather than red or ink.
    EXPECT_EQ(half.pixel(barEnd.toPoint()) & 0xFFFFFF, 0xDDDDDDu);

    // The same address again reloads and starts over.
    player.setMovie(player.movie());
    EXPECT_EQ(ready.count(), 2);
}

TEST(Player, ReportsTheEndOfEveryPass)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("a.json")), oneShortStroke());
    TStrokePlayer player(kBase, nullptr, dir.path());
    player.resize(200, 200);
    player.setMovie(kBase + QStringLiteral("a.json"));
    QSignalSpy command(&player, &TStrokePlayer::fsCommand);
    // Showing the widget starts the clock; the wait allows far more than the 200 ms of drawing.
    player.show();
    // One stroke with a median of one point takes 200 ms.
    ASSERT_TRUE(command.wait(3000));
    EXPECT_EQ(command.at(0).at(0).toString(), QStringLiteral("passEnd"));
    // The second argument is the number of the pass just ended, counted from 1.
    EXPECT_EQ(command.at(0).at(1).toString(), QStringLiteral("1"));
    // Hidden, the clock stands still.
    player.hide();
    // While hidden, elapsedMs does not advance; the 50 ms wait would show any ticking.
    const double at = player.elapsedMs();
    QTest::qWait(50);
    EXPECT_EQ(player.elapsedMs(), at);
}

TEST(Player, MissingOrBrokenMoviesShowNothing)
{
    QTemporaryDir dir;
    // Truncated JSON in the local folder.
    writeFile(dir.filePath(QStringLiteral("bad.json")), "{\"strokes\":");
    cx::test::LoopbackServer server;
    const QString base = server.origin() + QStringLiteral("/other/hzbs/swf/");
    TStrokePlayer player(base, nullptr, dir.path());
    player.resize(100, 100);
    QSignalSpy ready(&player, &TStrokePlayer::readyStateChange);
    QSignalSpy command(&player, &TStrokePlayer::fsCommand);
    QImage white(100, 100, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);

    // A broken local file is not fetched from the web either.
    player.setMovie(base + QStringLiteral("bad.json"));
    // With no movie, a frame is plain white.
    EXPECT_EQ(player.renderFrame(100), white);
    // Empty name: nothing to fetch.
    player.setMovie(base);
    // Not on the server.
    player.setMovie(base + QStringLiteral("none.json"));
    // Of the three addresses, only none.json may reach the server: the broken local file and the
    // empty name must not be fetched. The extra 100 ms catches any late second request.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 5000);
    QTest::qWait(100);
    EXPECT_EQ(server.requests(), QList<QByteArray>{"/other/hzbs/swf/none.json"});
    EXPECT_FALSE(player.strokeMovie());
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(command.count(), 0);
    EXPECT_EQ(player.renderFrame(100), white);
}

TEST(Player, FetchesOverHttpWhenTheLocalFolderHasNoMovie)
{
    QTemporaryDir empty;
    cx::test::LoopbackServer server;
    const QString base = server.origin() + QStringLiteral("/other/hzbs/swf/");
    // The name follows the base exactly: nothing inserted, escaped or decoded.
    const QString hm = QStringLiteral("4e00+%2B(1).json");
    server.add("/other/hzbs/swf/4e00+%2B(1).json", {200, "application/json", kTwoStrokes});
    TStrokePlayer player(base, nullptr, empty.path());
    player.resize(571, 428);
    QSignalSpy progress(&player, &TStrokePlayer::progress);
    QSignalSpy ready(&player, &TStrokePlayer::readyStateChange);
    player.setMovie(base + hm);
    // The web fetch is asynchronous, so right after setMovie no movie is loaded yet.
    EXPECT_FALSE(player.strokeMovie());
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_EQ(server.requests(), QList<QByteArray>{"/other/hzbs/swf/4e00+%2B(1).json"});
    EXPECT_GE(progress.count(), 1);
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    EXPECT_EQ(ready.at(0).at(0).toInt(), int(TStrokePlayer::Complete));
    ASSERT_TRUE(player.strokeMovie());
    EXPECT_EQ(player.strokeMovie()->strokes.size(), 2u);
}

TEST(Player, ANewMovieDropsTheOneStillLoading)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("local.json")), oneShortStroke());
    cx::test::LoopbackServer server;
    const QString base = server.origin() + QStringLiteral("/other/hzbs/swf/");
    server.add("/other/hzbs/swf/web.json", {200, "application/json", kTwoStrokes});
    TStrokePlayer player(base, nullptr, dir.path());
    QSignalSpy ready(&player, &TStrokePlayer::readyStateChange);
    // The web request starts first and the local movie then loads at once. The 300 ms wait gives
    // the web reply time to arrive. A single ready signal and a one-stroke movie show that the
    // reply was dropped.
    player.setMovie(base + QStringLiteral("web.json"));
    player.setMovie(base + QStringLiteral("local.json"));
    QTest::qWait(300);
    EXPECT_EQ(ready.count(), 1);
    ASSERT_TRUE(player.strokeMovie());
    EXPECT_EQ(player.strokeMovie()->strokes.size(), 1u);
}
