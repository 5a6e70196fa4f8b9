/*
 * Builds the classical word and antonym window, a borderless 643 x 396 window with a tiled title
 * strip and footer. Between them, two collection panels sit in the same place, and both grids read
 * qry4's one data source. showClassicalWords and showAntonyms set the title, show one panel, hide
 * the other and bring the window forward. Each panel's search button asks for a key and runs a
 * keyword search on its own table through qry4, so the grid on the visible panel shows the hits.
 * The close button and both return buttons call close(), and an event filter stops tooltips on
 * both grid viewports.
 */
#include "windows/form6.h"

#include "app/application.h"
#include "app/boxes.h"
#include "app/dragwindow.h"
#include "app/forms.h"
#include "app/windowkeys.h"
#include "data/storenames.h"
#include "widgets/flatbutton.h"
#include "widgets/flatpanel.h"
#include "widgets/imagepanel.h"
#include "widgets/lumobutton.h"
#include "windows/searchpattern.h"
#include "windows/windowlook.h"

using cx::app::handler;
using cx::windows::picture;
using cx::windows::pixelFont;
using cx::windows::setTextColour;

namespace {

const QColor kFrame(0x3E, 0x3E, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);

// The picture buttons: picture above a 宋体 16 px blue caption, navy when
// hot, one cell per glyph picture, the picture growing while hot.
cx::TLumoButton *button(QWidget *parent, const char *name, int top, const QString &caption, const char *glyph)
{
    auto *b = new cx::TLumoButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(35, top, 86, 63);
    b->setButtonStyle(cx::TLumoButton::stNone);
    b->setLayout(cx::TLumoButton::blGlyphTop);
    b->setSpacing(5);
    b->setFont(pixelFont(QStringLiteral("宋体"), 16));
    setTextColour(b, QColor(0x00, 0x00, 0xFF));
    b->setHotTrackColor(kNavy);
    // Both pictures come from one prefix: "glyph_search" gives "glyph_search_30x30.png" normally
    // and "glyph_search_39x40.png" while hot.
    b->setGlyph(picture(QLatin1String(glyph) + QStringLiteral("_30x30.png")));
    b->setGlyphHot(picture(QLatin1String(glyph) + QStringLiteral("_39x40.png")));
    b->setNumGlyphs(1);
    b->setNumGlyphsHot(1);
    b->setCaption(caption);
    return b;
}

// Both panels get the same rectangle, from y 36 to 370, which is between the title strip (ending
// at y 35) and the footer (starting at y 372). Which one shows is decided only by visibility.
cx::TFlatPanel *collectionPanel(QWidget *parent, const char *name)
{
    auto *p = new cx::TFlatPanel(parent);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(0, 36, 643, 334);
    p->setColorBorder(kFrame);
    p->setColor(QColor(0xFC, 0xFC, 0xF8));
    return p;
}

// The grid starts at x 145, to the right of the button column (x 35 to 121), and runs to the
// window edge. Its two columns, 149 and 329 px, fill 478 of its 498 px.
cx::windows::TDBGrid *grid(QWidget *parent, cx::data::DataSource *source, const char *name, const QString &nameTitle,
                           const QString &fnameTitle)
{
    auto *g = new cx::windows::TDBGrid(
        source, {{QStringLiteral("name"), nameTitle, 149}, {QStringLiteral("fname"), fnameTitle, 329}}, parent);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(145, 0, 498, 334);
    g->setIndicator(false);
    cx::windows::styleGrid(g, pixelFont(QStringLiteral("宋体"), 17), pixelFont(QStringLiteral("宋体"), 19), kNavy,
                           QColor(0xFB, 0xFB, 0xF9),
                           {{pixelFont(QStringLiteral("宋体"), 15), kNavy},
                            {pixelFont(QStringLiteral("宋体"), 15), QColor(0x00, 0x00, 0x60)}});
    return g;
}

} // namespace

