/*
 * Builds the word dictionary window in code: a frameless, fixed 700x417 window over the query slot
 * qry2. A grid lists the words, and TDBText labels show the word, spell and ord fields of the
 * current row. A hidden memo holds the content field, and its text is copied into label5. On each
 * data change the pinyin (when the store has none) and the wubi code are computed from the word.
 * The buttons search, hide the window, speak the word, or copy the whole entry to the clipboard.
 * Showing the window loads the first word list only if the query is not yet open.
 */
#include "windows/form1.h"

#include "app/application.h"
#include "app/boxes.h"
#include "app/dragwindow.h"
#include "app/windowkeys.h"
#include "chartable/chartable.h"
#include "data/runquery.h"
#include "data/statements.h"
#include "data/storenames.h"
#include "speech/spvoice.h"
#include "widgets/flatpanel.h"
#include "widgets/lumobutton.h"
#include "windows/dbcontrols.h"
#include "windows/gridlook.h"
#include "windows/searchpattern.h"
#include "windows/windowlook.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QShowEvent>

using cx::app::handler;
using cx::windows::fitLine;
using cx::windows::picture;
using cx::windows::pixelFont;
using cx::windows::setTextColour;

namespace {

const QColor kNavy(0x00, 0x00, 0x80);

// Converts the stored UTF-8 table name on every call.
QString wordTable() { return QString::fromUtf8(cx::data::stores::kWordTable); }

} // namespace

