/*
 * Shows the statistics window, which counts the rows of each collection's table and lists the
 * results in two columns over a tiled panel. CountCollections maps each table to its store file.
 * It reuses the connection of any given query that names the same file, opens its own
 * non-exclusive connection otherwise, and remembers a failed file so that later tables in that
 * store fail at once. refreshCounts gathers those queries from the main window's slots and the
 * stroke window, counts under the busy splash, and writes one text per label in table order.
 * Counting runs on the first successful show only. The frameless window is dragged from its
 * surfaces, and its button hides it.
 */
#include "windows/form8.h"

#include "app/application.h"
#include "app/boxes.h"
#include "app/dragwindow.h"
#include "app/forms.h"
#include "app/startup.h"
#include "app/windowkeys.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/runquery.h"
#include "data/store.h"
#include "data/statements.h"
#include "data/storenames.h"
#include "windows/form10.h"
#include "windows/form7.h"
#include "windows/windowlook.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <memory>

namespace {

namespace names = cx::data::stores;

struct Collection {
    const char *caption;
    const char *unit;
    const char *table; // counted in the store that holds it
};

// The order here is the label order: label i shows entry i, and the word entry is matched through
// its store.
const Collection kCollections[] = {
    {"成语", "条", names::kIdiomTable},       {"词语", "条", names::kWordTable},
    {"歇后语", "条", names::kSayingTable},    {"古文字", "个", names::kStrokeTable},
    {"汉字", "个", names::kCharacterTable},   {"反义词", "组", names::kAntonymTable},
    {"古语词", "组", names::kClassicalTable}, {"灯谜", "条", names::kRiddleTable},
};

// The tiled middle panel.
class TilePanel : public QWidget {
public:
    explicit TilePanel(QWidget *parent)
        : QWidget(parent), tile_(QPixmap::fromImage(cx::windows::picture(QStringLiteral("stats_tile.png"))))
    {}

protected:
    // A tile image that fails to load leaves a null pixmap, so the panel falls back to a solid
    // fill.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (tile_.isNull())
            p.fillRect(rect(), QColor(0xF4, 0xF4, 0xFF));
        else
            p.drawTiledPixmap(rect(), tile_);
    }

private:
    QPixmap tile_;
};

} // namespace

// A negative count marks a store or table that failed. Otherwise, for example, a count of 12 gives
// caption, 12, then unit.
QString CollectionCount::text() const
{
    if (count < 0)
        return caption + QStringLiteral("：无法读取");
    return caption + QString::number(count) + unit;
}

// Returns one entry per collection in kCollections order, so there is always an entry for every
// collection. Connections this function opens live in `own` and close when it returns; `open` only
// maps files to connections, borrowed or owned.
std::vector<CollectionCount> CountCollections(const std::vector<cx::data::Query *> &holders)
{
    using namespace cx::data;
    std::vector<CollectionCount> out;
    QMap<QString, StoreConnection *> open;
    std::vector<std::unique_ptr<StoreConnection>> own;
    // The store a holder's connection names, as the path the counts use.
    auto holderOf = [&](const QString &path) -> Query * {
        for (Query *q : holders) {
            try {
                if (q && QDir::cleanPath(parseConnectionString(q->connectionString()).filePath()) == path)
                    return q;
            } catch (const DataError &) {
                // a holder without a usable connection string holds nothing
            }
        }
        return nullptr;
    };
    QMap<QString, QString> failed;
    for (const Collection &c : kCollections) {
        CollectionCount n;
        n.caption = QString::fromUtf8(c.caption);
        n.unit = QString::fromUtf8(c.unit);
        QString table = QString::fromUtf8(c.table);
        const names::StoreFile &store = *names::storeOf(table);
        const QString file = names::fileName(store);
        try {
            // A store that failed once makes every later table in it fail with the same message,
            // without opening the store again.
            if (failed.contains(file))
                throw DataError(failed.value(file));
            // A reference into the map, so assigning to conn records the connection for the file.
            StoreConnection *&conn = open[file];
            if (!conn) {
                ConnectionSettings settings =
                    parseConnectionString(cx::app::storeConnectionString(file, names::password(store)));
                settings.exclusive = false; // only counting: leave the slots' hold alone
                try {
                    if (Query *holder = holderOf(QDir::cleanPath(settings.filePath())))
                        conn = &holder->connection();
                    else
                        conn = own.emplace_back(std::make_unique<StoreConnection>(settings)).get();
                } catch (const DataError &e) {
                    // The empty map entry is removed and the message stored, then rethrown to the
                    // outer catch, which marks this count as failed.
                    open.remove(file);
                    failed.insert(file, e.message());
                    throw;
                }
            }
            if (&store == &names::kWords) {
                // The word table has the builder's name; a store of another
                // origin holds it as its only table besides the counts.
                QStringList tables = conn->tables();
                tables.removeAll(QString::fromUtf8(names::kCountsTable));
                if (!tables.contains(table)) {
                    // With the builder's name missing, exactly one remaining table is taken as the
                    // words. Zero or several leave no choice, and the count fails.
                    if (tables.size() != 1)
                        throw DataError(QStringLiteral("词库“%1”里找不到词语表").arg(file));
                    table = tables.first();
                }
            }
            const ResultSet r = conn->select(cx::data::statements::CountRows(table));
            // A count query gives a single row. Any other shape counts as 0, not as a failure.
            n.count = r.rowCount() == 1 ? r.at(0, 0).toInt() : 0;
        } catch (const DataError &e) {
            n.count = -1;
            n.error = e.message();
        }
        out.push_back(n);
    }
    return out;
}

