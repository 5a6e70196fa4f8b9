/*
 * Tests the main window: its pure layout and address helpers, its face and menus, and the
 * collection actions that run a statement on one of four query slots and show a target window. It
 * also covers the failure path, the confirmed actions, exit, the skin menu and the maximised size.
 * MainWindowFixture writes the stores into a temporary directory and makes it the working
 * directory, because the connection strings name the stores relative to it. It also records every
 * shell open in opened. Targets builds the windows the actions show and installs them as the
 * global instances for as long as it lives.
 */
#include "app/boxes.h"
#include "app/forms.h"
#include "app/shell.h"
#include "data/error.h"
#include "data/statements.h"
#include "skins/skinengine.h"
#include "support/fixturestores.h"
#include "widgets/flatpanel.h"
#include "widgets/gradprogress.h"
#include "widgets/imagepanel.h"
#include "widgets/lumobutton.h"
#include "windows/form1.h"
#include "windows/form10.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "windows/form7.h"
#include "windows/form8.h"

#include <QAction>
#include <QLabel>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The windows the main window opens, built on its slots and standing as the
// window set's instances while the test runs. The online dictionary window's
// opening is tested with its browser.
struct Targets {
    TForm4 form4;
    TForm5 form5;
    TForm6 form6;
    TForm1 form1;
    TForm10 form10;
    TForm8 form8;
    QWidget *form4Panels[3];
    QWidget *form6Panels[2];
    // Default member initialisers run in declaration order, so form6 and form10 already exist when
    // title and bar read them.
    cx::TImagePanel *title = form6.ImagePanel1;
    cx::TGradProgress *bar = form10.GradProgress1;

    explicit Targets(TForm7 &main)
        : form4(main.qry3), form5(main.qry1), form6(main.qry4),
          form1(main.qry2), form4Panels{form4.flatpanel2, form4.flatpanel3, form4.flatpanel4}, form6Panels{
                                                                                                   form6.flatpanel1,
                                                                                                   form6.flatpanel2}
    {
        // The blank caption and the bar at 70 are markers. A test can then see whether an action
        // set the caption or restarted the bar from 0.
        title->setCaption(QString());
        bar->setPosition(70);
        Form4 = &form4;
        Form5 = &form5;
        Form6 = &form6;
        Form1 = &form1;
        Form10 = &form10;
        Form8 = &form8;
    }
    // The global instances point into this object, so they are cleared before its windows are
    // destroyed.
    ~Targets()
    {
        Form4 = nullptr;
        Form5 = nullptr;
        Form6 = nullptr;
        Form1 = nullptr;
        Form10 = nullptr;
        Form8 = nullptr;
    }
    // Hides every target, so a case passes only if its own trigger showed the window.
    void hideAll()
    {
        for (QWidget *w : std::initializer_list<QWidget *>{&form4, &form5, &form6, &form1, &form10, &form8})
            w->hide();
    }
};

// The main window on fixture stores in a temporary working directory.
struct MainWindowFixture : ::testing::Test {
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    cx::app::ScopedScriptedBoxes boxes;
    QStringList opened;
    std::unique_ptr<TForm7> form;

    void SetUp() override
    {
        cx::test::writeFixtureStores(dir.path());
        QDir::setCurrent(dir.path());
        // Replaces the shell opener, so mail links, sites and installers are recorded in opened
        // instead of being launched.
        cx::app::setShellOpener([this](const QString &target) { opened << target; });
        form = std::make_unique<TForm7>();
        auto set = [](cx::data::QuerySlot &s, const char *file, const QString &pw) {
            s.query.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=dat\\")
                                        + QLatin1String(file)
                                        + QStringLiteral(";Mode=Share Deny Read|Share Deny Write;Persist Security "
                                                         "Info=False;Jet OLEDB:Database Password=")
                                        + pw);
        };
        set(form->qry1, "lxwg.dat", cx::test::kCharacterPassword);
        set(form->qry2, "lxwd.dat", cx::test::kWordPassword);
        set(form->qry3, "lxwe.dat", cx::test::kIdiomPassword);
        set(form->qry4, "lxwa.dat", cx::test::kClassicalPassword);
    }
    void TearDown() override
    {
        // The window goes first, while the working directory and the opener are still the ones it
        // was built with.
        form.reset();
        cx::app::setShellOpener(nullptr);
        QDir::setCurrent(oldCwd);
    }
};

} // namespace

