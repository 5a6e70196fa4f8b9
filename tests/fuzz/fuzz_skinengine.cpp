// A skin description of any values over bitmaps of any small size (or a
// huge declared one): the theme built from it keeps every state strip and
// margin inside its bitmap, and every kind of control the engine draws is
// drawn offscreen, at any size, without a read outside an image.
//
// Input: 6 bitmap sizes (width byte, height byte; a width byte of 255
// declares 30,000 x 30,000), 2 bytes for the controls' size, then the
// description; its Image values name the bitmaps a.bmp to f.bmp.

#include "harness.h"
#include "skins/archive.h"
#include "skins/skinengine.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QtEndian>
#include <memory>
#include <vector>

using namespace cx::skins;

namespace {

// A drawing that reads outside an image only warns; here it is a fault.
void failOnImageWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Aborts on any warning or worse whose text mentions out of range, QImage, QPixmap or
    // QPainter, so the fuzzer records the input as a crash. All other messages, including debug
    // and info, are dropped.
    if (type != QtDebugMsg && type != QtInfoMsg
        && (message.contains(QLatin1String("out of range")) || message.contains(QLatin1String("QImage"))
            || message.contains(QLatin1String("QPixmap")) || message.contains(QLatin1String("QPainter")))) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

// Encodes a width by height image filled with magenta, with one dark blue pixel at the top-left,
// as BMP file bytes.
QByteArray bmp(int width, int height, bool huge)
{
    QImage img(width, height, QImage::Format_RGB888);
    img.fill(QColor(255, 0, 255));
    img.setPixelColor(0, 0, Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    // For huge, the BMP info header's width and height fields (little-endian 32-bit at bytes 18
    // and 22) are set to 30000. The pixel data stays that of the small image, so the header claims
    // far more than the file holds.
    if (huge) {
        qToLittleEndian<qint32>(30000, bytes.data() + 18);
        qToLittleEndian<qint32>(30000, bytes.data() + 22);
    }
    return bytes;
}

// One of each control kind, created once and reused for every input. all owns the widgets; menu
// points at the menu owned by the menu bar.
struct Controls {
    std::vector<std::unique_ptr<QWidget>> all;
    QMenu *menu = nullptr;

    Controls()
    {
        // add hands each widget to all. The table's model is parented to the table, and the menu
        // bar owns the menu it creates.
        auto add = [&](QWidget *w) { all.emplace_back(w); };
        auto *push = new QPushButton(QStringLiteral("确定"));
        // A default button, a checked box, a determinate and a busy (range 0,0) progress bar, and
        // an editable combo give the style extra states to draw.
        push->setDefault(true);
        add(push);
        auto *check = new QCheckBox(QStringLiteral("朗读"));
        check->setChecked(true);
        add(check);
        add(new QRadioButton(QStringLiteral("精确")));
        add(new QLineEdit(QStringLiteral("汉字")));
        add(new QGroupBox(QStringLiteral("查询方式")));
        auto *progress = new QProgressBar;
        progress->setValue(65);
        add(progress);
        auto *busy = new QProgressBar;
        busy->setRange(0, 0);
        add(busy);
        auto *tabs = new QTabBar;
        tabs->addTab(QStringLiteral("释义"));
        tabs->addTab(QStringLiteral("例句"));
        add(tabs);
        auto *combo = new QComboBox;
        combo->addItem(QStringLiteral("拼音"));
        add(combo);
        auto *editable = new QComboBox;
        editable->setEditable(true);
        add(editable);
        add(new QStatusBar);
        auto *table = new QTableView;
        auto *model = new QStandardItemModel(3, 2, table);
        model->setHorizontalHeaderLabels({QStringLiteral("成语"), QStringLiteral("拼音")});
        table->setModel(model);
        add(table);
        // One scroll bar per orientation; the vertical one is later given the target size
        // transposed.
        for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
            auto *bar = new QScrollBar(o);
            bar->setRange(0, 100);
            bar->setValue(30);
            add(bar);
        }
        auto *toolBar = new QToolBar;
        toolBar->addAction(QStringLiteral("界面"));
        add(toolBar);
        auto *menuBar = new QMenuBar;
        menu = menuBar->addMenu(QStringLiteral("界面(&V)"));
        menu->addAction(QStringLiteral("春暖花开"))->setCheckable(true);
        menu->addSeparator();
        menu->addAction(QStringLiteral("蓝色妖姬"));
        add(menuBar);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Done once per process: choose the offscreen platform unless one is already set, then create
    // the application.
    static QApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_skinengine";
        static char *argv[] = {name, nullptr};
        auto *a = new QApplication(argc, argv);
        builtInSkin(); // read once, before any warning counts as a fault
        qInstallMessageHandler(failOnImageWarnings);
        return a;
    }();
    // A function-local static, built on the first input after the application exists, since
    // widgets need one.
    static Controls controls;
    (void)app;

    cx::fuzz::Input in(data, size);
    QList<SkinEntry> entries;
    // Six bitmaps, a.bmp to f.bmp, take two bytes each, and each side is 1 + byte % 64. For
    // example, a byte of 200 gives 1 + 8 = 9. A width byte of 255 also marks the bitmap huge.
    for (char name = 'a'; name <= 'f'; ++name) {
        const std::uint8_t w = in.byte(), h = in.byte();
        entries.append({QByteArray(1, name) + ".bmp", bmp(1 + w % 64, 1 + h % 64, w == 255)});
    }
    // The controls' size is 1 to 160 wide and 1 to 48 high.
    const QSize target(1 + in.byte() % 160, 1 + in.byte() % 48);
    const std::string_view text = in.rest();
    entries.append({"skin.ini", QByteArray(text.data(), qsizetype(text.size()))});

    SkinArchive archive;
    // An archive or theme the loaders reject ends the run quietly; only built themes are checked.
    if (!archive.loadArchive(writeArchive(entries)))
        return 0;
    const std::shared_ptr<const SkinTheme> theme = SkinTheme::fromArchive(archive, {}, &builtInSkin());
    if (!theme)
        return 0;
    for (const SkinPiece &piece : theme->pieces) {
        if (piece.isNull())
            continue;
        // Every non-null piece must have at least one frame and no more frames than its pixmap has
        // pixel columns.
        CX_FUZZ_CHECK(piece.frames >= 1 && piece.frames <= piece.pixmap.width());
        // frameRect is probed below, at and past the valid range, up to 1 << 30. Each result must
        // still be a non-empty rectangle inside the pixmap.
        for (int frame : {-1, 0, piece.frames - 1, piece.frames, 1 << 30}) {
            const QRect r = piece.frameRect(frame);
            CX_FUZZ_CHECK(!r.isEmpty() && piece.pixmap.rect().contains(r));
            const QMargins &m = piece.margins;
            CX_FUZZ_CHECK(m.left() >= 0 && m.right() >= 0 && m.top() >= 0 && m.bottom() >= 0);
            // Margins must be non-negative and fit within the frame on each axis, so opposite
            // margins never overlap.
            CX_FUZZ_CHECK(m.left() + m.right() <= r.width() && m.top() + m.bottom() <= r.height());
        }
    }

    SkinStyle style(theme);
    // One 200 x 200 canvas is cleared and reused for each control; render draws nothing beyond its
    // edges.
    QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
    for (const auto &w : controls.all) {
        w->setStyle(&style);
        w->setPalette(style.standardPalette());
        // qobject_cast checks the type before the static_cast relies on it.
        const bool vertical =
            qobject_cast<QScrollBar *>(w.get()) && static_cast<QScrollBar *>(w.get())->orientation() == Qt::Vertical;
        w->resize(vertical ? target.transposed() : target);
        canvas.fill(Qt::transparent);
        w->render(&canvas);
    }
    QMenu *menu = controls.menu;
    menu->setStyle(&style);
    // Making the first action active gives the menu a highlighted item to draw. Its size is capped
    // at 200 x 200 to match the canvas.
    menu->setActiveAction(menu->actions().constFirst());
    menu->resize(menu->sizeHint().boundedTo(QSize(200, 200)));
    canvas.fill(Qt::transparent);
    menu->render(&canvas);
    // The styles are removed before style is destroyed at the end of this call, since the widgets
    // outlive it across inputs.
    for (const auto &w : controls.all)
        w->setStyle(nullptr);
    menu->setStyle(nullptr);
    return 0;
}
