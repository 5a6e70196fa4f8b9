/*
 * Builds the stroke-order window: a one-column character grid fed by ADOQuery1 through
 * DataSource1, a player that shows the current row's movie, and a quiz surface laid exactly over
 * the player. Every data change of the source marks the row as moved and, when a row is current,
 * loads the movie whose address is the base address followed by the hidden hm field. An event
 * filter on the grid's viewport clears that mark on each press, so a click on the row already
 * current loads its movie again. The player's progress and ready signals fill the thin loading
 * bar, and a context menu on the player or the quiz prints a practice sheet or swaps between
 * animation and quiz.
 */
#include "windows/form10.h"

#include "app/application.h"
#include "app/boxes.h"
#include "app/forms.h"
#include "app/startup.h"
#include "app/windowkeys.h"
#include "data/runquery.h"
#include "data/statements.h"
#include "data/storenames.h"
#include "player/practicesheet.h"
#include "player/strokeplayer.h"
#include "widgets/gradprogress.h"
#include "windows/dbcontrols.h"
#include "windows/searchpattern.h"
#include "windows/strokequiz.h"
#include "windows/windowlook.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The text colour CharacterDelegate gives the hz column.
const QColor kNavy(0x00, 0x00, 0x80);

// The hz column: 宋体 15 px navy, centred.
class CharacterDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Takes the default look of the cell first, then replaces font, metrics, text colour and
    // alignment; the metrics are rebuilt from the new font so the layout measures text with the
    // same font that is painted.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->font = cx::windows::pixelFont(QStringLiteral("宋体"), 15);
        option->fontMetrics = QFontMetrics(option->font);
        option->palette.setColor(QPalette::Text, kNavy);
        option->displayAlignment = Qt::AlignCenter;
    }
};

// An edit whose prompt shows while it is empty and leaves when it takes the
// focus, so the user types into an empty edit.
class PromptEdit : public QLineEdit {
public:
    // prompt_ keeps the prompt so focusOutEvent can put back the placeholder that focusInEvent
    // cleared.
    PromptEdit(const QString &prompt, QWidget *parent) : QLineEdit(parent), prompt_(prompt)
    {
        setPlaceholderText(prompt_);
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        // Cleared before the base handler runs, so the empty edit is blank as soon as it has the
        // focus.
        setPlaceholderText(QString());
        QLineEdit::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        setPlaceholderText(prompt_);
        QLineEdit::focusOutEvent(event);
    }

private:
    QString prompt_;
};

} // namespace

// Returned unchanged; StrokeMovieAddress appends the record's hm with nothing in between, so this
// value carries its own trailing separator.
QString StrokeMovieBaseAddress() { return QStringLiteral("http://chengxin.example/other/hzbs/swf/"); }

// Plain concatenation: base "B/" and hm "x1" give "B/x1"; an empty hm gives the base itself, which
// loadCurrentMovie still compares with the player's movie.
QString StrokeMovieAddress(const QString &baseAddress, const QString &hm) { return baseAddress + hm; }