TEST(MainWindowLayout, DesignSizeAndMaximisedRules)
{
    // At the design size the strips stack without gaps. There are bars of 2, the 60 high toolbar
    // at 2, the 450 high picture area at 64, the 70 high panel at 516 and the 30 high bottom strip
    // at 590, ending at 620.
    const MainLayout l = mainLayout(QSize(885, 620));
    EXPECT_EQ(l.gradProgress2, QRect(0, 0, 885, 2));
    EXPECT_EQ(l.flatpanel2, QRect(0, 2, 885, 60));
    EXPECT_EQ(l.gradProgress3, QRect(0, 62, 885, 2));
    EXPECT_EQ(l.smgpnl2, QRect(0, 64, 885, 450));
    EXPECT_EQ(l.img14, QRect(164, 91, 545, 263));
    EXPECT_EQ(l.gradProgress4, QRect(0, 514, 885, 2));
    EXPECT_EQ(l.flatpanel5, QRect(0, 516, 885, 70));
    EXPECT_EQ(l.gradProgress1, QRect(0, 586, 885, 2));
    EXPECT_EQ(l.gradProgress5, QRect(0, 588, 885, 2));
    EXPECT_EQ(l.smgpnl1, QRect(0, 590, 885, 30));

    // A 1024x768 screen gives a 738 high frame, leaving 30 pixels free at the bottom.
    EXPECT_EQ(maximisedFrame(QSize(1024, 768)), QRect(0, 0, 1024, 738));
    // Maximised: the banner stays in the middle of the larger picture area.
    const MainLayout big = mainLayout(QSize(1024, 680));
    EXPECT_EQ(big.smgpnl2.size(), QSize(1024, 510));
    EXPECT_NEAR(big.img14.left() + 272.5, big.smgpnl2.width() * (164 + 272.5) / 885, 1);
    EXPECT_NEAR(big.img14.top() + 131.5, big.smgpnl2.height() * (91 + 131.5) / 450, 1);
    EXPECT_EQ(big.img14.size(), QSize(545, 263));

    // The skin menu opens 15 pixels right of and below the given point.
    EXPECT_EQ(skinMenuPosition(QPoint(300, 200)), QPoint(315, 215));
    // The speech installer is TTS5.MSI in the executable's directory.
    EXPECT_EQ(speechInstallerPath(QStringLiteral("/opt/chengxin/chengxin")), QStringLiteral("/opt/chengxin/TTS5.MSI"));
    EXPECT_EQ(contactMailUrl().section(QLatin1Char('?'), 1), QStringLiteral("subject=澄心辞苑-中国优秀软件"));
    EXPECT_TRUE(contactMailUrl().startsWith(QLatin1String("mailto:")));
}

