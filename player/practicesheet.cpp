/*
 * Builds printable practice sheets. SheetCharacters picks the Han characters of a text, and
 * ReadSheetEntries looks up their facts and stroke movies in two stores and the stroke folder.
 * SheetPages packs whole character blocks onto pages, PaintPracticeSheets draws them, and
 * WritePracticeSheetPdf wraps that in a PDF file. All geometry is in tenths of a millimetre on an
 * A4 page. blockHeight must agree with what paintBlock draws, because pagination measures with one
 * and drawing advances with the other.
 */
#include "player/practicesheet.h"

#include "data/statements.h"
#include "data/store.h"
#include "data/storenames.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace cx::player {
namespace {

// Page geometry in tenths of a millimetre: A4, 15 mm margins.
constexpr double kPageWidth = 2100, kPageHeight = 2970;
constexpr double kMargin = 150;
// Content is 1800 units wide, so kStepCell is 120 and kCell is 180.
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
// The footer text starts here; blocks must end 30 units above it.
constexpr double kFooterTop = kPageHeight - 100;
constexpr double kBlockGap = 120;

constexpr double kHeaderHeight = 200;
constexpr int kStepsPerRow = 15;
constexpr double kStepCell = kContentWidth / kStepsPerRow;
constexpr double kStepGap = 12;
constexpr double kNoteHeight = 70;
constexpr int kCellsPerRow = 10;
constexpr double kCell = kContentWidth / kCellsPerRow;
constexpr int kTraceCells = 4; // grey characters at the start of each row

const QColor kText(0x20, 0x20, 0x20);
const QColor kGridColour(0xD8, 0x80, 0x80);
const QColor kStepGridColour(0xE8, 0xC0, 0xC0);
const QColor kTrace(0xC8, 0xC8, 0xC8);
const QColor kInk(0x30, 0x30, 0x30);
const QColor kNew(0xD0, 0x20, 0x20);
const QColor kFooter(0x80, 0x80, 0x80);

const QString kNoStrokeData = QStringLiteral("此字暂无笔顺数据：只印字格和描红字。");

// Text in AR PL UMing: Noto CJK shares glyphs between ideographs and the
// radical blocks, and the PDF's text map then gives 部⾸ for 部首, so a
// sheet could not be searched or copied from.
QFont sheetFont(int size, bool kai = false)
{
    QFont f;
    f.setFamilies(kai ? QStringList{QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")}
                      : QStringList{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")});
    f.setPixelSize(size);
    return f;
}

int stepRows(const SheetEntry &e)
{
    // Rounds up: 15 strokes fill one row of steps, 16 need two.
    return e.movie ? (int(e.movie->strokes.size()) + kStepsPerRow - 1) / kStepsPerRow : 0;
}

double sequenceHeight(const SheetEntry &e) { return e.movie ? stepRows(e) * kStepCell : kNoteHeight; }

double blockHeight(const SheetEntry &e, const SheetOptions &o)
{
    // The 30 and 40 are the gaps above and below the sequence, the same ones paintBlock uses. Rows
    // are clamped as in paintBlock. Example: 15 strokes and 10 rows give 200+30+120+40+1800 =
    // 2190.
    return kHeaderHeight + 30 + sequenceHeight(e) + 40 + std::clamp(o.rows, 0, kMaxSheetRows) * kCell;
}

// The character in light grey: its stroke outlines when there are any, so
// the shape traced is the shape whose order was shown; else the Kai face.
void paintTrace(QPainter &p, const QRectF &cell, const SheetEntry &e)
{
    if (e.movie) {
        // Outline points are in em units, so EmToSquare scales them into this cell.
        const QTransform em = EmToSquare(cell);
        p.setPen(Qt::NoPen);
        p.setBrush(kTrace);
        for (const Stroke &s : e.movie->strokes)
            p.drawPath(em.map(s.outline));
        return;
    }
    p.setFont(sheetFont(int(cell.height() * 0.8), true));
    p.setPen(kTrace);
    p.drawText(cell, Qt::AlignCenter, e.character);
}

void paintHeader(QPainter &p, const QRectF &box, const SheetEntry &e)
{
    const QRectF square(box.left(), box.top(), kHeaderHeight, kHeaderHeight);
    PaintCharacterGrid(p, square, GridKind::Tian, kStepGridColour, 3, 1.5);
    p.setPen(kText);
    p.setFont(sheetFont(int(kHeaderHeight * 0.8), true));
    p.drawText(square, Qt::AlignCenter, e.character);

    const double x = square.right() + 50;
    p.setFont(sheetFont(75));
    p.drawText(QRectF(x, box.top(), box.right() - x, 110), Qt::AlignLeft | Qt::AlignVCenter,
               e.pinyin.isEmpty() ? QStringLiteral("—") : e.pinyin);
    p.setFont(sheetFont(45));
    const QString facts = QStringLiteral("部首：%1　　笔画：%2")
                              .arg(e.radical.isEmpty() ? QStringLiteral("—") : e.radical,
                                   e.strokeCount > 0 ? QString::number(e.strokeCount) : QStringLiteral("—"));
    p.drawText(QRectF(x, box.top() + 120, box.right() - x, 70), Qt::AlignLeft | Qt::AlignVCenter, facts);
}

void paintSequence(QPainter &p, double top, const SheetEntry &e)
{
    if (!e.movie) {
        p.setPen(kText);
        p.setFont(sheetFont(42));
        p.drawText(QRectF(kMargin, top, kContentWidth, kNoteHeight), Qt::AlignLeft | Qt::AlignVCenter, kNoStrokeData);
        return;
    }
    const auto &strokes = e.movie->strokes;
    for (int step = 0; step < int(strokes.size()); ++step) {
        // Step k sits in column k mod 15 and row k div 15, shrunk by kStepGap so neighbouring
        // grids do not touch; step 16 is the second cell of the second row.
        const QRectF cell(kMargin + (step % kStepsPerRow) * kStepCell + kStepGap / 2,
                          top + (step / kStepsPerRow) * kStepCell + kStepGap / 2, kStepCell - kStepGap,
                          kStepCell - kStepGap);
        PaintCharacterGrid(p, cell, GridKind::Tian, kStepGridColour, 2, 1);
        const QTransform em = EmToSquare(cell);
        p.setPen(Qt::NoPen);
        // Each cell redraws every stroke up to its step, earlier ones in ink and the newest in
        // red, so cell k shows the first k+1 strokes.
        for (int i = 0; i <= step; ++i) {
            p.setBrush(i == step ? kNew : kInk);
            p.drawPath(em.map(strokes[std::size_t(i)].outline));
        }
    }
}

void paintBlock(QPainter &p, double top, const SheetEntry &e, const SheetOptions &o)
{
    paintHeader(p, QRectF(kMargin, top, kContentWidth, kHeaderHeight), e);
    double y = top + kHeaderHeight + 30;
    paintSequence(p, y, e);
    y += sequenceHeight(e) + 40;
    for (int row = 0; row < std::clamp(o.rows, 0, kMaxSheetRows); ++row) {
        for (int c = 0; c < kCellsPerRow; ++c) {
            const QRectF cell(kMargin + c * kCell, y + row * kCell, kCell, kCell);
            PaintCharacterGrid(p, cell, o.grid, kGridColour, 4, 2);
            // Only the first kTraceCells cells of a row get the grey character; the rest stay
            // empty grids.
            if (c < kTraceCells)
                paintTrace(p, cell, e);
        }
    }
}

void paintFooter(QPainter &p, int page, int pages)
{
    p.setPen(kFooter);
    p.setFont(sheetFont(32));
    p.drawText(QRectF(kMargin, kFooterTop, kContentWidth, 50), Qt::AlignCenter,
               QStringLiteral("澄心辞苑 · 字帖　第 %1 页，共 %2 页").arg(page).arg(pages));
}

} // namespace

QStringList SheetCharacters(const QString &text)
{
    QStringList out;
    // Works on code points, so characters beyond the basic plane count once. The category and
    // script checks keep only Han letters, dropping punctuation, digits and Latin. The contains
    // check drops repeats and keeps first-seen order.
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (QChar::category(c) == QChar::Letter_Other && QChar::script(c) == QChar::Script_Han && !out.contains(one))
            out << one;
    }
    return out;
}

std::vector<SheetEntry> ReadSheetEntries(const QStringList &characters, const QString &datFolder)
{
    namespace names = cx::data::stores;
    // Opens one store by its bare file name under datFolder, with that store's password.
    auto open = [&](const names::StoreFile &store) {
        cx::data::ConnectionSettings s;
        s.provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
        s.dataSource = datFolder + QLatin1Char('/') + QFileInfo(QString::fromLatin1(store.file)).fileName();
        s.password = names::password(store);
        return std::make_unique<cx::data::StoreConnection>(s);
    };
    std::vector<SheetEntry> entries;
    // No characters: no query is sent and the result is empty.
    if (characters.isEmpty())
        return entries;
    QStringList literals;
    for (const QString &c : characters)
        literals << cx::data::statements::literal(c);
    // Both queries share one in-list of quoted literals, so each store is read once for all
    // characters.
    const QString in = QStringLiteral(" in (") + literals.join(QLatin1Char(',')) + QLatin1Char(')');

    const cx::data::ResultSet facts =
        open(names::kCharacters)
            ->select(QStringLiteral("select name, spell, part, content from hzlib where name") + in);
    const cx::data::ResultSet movies =
        open(names::kStrokes)->select(QStringLiteral("select hz, hm from hzbs where hz") + in);

    // The character store gives the total only inside the explanation.
    static const QRegularExpression total(QStringLiteral("总笔画：(\\d+)"));
    // Entries follow the order of characters; one found in neither store still gets an entry
    // holding only its character.
    for (const QString &c : characters) {
        SheetEntry e;
        e.character = c;
        for (int r = 0; r < facts.rowCount(); ++r) {
            if (facts.at(r, 0) != c)
                continue;
            e.pinyin = facts.at(r, 1);
            e.radical = facts.at(r, 2);
            if (const auto m = total.match(facts.at(r, 3)); m.hasMatch())
                e.strokeCount = m.captured(1).toInt();
            break;
        }
        for (int r = 0; r < movies.rowCount(); ++r) {
            const QString hm = movies.at(r, 1);
            // The name must stay a plain file name inside the stroke folder.
            if (movies.at(r, 0) != c || hm.isEmpty() || QFileInfo(hm).fileName() != hm
                || hm.startsWith(QLatin1Char('.')))
                continue;
            QFile file(datFolder + QStringLiteral("/hzbs/") + hm);
            if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxMovieBytes)
                e.movie = ParseStrokeMovie(file.readAll());
            break;
        }
        // A movie's stroke count replaces the one from the explanation, so the header matches the
        // sequence.
        if (e.movie)
            e.strokeCount = int(e.movie->strokes.size());
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::vector<int>> SheetPages(const std::vector<SheetEntry> &entries, const SheetOptions &options)
{
    std::vector<std::vector<int>> pages;
    // Starting at kFooterTop is only a placeholder; the first entry always opens a page.
    double y = kFooterTop; // no page yet
    for (int i = 0; i < int(entries.size()); ++i) {
        const double h = blockHeight(entries[std::size_t(i)], options);
        const double top = pages.empty() || pages.back().empty() ? kMargin : y + kBlockGap;
        // A block fits when it ends by kFooterTop − 30 = 2840. Blocks of height 1110 go at 150 and
        // 1380; a third would end at 3720, so it opens a new page. A block taller than a page
        // still goes on a new page unchecked.
        if (pages.empty() || top + h > kFooterTop - 30) {
            pages.push_back({i});
            y = kMargin + h;
        } else {
            pages.back().push_back(i);
            y = top + h;
        }
    }
    return pages;
}

int PaintPracticeSheets(QPagedPaintDevice &device, const std::vector<SheetEntry> &entries, const SheetOptions &options)
{
    const std::vector<std::vector<int>> pages = SheetPages(entries, options);
    QPainter p(&device);
    if (!p.isActive())
        throw std::runtime_error("the sheet cannot be painted on its device");
    p.setRenderHint(QPainter::Antialiasing);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // newPage only between pages; the device starts on the first.
        if (page > 0)
            device.newPage();
        p.resetTransform();
        // There are 254 tenths of a millimetre to an inch, so the scale is dots per inch over 254,
        // which is 1 for the PDF writer below.
        p.scale(device.logicalDpiX() / 254.0, device.logicalDpiY() / 254.0);
        double top = kMargin;
        for (int i : pages[page]) {
            paintBlock(p, top, entries[std::size_t(i)], options);
            // Advances by the same blockHeight SheetPages used, so blocks land where pagination
            // planned them.
            top += blockHeight(entries[std::size_t(i)], options) + kBlockGap;
        }
        paintFooter(p, int(page) + 1, int(pages.size()));
    }
    return int(pages.size());
}

int WritePracticeSheetPdf(const QString &path, const std::vector<SheetEntry> &entries, const SheetOptions &options)
{
    {
        QFile probe(path); // the writer itself says nothing when it cannot write
        if (!probe.open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("无法写入“%1”：%2").arg(path, probe.errorString()).toStdString());
    }
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // 254 dots per inch makes one dot a tenth of a millimetre, the sheet's unit.
    pdf.setResolution(254);
    pdf.setCreator(QStringLiteral("澄心辞苑"));
    QString title = QStringLiteral("字帖：");
    for (const SheetEntry &e : entries)
        title += e.character;
    pdf.setTitle(title);
    return PaintPracticeSheets(pdf, entries, options);
}

} // namespace cx::player