// A frameless, fixed 672 x 366 window: a 90-pixel picture at the top, a 186-pixel tiled panel and
// a 90-pixel picture at the bottom.
TForm8::TForm8(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(cx::app::applicationTitle());
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(13);
    setFont(f);
    setFixedSize(672, 366);

    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(0, 0, 672, 90);
    img1->setScaledContents(true);
    img1->setPixmap(QPixmap::fromImage(cx::windows::picture(QStringLiteral("stats_top.jpg"))));

    smgpnl1 = new TilePanel(this);
    smgpnl1->setObjectName(QStringLiteral("smgpnl1"));
    smgpnl1->setGeometry(0, 90, 672, 186);

    img2 = new QLabel(this);
    img2->setObjectName(QStringLiteral("img2"));
    img2->setGeometry(0, 276, 672, 90);
    img2->setScaledContents(true);
    img2->setPixmap(QPixmap::fromImage(cx::windows::picture(QStringLiteral("stats_bottom.jpg"))));

    QFont countFont(QStringLiteral("黑体"));
    countFont.setPixelSize(18);
    for (int i = 0; i < int(std::size(kCollections)); ++i) {
        auto *label = new QLabel(smgpnl1);
        label->setObjectName(QStringLiteral("lblCount%1").arg(i + 1));
        label->setFont(countFont);
        label->setStyleSheet(QStringLiteral("color:#20207A; background:transparent"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Two columns of four.
        label->setGeometry(i % 2 == 0 ? 96 : 376, 22 + (i / 2) * 38, 260, 30);
        // Until the counts arrive, each label shows its caption alone.
        label->setText(QString::fromUtf8(kCollections[i].caption));
        countLabels.push_back(label);
    }

    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(600, 334, 60, 24);
    btnClose->setCursor(Qt::PointingHandCursor);
    // The button hides the window rather than closing it, so the window and its counts stay for
    // the next show.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);

    // The labels pass mouse events through, so a press anywhere on the three surfaces starts a
    // drag.
    for (QWidget *surface : {static_cast<QWidget *>(img1), static_cast<QWidget *>(img2), smgpnl1})
        cx::app::onMouseDown(surface, [this] { smgpnl1MouseDown(); });
    cx::app::installWindowKeys(this, {});
    cx::windows::placeWhenFirstShown(this, cx::windows::FirstPlace::OnScreen);
}

void TForm8::smgpnl1MouseDown() { cx::app::DragWindow(this); }

void TForm8::refreshCounts()
{
    cx::data::BusySplash *splash = cx::data::busySplash();
    if (splash)
        splash->showNow();
    // Through the slots and the stroke window's query: a store they hold
    // is not opened again, and one they do not hold yet they keep.
    std::vector<cx::data::Query *> holders;
    // With no main window, the list starts empty and only the stroke window's query, if any, is
    // reused.
    if (Form7)
        holders = {&Form7->qry1.query, &Form7->qry2.query, &Form7->qry3.query, &Form7->qry4.query};
    if (Form10)
        holders.push_back(&Form10->ADOQuery1);
    const std::vector<CollectionCount> counts = CountCollections(holders);
    if (splash)
        splash->hideNow();
    // Both sizes bound the loop; the two normally match, since both follow kCollections.
    for (std::size_t i = 0; i < counts.size() && i < countLabels.size(); ++i) {
        countLabels[i]->setText(counts[i].text());
    }
    // This is set only after the counts are written, so a count that throws leaves it false and
    // the next show tries again.
    counted_ = true;
}

void TForm8::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The count runs on the first show, and on later shows only until one count completes.
    if (!counted_)
        cx::app::guarded([this] { refreshCounts(); });
}