TEST_F(MainWindowFixture, WindowFaceMenusAndToolbar)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("澄心辞苑 Z2020 build 01.01"));
    EXPECT_EQ(form->centralWidget()->size(), QSize(885, 620));
    EXPECT_EQ(form->LumoButton11->geometry(), QRect(756, 0, 64, 60));
    EXPECT_EQ(form->LumoButton11->glyph().size(), QSize(32, 32));
    EXPECT_EQ(form->LumoButton4->glyph().size(), QSize(31, 32));
    EXPECT_FALSE(form->LumoButton4->glyphHot().isNull());
    EXPECT_EQ(form->img5->geometry(), QRect(682, 2, 5, 55));
    // 宋体 at 13 px for the window and the captions; the two word
    // dictionaries' own font is the same face in red.
    EXPECT_EQ(form->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(form->font().pixelSize(), 13);
    for (cx::TLumoButton *b : {form->LumoButton4, form->LumoButton1, form->LumoButton9})
        EXPECT_EQ(b->font(), form->font()) << b->objectName().toStdString();
    EXPECT_EQ(form->LumoButton1->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));

    // Separators become "-", so the expected lists show where each menu is divided.
    auto texts = [](const QList<QAction *> &actions) {
        QStringList out;
        for (QAction *a : actions)
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    EXPECT_EQ(texts(form->mm1->actions()),
              (QStringList{QStringLiteral("主要功能"), QStringLiteral("扩展功能"), QStringLiteral("辅助功能"),
                           QStringLiteral("关于软件"), QStringLiteral("更换界面")}));
    EXPECT_EQ(texts(form->y1->actions()),
              (QStringList{QStringLiteral("新华字典"), QStringLiteral("汉语辞海"), QStringLiteral("成语词典"),
                           QStringLiteral("-"), QStringLiteral("退出软件")}));
    EXPECT_EQ(texts(form->N11->actions()), (QStringList{QStringLiteral("网上辞海"), QStringLiteral("网上汉字笔顺"),
                                                        QStringLiteral("-"), QStringLiteral("语音引擎")}));
    EXPECT_EQ(texts(form->popupmenu1->actions()),
              (QStringList{QStringLiteral("春暖花开"), QStringLiteral("-"), QStringLiteral("骄阳似火"),
                           QStringLiteral("-"), QStringLiteral("秋高气爽"), QStringLiteral("-"),
                           QStringLiteral("银装素裏"), QStringLiteral("-"), QStringLiteral("蓝色妖姬")}));
}

TEST_F(MainWindowFixture, CollectionActionsRunTheirStatementSwitchPanelsAndShowTheTarget)
{
    Targets t(*form);
    struct Case {
        const char *what;
        std::function<void()> trigger;
        cx::data::QuerySlot *slot;
        QString statement;
        int rows;
        QWidget *target;
        std::vector<bool> panels; // TForm4: flatpanel2..4, TForm6: flatpanel1..2
        QString caption;
    };
    TForm7 &f = *form;
    using namespace cx::data::statements;
    using namespace cx::test::fixture;
    // The three TForm4 cases share qry3 and differ only in the statement and in which of the three
    // panels shows. The TForm5 case has no panels to check, and only the TForm6 cases check the
    // title.
    const Case cases[] = {
        {"中华灯谜",
         [&] { f.LumoButton3->click(); },
         &f.qry3,
         S2(),
         kRiddlesInFirstSelection,
         &t.form4,
         {true, false, false},
         {}},
        {"成语词典 menu",
         [&] { f.N16->trigger(); },
         &f.qry3,
         S3(),
         kIdiomsInFirstSelection,
         &t.form4,
         {false, true, false},
         {}},
        {"歇后语",
         [&] { f.LumoButton5->click(); },
         &f.qry3,
         S4(),
         kSayingsInFirstSelection,
         &t.form4,
         {false, false, true},
         {}},
        {"新华字典", [&] { f.LumoButton2->click(); }, &f.qry1, S1(), kCharactersInFirstSelection, &t.form5, {}, {}},
        {"古汉语词",
         [&] { f.LumoButton6->click(); },
         &f.qry4,
         S5(),
         kClassicalWords,
         &t.form6,
         {true, false},
         QStringLiteral("中国古汉语文言词总汇")},
        {"反义词 menu",
         [&] { f.N20->trigger(); },
         &f.qry4,
         S6(),
         kAntonyms,
         &t.form6,
         {false, true},
         QStringLiteral("中国汉语正反义词总汇")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        t.hideAll();
        c.trigger();
        // No box of any kind may appear; the joined transcript is printed if one does.
        EXPECT_TRUE(boxes.transcript.isEmpty()) << boxes.transcript.join(QLatin1Char('|')).toStdString();
        // The slot must now hold exactly the collection's statement and be open with the fixture's
        // record count.
        EXPECT_EQ(c.slot->query.commandText(), c.statement);
        EXPECT_TRUE(c.slot->query.isOpen());
        EXPECT_EQ(c.slot->query.recordCount(), c.rows);
        EXPECT_TRUE(c.target->isVisible());
        // Chooses the target's panel list. The TForm5 case has an empty panels vector, so the loop
        // below reads none.
        QWidget *const *panels = c.target == &t.form4 ? t.form4Panels : t.form6Panels;
        for (std::size_t i = 0; i < c.panels.size(); ++i) {
            // isVisibleTo checks each panel's own state relative to its window.
            EXPECT_EQ(panels[i]->isVisibleTo(c.target), c.panels[i]) << "panel " << i;
        }
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(t.title->caption(), c.caption);
        }
    }

    // The windows without a statement of their own.
    t.hideAll();
    f.LumoButton10->click();
    EXPECT_TRUE(t.form10.isVisible());
    // Targets set the bar to 70, so a position of 0 shows the action reset it.
    EXPECT_EQ(t.bar->position(), 0) << "the stroke-order bar starts again";
    f.N15->trigger();
    EXPECT_TRUE(t.form1.isVisible());
    emit f.smgpnl1->clicked();
    EXPECT_TRUE(t.form8.isVisible()) << "the bottom strip opens the statistics panel";
}

