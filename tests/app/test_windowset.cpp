/*
 * Checks the window set and start-up helpers. createWindows builds each WindowEntry in the order
 * given, hides it, registers it under its name for window() and runs its optional creation step.
 * An error from a step is shown as an error box and start-up goes on; an error from a build is
 * fatal, shown as a fatal box, and stops the rest. Also pins the four slot connection strings and
 * the browser flags that browserFlags returns. Built widgets are owned by each test's vector, so
 * clearing it destroys them.
 */
#include "app/boxes.h"
#include "app/forms.h"
#include "app/startup.h"
#include "data/connection.h"
#include "data/error.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace cx::app;

TEST(WindowSet, CreatesInOrderHiddenAndRegistered)
{
    ScopedScriptedBoxes scripted;
    QStringList steps;
    std::vector<std::unique_ptr<QWidget>> made;
    // Builds an entry as {name, build, creation step}. The build shows its widget, so the test can
    // see that createWindows hides it again.
    auto entry = [&](const char *name, bool withStep) {
        WindowEntry e{QString::fromLatin1(name),
                      [&, name] {
                          steps << QStringLiteral("build ") + QLatin1String(name);
                          made.push_back(std::make_unique<QWidget>());
                          made.back()->show(); // creation hides it again
                          return made.back().get();
                      },
                      {}};
        if (withStep)
            e.creationStep = [&, name] { steps << QStringLiteral("step ") + QLatin1String(name); };
        return e;
    };
    ASSERT_TRUE(createWindows({entry("TFormA", false), entry("TFormB", true)}));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("build TFormA"), QStringLiteral("build TFormB"),
                                  QStringLiteral("step TFormB")}));
    EXPECT_EQ(window(QStringLiteral("TFormB")), made[1].get());
    EXPECT_FALSE(made[0]->isVisible());
    EXPECT_TRUE(scripted.transcript.isEmpty());
    // Destroying the widgets must also clear the registry, so the lookup then gives nullptr.
    made.clear();
    EXPECT_EQ(window(QStringLiteral("TFormB")), nullptr) << "a destroyed window leaves the registry";
}

TEST(WindowSet, CreationStepErrorIsShownAndStartUpGoesOn)
{
    ScopedScriptedBoxes scripted;
    std::vector<std::unique_ptr<QWidget>> made;
    bool laterBuilt = false;
    const bool ok = createWindows({
        {QStringLiteral("TFormS"),
         [&] {
             made.push_back(std::make_unique<QWidget>());
             return made.back().get();
         },
         [] { throw cx::data::DataError(QStringLiteral("找不到数据文件“dat/lxwi.dat”")); }},
        {QStringLiteral("TFormT"),
         [&] {
             laterBuilt = true;
             made.push_back(std::make_unique<QWidget>());
             return made.back().get();
         },
         {}},
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(laterBuilt);
    EXPECT_EQ(scripted.transcript, QStringList{QStringLiteral("error: 找不到数据文件“dat/lxwi.dat”")});
}

TEST(WindowSet, BuildErrorIsFatalAndStopsStartUp)
{
    ScopedScriptedBoxes scripted;
    bool laterBuilt = false;
    const bool ok = createWindows({
        {QStringLiteral("TFormP"), []() -> QWidget * { throw std::runtime_error("无法创建浏览器组件"); }, {}},
        {QStringLiteral("TFormQ"),
         [&]() -> QWidget * {
             laterBuilt = true;
             return nullptr;
         },
         {}},
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(laterBuilt);
    EXPECT_EQ(scripted.transcript, QStringList{QStringLiteral("fatal: 无法创建浏览器组件")});
}

TEST(WindowSet, SlotConnectionStringsInStartUpOrder)
{
    const auto &all = slotConnections();
    // Exactly four, in the order qry2, qry3, qry4, qry1, the same order as the connect lines of
    // the start-up trace.
    ASSERT_EQ(all.size(), 4u);
    const QString files[] = {QStringLiteral("dat\\lxwd.dat"), QStringLiteral("dat\\lxwe.dat"),
                             QStringLiteral("dat\\lxwa.dat"), QStringLiteral("dat\\lxwg.dat")};
    const QString passwords[] = {QStringLiteral("乙乙⑤C⑥"), QStringLiteral("⑤乙乙C⑥"), QStringLiteral("⑤乙乙C"),
                                 QStringLiteral("乙乙C⑥")};
    const QString slotNames[] = {QStringLiteral("qry2"), QStringLiteral("qry3"), QStringLiteral("qry4"),
                                 QStringLiteral("qry1")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].slot, slotNames[i]);
        // Each string is the fixed provider prefix, the store file, the share mode and the
        // password, in that order.
        EXPECT_EQ(all[i].connectionString,
                  QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + files[i]
                      + QStringLiteral(";Mode=Share Deny Read|Share Deny Write;Persist Security Info=False;"
                                       "Jet OLEDB:Database Password=")
                      + passwords[i]);
        const auto s = cx::data::parseConnectionString(all[i].connectionString);
        // The Share Deny Read|Share Deny Write mode is parsed as exclusive.
        EXPECT_TRUE(s.exclusive);
        EXPECT_EQ(s.password, passwords[i]);
    }
}

TEST(StartUp, BrowserRunsWithoutItsZygoteOnlyWhenItsSandboxIsOff)
{
    struct Case {
        const char *given;
        bool sandboxOff;
        const char *expected;
    };
    // --no-zygote is appended when the sandbox is off or when the given flags hold the whole word
    // --no-sandbox; --no-sandbox-x does not count. It is never appended twice, and blanks around
    // the given flags are trimmed.
    const Case cases[] = {
        {"", false, ""},
        {"--lang=zh-CN", false, "--lang=zh-CN"},
        {"", true, "--no-zygote"},
        {" --lang=zh-CN ", true, "--lang=zh-CN --no-zygote"},
        {"--no-sandbox", false, "--no-sandbox --no-zygote"},
        {"--no-zygote --no-sandbox", true, "--no-zygote --no-sandbox"},
        {"--no-sandbox-x", false, "--no-sandbox-x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(browserFlags(c.given, c.sandboxOff), QByteArray(c.expected)) << c.given << " " << c.sandboxOff;
}
