#pragma once
// Practice sheets (字帖) for printing: per character a header (the character,
// its pinyin, radical and stroke count), the stroke-by-stroke sequence from
// the stroke files (each step adds one stroke, the new one in red), and rows
// of 米字格 or 田字格 cells, the first few with the character in light grey
// to trace, the rest empty. A character without stroke data gets the rows
// alone, and its block says so. Pages are A4 portrait.

#include "player/strokemovie.h"
#include "player/strokeplayer.h"

#include <QString>
#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace cx::player {

struct SheetEntry {
    QString character;
    QString pinyin;                   // the reading as the character store gives it; may be empty
    QString radical;                  // may be empty
    int strokeCount = 0;              // 0 when unknown
    std::optional<StrokeMovie> movie; // none: no stroke data
};

// Practice rows per character: one character of up to 45 strokes still fits
// a page with the most.
inline constexpr int kMaxSheetRows = 10;

struct SheetOptions {
    GridKind grid = GridKind::Mi;
    int rows = kMaxSheetRows; // practice rows per character: one character fills a page
};

// The characters a sheet is made for: the ideographs of text in order, each
// once (a lesson pasted in brings punctuation, blanks and repeats).
QStringList SheetCharacters(const QString &text);

// What the sheet shows of each character: pinyin, radical and stroke count
// from the character store, the strokes from the stroke files listed by the
// stroke-order store, both under datFolder. The stores are only read, and
// without the exclusive hold, so the open windows keep theirs. Throws
// cx::data::DataError when a store cannot be read.
std::vector<SheetEntry> ReadSheetEntries(const QStringList &characters, const QString &datFolder);

// Which entries go on which page: whole blocks, as many as fit one below the
// other; a block taller than a page gets a page of its own.
std::vector<std::vector<int>> SheetPages(const std::vector<SheetEntry> &entries, const SheetOptions &options);

// Paints the sheets on a paged device whose painter starts at the corner of
// an A4 page (a PDF writer, or a printer set to full page). Returns the
// number of pages. Everything is drawn as vector outlines and text.
int PaintPracticeSheets(QPagedPaintDevice &device, const std::vector<SheetEntry> &entries, const SheetOptions &options);

// Writes the sheets as a PDF file with its fonts embedded. Throws
// std::runtime_error when the file cannot be written.
int WritePracticeSheetPdf(const QString &path, const std::vector<SheetEntry> &entries, const SheetOptions &options);

} // namespace cx::player