// ADOQuery1 is declared before DataSource1, so it exists when the source takes its address here;
// the query is opened only later, by FormCreate.
TForm10::TForm10(QWidget *parent, const QString &baseAddress, const QString &movieFolder)
    : QWidget(parent), DataSource1(&ADOQuery1), baseAddress_(baseAddress)
{
    using cx::windows::pixelFont;
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("汉字笔顺查询"));
    // A fixed dialog frame: moved by its title bar, closed by its close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // The window cannot be resized; the loading bar below spans this 688-pixel width.
    setFixedSize(688, 509);
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    // A 5-pixel strip whose position runs from 0 to 100: progress signals raise it, ready and
    // command signals fill it, showFromTheStart empties it.
    GradProgress1 = new cx::TGradProgress(this);
    GradProgress1->setObjectName(QStringLiteral("GradProgress1"));
    GradProgress1->setGeometry(0, 0, 688, 5);
    GradProgress1->setStyle(cx::TGradProgress::gsHorizontal);
    GradProgress1->setBevelStyle(cx::TGradProgress::bsLowered);
    GradProgress1->setBevelWidth(1);
    GradProgress1->setStartColor(QColor(0x00, 0x00, 0xFF));
    GradProgress1->setEndColor(QColor(0xFF, 0x00, 0x00));
    GradProgress1->setMaxValue(100);
    GradProgress1->setStep(1);
    GradProgress1->setShowPercent(false);
    GradProgress1->setPosition(0);

    // The prompt is a placeholder, never part of what is searched.
    Edit1 = new PromptEdit(QStringLiteral("输入汉字搜索"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(24, 24, 121, 28);
    Edit1->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 16));

    Button1 = new QPushButton(QStringLiteral("查找"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(168, 24, 75, 25);
    Button1->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 15));

    // The two hidden data edits are how the code reads the current record: DBEdit1's hm builds the
    // movie address, DBEdit2's hz gives the single-character practice sheet.
    DBEdit1 = new cx::windows::TDBEdit(&DataSource1, QStringLiteral("hm"), this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setGeometry(256, 16, 121, 37);
    DBEdit1->hide();
    DBEdit2 = new cx::windows::TDBEdit(&DataSource1, QStringLiteral("hz"), this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setGeometry(388, 16, 121, 37);
    DBEdit2->hide();

    // One 36-pixel column bound to hz in a 69-pixel-wide grid; CharacterDelegate then draws that
    // column's cells.
    dbgrd1 = new cx::windows::TDBGrid(&DataSource1, {{QStringLiteral("hz"), QStringLiteral("汉字"), 36}}, this);
    dbgrd1->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1->setGeometry(24, 66, 69, 429);
    cx::windows::styleGrid(dbgrd1, pixelFont(QStringLiteral("宋体"), 16), pixelFont(QStringLiteral("黑体"), 16, true),
                           Qt::black, QColor(0xFC, 0xFC, 0xF8), {});
    dbgrd1->setFrameShape(QFrame::NoFrame); // flat
    dbgrd1->setItemDelegateForColumn(0, new CharacterDelegate(dbgrd1));

    // The player looks in movieFolder first and fetches from baseAddress otherwise; the quiz
    // copies its geometry so it covers the player exactly.
    ShockwaveFlash1 = new cx::player::TStrokePlayer(baseAddress, this, movieFolder);
    ShockwaveFlash1->setObjectName(QStringLiteral("ShockwaveFlash1"));
    ShockwaveFlash1->setGeometry(98, 66, 571, 428);

    Quiz = new TStrokeQuiz(this);
    Quiz->setObjectName(QStringLiteral("Quiz"));
    Quiz->setGeometry(ShockwaveFlash1->geometry());
    Quiz->hide();

    PracticeMenu = new QMenu(this);
    PrintSheetAction = PracticeMenu->addAction(QStringLiteral("打印字帖…"));
    QuizAction = PracticeMenu->addAction(QStringLiteral("描红练习"));
    QuizAction->setCheckable(true);
    // Refreshed each time the menu opens: the quiz item is checked while the quiz shows, and
    // enabled only while a quiz runs or the player holds a stroke movie to start one from.
    connect(PracticeMenu, &QMenu::aboutToShow, this, [this] {
        QuizAction->setChecked(Quiz->isVisible());
        QuizAction->setEnabled(Quiz->isVisible() || ShockwaveFlash1->strokeMovie());
    });
    // Both surfaces open the same menu at the clicked point, so it works whether the animation or
    // the quiz is showing.
    for (QWidget *surface : {static_cast<QWidget *>(ShockwaveFlash1), static_cast<QWidget *>(Quiz)}) {
        surface->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(surface, &QWidget::customContextMenuRequested, this,
                [this, surface](const QPoint &at) { PracticeMenu->popup(surface->mapToGlobal(at)); });
    }

    using cx::app::handler;
    connect(PrintSheetAction, &QAction::triggered, this, handler([this] { PrintSheetActionClick(); }));
    connect(QuizAction, &QAction::triggered, this, handler([this] { QuizActionClick(); }));
    connect(Quiz, &TStrokeQuiz::leaveRequested, this, [this] { LeaveQuiz(); });
    // Another character's movie: back to the animation.
    connect(ShockwaveFlash1, &cx::player::TStrokePlayer::readyStateChange, this, [this] { LeaveQuiz(); });
    // The button and Return in the edit run the same search.
    connect(Button1, &QPushButton::clicked, this, handler([this] { Button1Click(); }));
    connect(Edit1, &QLineEdit::returnPressed, this, handler([this] { Button1Click(); }));
    connect(dbgrd1, &QAbstractItemView::clicked, this, handler([this] { dbgrd1CellClick(); }));
    // The movie follows the current row however it moves (arrow keys, wheel,
    // a click, a search); a click on the row already current loads it again.
    connect(&DataSource1, &cx::data::DataSource::dataChange, this, handler([this] {
        // Set on every data change, including the one a grid press causes; eventFilter clears the
        // flag on that press first, so by the clicked signal it is true only if the press moved
        // the row.
        rowMovedSinceClick_ = true;
        if (ADOQuery1.currentRow() >= 0) // a search that found nothing keeps the movie
            loadCurrentMovie();
    }));
    // The filter watches only the grid's viewport, where presses land; see eventFilter.
    dbgrd1->viewport()->installEventFilter(this);
    // readyStateChange is connected twice: once above to leave the quiz, and here to fill the
    // loading bar.
    connect(ShockwaveFlash1, &cx::player::TStrokePlayer::progress, this,
            [this](int percentDone) { cx::app::guarded([&] { ShockwaveFlash1Progress(percentDone); }); });
    connect(ShockwaveFlash1, &cx::player::TStrokePlayer::readyStateChange, this,
            [this](int newState) { cx::app::guarded([&] { ShockwaveFlash1ReadyStateChange(newState); }); });
    connect(ShockwaveFlash1, &cx::player::TStrokePlayer::fsCommand, this,
            [this](const QString &command, const QString &args) {
                cx::app::guarded([&] { ShockwaveFlash1FSCommand(command, args); });
            });

    // Its search takes what is typed into its edit: Ctrl+F goes there.
    cx::app::installWindowKeys(this, {.search = [this] {
                                   // Selecting the whole text lets the next typing replace the
                                   // previous search.
                                   Edit1->setFocus(Qt::ShortcutFocusReason);
                                   Edit1->selectAll();
                               }});
    cx::windows::placeWhenFirstShown(this, cx::windows::FirstPlace::OverMainWindow);
}

// Opens the query on the stroke-order store with S7, the whole list; if the opening's data change
// has already loaded the first movie, the address check in loadCurrentMovie keeps it from starting
// over.
void TForm10::FormCreate()
{
    ADOQuery1.setConnectionString(
        cx::app::storeConnectionString(cx::data::stores::fileName(cx::data::stores::kStrokes),
                                       cx::data::stores::password(cx::data::stores::kStrokes)));
    ADOQuery1.addSql(cx::data::statements::S7());
    ADOQuery1.open();
    loadCurrentMovie();
}

void TForm10::loadCurrentMovie()
{
    // The movie follows every row move, so a caller that loads after a move
    // finds it loaded already and does not start it over.
    const QString address = StrokeMovieAddress(baseAddress_, DBEdit1->text());
    // Setting the same address again would restart the movie, so only a different address is
    // loaded.
    if (address != ShockwaveFlash1->movie())
        ShockwaveFlash1->setMovie(address);
}

// Relies on the order press, row change, clicked: the flag it reads was cleared by the press and
// set again only if the row moved. setMovie is called without the address check, so the current
// movie starts over.
void TForm10::dbgrd1CellClick()
{
    // A click that moved the row has loaded its movie already; a click on
    // the row that was current loads it again.
    if (!rowMovedSinceClick_)
        ShockwaveFlash1->setMovie(StrokeMovieAddress(baseAddress_, DBEdit1->text()));
}

// Never consumes the event, so the grid still handles the press and moves its current row after
// the flag is cleared.
bool TForm10::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgrd1->viewport() && event->type() == QEvent::MouseButtonPress)
        rowMovedSinceClick_ = false;
    return QWidget::eventFilter(watched, event);
}

