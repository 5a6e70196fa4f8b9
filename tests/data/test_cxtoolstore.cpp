// cxtool store query and store info print one line per row and pass no
// control character of a store's text to the terminal.

#include "data/storewriter.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using cx::data::StoreWriter;

namespace {

// Runs the cxtool binary at the path in CX_CXTOOL and waits up to 60 seconds for it. It expects
// exit code 0, printing stderr if not, and returns everything written to stdout.
QByteArray cxtool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(CX_CXTOOL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

TEST(CxtoolStore, EveryControlCharacterIsEscaped)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hostile.dat"));
    // The table name itself holds an escape sequence and a bell, so store info must escape names
    // as well as cell text.
    const QString tab = QStringLiteral("表\x1b[1m\x07");
    {
        StoreWriter w(file, QStringLiteral("pw"));
        w.addTable(tab, {QStringLiteral("ID"), QStringLiteral("body"), QStringLiteral("k\x1b")},
                   {{QStringLiteral("1"), QStringLiteral("a\\b\tc\rd\ne"), QStringLiteral("x")},
                    {QStringLiteral("2"), QStringLiteral("\x1b[2J\x07\x7f") + QChar(0x9b) + QStringLiteral("终"),
                     QStringLiteral("y")}});
        w.commit();
    }
    const QByteArray query = cxtool({QStringLiteral("store"), QStringLiteral("query"), file, QStringLiteral("pw"),
                                     QStringLiteral("select * from [%1] order by ID").arg(tab)});
    // Tab, CR and LF inside a cell become \t, \r and \n. A backslash is doubled so it can't be
    // read as the start of an escape. DEL and the C1 control U+009B become \xHH, while letters
    // such as 终 pass through unchanged.
    EXPECT_EQ(QString::fromUtf8(query), QStringLiteral("ID\tbody\tk\\x1b\n"
                                                       "1\ta\\\\b\\tc\\rd\\ne\tx\n"
                                                       "2\t\\x1b[2J\\x07\\x7f\\x9b终\ty\n"));
    const QByteArray info = cxtool({QStringLiteral("store"), QStringLiteral("info"), file, QStringLiteral("pw")});
    // Each table gives one line: its escaped name, a tab, then its row count (2 here).
    EXPECT_EQ(QString::fromUtf8(info), QStringLiteral("表\\x1b[1m\\x07\t2\n"));
    // The byte-level check covers both outputs: below 0x20 only tab and newline may appear, and
    // 0x7f never does. UTF-8 bytes of the Chinese letters are 0x80 or above, so they pass.
    for (const QByteArray &out : {query, info})
        for (const char c : out)
            EXPECT_TRUE(c == '\t' || c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)) << int(c);
}

} // namespace
