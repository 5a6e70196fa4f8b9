/*
 * Drives the window for the classical-word and antonym collections, built on the fixture's shared
 * query slot qry4. The search test runs a table of cases through the two search buttons. For each
 * case it reads back the scripted input and message boxes, the splash counter and the query's
 * rows, and the grid must show the same row count. A second test reaches the window only through
 * the main window's slots, via the global Form6. A third test drags its panels and checks the
 * button pictures and the close button's tooltip.
 */
#include "app/forms.h"
#include "data/statements.h"
#include "support/fixturestores.h"
#include "widgets/flatbutton.h"
#include "widgets/flatpanel.h"
#include "widgets/imagepanel.h"
#include "widgets/lumobutton.h"
#include "windowfixture.h"
#include "windows/form6.h"
#include "windows/form7.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

using cx::test::showAndWait;

namespace {

const QString kPrompt = QStringLiteral("请搜索......    ");

struct Form6Fixture : cx::test::WindowFixture {
    TForm6 form{qry4};

    // Lists the name column of every record in the query's order. An empty list means the search
    // left no rows.
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < qry4.query.recordCount(); ++r)
            out << qry4.query.cell(r, qry4.query.fieldIndex(QStringLiteral("name")));
        return out;
    }
};

} // namespace

TEST_F(Form6Fixture, SearchesMatchTheWordOrItsExplanationAndTellWhenNothingIsFound)
{
    struct Case {
        const char *what;
        // Pointer to the member button to click, so one table covers both search buttons of the
        // same form.
        cx::TLumoButton *TForm6::*button;
        QString caption;
        std::optional<QString> reply;
        QStringList names; // rows afterwards
        QString message;   // empty: none
        // How many times the splash should show. It is 0 when the input is cancelled or the
        // cleaned reply is empty, and then the query keeps its full list.
        int splashes;
    };
    // The not-found message quotes the reply as the form cleans it. In this table "abc龙" is
    // reported as "龙" and "\"% or 1=1" as "or 1 1".
    const Case cases[] = {
        {"classical word",
         &TForm6::LumoButton3,
         QStringLiteral("文言词"),
         QStringLiteral("吾"),
         {QStringLiteral("吾")},
         {},
         1},
        {"by its explanation",
         &TForm6::LumoButton3,
         QStringLiteral("文言词"),
         QStringLiteral("x说\"%"),
         {QStringLiteral("曰")},
         {},
         1},
        {"antonym of either side",
         &TForm6::LumoButton2,
         QStringLiteral("反义词"),
         QStringLiteral("小"),
         {QStringLiteral("大")},
         {},
         1},
        {"nothing found",
         &TForm6::LumoButton2,
         QStringLiteral("反义词"),
         QStringLiteral("abc龙"),
         {},
         QStringLiteral("龙 没有搜索到结果！"),
         1},
        {"cancelled",
         &TForm6::LumoButton3,
         QStringLiteral("文言词"),
         std::nullopt,
         {QStringLiteral("大"), QStringLiteral("高"), QStringLiteral("黑"), QStringLiteral("快")},
         {},
         0},
        {"nothing to look for",
         &TForm6::LumoButton2,
         QStringLiteral("反义词"),
         QStringLiteral("\"% _'\\"),
         {QStringLiteral("大"), QStringLiteral("高"), QStringLiteral("黑"), QStringLiteral("快")},
         {},
         0},
        {"letters the collection has no keys for",
         &TForm6::LumoButton2,
         QStringLiteral("反义词"),
         QStringLiteral("\"% or 1=1"),
         {},
         QStringLiteral("or 1 1 没有搜索到结果！"),
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Reopens qry4 on the full antonym list before each case. Every case then starts from the
        // same four rows, which the cancelled and empty cases expect to find unchanged.
        cx::data::RunQuery(qry4, cx::data::statements::S6(), false);
        boxes.transcript.clear();
        splash = {};
        reply(c.reply);
        (form.*c.button)->click();
        // Every click asks once through an input box with the button's caption and the prompt. A
        // message follows only when the search found nothing.
        QStringList expected{QStringLiteral("input: ") + c.caption + QStringLiteral(" | ") + kPrompt};
        if (!c.message.isEmpty())
            expected << QStringLiteral("message: ") + c.message;
        EXPECT_EQ(boxes.transcript, expected);
        EXPECT_EQ(names(), c.names);
        EXPECT_EQ(splash.shown, c.splashes);
        EXPECT_FALSE(splash.up);
        EXPECT_EQ(form.dbgrd1->model()->rowCount(), c.names.size());
    }
}

TEST(Form6InTheWindowSet, OpeningEachCollectionSetsTheTitleAndItsPanel)
{
    QTemporaryDir dir;
    const QString dat = cx::test::writeFixtureStores(dir.path());
    cx::app::ScopedScriptedBoxes boxes;
    TForm7 main;
    main.qry4.query.setConnectionString(
        cx::test::connectionString(dat + QStringLiteral("/lxwa.dat"), cx::test::kClassicalPassword));
    TForm6 form(main.qry4);
    // The global Form6 lets the main window's slots reach this window. It is cleared at the end
    // because the window dies with the test.
    Form6 = &form;
    EXPECT_EQ(form.ImagePanel1->caption(), QStringLiteral("中国古汉语文言词总汇"));

    // Opens the classical collection, then the antonyms. The later call sets the antonym title,
    // shows flatpanel2 and fills dbgrd2.
    main.LumoButton6Click();
    main.LumoButton7Click();
    EXPECT_EQ(form.ImagePanel1->caption(), QStringLiteral("中国汉语正反义词总汇"));
    EXPECT_TRUE(form.flatpanel2->isVisible());
    EXPECT_FALSE(form.flatpanel1->isVisible());
    EXPECT_EQ(form.dbgrd2->model()->rowCount(), cx::test::fixture::kAntonyms);
    EXPECT_EQ(form.dbgrd2->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("反义 "));

    form.LumoButton1->click();
    EXPECT_FALSE(form.isVisible());
    main.LumoButton6Click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ImagePanel1->caption(), QStringLiteral("中国古汉语文言词总汇"));
    EXPECT_TRUE(form.flatpanel1->isVisible());
    EXPECT_FALSE(form.flatpanel2->isVisible());
    EXPECT_EQ(form.dbgrd1->model()->rowCount(), cx::test::fixture::kClassicalWords);
    EXPECT_TRUE(boxes.transcript.isEmpty());
    Form6 = nullptr;
}