// Each of the nine lines gets CRLF, blank ones included. The result therefore starts with a bare
// CRLF, has a blank line after the title, and ends with the content line's CRLF followed by one
// more.
QString wordEntryText(const QString &word, const QString &spell, const QString &wubi, const QString &ord,
                      const QString &content)
{
    const QStringList lines{QString(),
                            QStringLiteral("澄心辞苑"),
                            QString(),
                            QStringLiteral("词条：") + word,
                            QStringLiteral("拼音：") + spell,
                            QStringLiteral("五笔：") + wubi,
                            QStringLiteral("繁体：") + ord,
                            QStringLiteral("释义：") + content,
                            QString()};
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Only ASCII periods are replaced by the full-width stop; for example, "a.b" becomes "a。b".
QString spokenWord(const QString &word)
{
    QString out = word;
    out.replace(QLatin1Char('.'), QStringLiteral("。"));
    return out;
}

// Only ASCII A–Z are folded to lower case by adding the letter offset, so "ZHONG" becomes "zhong".
// Every other character, including non-ASCII capitals, is left as the conversion returned it.
QString computedPinyin(const QString &word)
{
    QString out = cx::chartable::ConvertText(word, cx::chartable::CodeField::Pinyin);
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

QString computedWubi(const QString &word) { return cx::chartable::ConvertText(word, cx::chartable::CodeField::Wubi); }

// Each parent panel is created before the widgets placed on it, because every child takes its
// parent at construction.
TForm1::TForm1(cx::data::QuerySlot &qry2, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), qry2_(qry2)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("澄心辞苑"));
    setFont(pixelFont("宋体", 13));
    setFixedSize(700, 417);
    cx::data::DataSource *ds2 = &qry2.source;

    flatpanel2 = new cx::TFlatPanel(this);
    flatpanel2->setObjectName(QStringLiteral("flatpanel2"));
    flatpanel2->setGeometry(0, 0, 700, 417);
    flatpanel2->setColor(QColor(0xFC, 0xFC, 0xF8));
    flatpanel2->setColorBorder(QColor(0x00, 0x26, 0x39));
    cx::app::onMouseDown(flatpanel2, [this] { flatpanel2MouseDown(); });

    // The two bands are 57 pixels high. flatpanel6 spans 0–272 and flatpanel3 starts at 272, so
    // they share one column, and 272 + 428 ends exactly at the 700-pixel window edge.
    auto band = [&](cx::TFlatPanel *&panel, const char *name, int left, int width) {
        panel = new cx::TFlatPanel(flatpanel2);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setGeometry(left, 0, width, 57);
        panel->setColor(QColor(0xF5, 0xF5, 0xEB));
        panel->setColorBorder(Qt::black);
    };
    band(flatpanel6, "flatpanel6", 0, 273);
    band(flatpanel3, "flatpanel3", 272, 428);

    const QFont song15 = pixelFont("宋体", 15);
    // Both bar buttons sit on flatpanel6 at y 13. The click is a member-function pointer called
    // through the app's handler wrapper.
    auto barButton = [&](cx::TLumoButton *&button, const char *name, int left, const char *text, const char *glyph,
                         const char *hot, void (TForm1::*click)()) {
        button = new cx::TLumoButton(flatpanel6);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 13, 110, 36);
        button->setCaption(QString::fromUtf8(text));
        button->setFont(song15);
        setTextColour(button, Qt::blue);
        button->setHotTrackColor(kNavy);
        button->setButtonStyle(cx::TLumoButton::stNone);
        button->setLayout(cx::TLumoButton::blGlyphLeft);
        button->setSpacing(5);
        button->setGlyph(picture(glyph));
        button->setGlyphHot(picture(hot));
        connect(button, &cx::TLumoButton::clicked, this, handler([this, click] { (this->*click)(); }));
    };
    barButton(LumoButton4, "LumoButton4", 19, "词语搜索", "glyph_search_19x20.png", "glyph_search_24x24.png",
              &TForm1::LumoButton4Click);
    barButton(LumoButton5, "LumoButton5", 139, "退出返回", "glyph_return_19x20.png", "glyph_return_24x24.png",
              &TForm1::LumoButton5Click);

    img1 = new QLabel(flatpanel3);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(2, 2, 424, 53);
    img1->setScaledContents(true);
    img1->setPixmap(QPixmap::fromImage(picture("word_banner.jpg")));
    // A press on the banner drags the window, just like a press on the background panel.
    cx::app::onMouseDown(img1, [this] { flatpanel2MouseDown(); });

    // A single untitled word column 245 pixels wide inside a 273-pixel grid.
    DBGrid1 = new cx::windows::TDBGrid(ds2, {{QStringLiteral("word"), QString(), 245}}, flatpanel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(0, 56, 273, 361);
    cx::windows::styleListGrid(DBGrid1, {pixelFont("宋体", 19),
                                         Qt::white,
                                         QColor(0x80, 0x80, 0x40),
                                         Qt::black,
                                         {{song15, kNavy, Qt::AlignLeft | Qt::AlignVCenter}}});

    Image1 = new QLabel(flatpanel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(292, 72, 16, 16);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(QPixmap::fromImage(picture("glyph_mark_16x16.png")));

    // The captions and the data-bound labels beside them look alike.
    auto look = [&](QLabel *l, const char *name, QRect at, const QColor &color) {
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(at);
        l->setFont(song15);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextColour(l, color);
        fitLine(l);
    };
    // Every caption label goes through showsStoreText, including label4 and label5, which later
    // receive computed and store text.
    auto label = [&](QLabel *&l, const char *name, QRect at, const char *text, const QColor &color) {
        l = new QLabel(QString::fromUtf8(text), flatpanel2);
        cx::windows::showsStoreText(l); // label4 and label5 are written with store text
        look(l, name, at, color);
    };
    label(label9, "label9", QRect(308, 72, 60, 15), "【词语】", Qt::blue);
    label(label2, "label2", QRect(308, 95, 60, 15), "【拼音】", kNavy);
    label(label3, "label3", QRect(308, 118, 60, 15), "【五笔】", kNavy);
    label(label7, "label7", QRect(308, 141, 60, 15), "【繁体】", kNavy);
    label(label8, "label8", QRect(308, 164, 60, 15), "【释义】", kNavy);

    auto field = [&](cx::windows::TDBText *&l, const char *name, const char *fieldName, QRect at, const QColor &color) {
        l = new cx::windows::TDBText(ds2, QString::fromLatin1(fieldName), flatpanel2);
        look(l, name, at, color);
    };
    field(dbtextword, "dbtextword", "word", QRect(365, 71, 80, 15), Qt::blue);
    // Sized to its text: a long word must not be cut off.
    connect(ds2, &cx::data::DataSource::dataChange, dbtextword, [this] { dbtextword->adjustSize(); });
    connect(ds2, &cx::data::DataSource::stateChange, dbtextword, [this] { dbtextword->adjustSize(); });
    field(dbtextspell, "dbtextspell", "spell", QRect(365, 93, 324, 18), kNavy);
    // The font is replaced after look() ran, so fitLine runs again to fit the new font.
    dbtextspell->setFont(pixelFont("Calibri", 15));
    fitLine(dbtextspell);
    label(label4, "label4", QRect(365, 116, 324, 18), "五笔", kNavy);
    label4->setWordWrap(true);
    field(dbtextord, "dbtextord", "ord", QRect(365, 139, 324, 18), kNavy);
    label(label5, "label5", QRect(312, 188, 377, 229), "label5", kNavy);
    label5->setWordWrap(true);
    // label6 stays hidden and only carries the computed pinyin that ds2DataChange passes on to
    // dbtextspell.
    label(label6, "label6", QRect(112, 288, 30, 15), "拼音", Qt::blue);
    label6->hide();

    dbmemocontent = new cx::windows::TDBMemo(ds2, QStringLiteral("content"), flatpanel2);
    dbmemocontent->setObjectName(QStringLiteral("dbmemocontent"));
    dbmemocontent->setGeometry(48, 152, 177, 169);
    dbmemocontent->setFont(pixelFont("宋体", 13));
    dbmemocontent->setFrameShape(QFrame::NoFrame);
    // holdOnly keeps the memo hidden and unwrapped. Its text reaches the screen only through
    // dbmemocontentChange into label5.
    dbmemocontent->holdOnly();
    connect(dbmemocontent, &cx::windows::TDBMemo::contentChanged, this, [this] { dbmemocontentChange(); });

    LumoButton1 = new cx::TLumoButton(flatpanel2);
    LumoButton1->setObjectName(QStringLiteral("LumoButton1"));
    LumoButton1->setGeometry(618, 67, 25, 25);
    LumoButton1->setGlyph(picture("glyph_speak_20x20.png"));
    LumoButton1->setColor(QColor(0xFC, 0xFC, 0xF8));
    connect(LumoButton1, &cx::TLumoButton::clicked, this, handler([this] { LumoButton1Click(); }));

    LumoButton2 = new cx::TLumoButton(flatpanel2);
    LumoButton2->setObjectName(QStringLiteral("LumoButton2"));
    LumoButton2->setGeometry(650, 67, 25, 25);
    LumoButton2->setGlyph(picture("glyph_copy_16x16.png"));
    LumoButton2->setToolTip(QStringLiteral("复制解释"));
    connect(LumoButton2, &cx::TLumoButton::clicked, this, handler([this] { LumoButton2Click(); }));

    // After every bound display: they have taken the new row by now.
    connect(ds2, &cx::data::DataSource::dataChange, this, [this] { ds2DataChange(); });

    spvoice1 = cx::windows::readingVoice(this);
    // Every event the application hook sees is offered to ApplicationEvents1Message, whose result
    // is returned to the hook.
    ApplicationEvents1 = cx::windows::applicationHook(
        this, [this](QObject *target, QEvent *event) { return ApplicationEvents1Message(target, event); });
    cx::windows::placeWhenFirstShown(this, cx::windows::FirstPlace::OverMainWindow);

    cx::app::installWindowKeys(
        this, {[this] { LumoButton4Click(); }, [this] { LumoButton2Click(); }, [this] { LumoButton1Click(); }});
}

void TForm1::ds2DataChange()
{
    // With no records nothing is recomputed, and label4, label6 and dbtextspell keep whatever they
    // last showed.
    if (qry2_.query.recordCount() == 0)
        return;
    // Runs after the bound labels' refresh (see the connection order in the constructor). When the
    // spell field is empty, the pinyin is computed from the shown word and written into
    // dbtextspell. A later refresh puts the empty store value back, and this step fills it in
    // again.
    if (dbtextspell->text().isEmpty()) {
        label6->setText(computedPinyin(dbtextword->text()));
        dbtextspell->setText(label6->text());
    }
    // The wubi code is always computed from the word, never read from the store.
    label4->setText(computedWubi(dbtextword->text()));
}

void TForm1::dbmemocontentChange()
{
    const QString text = dbmemocontent->toPlainText();
    // An empty content leaves label5 showing the previous row's definition.
    if (!text.isEmpty())
        label5->setText(text);
}

void TForm1::LumoButton1Click()
{
    // Asynchronous, so the click returns while the voice is still speaking. The word is prefixed
    // with the speech Chinese tag.
    spvoice1->Speak(QString(cx::speech::kChineseTag) + spokenWord(dbtextword->text()), cx::speech::SVSFlagsAsync);
}

void TForm1::LumoButton2Click()
{
    // The wubi and definition come from label4 and label5 (computed and copied text), not directly
    // from store fields.
    QGuiApplication::clipboard()->setText(
        wordEntryText(dbtextword->text(), dbtextspell->text(), label4->text(), dbtextord->text(), label5->text()));
    cx::app::boxes().message(QStringLiteral("复制成功"));
}

void TForm1::LumoButton4Click()
{
    // A cancelled box (no value) and an empty entry both stop before any search.
    const std::optional<QString> reply =
        cx::app::boxes().input(QStringLiteral("词语"), QStringLiteral("请输入词语、拼音或英文......    "), QString());
    if (!reply || reply->isEmpty())
        return;
    // The callback draws the hits' status text onto a fresh copy of the banner, scaled to img1's
    // current size.
    cx::windows::RunKeySearch(qry2_.query, wordTable(), *reply, true, [this](const cx::data::SearchHits &hits) {
        img1->setPixmap(cx::windows::bannerWithStatus(picture("word_banner.jpg"), img1->size(),
                                                      cx::windows::SearchStatusText(hits)));
    });
}

// Hides instead of closing. The query stays open, so showing the window again keeps the last
// results.
void TForm1::LumoButton5Click() { hide(); }

void TForm1::flatpanel2MouseDown() { cx::app::DragWindow(this); }

bool TForm1::ApplicationEvents1Message(QObject *target, QEvent *event)
{
    return cx::app::WheelToArrowKeys(this, target, event);
}

// Runs the first-words statement only while the query is closed, so re-showing never replaces
// search results.
void TForm1::ensureFirstSelection()
{
    if (!qry2_.query.isOpen())
        cx::data::RunQuery(qry2_, cx::data::statements::FirstWords(), true);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The base showEvent runs first, and the query start runs inside cx::app::guarded.
    cx::app::guarded([this] { ensureFirstSelection(); });
}