TEST_F(MainWindowFixture, AFailedStatementShowsTheErrorAndLeavesTheTargetHidden)
{
    Targets t(*form);
    t.hideAll();
    // Removing the stores' directory makes every statement fail to open.
    QDir(dir.filePath(QStringLiteral("dat"))).removeRecursively();
    // Called directly, the slot lets DataError out to the caller.
    EXPECT_THROW(form->LumoButton4Click(), cx::data::DataError);
    form->LumoButton6->click(); // through the button: the error box, and the loop goes on
    ASSERT_EQ(boxes.transcript.size(), 1);
    EXPECT_TRUE(boxes.transcript[0].startsWith(QLatin1String("error: ")));
    // The error text names the store file that could not be opened.
    EXPECT_TRUE(boxes.transcript[0].contains(QLatin1String("lxwa.dat")));
    EXPECT_FALSE(t.form4.isVisible());
    EXPECT_FALSE(t.form6.isVisible());
    EXPECT_EQ(t.title->caption(), QString()) << "the target is not prepared either";
}

TEST_F(MainWindowFixture, ConfirmedActionsActOnlyOnYes)
{
    struct Case {
        const char *what;
        std::function<void()> trigger;
        QString question;
        QString opens;
    };
    TForm7 &f = *form;
    // The installer path is derived from the running test executable. The file must not be beside
    // it while the table runs.
    const QString installer = speechInstallerPath(QCoreApplication::applicationFilePath());
    const Case cases[] = {
        {"联系作者", [&] { f.LumoButton11->click(); }, QStringLiteral("是否确认？\r\n\r\n启动邮件程序，联系软件作者？"),
         contactMailUrl()},
        {"联系作者 menu", [&] { f.N25->trigger(); }, QStringLiteral("是否确认？\r\n\r\n启动邮件程序，联系软件作者？"),
         contactMailUrl()},
        {"软件升级", [&] { f.N24->trigger(); }, QStringLiteral("是否确认？\r\n\r\n访问软件升级网站？"),
         upgradeSiteUrl()},
        {"语音引擎 without installer", [&] { f.N23->trigger(); },
         QStringLiteral("是否确认？\r\n\r\n如果没有听到发音，请安装语音引擎"), QString()},
    };
    // With no installer present, Yes on the speech question opens nothing, as the last case's
    // empty opens states.
    ASSERT_FALSE(QFile::exists(installer));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs once answered No and once answered Yes. The question must appear exactly
        // once either way, and something opens only on Yes for a case with a target.
        for (bool yes : {false, true}) {
            boxes.transcript.clear();
            opened.clear();
            boxes.confirmAnswers = {yes};
            c.trigger();
            EXPECT_EQ(boxes.transcript, QStringList{QStringLiteral("confirm: ") + c.question});
            EXPECT_EQ(opened, yes && !c.opens.isEmpty() ? QStringList{c.opens} : QStringList{});
        }
    }

    // With the installer beside the executable, Yes opens it.
    {
        QFile file(installer);
        // An empty file is enough for the installer to count as present.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    opened.clear();
    boxes.confirmAnswers = {true};
    f.N23->trigger();
    // Removed before checking, so the executable's directory is left as it was even if the
    // expectation fails.
    QFile::remove(installer);
    EXPECT_EQ(opened, QStringList{installer});
}