TEST_F(Form6Fixture, ThePanelBesideTheGridMovesTheWindowAndTheBarsDoNot)
{
    form.flatpanel2->setVisible(false);
    form.move(100, 100);
    showAndWait(&form);
    // Presses, moves half way, moves the whole way, then releases. Each point is mapped back from
    // global coordinates because the widget moves with the window. Returns how far the window
    // moved.
    auto drag = [this](QWidget *w, QPoint at, QPoint by) {
        const QPoint before = form.pos();
        const QPoint start = w->mapToGlobal(at);
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseMove(w, w->mapFromGlobal(start + by / 2));
        QTest::mouseMove(w, w->mapFromGlobal(start + by));
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(start + by));
        QCoreApplication::processEvents();
        return form.pos() - before;
    };
    // The panel beside the grid moves the window by the full 30,20, while the two image bars leave
    // it where it was.
    EXPECT_EQ(drag(form.flatpanel1, QPoint(70, 280), QPoint(30, 20)), QPoint(30, 20));
    EXPECT_EQ(drag(form.ImagePanel1, QPoint(100, 15), QPoint(30, 20)), QPoint(0, 0));
    EXPECT_EQ(drag(form.ImagePanel2, QPoint(100, 10), QPoint(30, 20)), QPoint(0, 0));

    for (cx::TLumoButton *b : {form.LumoButton1, form.LumoButton2, form.LumoButton3, form.LumoButton4}) {
        EXPECT_EQ(b->glyph().size(), QSize(30, 30));
        EXPECT_EQ(b->glyphHot().size(), QSize(39, 40));
    }
    EXPECT_EQ(form.FlatButton1->glyph().size(), QSize(24, 24));

    // The close picture tells what it does, and closes.
    const QPoint at(16, 16);
    QHelpEvent help(QEvent::ToolTip, at, form.FlatButton1->mapToGlobal(at));
    QApplication::sendEvent(form.FlatButton1, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("关闭"));
    QToolTip::hideText();
    form.FlatButton1->click();
    EXPECT_FALSE(form.isVisible());
}