// RunKeySearch runs the typed text on ADOQuery1 with the hzbs key; text it reports as not
// searchable puts S7 back, the whole list. A search with no rows leaves the last movie in place.
void TForm10::Button1Click()
{
    const cx::data::SearchHits hits =
        cx::windows::RunKeySearch(ADOQuery1, QStringLiteral("hzbs"), Edit1->text(), false);
    // Nothing to look for: the whole list again.
    if (!hits.searchable)
        cx::data::RunQuery(ADOQuery1, cx::data::statements::S7(), false);
    if (ADOQuery1.recordCount() > 0)
        loadCurrentMovie();
}

// Each progress signal adds 5 whatever percentDone says: twenty signals fill the bar from 0.
void TForm10::ShockwaveFlash1Progress(int) { GradProgress1->setPosition(GradProgress1->position() + 5); }

// Any ready-state change marks loading as finished.
void TForm10::ShockwaveFlash1ReadyStateChange(int) { GradProgress1->setPosition(100); }

// A command from the player also marks loading as finished.
void TForm10::ShockwaveFlash1FSCommand(const QString &, const QString &) { GradProgress1->setPosition(100); }

// Empties the bar before showing, so the next loading starts from 0.
void TForm10::showFromTheStart()
{
    GradProgress1->setPosition(0);
    cx::app::showWindow(this);
}

