#include "app/boxes.h"
#include "app/forms.h"
#include "data/error.h"
#include "player/strokeplayer.h"
#include "support/fixturestores.h"
#include "support/loopbackserver.h"
#include "widgets/gradprogress.h"
#include "windows/dbcontrols.h"
#include "windows/form10.h"
#include "windows/form7.h"
#include "windows/strokequiz.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A movie of one stroke, as the store builder copies them into dat/hzbs/.
const QByteArray kMovie =
    R"({"strokes":["M 100 400 L 900 400 L 900 300 L 100 300 Z"],"medians":[[[120,350],[880,350]]]})";

// The fixture stores (hzbs: 一 4e00.json, 中 4e2d.json, 国 56fd.json) as
// the working directory, with the movies of 一 and 中 in dat/hzbs/; the
// movie of 国 only on the loopback server.
struct StrokeFixture {
    QTemporaryDir dir;
    QString old = QDir::currentPath();
    cx::test::LoopbackServer server;
    QString base = server.origin() + QStringLiteral("/other/hzbs/swf/");
    cx::app::ScopedScriptedBoxes boxes;

    StrokeFixture()
    {
        cx::test::writeFixtureStores(dir.path());
        QDir::setCurrent(dir.path());
        QDir().mkpath(QStringLiteral("dat/hzbs"));
        for (const char *name : {"dat/hzbs/4e00.json", "dat/hzbs/4e2d.json"}) {
            QFile f(QString::fromLatin1(name));
            f.open(QIODevice::WriteOnly);
            f.write(kMovie);
        }
        server.add("/other/hzbs/swf/56fd.json", {200, "application/json", kMovie});
    }
    ~StrokeFixture() { QDir::setCurrent(old); }
};

QStringList listed(const TForm10 &w)
{
    QStringList out;
    for (int r = 0; r < w.ADOQuery1.recordCount(); ++r)
        out << w.ADOQuery1.cell(r, w.ADOQuery1.fieldIndex(QStringLiteral("hz")));
    return out;
}

// Creates w and shows it, active, with the focus in its grid.
void showWithTheGridFocused(TForm10 &w)
{
    w.FormCreate();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.dbgrd1->setFocus();
}

void clickRow(TForm10 &w, int row)
{
    const QRect cell = w.dbgrd1->visualRect(w.dbgrd1->model()->index(row, 0));
    QTest::mouseClick(w.dbgrd1->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

TEST(StrokeWindow, LayoutAndCreation)
{
    StrokeFixture f;
    TForm10 w(nullptr, f.base);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("汉字笔顺查询"));
    EXPECT_EQ(w.size(), QSize(688, 509));
    struct Place {
        QWidget *control;
        QRect geometry;
    } places[] = {
        {w.GradProgress1, {0, 0, 688, 5}},       {w.Edit1, {24, 24, 121, 28}},    {w.Button1, {168, 24, 75, 25}},
        {w.DBEdit1, {256, 16, 121, 37}},         {w.DBEdit2, {388, 16, 121, 37}}, {w.dbgrd1, {24, 66, 69, 429}},
        {w.ShockwaveFlash1, {98, 66, 571, 428}},
    };
    for (const Place &p : places)
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->objectName().toStdString();
    EXPECT_TRUE(w.Edit1->text().isEmpty());
    EXPECT_EQ(w.Edit1->placeholderText(), QStringLiteral("输入汉字搜索"));
    EXPECT_EQ(w.Button1->text(), QStringLiteral("查找"));
    EXPECT_TRUE(w.DBEdit1->isHidden());
    EXPECT_TRUE(w.DBEdit2->isHidden());
    EXPECT_FALSE(w.GradProgress1->showPercent());
    EXPECT_EQ(w.GradProgress1->position(), 0);

    QSignalSpy ready(w.ShockwaveFlash1, &cx::player::TStrokePlayer::readyStateChange);
    w.FormCreate();
    EXPECT_EQ(w.ADOQuery1.commandText(), QStringLiteral("select * from hzbs"));
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("一"), QStringLiteral("中"), QStringLiteral("国")}));
    // The first row's hm, appended to the base address as it stands.
    EXPECT_EQ(w.ShockwaveFlash1->movie(), f.base + QStringLiteral("4e00.json"));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_TRUE(w.ShockwaveFlash1->strokeMovie());
    EXPECT_TRUE(f.server.requests().isEmpty()); // found in dat/hzbs/
    EXPECT_EQ(w.GradProgress1->position(), 100);
}

TEST(StrokeWindow, AMissingStoreEndsCreationBeforeAnyMovie)
{
    StrokeFixture f;
    QFile::remove(QStringLiteral("dat/lxwi.dat"));
    TForm10 w(nullptr, f.base);
    EXPECT_THROW(w.FormCreate(), cx::data::DataError);
    EXPECT_TRUE(w.ShockwaveFlash1->movie().isEmpty());
    EXPECT_EQ(w.dbgrd1->model()->rowCount(), 0);
}

