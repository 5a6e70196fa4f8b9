/*
 * Tests the idiom, saying and riddle window TForm4, driving it through its buttons, grids, keys
 * and labels against fixture stores read through qry3. Form4Fixture builds the form over qry3 and
 * runs FormCreate, and onRiddles resets the rows and panels before each case. Each search takes
 * its answer from reply(), which queues what the next input dialog returns. boxes.transcript
 * records every dialog as an "input: …" or "message: …"/"error: …" line, and splash counts how
 * often the splash is shown and hidden. kSearches pairs each search button, held as a member
 * pointer, with its dialog caption and the statement builder its query text must equal. The
 * window-set test builds its own TForm7 and points the global Form4 at a local form for the length
 * of the test.
 */
#include "app/forms.h"
#include "data/statements.h"
#include "data/storewriter.h"
#include "support/fixturestores.h"
#include "widgets/flatpanel.h"
#include "widgets/lumobutton.h"
#include "windowfixture.h"
#include "windows/form4.h"
#include "windows/form7.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>

using namespace cx::data::statements;
using cx::test::showAndWait;

namespace {

// The trailing spaces belong to the prompt, so every expected input line must keep them.
const QString kPrompt = QStringLiteral("请搜索......    ");

// Builds the transcript line that an input dialog with this caption records, e.g. caption 成语 gives
// "input: 成语 | 请搜索......    ".
QString inputLine(const QString &caption)
{
    return QStringLiteral("input: ") + caption + QStringLiteral(" | ") + kPrompt;
}

struct Form4Fixture : cx::test::WindowFixture {
    // The form is built over qry3, the same query the tests rerun and whose command text and rows
    // they check.
    TForm4 form{qry3};

    // Running FormCreate here means every test starts from the create-time state, such as the
    // filled introduction memos and label captions.
    Form4Fixture() { form.FormCreate(); }

    // The riddle panel alone is visible, on the first riddles.
    void onRiddles()
    {
        // Reloads the first riddle selection, kRiddlesInFirstSelection rows by the cancel test, so
        // each case starts from the same rows and statement S2.
        cx::data::RunQuery(qry3, S2(), false);
        form.flatpanel2->setVisible(true);
        form.flatpanel3->setVisible(false);
        form.flatpanel4->setVisible(false);
    }
    // Returns the flags in the order flatpanel2, 3, 4. It uses isHidden rather than isVisible, so
    // a panel's own flag is read even while the form itself is hidden.
    std::vector<bool> panels() const
    {
        return {!form.flatpanel2->isHidden(), !form.flatpanel3->isHidden(), !form.flatpanel4->isHidden()};
    }
    // Looks the "keyword" column index up on each call and reads that cell of the given row.
    QString keywordAt(int row) const { return qry3.query.cell(row, qry3.query.fieldIndex(QStringLiteral("keyword"))); }
};

// One search button: a trace label, a member pointer to the button, the caption its input dialog
// shows, and the builder of the statement it must run.
struct Search {
    const char *what;
    cx::TLumoButton *TForm4::*button;
    QString caption;
    std::function<QString(const QString &)> statement;
};

// The order is relied on, because Case::search in the first test indexes this array: 0 is the
// idiom search, 1 the saying search and 2 to 4 the three riddle searches.
const Search kSearches[] = {
    {"成语搜索", &TForm4::LumoButton4, QStringLiteral("成语"), S8},
    {"歇后语搜索", &TForm4::LumoButton5, QStringLiteral("歇后语"), S9},
    {"搜谜面", &TForm4::LumoButton2, QStringLiteral("灯谜谜面"), S10},
    {"搜谜目", &TForm4::LumoButton8, QStringLiteral("灯谜谜目"), S11},
    {"搜谜底", &TForm4::LumoButton9, QStringLiteral("灯谜谜底"), S12},
};

} // namespace