// With S7 as the command text the whole list is shown, so only the current character (DBEdit2's
// hz) goes on the sheet; a query without an hz column is handled the same way.
QStringList TForm10::PracticeSheetCharacters() const
{
    const int hz = ADOQuery1.fieldIndex(QStringLiteral("hz"));
    if (ADOQuery1.commandText() == cx::data::statements::S7() || hz < 0)
        return cx::player::SheetCharacters(DBEdit2->text());
    // Every listed row's hz, joined in row order.
    QString listed;
    for (int r = 0; r < ADOQuery1.recordCount(); ++r)
        listed += ADOQuery1.cell(r, hz);
    // A lesson typed or pasted into the search: its characters without
    // stroke data have no row, yet belong on the sheet, in the lesson's order.
    const QStringList typed = cx::player::SheetCharacters(Edit1->text());
    const QStringList rows = cx::player::SheetCharacters(listed);
    // Example: typed text giving 天,地,人 and rows giving 天,人: every row is in the typed list, so the
    // sheet is 天,地,人 in typed order; a listed 夫 would make it the rows instead. No rows with
    // non-empty typed text also counts as a lesson.
    const bool lesson = !typed.isEmpty()
                        && std::all_of(rows.cbegin(), rows.cend(), [&](const QString &c) { return typed.contains(c); });
    return lesson ? typed : rows;
}

void TForm10::PrintSheetActionClick()
{
    // An empty list opens no dialog.
    const QStringList characters = PracticeSheetCharacters();
    if (characters.isEmpty())
        return;
    // The entries are read before the dialog, from the directory holding the stroke folder name
    // (QFileInfo::path), and painted only if the dialog is accepted.
    const std::vector<cx::player::SheetEntry> entries = cx::player::ReadSheetEntries(
        characters, QFileInfo(QString::fromLatin1(cx::data::stores::kStrokeFolder)).path());
    // A high-resolution, full-page A4 job named 字帖： followed by the characters.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("字帖：") + characters.join(QString()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印字帖"));
    if (dialog.exec() == QDialog::Accepted)
        cx::player::PaintPracticeSheets(printer, entries, {});
}

// Toggles: with the quiz visible, leaves it; otherwise needs a stroke movie in the player, or does
// nothing.
void TForm10::QuizActionClick()
{
    if (Quiz->isVisible()) {
        LeaveQuiz();
        return;
    }
    const cx::player::StrokeMovie *movie = ShockwaveFlash1->strokeMovie();
    if (!movie)
        return;
    // The quiz starts on the shown movie, is raised over the player, which is hidden, and takes
    // the focus so its keys go to it.
    Quiz->start(*movie);
    Quiz->show();
    Quiz->raise();
    ShockwaveFlash1->hide();
    Quiz->setFocus(Qt::OtherFocusReason);
}

void TForm10::LeaveQuiz()
{
    // Does nothing while the quiz is hidden, so every movie load can call it through
    // readyStateChange.
    if (!Quiz->isVisible())
        return;
    Quiz->hide();
    ShockwaveFlash1->show();
}