TEST(StrokeWindow, BarStepsByFiveUpToFullAndTheMainWindowResetsIt)
{
    StrokeFixture f;
    TForm10 w(nullptr, f.base);
    w.FormCreate();
    TForm7 main;
    Form10 = &w;

    for (int opening = 0; opening < 2; ++opening) {
        main.LumoButton10Click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.GradProgress1->position(), 0) << opening;
        for (int i = 1; i <= 21; ++i) {
            emit w.ShockwaveFlash1->progress(3); // whatever the player says
            EXPECT_EQ(w.GradProgress1->position(), std::min(100, 5 * i)) << i;
        }
    }
    main.LumoButton10Click();
    emit w.ShockwaveFlash1->readyStateChange(0);
    EXPECT_EQ(w.GradProgress1->position(), 100);
    main.LumoButton10Click();
    emit w.ShockwaveFlash1->fsCommand(QStringLiteral("passEnd"), QStringLiteral("1"));
    EXPECT_EQ(w.GradProgress1->position(), 100);

    // A movie fetched from the web after an opening fills the bar too.
    main.LumoButton10Click();
    QSignalSpy ready(w.ShockwaveFlash1, &cx::player::TStrokePlayer::readyStateChange);
    clickRow(w, 2);
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_EQ(f.server.requests(), QList<QByteArray>{"/other/hzbs/swf/56fd.json"});
    EXPECT_EQ(w.GradProgress1->position(), 100);
    Form10 = nullptr;
}

TEST(StrokeWindow, ACellClickLoadsThatRowsMovieEvenWhenAlreadyCurrent)
{
    StrokeFixture f;
    TForm10 w(nullptr, f.base);
    w.FormCreate();
    w.show();
    QSignalSpy ready(w.ShockwaveFlash1, &cx::player::TStrokePlayer::readyStateChange);
    w.GradProgress1->setPosition(40);
    clickRow(w, 1);
    EXPECT_EQ(w.ADOQuery1.currentRow(), 1);
    EXPECT_EQ(w.ShockwaveFlash1->movie(), f.base + QStringLiteral("4e2d.json"));
    clickRow(w, 1);
    EXPECT_EQ(ready.count(), 2);
    EXPECT_EQ(w.GradProgress1->position(), 100); // raised by the events, never reset by a click
}

// The prompt is never searched: it shows while the edit is empty and
// unfocused, and what the user types is all the edit holds.
TEST(StrokeWindow, PromptIsAPlaceholderThatLeavesOnFocus)
{
    StrokeFixture f;
    TForm10 w(nullptr, f.base);
    showWithTheGridFocused(w);
    EXPECT_EQ(w.Edit1->placeholderText(), QStringLiteral("输入汉字搜索"));
    w.Edit1->setFocus();
    EXPECT_TRUE(w.Edit1->placeholderText().isEmpty());
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("国"));
    QCoreApplication::sendEvent(w.Edit1, &typed);
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("国"));
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("国")});
    EXPECT_TRUE(f.boxes.transcript.isEmpty());
    w.Edit1->clear();
    w.dbgrd1->setFocus();
    EXPECT_EQ(w.Edit1->placeholderText(), QStringLiteral("输入汉字搜索"));
}

// The movie is the current row's however the row moves.
TEST(StrokeWindow, MovieFollowsTheCurrentRow)
{
    StrokeFixture f;
    TForm10 w(nullptr, f.base);
    showWithTheGridFocused(w);
    const struct {
        Qt::Key key;
        const char *movie;
    } steps[] = {
        {Qt::Key_Down, "4e2d.json"}, {Qt::Key_Down, "56fd.json"}, {Qt::Key_Up, "4e2d.json"}, {Qt::Key_Up, "4e00.json"}};
    for (const auto &s : steps) {
        QTest::keyClick(w.dbgrd1, s.key);
        EXPECT_EQ(w.ShockwaveFlash1->movie(), f.base + QString::fromLatin1(s.movie)) << s.movie;
    }
    clickRow(w, 1);
    EXPECT_EQ(w.ShockwaveFlash1->movie(), f.base + QStringLiteral("4e2d.json"));
}