TEST_F(Form4Fixture, SearchesThatFindRowsShowThemAndSwitchPanelsAfterIdiomsAndSayings)
{
    struct Case {
        int search;
        QString reply;
        QString text;
        QStringList keywords;
        std::vector<bool> panels; // flatpanel2, 3, 4 afterwards
        bool shown;
    };
    // reply is what the user types and text is what is left after filtering. "\"马%'" filters to 马
    // and runs the same statement as plain 马. "谜底是 重" loses its space, finds nothing and so adds
    // the no-result message. Idiom searches switch to flatpanel3 and saying searches to
    // flatpanel4, and both show the form. Riddle searches keep flatpanel2 and leave the form
    // hidden.
    const Case cases[] = {
        {0,
         QStringLiteral("马"),
         QStringLiteral("马"),
         {QStringLiteral("马到成功"), QStringLiteral("一马当先")},
         {false, true, false},
         true},
        // Quotes and "%" are filtered out before the statement is made.
        {0,
         QStringLiteral("\"马%'"),
         QStringLiteral("马"),
         {QStringLiteral("马到成功"), QStringLiteral("一马当先")},
         {false, true, false},
         true},
        // First part or second part.
        {1,
         QStringLiteral("马"),
         QStringLiteral("马"),
         {QStringLiteral("老马识途"), QStringLiteral("泥菩萨过河")},
         {false, false, true},
         true},
        {2,
         QStringLiteral("口"),
         QStringLiteral("口"),
         {QStringLiteral("一口咬掉牛尾巴"), QStringLiteral("一人一张口，口下长只手")},
         {true, false, false},
         false},
        {3,
         QStringLiteral("打一字"),
         QStringLiteral("打一字"),
         {QStringLiteral("一口咬掉牛尾巴"), QStringLiteral("千里相逢"), QStringLiteral("一人一张口，口下长只手"),
          QStringLiteral("有马能跑")},
         {true, false, false},
         false},
        {4, QStringLiteral("谜底是 重"), QStringLiteral("谜底是重"), {}, {true, false, false}, false},
        {4, QStringLiteral("重"), QStringLiteral("重"), {QStringLiteral("千里相逢")}, {true, false, false}, false},
    };
    for (const Case &c : cases) {
        const Search &s = kSearches[c.search];
        SCOPED_TRACE(std::string(s.what) + " " + c.reply.toStdString());
        // Hidden again on each pass, so the final visibility check reflects only this search and
        // not an earlier idiom or saying case.
        form.hide();
        onRiddles();
        boxes.transcript.clear();
        // The splash counters are cleared so that exactly one show and one hide can be demanded of
        // this click.
        splash = {};
        reply(c.reply);
        (form.*s.button)->click();

        // The input line is always expected. The no-result message, which names the filtered text,
        // is added only when no rows are expected.
        QStringList expected{inputLine(s.caption)};
        if (c.keywords.isEmpty())
            expected << QStringLiteral("message: ") + c.text + QStringLiteral(" 没有搜索到结果！");
        EXPECT_EQ(boxes.transcript, expected);
        // The builder is applied to the filtered text, not to the raw reply, so the filtering is
        // checked through the statement itself.
        EXPECT_EQ(qry3.query.commandText(), s.statement(c.text));
        EXPECT_EQ(splash.shown, 1);
        EXPECT_EQ(splash.hidden, 1);
        QStringList keywords;
        for (int r = 0; r < qry3.query.recordCount(); ++r)
            keywords << keywordAt(r);
        EXPECT_EQ(keywords, c.keywords);
        EXPECT_EQ(panels(), c.panels);
        EXPECT_EQ(form.isVisible(), c.shown);
    }
}

