// Stores whose text holds markup (an imported collection, a tampered file):
// every display shows the text as it is. A picture named in a riddle is never
// read, a FIFO named there never blocks the window, and a saying of 350,000
// line-break tags neither freezes the window nor swells the process.

#include "data/runquery.h"
#include "data/statements.h"
#include "data/storewriter.h"
#include "support/fixturestores.h"
#include "support/residentmemory.h"
#include "widgets/flatpanel.h"
#include "windowfixture.h"
#include "windows/dbcontrols.h"
#include "windows/form4.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <atomic>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace cx::data::statements;
using cx::test::residentKiB;
using cx::test::showAndWait;

namespace {

// The text a label puts on the screen: its markup read as a browser would
// when the label treats it as rich text, else the text itself.
QString shownText(const QLabel *label)
{
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

// Reports whether anything opens a file while it lives.
class OpenWatch {
public:
    explicit OpenWatch(const QString &file) : fd_(inotify_init1(IN_NONBLOCK))
    {
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(file).constData(), IN_OPEN | IN_ACCESS), 0);
    }
    ~OpenWatch() { ::close(fd_); }
    bool opened() const
    {
        alignas(inotify_event) char buffer[4096];
        return ::read(fd_, buffer, sizeof buffer) > 0;
    }

private:
    int fd_;
};

// Watches a FIFO from another thread: a reader that opens it is noticed and
// let go at once (the writer end opens and closes, the reader sees its end).
class FifoWatch {
public:
    explicit FifoWatch(const QString &fifo)
        : path_(QFile::encodeName(fifo).toStdString()), thread_([this] {
              while (!stop_) {
                  const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      opened_ = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {}
    ~FifoWatch()
    {
        stop_ = true;
        thread_.join();
    }
    bool opened() const { return opened_; }

private:
    std::string path_;
    std::atomic<bool> stop_{false}, opened_{false};
    std::thread thread_;
};

struct MarkupStores : cx::test::WindowFixture {
    QString picture, fifo, riddle, riddleAtFifo, breaks;

    MarkupStores()
    {
        picture = dir.filePath(QStringLiteral("picture.png"));
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        red.save(picture);
        fifo = dir.filePath(QStringLiteral("pipe"));
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        riddle = QStringLiteral("<img src=\"file://%1\">猜一字").arg(picture);
        riddleAtFifo = QStringLiteral("<img src=\"file://%1\">").arg(fifo);
        breaks = QStringLiteral("<br>").repeated(350000);

        cx::data::StoreWriter w(dat + QStringLiteral("/lxwe.dat"), cx::test::kIdiomPassword);
        const QStringList fields{QStringLiteral("ID"), QStringLiteral("keyword"), QStringLiteral("phonetic"),
                                 QStringLiteral("descript")};
        w.addTable(QStringLiteral("成语"), fields,
                   {{QStringLiteral("1"), QStringLiteral("<b>马到成功</b>"), QStringLiteral("<i>mǎ</i>"),
                     QStringLiteral("<u>形容</u>;出处")}});
        w.addTable(QStringLiteral("歇后语"), fields,
                   {{QStringLiteral("1"), QStringLiteral("<h1>老马识途</h1>"), QString(), breaks}});
        w.addTable(QStringLiteral("灯谜"), fields,
                   {{QStringLiteral("1"), riddle, riddle, QStringLiteral("日")},
                    {QStringLiteral("2"), riddleAtFifo, riddleAtFifo, QStringLiteral("无")}});
        w.commit();
    }

    void onPanel(const QString &statement, QWidget *panel)
    {
        cx::data::RunQuery(qry3, statement, false);
        for (QWidget *p : {form.flatpanel2, form.flatpanel3, form.flatpanel4})
            p->setVisible(p == panel);
        form.grab();
    }
    // Clicks a riddle row and waits for its hint, which names both fields.
    void hintOf(int row)
    {
        QWidget *grid = form.dbgrd1->viewport();
        const QPoint at = form.dbgrd1->visualRect(form.dbgrd1->model()->index(row, 0)).center();
        QTest::mouseClick(grid, Qt::LeftButton, {}, at);
        QTest::mouseMove(grid, at + QPoint(3, 0));
        EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000)) << "row " << row;
        form.grab();
        QToolTip::hideText();
    }

    TForm4 form{qry3};
};

TEST_F(MarkupStores, APictureOrFifoNamedInARiddleIsNeverOpened)
{
    form.FormCreate();
    showAndWait(&form);
    const OpenWatch pictureWatch(picture);
    const FifoWatch fifoWatch(fifo);
    onPanel(S2(), form.flatpanel2);
    for (int row = 0; row < 2; ++row) {
        qry3.query.setCurrentRow(row);
        form.grab();
        const QString text = row == 0 ? riddle : riddleAtFifo;
        EXPECT_EQ(shownText(form.dbtextkeyword), text) << "row " << row;
        EXPECT_EQ(shownText(form.dbtextphonetic), text) << "row " << row;
        hintOf(row);
    }
    EXPECT_FALSE(pictureWatch.opened()) << "the picture named in the riddle was read";
    EXPECT_FALSE(fifoWatch.opened()) << "the FIFO named in the riddle was opened";
}

TEST_F(MarkupStores, IdiomsAndSayingsShowTheirMarkupAsText)
{
    form.FormCreate();
    showAndWait(&form);
    onPanel(S3(), form.flatpanel3);
    EXPECT_EQ(shownText(form.DBText1), QStringLiteral("<b>马到成功</b>"));
    EXPECT_TRUE(shownText(form.label9).contains(QStringLiteral("<u>形容</u>"))) << shownText(form.label9).toStdString();
    const long before = residentKiB();
    onPanel(S4(), form.flatpanel4);
    // The text itself is 2.8 MB as UTF-16, kept by the query and the label;
    // laid out as 350,000 lines it took over half a gigabyte. (The address
    // sanitizer's allocator holds freed memory back, so there the resident
    // size says nothing.)
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(residentKiB() - before, 96 * 1024);
#else
    (void)before;
#endif
    EXPECT_EQ(shownText(form.dbtextkeyword1), QStringLiteral("<h1>老马识途</h1>"));
    EXPECT_EQ(shownText(form.dbtextdescript1), breaks);
}

} // namespace
