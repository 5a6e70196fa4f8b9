// Long use of the whole program in one process: the window set is created
// as start-up creates it, then round after round every window is opened from
// the main window and searched in, rows are moved, entries copied and
// spoken, and the windows are closed again. After each round one line gives
// the time, the process's resident memory and the error boxes and Qt
// warnings so far (each new text is printed once on stderr): memory should
// stay flat after the first round and no error box should appear. Not a
// timed assertion: it reports the curve for a person to read; the exit code
// is 1 when an error box appeared.
//   longuse [MINUTES] [PAUSE_MS]   (60 and 40 by default)
// Run it in the folder that holds dat/ (the repository top after
// `cxtool build-stores --out dat`), on a display or offscreen.

#include "app/application.h"
#include "app/boxes.h"
#include "app/fonts.h"
#include "app/forms.h"
#include "data/runquery.h"
#include "support/programwindows.h"
#include "support/residentmemory.h"
#include "windows/form1.h"
#include "windows/form10.h"
#include "windows/form2.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "windows/form7.h"
#include "windows/form8.h"
#include "windows/form9.h"
#include "windows/dbcontrols.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

int warnings = 0;
QSet<QString> warningsSeen;

void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    ++warnings;
    if (!warningsSeen.contains(message)) {
        warningsSeen.insert(message);
        std::fprintf(stderr, "warning: %s\n", qPrintable(message));
    }
}

// Replies to the search boxes in turn: common characters and words, texts
// with no result, text with single-byte characters the filter drops.
const QStringList kReplies = {
    QStringLiteral("马"),     QStringLiteral("一"),     QStringLiteral("天"), QStringLiteral("山水"),
    QStringLiteral("心"),     QStringLiteral("人"),     QStringLiteral("大"), QStringLiteral("学习"),
    QStringLiteral("龘龘龘"), QStringLiteral("abc 水"), QStringLiteral("月"), QStringLiteral("不"),
};

class Driver {
public:
    Driver(int pauseMs) : pause_(pauseMs) {}

    void round()
    {
        characters();
        words();
        idioms();
        classical();
        strokes();
        others();
    }

    int errors() const { return errors_; }
    // Counts the error boxes of the round and forgets the transcript, which
    // would otherwise grow with the run.
    void collect()
    {
        for (const QString &line : boxes_.transcript)
            if (line.startsWith(QLatin1String("error:")) || line.startsWith(QLatin1String("fatal:"))) {
                ++errors_;
                if (!errorsSeen_.contains(line)) {
                    errorsSeen_.insert(line);
                    std::fprintf(stderr, "%s\n", qPrintable(line));
                }
            }
        boxes_.transcript.clear();
    }

private:
    void settle() { QTest::qWait(pause_); }
    // A handler runs as the event loop runs it: an error it raises goes to
    // the error box.
    static void act(const std::function<void()> &handler) { cx::app::guarded(handler); }
    void reply() { boxes_.inputAnswers.push_back(kReplies[next_++ % kReplies.size()]); }
    void search(const std::function<void()> &press)
    {
        reply();
        act(press);
        settle();
    }
    // A few rows down a grid and back, as the arrow keys move them.
    void browse(QWidget *grid)
    {
        if (!grid->isVisible())
            return;
        grid->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Up);
        settle();
    }

    void characters()
    {
        act([] { Form7->LumoButton2Click(); });
        settle();
        browse(Form5->dbgrd1);
        search([] { Form5->FlatButton3Click(); });
        act([] { Form5->dbtextpartClick(); });
        settle();
        act([] { Form5->FlatButton2Click(); });
        act([] { Form5->FlatButton1Click(); });
        settle();
        act([] { Form5->FlatButton4Click(); });
    }

    void words()
    {
        act([] { Form7->LumoButton1Click(); });
        settle();
        search([] { Form1->LumoButton4Click(); });
        browse(Form1->DBGrid1);
        act([] { Form1->LumoButton2Click(); });
        act([] { Form1->LumoButton1Click(); });
        settle();
        act([] { Form1->LumoButton5Click(); });
    }

    void idioms()
    {
        act([] { Form7->LumoButton4Click(); });
        settle();
        browse(Form4->dbgrd2);
        search([] { Form4->LumoButton4Click(); });
        act([] { Form7->LumoButton5Click(); });
        settle();
        browse(Form4->dbgrd3);
        search([] { Form4->LumoButton5Click(); });
        act([] { Form4->label5Click(); });
        act([] { Form7->LumoButton3Click(); });
        settle();
        browse(Form4->dbgrd1);
        search([] { Form4->LumoButton2Click(); });
        search([] { Form4->LumoButton8Click(); });
        search([] { Form4->LumoButton9Click(); });
        act([] { Form4->LumoButton7Click(); });
        act([] { Form4->LumoButton3Click(); });
    }

    void classical()
    {
        act([] { Form7->LumoButton6Click(); });
        settle();
        browse(Form6->dbgrd1);
        search([] { Form6->LumoButton3Click(); });
        act([] { Form7->LumoButton7Click(); });
        settle();
        browse(Form6->dbgrd2);
        search([] { Form6->LumoButton2Click(); });
        act([] { Form6->FlatButton1Click(); });
    }

    void strokes()
    {
        act([] { Form7->LumoButton10Click(); });
        settle();
        Form10->Edit1->setText(kReplies[next_++ % kReplies.size()]);
        act([] { Form10->Button1Click(); });
        settle();
        browse(Form10->dbgrd1);
        act([] { Form10->dbgrd1CellClick(); });
        QTest::qWait(10 * pause_); // a few frames of the movie
        Form10->close();
    }

    void others()
    {
        act([] { Form7->LumoButton9Click(); });
        QTest::qWait(5 * pause_);
        Form9->close();
        act([] { Form7->smgpnl1Click(); });
        settle();
        Form8->close();
        settle();
    }

    cx::app::ScopedScriptedBoxes boxes_;
    int pause_;
    int next_ = 0;
    int errors_ = 0;
    QSet<QString> errorsSeen_;
};

} // namespace

int main(int argc, char **argv)
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    cx::app::Application app(argc, argv);
    const double minutes = argc > 1 ? std::atof(argv[1]) : 60;
    const int pauseMs = argc > 2 ? std::atoi(argv[2]) : 40;
    cx::app::installFontSubstitutions();
    qInstallMessageHandler(countWarnings);

    Driver driver(pauseMs);
    cx::test::ProgramWindows windows(QDir::currentPath());
    if (!windows.created())
        return 1;
    cx::data::setBusySplash(Form2);
    Form7->show();
    QTest::qWait(500);
    driver.collect();

    std::printf("round\tseconds\trss_kib\terrors\twarnings\n");
    std::printf("0\t0\t%ld\t%d\t%d\n", cx::test::residentKiB(), driver.errors(), warnings);
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; clock.elapsed() < minutes * 60000; ++round) {
        driver.round();
        driver.collect();
        std::printf("%d\t%.0f\t%ld\t%d\t%d\n", round, clock.elapsed() / 1000.0, cx::test::residentKiB(),
                    driver.errors(), warnings);
        std::fflush(stdout);
    }
    return driver.errors() == 0 ? 0 : 1;
}
