/*
 * Builds the character dictionary, a borderless 721 x 420 window: a grid of character names from
 * qry1's data source on the left and, on the right, bound labels and an explanation box for the
 * current row. Every bound control reads the same source, so any new query on qry1 refills the
 * grid and every label together. Clicking one of four attribute labels reruns qry1 with a
 * statement built from that label's value. The search button runs a keyword search on the hzlib
 * store and draws its status on the banner. Copy builds the entry with characterEntryText, speak
 * sends the character to the voice, and the banner drags the window.
 */
#include "windows/form5.h"

#include "app/application.h"
#include "app/boxes.h"
#include "app/dragwindow.h"
#include "app/forms.h"
#include "app/windowkeys.h"
#include "data/runquery.h"
#include "data/statements.h"
#include "speech/spvoice.h"
#include "text/gbk.h"
#include "widgets/flatbutton.h"
#include "widgets/flatpanel.h"
#include "widgets/lumobutton.h"
#include "windows/dbcontrols.h"
#include "windows/gridlook.h"
#include "windows/searchpattern.h"
#include "windows/windowlook.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>

using cx::app::handler;
using cx::windows::fitLine;
using cx::windows::picture;
using cx::windows::pixelFont;
using cx::windows::setTextColour;

namespace {

const QColor kOlive(0x80, 0x80, 0x00);
const QColor kDarkOlive(0x3E, 0x3E, 0x00);

} // namespace

// The name and traditional form are joined by two blanks, the three parts by one blank line, and
// nothing follows the content; for example "A", "B", "C", "d", "E" give "A  B\r\n\r\n部首：C
// 拼音：d\r\n\r\nE".
QString characterEntryText(const QString &name, const QString &oldname, const QString &part, const QString &spell,
                           const QString &content)
{
    const QString gap = QStringLiteral("\r\n\r\n");
    return name + QStringLiteral("  ") + oldname + gap + QStringLiteral("部首：") + part + QStringLiteral("  拼音：")
           + spell + gap + content;
}