TForm6::TForm6(cx::data::QuerySlot &qry4, QWidget *parent) : QWidget(parent), qry4(qry4)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("澄心辞苑"));
    // The flags are set before the window is first shown, so it opens as a borderless top-level
    // window.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(643, 396);
    setFont(pixelFont(QStringLiteral("宋体"), 15));
    setTextColour(this, Qt::black);

    FlatPanel3 = new cx::TFlatPanel(this);
    FlatPanel3->setObjectName(QStringLiteral("FlatPanel3"));
    FlatPanel3->setGeometry(0, 0, 643, 396);
    FlatPanel3->setColorBorder(kFrame);

    ImagePanel1 = new cx::TImagePanel(FlatPanel3);
    ImagePanel1->setObjectName(QStringLiteral("ImagePanel1"));
    ImagePanel1->setAlign(cx::TImagePanel::alTop);
    ImagePanel1->setGeometry(2, 2, 639, 33);
    ImagePanel1->setDrawStyle(cx::TImagePanel::dsTile);
    ImagePanel1->setPicture(picture("tile.png"));
    ImagePanel1->setFont(pixelFont(QStringLiteral("隶书"), 27));
    setTextColour(ImagePanel1, kFrame);
    ImagePanel1->setCaption(QStringLiteral("中国古汉语文言词总汇"));

    FlatButton1 = new cx::TFlatButton(ImagePanel1);
    FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
    FlatButton1->setGeometry(605, 0, 33, 33);
    FlatButton1->setTransparent(cx::TFlatButton::tmAlways);
    FlatButton1->setTransBorder(true);
    FlatButton1->setGlyph(picture("glyph_close_24x24.png"));
    FlatButton1->setToolTip(QStringLiteral("关闭"));
    FlatButton1->setCursor(cx::LumoHandCursor());

    ImagePanel2 = new cx::TImagePanel(FlatPanel3);
    ImagePanel2->setObjectName(QStringLiteral("ImagePanel2"));
    ImagePanel2->setAlign(cx::TImagePanel::alBottom);
    ImagePanel2->setGeometry(2, 372, 639, 22);
    ImagePanel2->setDrawStyle(cx::TImagePanel::dsTile);
    ImagePanel2->setPicture(picture("tile.png"));

    // Both grids are bound to this one source, so they hold the same rows, and a search from
    // either panel replaces what both show.
    cx::data::DataSource *ds4 = &qry4.source;
    flatpanel1 = collectionPanel(FlatPanel3, "flatpanel1");
    LumoButton3 = button(flatpanel1, "LumoButton3", 50, QStringLiteral("搜索文言词"), "glyph_search");
    LumoButton4 = button(flatpanel1, "LumoButton4", 146, QStringLiteral("退出返回"), "glyph_return");
    dbgrd1 = grid(flatpanel1, ds4, "dbgrd1", QStringLiteral("文言"), QStringLiteral("释词"));

    flatpanel2 = collectionPanel(FlatPanel3, "flatpanel2");
    LumoButton2 = button(flatpanel2, "LumoButton2", 50, QStringLiteral("搜索反义词"), "glyph_search");
    LumoButton1 = button(flatpanel2, "LumoButton1", 146, QStringLiteral("退出返回"), "glyph_return");
    dbgrd2 = grid(flatpanel2, ds4, "dbgrd2", QStringLiteral("词语"), QStringLiteral("反义 "));

    connect(FlatButton1, &cx::TFlatButton::clicked, this, handler([this] { FlatButton1Click(); }));
    connect(LumoButton1, &cx::TLumoButton::clicked, this, handler([this] { LumoButton1Click(); }));
    connect(LumoButton4, &cx::TLumoButton::clicked, this, handler([this] { LumoButton4Click(); }));
    connect(LumoButton3, &cx::TLumoButton::clicked, this, handler([this] { LumoButton3Click(); }));
    connect(LumoButton2, &cx::TLumoButton::clicked, this, handler([this] { LumoButton2Click(); }));
    // With no title bar, pressing on either panel's background drags the window.
    for (cx::TFlatPanel *surface : {flatpanel1, flatpanel2})
        cx::app::onMouseDown(surface, [this] { cx::app::DragWindow(this); });
    // The grids show no cell tooltips.
    for (cx::windows::TDBGrid *g : {dbgrd1, dbgrd2})
        g->viewport()->installEventFilter(this);

    ApplicationEvents1 = cx::windows::applicationHook(
        this, [this](QObject *target, QEvent *event) { return ApplicationEvents1Message(target, event); });
    cx::windows::placeWhenFirstShown(this, cx::windows::FirstPlace::OverMainWindow);

    // The search key runs the search of whichever panel is visible; when neither is visible it
    // does nothing.
    cx::app::installWindowKeys(this, {.search = [this] {
                                   if (flatpanel1->isVisible())
                                       LumoButton3Click();
                                   else if (flatpanel2->isVisible())
                                       LumoButton2Click();
                               }});
}

void TForm6::showClassicalWords() { showCollection(QStringLiteral("中国古汉语文言词总汇"), flatpanel1, flatpanel2); }

void TForm6::showAntonyms() { showCollection(QStringLiteral("中国汉语正反义词总汇"), flatpanel2, flatpanel1); }

// Shows the chosen panel and hides the other, so exactly one collection is visible when the window
// comes forward; the title strip is changed first.
void TForm6::showCollection(const QString &title, cx::TFlatPanel *chosen, cx::TFlatPanel *other)
{
    ImagePanel1->setCaption(title);
    chosen->setVisible(true);
    other->setVisible(false);
    cx::app::showWindow(this);
}

// All three close controls do the same thing; the panel choice is reset only by the next show
// call.
void TForm6::FlatButton1Click() { close(); }
void TForm6::LumoButton1Click() { close(); }
void TForm6::LumoButton4Click() { close(); }

// Each search runs on the panel that holds its button, which shows the rows.
void TForm6::LumoButton3Click()
{
    search(QStringLiteral("文言词"), QString::fromUtf8(cx::data::stores::kClassicalTable));
}
void TForm6::LumoButton2Click()
{
    search(QStringLiteral("反义词"), QString::fromUtf8(cx::data::stores::kAntonymTable));
}

// A cancelled box or an empty reply runs nothing. Unlike the dictionary window's search, no status
// callback is passed.
void TForm6::search(const QString &caption, const QString &table)
{
    const std::optional<QString> reply = cx::app::boxes().input(caption, cx::windows::kSearchPrompt, QString());
    if (reply && !reply->isEmpty())
        cx::windows::RunKeySearch(qry4.query, table, *reply, true);
}

bool TForm6::ApplicationEvents1Message(QObject *target, QEvent *event)
{
    return cx::app::WheelToArrowKeys(this, target, event);
}

// Installed only on the two grid viewports. Returning true swallows the tooltip event so no cell
// tip appears, and every other event goes on to the base filter.
bool TForm6::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    return QWidget::eventFilter(watched, event);
}