// "abc龙123" filters down to 龙: the ASCII letters and digits are dropped, and only the remaining
// character is searched and named in the message.
TEST_F(Form4Fixture, SearchesThatFindNothingNameTheFilteredTextAndLeaveEveryGridEmpty)
{
    for (const Search &s : kSearches) {
        SCOPED_TRACE(s.what);
        onRiddles();
        boxes.transcript.clear();
        reply(QStringLiteral("abc龙123"));
        (form.*s.button)->click();
        EXPECT_EQ(boxes.transcript,
                  (QStringList{inputLine(s.caption), QStringLiteral("message: 龙 没有搜索到结果！")}));
        EXPECT_EQ(qry3.query.commandText(), s.statement(QStringLiteral("龙")));
        // The query stays open with no rows, unlike the failing-connection test below, where it
        // ends up closed.
        EXPECT_TRUE(qry3.query.isOpen());
        for (cx::windows::TDBGrid *g : {form.dbgrd1, form.dbgrd2, form.dbgrd3})
            EXPECT_EQ(g->model()->rowCount(), 0);
        // Even the idiom and saying searches keep the riddle panel here, because switching panels
        // happens only when rows are found.
        EXPECT_EQ(panels(), (std::vector<bool>{true, false, false})) << "the window stays as it was";
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(Form4Fixture, CancelledEmptyOrSingleByteInputDoesNothing)
{
    // Cancel (nullopt), an empty string and replies made only of single-byte characters all filter
    // to nothing, so no statement may run and no message may appear.
    const std::optional<QString> replies[] = {std::nullopt,           QString(),
                                              QStringLiteral("abc"),  QStringLiteral("  123  "),
                                              QStringLiteral("\"%'"), QStringLiteral("% or 1=1 --")};
    for (const Search &s : kSearches)
        for (const std::optional<QString> &r : replies) {
            SCOPED_TRACE(std::string(s.what) + " " + r.value_or(QStringLiteral("<cancel>")).toStdString());
            onRiddles();
            boxes.transcript.clear();
            splash = {};
            reply(r);
            (form.*s.button)->click();
            EXPECT_EQ(boxes.transcript, QStringList{inputLine(s.caption)});
            EXPECT_EQ(splash.shown, 0);
            // Still S2 proves that no query ran, and the row count below proves that the previous
            // rows were kept.
            EXPECT_EQ(qry3.query.commandText(), S2()) << "the previous rows stay";
            EXPECT_EQ(qry3.query.recordCount(), cx::test::fixture::kRiddlesInFirstSelection);
            EXPECT_EQ(panels(), (std::vector<bool>{true, false, false}));
        }
}

TEST_F(Form4Fixture, AFailingSearchIsReportedWithTheSplashDownAndNothingShown)
{
    onRiddles();
    // Pointing the connection at a file that does not exist makes the search fail inside the query
    // run.
    qry3.query.setConnectionString(
        cx::test::connectionString(dat + QStringLiteral("/missing.dat"), cx::test::kIdiomPassword));
    boxes.transcript.clear();
    splash = {};
    reply(QStringLiteral("马"));
    form.LumoButton4->click();
    // The size is asserted first so that indexing [1] below cannot go out of range.
    ASSERT_EQ(boxes.transcript.size(), 2);
    EXPECT_TRUE(boxes.transcript[1].startsWith(QLatin1String("error: "))) << boxes.transcript[1].toStdString();
    EXPECT_EQ(splash.shown, 1);
    // shown is 1 while up is false: the splash went up for the search and was taken down again
    // despite the error.
    EXPECT_FALSE(splash.up);
    EXPECT_FALSE(qry3.query.isOpen());
    EXPECT_EQ(panels(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form4Fixture, DescriptionSectionsFollowTheCurrentRowAndSurviveEmptyDescriptions)
{
    // A store of idioms whose descriptions are the cases of the display.
    const QString path = dir.path() + QStringLiteral("/sections.dat");
    {
        // The inner block ends the writer's lifetime after commit and before qry3 is pointed at
        // the file.
        cx::data::StoreWriter w(path, cx::test::kIdiomPassword);
        QStringList twelve;
        for (int i = 1; i <= 12; ++i)
            twelve << QStringLiteral("节%1").arg(i);
        // Each row is a display case: two sections, a null description, separators only, twelve
        // sections, leading and repeated separators, and text with no separator.
        w.addTable(
            QStringLiteral("成语"),
            {QStringLiteral("ID"), QStringLiteral("keyword"), QStringLiteral("phonetic"), QStringLiteral("descript")},
            {{"1", "两节", "", "释义;出处"},
             {"2", "空", "", QString()},
             {"3", "只有分隔", "", ";;;"},
             {"4", "十二节", "", twelve.join(QLatin1Char(';'))},
             {"5", "前导与连续", "", ";;;甲;;乙;"},
             {"6", "无分隔", "", "比喻做了多余的事。"}});
        w.commit();
    }
    qry3.query.setConnectionString(cx::test::connectionString(path, cx::test::kIdiomPassword));
    // label9 starts empty, which checks that nothing is shown before any description has been
    // read.
    EXPECT_TRUE(form.label9->caption().isEmpty()) << "empty until the first description arrives";
    cx::data::RunQuery(qry3, S3(), false);

    // Builds the expected caption: the list is padded to 11 entries, cut at 11 and joined with
    // "\r\r". For example {甲, 乙} becomes "甲\r\r乙" followed by nine more "\r\r" pairs, for 10
    // separators in all.
    auto sections = [](QStringList s) {
        while (s.size() < 11)
            s << QString();
        return s.mid(0, 11).join(QStringLiteral("\r\r"));
    };
    QStringList first11;
    for (int i = 1; i <= 11; ++i)
        first11 << QStringLiteral("节%1").arg(i);
    struct Step {
        int row;
        QString caption;
    };
    const QString two = sections({QStringLiteral("释义"), QStringLiteral("出处")});
    // Rows 1 and 2 keep row 0's caption. Row 3 shows only the first 11 of its twelve sections, and
    // row 4 drops its empty sections. The last step returns to row 1 and keeps row 5's caption, so
    // what stays is whatever was shown last.
    const Step steps[] = {
        {0, two},
        {1, two}, // empty: the previous sections stay
        {2, two}, // separators only: the same
        {3, sections(first11)},
        {4, sections({QStringLiteral("甲"), QStringLiteral("乙")})},
        {5, sections({QStringLiteral("比喻做了多余的事。")})},
        {1, sections({QStringLiteral("比喻做了多余的事。")})},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.row);
        // The grid moves the current row as a click would.
        form.dbgrd2->queryModel()->activateRow(s.row);
        EXPECT_EQ(form.label9->caption(), s.caption);
    }
    // The caption keeps its carriage returns, while the displayed text has each \r replaced by \n.
    EXPECT_EQ(form.label9->text(), QString(form.label9->caption()).replace(QLatin1Char('\r'), QLatin1Char('\n')))
        << "carriage returns shown as line breaks";

    // An empty result keeps the sections too.
    const QString shown = form.label9->caption();
    // S8 on 龙 finds nothing in this six-row store, so the label must keep the previous caption.
    cx::data::RunQuery(qry3, S8(QStringLiteral("龙")), false);
    EXPECT_EQ(form.label9->caption(), shown);
}

TEST_F(Form4Fixture, IntroductionsCycleThroughTheirParagraphsAndAreNeverReset)
{
    const QStringList sayings = SayingIntroduction(), riddles = RiddleIntroduction();
    // The counts fix the cycle lengths checked below: 7 sayings and 11 riddle paragraphs.
    ASSERT_EQ(sayings.size(), 7);
    ASSERT_EQ(riddles.size(), 11);
    int ideographic = 0;
    for (const QString &p : sayings + riddles) {
        // Each paragraph opens with four ASCII spaces or two ideographic spaces. Exactly one
        // paragraph uses the ideographic form, and none contains a line break.
        EXPECT_TRUE(p.startsWith(QLatin1String("    ")) || p.startsWith(QStringLiteral("　　"))) << p.toStdString();
        EXPECT_FALSE(p.contains(QLatin1Char('\n')) || p.contains(QLatin1Char('\r')));
        ideographic += p.startsWith(QStringLiteral("　　"));
    }
    EXPECT_EQ(ideographic, 1);
    // The memos hold one block per paragraph, which only holds because no paragraph contains a
    // line break.
    EXPECT_EQ(form.memo2->document()->blockCount(), 7);
    EXPECT_EQ(form.memo3->document()->blockCount(), 11);

    EXPECT_EQ(form.label5->caption(), sayings[0]);
    EXPECT_EQ(form.label8->caption(), riddles[0]);
    // Only the saying panel is shown, so that the clicks below land on label5.
    form.flatpanel4->setVisible(true);
    form.flatpanel2->setVisible(false);
    form.flatpanel3->setVisible(false);
    showAndWait(&form);
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        // Each click advances sayingIndex by one and wraps after the last paragraph, giving 1…6
        // and then 0.
        QTest::mouseClick(form.label5, Qt::LeftButton, {}, QPoint(20, 10));
        seen.push_back(form.sayingIndex());
        EXPECT_EQ(form.label5->caption(), sayings[form.sayingIndex()]);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    seen.clear();
    for (int i = 0; i < 11; ++i) {
        // LumoButton7 advances riddleIndex in the same way, wrapping from 10 back to 0.
        form.LumoButton7->click();
        seen.push_back(form.riddleIndex());
        EXPECT_EQ(form.label8->caption(), riddles[form.riddleIndex()]);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));

    // Hiding, switching panels and showing again keep both places.
    form.label5Click();
    form.LumoButton7Click();
    form.LumoButton3->click();
    EXPECT_FALSE(form.isVisible());
    form.flatpanel3->setVisible(true);
    form.flatpanel4->setVisible(false);
    showAndWait(&form);
    EXPECT_EQ(form.sayingIndex(), 1);
    EXPECT_EQ(form.riddleIndex(), 1);
    EXPECT_EQ(form.label8->caption(), riddles[1]);
}

TEST_F(Form4Fixture, ARiddleRowClickGivesTheTwoLineHintThatOnlyTheRiddleGridShows)
{
    onRiddles();
    showAndWait(&form);
    QWidget *riddles = form.dbgrd1->viewport();
    // Gives the centre of column 0 of the row in viewport coordinates, the coordinates that mouse
    // events sent to the viewport need.
    const auto cellCentre = [](cx::windows::TDBGrid *g, int row) {
        return g->visualRect(g->model()->index(row, 0)).center();
    };
    QTest::mouseClick(riddles, Qt::LeftButton, {}, cellCentre(form.dbgrd1, 1));
    EXPECT_EQ(qry3.query.currentRow(), 1);
    // The hint joins its two lines with \r, while the tooltip checked below shows them with \n.
    EXPECT_EQ(form.hintText(), QStringLiteral("谜面：千里相逢\r谜目：打一字"));
    // With a 500 ms pause the tooltip must still be hidden right after the move. QTRY then waits
    // up to 3000 ms for it to appear.
    EXPECT_EQ(cx::windows::applicationHintTiming().pause, 500);
    EXPECT_EQ(cx::windows::applicationHintTiming().hidePause, 10000);

    QTest::mouseMove(riddles, cellCentre(form.dbgrd1, 1) + QPoint(3, 0));
    EXPECT_FALSE(QToolTip::isVisible()) << "not before the hint pause";
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("谜面：千里相逢\n谜目：打一字"));
    QToolTip::hideText();

    // The columns as the user sees them: moved, the category comes first.
    form.dbgrd1->horizontalHeader()->moveSection(1, 0);
    QTest::mouseClick(riddles, Qt::LeftButton, {}, cellCentre(form.dbgrd1, 2));
    EXPECT_EQ(form.hintText(), QStringLiteral("谜面：打一字\r谜目：一人一张口，口下长只手"));
    form.dbgrd1->horizontalHeader()->moveSection(0, 1);

    // The idiom grid sets the hint but shows none, not even its cell texts.
    cx::data::RunQuery(qry3, S3(), false);
    form.flatpanel3->setVisible(true);
    form.flatpanel2->setVisible(false);
    QWidget *idioms = form.dbgrd2->viewport();
    QTest::mouseClick(idioms, Qt::LeftButton, {}, cellCentre(form.dbgrd2, 0));
    EXPECT_EQ(form.hintText(), QStringLiteral("成语：马到成功\r读音：mǎ dào chéng gōng"));
    QTest::mouseMove(idioms, cellCentre(form.dbgrd2, 0) + QPoint(3, 0));
    // A ToolTip help event is sent directly and the test waits 800 ms, past the 500 ms pause. The
    // idiom grid must still show no tooltip.
    QHelpEvent help(QEvent::ToolTip, cellCentre(form.dbgrd2, 0), idioms->mapToGlobal(cellCentre(form.dbgrd2, 0)));
    QApplication::sendEvent(idioms, &help);
    QTest::qWait(800);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(Form4Fixture, TheWheelOverAGridMovesTheCurrentRow)
{
    onRiddles();
    showAndWait(&form);
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.dbgrd1->setFocus();
    QWidget *target = form.dbgrd1->viewport();
    // A vertical delta of -120 is one wheel notch toward the user. It must move the current riddle
    // row from 0 to 1, and the data-bound texts must follow.
    QWheelEvent towardsUser(QPointF(10, 10), QPointF(target->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &towardsUser);
    EXPECT_EQ(qry3.query.currentRow(), 1);
    EXPECT_EQ(form.dbtextkeyword->text(), QStringLiteral("千里相逢"));
    EXPECT_EQ(form.dbtextdescript->text(), QStringLiteral("重"));
}

// The main window's collection actions choose this window's panel.
TEST(Form4InTheWindowSet, TheMainWindowsCollectionsChooseThePanel)
{
    // This test builds its own stores and main window, so it takes no fixture. The form shares
    // main.qry3, and the global Form4 is set so that TForm7's actions reach this form.
    QTemporaryDir dir;
    const QString dat = cx::test::writeFixtureStores(dir.path());
    cx::app::ScopedScriptedBoxes boxes;
    TForm7 main;
    main.qry3.query.setConnectionString(
        cx::test::connectionString(dat + QStringLiteral("/lxwe.dat"), cx::test::kIdiomPassword));
    TForm4 form(main.qry3);
    form.FormCreate();
    Form4 = &form;
    struct Case {
        void (TForm7::*action)();
        cx::TFlatPanel *TForm4::*panel;
        cx::windows::TDBGrid *TForm4::*grid;
        int rows;
    };
    using namespace cx::test::fixture;
    const Case cases[] = {
        {&TForm7::LumoButton4Click, &TForm4::flatpanel3, &TForm4::dbgrd2, kIdiomsInFirstSelection},
        {&TForm7::LumoButton5Click, &TForm4::flatpanel4, &TForm4::dbgrd3, kSayingsInFirstSelection},
        {&TForm7::LumoButton3Click, &TForm4::flatpanel2, &TForm4::dbgrd1, kRiddlesInFirstSelection},
    };
    // Each collection action must show only the matching panel, fill its grid with the
    // first-selection count, show the form and open no dialog.
    for (const Case &c : cases) {
        (main.*c.action)();
        for (cx::TFlatPanel *p : {form.flatpanel2, form.flatpanel3, form.flatpanel4})
            EXPECT_EQ(p->isVisible(), p == form.*c.panel) << p->objectName().toStdString();
        EXPECT_EQ((form.*c.grid)->model()->rowCount(), c.rows);
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_TRUE(boxes.transcript.isEmpty());
    // Cleared before the local form is destroyed, so the global does not point at a dead object.
    Form4 = nullptr;
}

TEST_F(Form4Fixture, ButtonPicturesGrowWhileHotOnTheIdiomAndSayingPanelsOnly)
{
    struct Case {
        cx::TLumoButton *button;
        QSize glyph, hot; // an empty hot size: no hot picture
    };
    // The first four buttons have a 19×20 picture and a 24×24 hot picture. The rest have a 24×24
    // picture and no hot picture, which the empty QSize encodes.
    const QSize small(19, 20), large(24, 24);
    const Case cases[] = {
        {form.LumoButton4, small, large}, {form.LumoButton3, small, large}, {form.LumoButton5, small, large},
        {form.LumoButton6, small, large}, {form.LumoButton2, large, {}},    {form.LumoButton8, large, {}},
        {form.LumoButton9, large, {}},    {form.LumoButton7, large, {}},    {form.LumoButton10, large, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        EXPECT_EQ(c.button->glyph().size(), c.glyph);
        EXPECT_EQ(c.button->glyphHot().isNull(), c.hot.isEmpty());
        if (!c.hot.isEmpty()) {
            EXPECT_EQ(c.button->glyphHot().size(), c.hot);
        }
        EXPECT_EQ(c.button->numGlyphs(), 1);
    }
}

// Ctrl+F runs the first search of the visible panel; Escape closes the window.
TEST_F(Form4Fixture, CtrlFSearchesInTheVisiblePanelAndEscapeCloses)
{
    cx::test::showAndWait(&form);
    QTest::qWaitForWindowActive(&form);
    const struct {
        cx::TFlatPanel *TForm4::*panel;
        const char *caption;
    } cases[] = {{&TForm4::flatpanel3, "成语"}, {&TForm4::flatpanel4, "歇后语"}, {&TForm4::flatpanel2, "灯谜谜面"}};
    for (const auto &c : cases) {
        for (cx::TFlatPanel *p : {form.flatpanel2, form.flatpanel3, form.flatpanel4})
            p->setVisible(p == form.*c.panel);
        boxes.transcript.clear();
        // Ctrl+F must open the input dialog of the first search belonging to whichever panel is
        // visible, shown by the caption in the input line.
        QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(boxes.transcript, QStringList{inputLine(QString::fromUtf8(c.caption))}) << c.caption;
    }
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C must add no dialog, so the transcript still holds only the last input line.
    EXPECT_EQ(boxes.transcript.size(), 1) << "no copy action here";
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}