// Qt::Window keeps this a top-level window even with a parent, and FramelessWindowHint removes the
// title bar, which is why the banner drags the window.
TForm5::TForm5(cx::data::QuerySlot &qry1, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), qry1_(qry1)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("澄心辞苑"));
    setFont(pixelFont("宋体", 16));
    setFixedSize(721, 420);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, Qt::white);
    windowPalette.setColor(QPalette::WindowText, Qt::black);
    setPalette(windowPalette);
    setAutoFillBackground(true);
    // Every bound control below takes this one source, so all of them follow qry1's current row.
    cx::data::DataSource *ds1 = &qry1.source;

    flatpanel5 = new cx::TFlatPanel(this);
    flatpanel5->setObjectName(QStringLiteral("flatpanel5"));
    flatpanel5->setGeometry(0, 0, 721, 420);
    flatpanel5->setColor(Qt::white);
    flatpanel5->setColorBorder(Qt::black);
    flatpanel5->setTransparent(true);
    // The panel covers the whole window and is transparent, so the window's own white fill shows
    // through.
    flatpanel5->setTransBorder(true);

    // One untitled column of names, 50 px wide. The grid is 81 px wide and the panels to its right
    // start at x 80, so their borders share one pixel column.
    dbgrd1 = new cx::windows::TDBGrid(ds1, {{QStringLiteral("name"), QString(), 50}}, flatpanel5);
    dbgrd1->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1->setGeometry(0, 0, 81, 420);
    cx::windows::styleListGrid(dbgrd1, {pixelFont("宋体", 32),
                                        QColor(0xF4, 0xF4, 0xEC),
                                        kDarkOlive,
                                        Qt::white,
                                        {{pixelFont("宋体", 31), QColor(0x1A, 0x1A, 0x00), Qt::AlignCenter}}});

    flatpanel4 = new cx::TFlatPanel(flatpanel5);
    flatpanel4->setObjectName(QStringLiteral("flatpanel4"));
    flatpanel4->setGeometry(80, 0, 641, 129);
    flatpanel4->setColor(Qt::white);
    flatpanel4->setColorBorder(QColor(0x5A, 0x5A, 0x5A));

    const QFont hei16 = pixelFont("黑体", 16);
    // Builds a fixed caption at y 20 in the top panel. Each caption sits 40 px left of its value
    // label (144 to 184, 232 to 272, 320 to 360, 432 to 472).
    auto caption = [&](QLabel *&label, const char *name, int left, const char *text) {
        label = new QLabel(QString::fromUtf8(text), flatpanel4);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(left, 20, 48, 16);
        label->setFont(hei16);
        setTextColour(label, kDarkOlive);
        fitLine(label);
    };
    // Builds a clickable bound label for one field. The member-function pointer is captured by
    // value, so this one lambda serves all four look-up labels; opaque gives the label a white
    // fill instead of drawing straight on the panel.
    auto olive = [&](cx::windows::TDBText *&label, const char *name, const char *field, int left, int width,
                     bool opaque, void (TForm5::*click)()) {
        label = new cx::windows::TDBText(ds1, QString::fromLatin1(field), flatpanel4);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(left, 20, width, 17);
        label->setFont(hei16);
        setTextColour(label, kOlive);
        fitLine(label);
        label->setCursor(Qt::PointingHandCursor);
        if (opaque) {
            QPalette p = label->palette();
            p.setColor(QPalette::Window, Qt::white);
            label->setPalette(p);
            label->setAutoFillBackground(true);
        }
        connect(label, &cx::windows::TDBText::clicked, this, handler([this, click] { (this->*click)(); }));
    };

    dbtextname = new cx::windows::TDBText(ds1, QStringLiteral("name"), flatpanel4);
    dbtextname->setObjectName(QStringLiteral("dbtextname"));
    dbtextname->setGeometry(26, 10, 91, 79);
    dbtextname->setFont(pixelFont("黑体", 59));
    dbtextname->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(dbtextname, kDarkOlive);

    caption(label2, "label2", 144, "繁体：");
    olive(dbtextoldname, "dbtextoldname", "oldname", 184, 25, false, &TForm5::dbtextoldnameClick);
    caption(label4, "label4", 232, "部首：");
    olive(dbtextpart, "dbtextpart", "part", 272, 65, false, &TForm5::dbtextpartClick);
    caption(label5, "label5", 320, "五笔：");
    olive(dbtextwbcode, "dbtextwbcode", "wbcode", 360, 65, true, &TForm5::dbtextwbcodeClick);
    caption(label3, "label3", 432, "拼音：");
    olive(dbtextspell, "dbtextspell", "spell", 472, 65, true, &TForm5::dbtextspellClick);

    // Never shown. It only holds the clicked value while lookup builds its statement.
    lbl1 = new QLabel(QStringLiteral("lbl1"), flatpanel4);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(392, 8, 32, 16);
    lbl1->hide();

    // The four buttons are 81 px wide and about 98 px apart, all on row 46 of the top panel, each
    // routed to its member handler like the labels.
    auto flatButton = [&](cx::TFlatButton *&button, const char *name, int left, const char *text, const char *glyph,
                          void (TForm5::*click)()) {
        button = new cx::TFlatButton(flatpanel4);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 46, 81, 33);
        button->setCaption(QString::fromUtf8(text));
        button->setFont(hei16);
        setTextColour(button, QColor(0x80, 0x00, 0xFF));
        button->setFoisColor(Qt::blue);
        button->setFoisStyle({});
        button->setGlyph(picture(QLatin1String(glyph)));
        button->setLayout(cx::TFlatButton::blGlyphLeft);
        button->setSpacing(5);
        button->setTransparent(cx::TFlatButton::tmAlways);
        button->setTransBorder(true);
        connect(button, &cx::TFlatButton::clicked, this, handler([this, click] { (this->*click)(); }));
    };
    flatButton(FlatButton3, "FlatButton3", 160, "搜索", "glyph_find_19x20.png", &TForm5::FlatButton3Click);
    flatButton(FlatButton2, "FlatButton2", 258, "复制", "glyph_copy_19x20.png", &TForm5::FlatButton2Click);
    flatButton(FlatButton1, "FlatButton1", 357, "朗读", "glyph_speak_19x20.png", &TForm5::FlatButton1Click);
    flatButton(FlatButton4, "FlatButton4", 456, "返回", "glyph_return_19x20.png", &TForm5::FlatButton4Click);

    LumoButton22 = new cx::TLumoButton(flatpanel4);
    LumoButton22->setObjectName(QStringLiteral("LumoButton22"));
    LumoButton22->setGeometry(578, 14, 47, 51);
    LumoButton22->setGlyph(picture(QStringLiteral("glyph_speak_20x20.png")));
    LumoButton22->setToolTip(QStringLiteral("读音"));
    // Reads the character aloud through the same speak path as FlatButton1.
    connect(LumoButton22, &cx::TLumoButton::clicked, this, handler([this] { LumoButton22Click(); }));

    img1 = new QLabel(flatpanel4);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(0, 86, 640, 43);
    img1->setScaledContents(true);
    img1->setAttribute(Qt::WA_TranslucentBackground);
    img1->setPixmap(QPixmap::fromImage(picture(QStringLiteral("char_banner.jpg"))));
    // The window has no title bar, so pressing on the banner is how the user moves it.
    cx::app::onMouseDown(img1, [this] { img1MouseDown(); });

    flatpanel1 = new cx::TFlatPanel(flatpanel5);
    flatpanel1->setObjectName(QStringLiteral("flatpanel1"));
    flatpanel1->setGeometry(80, 128, 641, 292);
    flatpanel1->setColor(QColor(0xFA, 0xFA, 0xF5));
    flatpanel1->setColorBorder(QColor(0x5A, 0x5A, 0x5A));

    // Read-only: the stores are never written.
    dbmemocontent = new cx::windows::TDBMemo(ds1, QStringLiteral("content"), flatpanel1);
    dbmemocontent->setObjectName(QStringLiteral("dbmemocontent"));
    dbmemocontent->setGeometry(15, 8, 625, 281);
    dbmemocontent->setFont(pixelFont("宋体", 15));
    dbmemocontent->setFrameShape(QFrame::NoFrame);
    dbmemocontent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dbmemocontent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        QPalette p = dbmemocontent->palette();
        p.setColor(QPalette::Base, QColor(0xFA, 0xFA, 0xF5));
        p.setColor(QPalette::Text, QColor(0x6C, 0x6C, 0x00));
        dbmemocontent->setPalette(p);
    }

    // speak uses this voice for both reading buttons.
    spvoice1 = cx::windows::readingVoice(this);
    ApplicationEvents1 = cx::windows::applicationHook(
        this, [this](QObject *target, QEvent *event) { return ApplicationEvents1Message(target, event); });
    cx::windows::placeWhenFirstShown(this, cx::windows::FirstPlace::OverMainWindow);

    // The three handlers are, in order, search, copy and speak.
    cx::app::installWindowKeys(
        this, {[this] { FlatButton3Click(); }, [this] { FlatButton2Click(); }, [this] { FlatButton1Click(); }});
}