TEST_F(MainWindowFixture, ExitAsksFirstTheCloseBoxDoesNot)
{
    form->show();
    // The exit entry asks first: No keeps the window up, and Yes closes it.
    boxes.confirmAnswers = {false};
    form->N30->trigger();
    EXPECT_TRUE(form->isVisible());
    boxes.confirmAnswers = {true};
    form->N30->trigger();
    EXPECT_FALSE(form->isVisible());

    boxes.transcript.clear();
    form->show();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes.transcript.isEmpty());
}

TEST_F(MainWindowFixture, SkinMenuOpensBesideThePointerAndItemsChooseTheirFiles)
{
    form->show();
    for (const std::function<void()> &open : {std::function<void()>([&] { form->LumoButton8->click(); }),
                                              std::function<void()>([&] { form->N13->trigger(); })}) {
        // The pointer is placed at 300,200 before each way of opening. Both must put the menu at
        // 315,215, the offset skinMenuPosition gives.
        QCursor::setPos(300, 200);
        open();
        EXPECT_TRUE(form->popupmenu1->isVisible());
        EXPECT_EQ(form->popupmenu1->pos(), QPoint(315, 215));
        form->popupmenu1->hide();
    }
    // Each skin entry selects its file by a relative path with backslash separators, compared
    // exactly.
    const std::pair<QAction *, const char *> items[] = {{form->N1, "skin\\skin1.skn"},
                                                        {form->N2, "skin\\skin2.skn"},
                                                        {form->N3, "skin\\skin3.skn"},
                                                        {form->N4, "skin\\skin4.skn"},
                                                        {form->N10, "skin\\skin5.skn"}};
    for (const auto &[item, file] : items) {
        item->trigger();
        EXPECT_EQ(form->skndt1->skinFile(), QLatin1String(file));
    }
}

TEST_F(MainWindowFixture, MaximisedWindowLeavesTheBottom30PixelsFree)
{
    form->show();
    const QRect screen = form->screen()->geometry();
    // The decoration is the size the frame adds around the window's geometry. It is taken off the
    // maximum so the whole frame fits.
    const QSize decoration = form->frameGeometry().size() - form->geometry().size();
    // The test screen may be narrower than the window: the limit never cuts the normal size.
    const QSize normal(885, 620 + form->menuBar()->sizeHint().height());
    // The screen less the bottom 30 pixels and the decoration, widened where needed to the normal
    // client size plus the menu bar.
    EXPECT_EQ(form->maximumSize(), (QSize(screen.width(), screen.height() - 30) - decoration).expandedTo(normal));
    form->showMaximized();
    // A short wait lets the resize and relayout land before geometry is read.
    QTest::qWait(20);
    const QRect banner = form->img14->geometry();
    // The same proportional centring mainLayout computes, now checked on the live widgets.
    EXPECT_NEAR(banner.left() + 272.5, form->smgpnl2->width() * (164 + 272.5) / 885, 1);
    EXPECT_NEAR(banner.top() + 131.5, form->smgpnl2->height() * (91 + 131.5) / 450, 1);
    form->showNormal();
    QTest::qWait(20);
    EXPECT_EQ(form->centralWidget()->size(), QSize(885, 620));
}