TEST(StrokeWindow, SearchListsTheTypedCharacters)
{
    struct Case {
        const char *typed;
        QStringList rows;
        const char *message; // nullptr: none
        const char *movie;   // the movie loaded afterwards
    } cases[] = {
        {"国中", {"中", "国"}, nullptr, "4e2d.json"},
        {"a中 b中\"", {"中"}, nullptr, "4e2d.json"},
        {"马", {}, "马 没有搜索到结果！", "4e00.json"},
        {"输入汉字搜索", {}, "输入汉字搜索 没有搜索到结果！", "4e00.json"},
        {"%_ \"", {"一", "中", "国"}, nullptr, "4e00.json"}, // nothing to look for: the whole list
        {"國", {"国"}, nullptr, "56fd.json"},
    };
    for (const Case &c : cases) {
        StrokeFixture f;
        TForm10 w(nullptr, f.base);
        w.FormCreate();
        w.Edit1->setText(QString::fromUtf8(c.typed));
        w.Button1->click();
        EXPECT_EQ(listed(w), c.rows) << c.typed;
        EXPECT_EQ(w.dbgrd1->model()->rowCount(), c.rows.size()) << c.typed;
        const QStringList expected =
            c.message ? QStringList{QStringLiteral("message: ") + QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(f.boxes.transcript, expected) << c.typed;
        EXPECT_EQ(w.ShockwaveFlash1->movie(), f.base + QString::fromLatin1(c.movie)) << c.typed;
    }
}

TEST(StrokeWindow, MovieAddressIsTheBaseAndTheNameUnchanged)
{
    EXPECT_EQ(StrokeMovieAddress(StrokeMovieBaseAddress(), QStringLiteral(" a%20b ")),
              StrokeMovieBaseAddress() + QStringLiteral(" a%20b "));
    EXPECT_TRUE(StrokeMovieBaseAddress().startsWith(QLatin1String("http://")));
    EXPECT_TRUE(StrokeMovieBaseAddress().endsWith(QLatin1String("/other/hzbs/swf/")));
}

// The practice actions live in the context menu of the movie alone: the
// window's controls and texts stay as they are.
TEST(StrokeWindow, ContextMenuStartsAndLeavesTheQuiz)
{
    StrokeFixture f;
    TForm10 w(nullptr, f.base);
    w.FormCreate();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QStringList texts;
    for (QAction *a : w.PracticeMenu->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("打印字帖…"), QStringLiteral("描红练习")}));
    EXPECT_FALSE(w.Quiz->isVisible());
    EXPECT_EQ(w.Quiz->geometry(), w.ShockwaveFlash1->geometry());

    // The right button on the movie opens the menu there.
    emit w.ShockwaveFlash1->customContextMenuRequested(QPoint(200, 200));
    QTRY_VERIFY_WITH_TIMEOUT(w.PracticeMenu->isVisible(), 5000);
    EXPECT_TRUE(w.QuizAction->isEnabled());
    EXPECT_FALSE(w.QuizAction->isChecked());
    w.PracticeMenu->hide();

    w.QuizAction->trigger();
    EXPECT_TRUE(w.Quiz->isVisible());
    EXPECT_FALSE(w.ShockwaveFlash1->isVisible());
    ASSERT_TRUE(w.Quiz->quiz());
    EXPECT_EQ(w.Quiz->quiz()->strokeCount(), 1);
    QTest::keyClick(w.Quiz, Qt::Key_Escape);
    EXPECT_FALSE(w.Quiz->isVisible());
    EXPECT_TRUE(w.ShockwaveFlash1->isVisible());

    // The menu's item leaves the quiz as well, and so does another character.
    w.QuizAction->trigger();
    emit w.Quiz->customContextMenuRequested(QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(w.PracticeMenu->isVisible(), 5000);
    EXPECT_TRUE(w.QuizAction->isChecked());
    w.PracticeMenu->hide();
    w.QuizAction->trigger();
    EXPECT_FALSE(w.Quiz->isVisible());
    w.QuizAction->trigger();
    clickRow(w, 1);
    EXPECT_FALSE(w.Quiz->isVisible());
    EXPECT_TRUE(w.ShockwaveFlash1->isVisible());
    EXPECT_TRUE(f.boxes.transcript.isEmpty());
}

// A sheet covers the current character, or the whole list after a search.
TEST(StrokeWindow, SheetCharactersFollowTheList)
{
    StrokeFixture f;
    TForm10 w(nullptr, f.base);
    w.FormCreate();
    w.show();
    EXPECT_EQ(w.PracticeSheetCharacters(), QStringList{QStringLiteral("一")});
    clickRow(w, 2);
    EXPECT_EQ(w.PracticeSheetCharacters(), QStringList{QStringLiteral("国")});
    // A lesson searched: in its own order, 马 (no stroke data) included.
    w.Edit1->setText(QStringLiteral("国中马，国"));
    w.Button1->click();
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("中"), QStringLiteral("国")}));
    EXPECT_EQ(w.PracticeSheetCharacters(),
              (QStringList{QStringLiteral("国"), QStringLiteral("中"), QStringLiteral("马")}));
    // The text changed after the search: the list holds.
    w.Edit1->setText(QStringLiteral("国"));
    EXPECT_EQ(w.PracticeSheetCharacters(), (QStringList{QStringLiteral("中"), QStringLiteral("国")}));
}