// Copies the clicked label's value into lbl1, trims it, turns it into a statement with the given
// builder and runs it on qry1. That refills the grid and every bound label, and then the window is
// brought forward.
void TForm5::lookup(cx::windows::TDBText *label, QString (*statement)(const QString &))
{
    // The value is taken before the statement is replaced: replacing it
    // closes qry1 and blanks the label.
    lbl1->setText(label->text());
    cx::data::RunQuery(qry1_, statement(cx::text::trimmed(lbl1->text())), true);
    cx::app::showWindow(this);
}

// Each label has its own builder: the traditional form uses S16, the radical S13, the Wubi code
// S15 and pinyin S14.
void TForm5::dbtextoldnameClick() { lookup(dbtextoldname, cx::data::statements::S16); }
void TForm5::dbtextpartClick() { lookup(dbtextpart, cx::data::statements::S13); }
void TForm5::dbtextwbcodeClick() { lookup(dbtextwbcode, cx::data::statements::S15); }
void TForm5::dbtextspellClick() { lookup(dbtextspell, cx::data::statements::S14); }

void TForm5::FlatButton3Click()
{
    const std::optional<QString> reply = cx::app::boxes().input(
        QStringLiteral("新华字典"), QStringLiteral("请输入汉字、拼音、五笔、部首或笔画数......    "), QString());
    // A cancelled box or an empty reply leaves the query and the banner as they were.
    if (!reply || reply->isEmpty())
        return;
    cx::windows::RunKeySearch(
        qry1_.query, QStringLiteral("hzlib"), *reply, true, [this](const cx::data::SearchHits &hits) {
            // The status is drawn on a freshly loaded banner picture, not on the current pixmap,
            // so each search shows only its own status text.
            img1->setPixmap(cx::windows::bannerWithStatus(picture(QStringLiteral("char_banner.jpg")), img1->size(),
                                                          cx::windows::SearchStatusText(hits)));
        });
}

void TForm5::FlatButton2Click()
{
    // The box shows lines; the clipboard gets them with CR LF like the rest.
    QString content = dbmemocontent->toPlainText();
    // For example, "a\nb" becomes "a\r\nb", matching the "\r\n" separators that characterEntryText
    // puts between the parts.
    content.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The labels show the current row, so the copied entry is whatever character is selected at
    // that moment.
    QGuiApplication::clipboard()->setText(characterEntryText(dbtextname->text(), dbtextoldname->text(),
                                                             dbtextpart->text(), dbtextspell->text(), content));
    cx::app::boxes().message(QStringLiteral("复制成功"));
}

void TForm5::speak()
{
    // The language tag goes before the character, and the async flag makes the call return while
    // speech continues.
    spvoice1->Speak(QString(cx::speech::kChineseTag) + dbtextname->text(), cx::speech::SVSFlagsAsync);
}

void TForm5::FlatButton1Click() { speak(); }
void TForm5::LumoButton22Click() { speak(); }
// Only hides the window, so its controls and qry1's state are still there when it is shown again.
void TForm5::FlatButton4Click() { hide(); }
void TForm5::img1MouseDown() { cx::app::DragWindow(this); }

bool TForm5::ApplicationEvents1Message(QObject *target, QEvent *event)
{
    // Application events go through WheelToArrowKeys for this window; its result decides whether
    // the event is consumed.
    return cx::app::WheelToArrowKeys(this, target, event);
}
