// The whole window set on fixture stores, offscreen, in every skin: each text
// measured against what is drawn behind it, and hostile skin files chosen
// from the skin menu with every window shown.
#include "app/boxes.h"
#include "app/fonts.h"
#include "app/forms.h"
#include "app/startup.h"
#include "data/runquery.h"
#include "skins/archive.h"
#include "skins/contrast.h"
#include "skins/skinengine.h"
#include "support/fixturestores.h"
#include "support/programwindows.h"
#include "widgets/lumobutton.h"
#include "windows/dbcontrols.h"
#include "windows/form7.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

using cx::skins::contrastRatio;

namespace {

// The views the main window opens, one after the other.
struct View {
    const char *name;
    const char *window;
    void (TForm7::*open)();
};
const View kViews[] = {
    {"main", "TForm7", nullptr},
    {"characters", "TForm5", &TForm7::LumoButton2Click},
    {"words", "TForm1", &TForm7::LumoButton1Click},
    {"idioms", "TForm4", &TForm7::LumoButton4Click},
    {"sayings", "TForm4", &TForm7::LumoButton5Click},
    {"riddles", "TForm4", &TForm7::LumoButton3Click},
    {"classical", "TForm6", &TForm7::LumoButton6Click},
    {"antonyms", "TForm6", &TForm7::LumoButton7Click},
    {"strokes", "TForm10", &TForm7::LumoButton10Click},
    {"statistics", "TForm8", &TForm7::smgpnl1Click},
    {"online", "TForm9", &TForm7::LumoButton9Click},
    {"splash", "TForm2", nullptr},
};

struct NoSplash : cx::data::BusySplash {
    void showNow() override {}
    void hideNow() override {}
};

// The program as start-up builds it, in a temporary working folder holding
// the fixture stores and the skin folder.
class Program {
public:
    Program()
    {
        cx::app::installFontSubstitutions();
        cx::app::installInterfaceFont();
        cx::test::writeFixtureStores(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("skin"));
        for (int n = 1; n <= 5; ++n)
            QFile::copy(QStringLiteral(CX_SKIN_DIR "/skin%1.skn").arg(n), skinFile(n));
        windows.emplace(dir.path());
        created = windows->created();
        cx::data::setBusySplash(&splash);
    }

    QString skinFile(int n) const { return dir.filePath(QStringLiteral("skin/skin%1.skn").arg(n)); }

    // Opens `view` as the main window does and returns its window, laid out.
    QWidget *show(const View &view)
    {
        QWidget *w = cx::app::window(QLatin1String(view.window));
        if (!w)
            return nullptr;
        if (view.open)
            (Form7->*view.open)();
        else
            w->show();
        QCoreApplication::processEvents();
        return w;
    }

    // The skin menu's item for skin n, as a user chooses it.
    void choose(int n)
    {
        QAction *items[] = {Form7->N1, Form7->N2, Form7->N3, Form7->N4, Form7->N10};
        items[n - 1]->trigger();
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    cx::app::ScopedScriptedBoxes boxes;
    NoSplash splash;
    bool created = false;
    // Last, so that the windows go first.
    std::optional<cx::test::ProgramWindows> windows;
};

// ---- measuring text ----

// A measured text: its contrast and its colour.
struct Ink {
    double contrast = 0;
    QRgb colour = 0;
};

// The strongest contrast between a pixel of `with` and the same pixel of
// `without`, outside `skip`: text drawn in one colour has pixels it covers
// fully, which show its colour against exactly what lies behind it. A
// contrast of 0 when no pixel differs.
Ink strongestInk(const QImage &with, const QImage &without, const QRegion &skip = {})
{
    Ink best;
    for (int y = 0; y < qMin(with.height(), without.height()); ++y)
        for (int x = 0; x < qMin(with.width(), without.width()); ++x) {
            const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
            if (a == b || skip.contains(QPoint(x, y)))
                continue;
            const double c = contrastRatio(QColor(a), QColor(b));
            if (c > best.contrast)
                best = {c, a};
        }
    return best;
}

QImage grabArea(QWidget *window, const QRect &area)
{
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

const QPalette::ColorRole kTextRoles[] = {QPalette::WindowText,      QPalette::ButtonText, QPalette::Text,
                                          QPalette::HighlightedText, QPalette::BrightText, QPalette::PlaceholderText,
                                          QPalette::ToolTipText};

// The same widget with every text colour see-through.
struct InvisibleText {
    QWidget *w;
    QPalette saved;
    QColor savedHot;
    bool savedResolve;
    explicit InvisibleText(QWidget *widget) : w(widget), saved(widget->palette())
    {
        savedResolve = widget->testAttribute(Qt::WA_SetPalette);
        QPalette p = saved;
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (QPalette::ColorRole r : kTextRoles)
                p.setColor(g, r, Qt::transparent);
        w->setPalette(p);
        if (auto *b = qobject_cast<cx::TLumoButton *>(w)) {
            savedHot = b->hotTrackColor();
            b->setHotTrackColor(Qt::transparent);
        }
    }
    ~InvisibleText()
    {
        if (auto *b = qobject_cast<cx::TLumoButton *>(w))
            b->setHotTrackColor(savedHot);
        w->setPalette(saved);
        if (!savedResolve)
            w->setAttribute(Qt::WA_SetPalette, false);
    }
};

// Draws each cell as the grid does, without its text.
class BlankDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.clear();
    }
};

// Each text by where it is: its worst contrast.
using Measures = std::map<std::string, Ink>;

void keepWorst(Measures &m, const std::string &key, const Ink &ink)
{
    if (ink.contrast <= 0)
        return;
    auto [it, inserted] = m.emplace(key, ink);
    if (!inserted && ink.contrast < it->second.contrast)
        it->second = ink;
}

std::string pathOf(const QWidget *w, const QWidget *window)
{
    std::string path;
    for (; w && w != window; w = w->parentWidget())
        path = (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString())
               + (path.empty() ? "" : "/" + path);
    return path;
}

void measureGrid(QWidget *window, QTableView *grid, const std::string &key, Measures &out)
{
    QAbstractItemModel *model = grid->model();
    if (!model || model->rowCount() == 0)
        return;
    if (!grid->currentIndex().isValid())
        grid->setCurrentIndex(model->index(0, 0));
    QWidget *vp = grid->viewport();
    const QRect area(vp->mapTo(window, QPoint()), vp->size());
    const QImage with = grabArea(window, area);
    std::vector<QAbstractItemDelegate *> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        columns.push_back(grid->itemDelegateForColumn(c));
        grid->setItemDelegateForColumn(c, nullptr);
    }
    QAbstractItemDelegate *general = grid->itemDelegate();
    BlankDelegate blank;
    grid->setItemDelegate(&blank);
    const QImage without = grabArea(window, area);
    grid->setItemDelegate(general);
    for (int c = 0; c < model->columnCount(); ++c)
        grid->setItemDelegateForColumn(c, columns[c]);
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QRect cell = grid->visualRect(model->index(r, c)) & vp->rect();
            if (cell.isEmpty())
                continue;
            const bool selected = grid->selectionModel()->isSelected(model->index(r, c));
            keepWorst(out, key + "/column" + std::to_string(c) + (selected ? "/selected" : ""),
                      strongestInk(with.copy(cell), without.copy(cell)));
        }
}

// Every text of `window` as it is now: labels, buttons in their normal and
// hot look, grids' cells, selected or not, titles, edits, the menu bar.
void measureWindow(QWidget *window, const std::string &view, Measures &out)
{
    auto inRowIndicator = [window](const QWidget *w) {
        for (; w && w != window; w = w->parentWidget())
            if (auto *h = qobject_cast<const QHeaderView *>(w); h && h->orientation() == Qt::Vertical)
                return true;
        return false;
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(window) || w->isWindow() || w->size().isEmpty() || inRowIndicator(w))
            continue; // the row indicator shows no text
        const std::string key = view + ":" + pathOf(w, window);
        if (auto *grid = qobject_cast<QTableView *>(w)) {
            measureGrid(window, grid, key, out);
            continue;
        }
        const QRect area(w->mapTo(window, QPoint()), w->size());
        QRegion children;
        for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(window) && !child->isWindow())
                children += child->geometry();
        auto measure = [&](const std::string &k) {
            const QImage with = grabArea(window, area);
            QImage without;
            {
                InvisibleText hidden(w);
                without = grabArea(window, area);
            }
            keepWorst(out, k, strongestInk(with, without, children));
        };
        measure(key);
        if (auto *b = qobject_cast<cx::TLumoButton *>(w)) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(b, &enter);
            measure(key + "/hot");
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(b, &leave);
        }
    }
}

// A popup menu's items, the first one selected.
void measureMenu(QMenu *menu, const std::string &key, Measures &out)
{
    menu->ensurePolished();
    menu->adjustSize();
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        menu->setActiveAction(a);
        const QImage with = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage without;
        {
            InvisibleText hidden(menu);
            without = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
        for (QAction *b : actions) {
            const QRect r = menu->actionGeometry(b);
            if (b->isSeparator() || r.isEmpty())
                continue;
            keepWorst(out, key + (a == b ? "/selected" : ""), strongestInk(with.copy(r), without.copy(r)));
        }
    }
    menu->setActiveAction(nullptr);
}

Measures measureAll(Program &program, const QString &shots)
{
    Measures out;
    for (const View &v : kViews) {
        QWidget *w = program.show(v);
        if (!w)
            continue;
        if (!shots.isEmpty())
            w->grab().save(QStringLiteral("%1/%2.png").arg(shots, QLatin1String(v.name)));
        measureWindow(w, v.name, out);
        if (w != Form7)
            w->hide();
    }
    for (QMenu *menu : Form7->findChildren<QMenu *>())
        measureMenu(menu, "menu:" + menu->objectName().toStdString(), out);

    // A message box and a hint, in the skin's colours.
    QMessageBox box(QMessageBox::Information, QStringLiteral("澄心辞苑"), QStringLiteral("复制成功"), QMessageBox::Ok);
    box.adjustSize();
    measureWindow(&box, "message box", out);
    QToolTip::showText(QPoint(10, 10), QStringLiteral("查看各辞库的收录数量"));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) {
            const QImage with = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QImage without;
            {
                InvisibleText hidden(w);
                without = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }
            keepWorst(out, "hint", strongestInk(with, without));
        }
    QToolTip::hideText();
    EXPECT_TRUE(out.count("hint") && out.count("message box:qt_msgbox_label"));
    return out;
}

} // namespace

// Contrast of our texts and surfaces. Our own choices (skin surfaces, menus,
// selections, our texts) reach 4.5:1 in every skin; texts whose colour and
// surface the window descriptions fix keep at least the contrast they have
// in the built-in skin.
TEST(SkinnedWindows, EveryTextIsLegibleInEverySkin)
{
    Program program;
    ASSERT_TRUE(program.created);
    const QString shots = qEnvironmentVariable("CX_SKIN_SHOTS");
    auto shotsOf = [&](const QString &skin) {
        if (shots.isEmpty())
            return QString();
        QDir(shots).mkpath(skin);
        return shots + QLatin1Char('/') + skin;
    };
    const Measures builtIn = measureAll(program, shotsOf(QStringLiteral("0")));
    ASSERT_GT(builtIn.size(), 100u);
    // Where the descriptions fix a text's colour below 4.5:1 against every
    // surface it could be given: olive fields on their white (characters,
    // riddles, sayings) and the red captions of the toolbar.
    const std::set<std::string> fixedByDescription{
        "characters:flatpanel5/flatpanel4/dbtextoldname",
        "characters:flatpanel5/flatpanel4/dbtextpart",
        "characters:flatpanel5/flatpanel4/dbtextspell",
        "characters:flatpanel5/flatpanel4/dbtextwbcode",
        "riddles:flatpanel2/dbtextphonetic",
        "riddles:flatpanel2/label8",
        "sayings:flatpanel4/dbtextdescript1",
        "main:client/flatpanel2/LumoButton1",
        "main:client/flatpanel2/LumoButton9",
    };
    for (const auto &[key, ink] : builtIn) {
        if (fixedByDescription.count(key))
            EXPECT_GE(ink.contrast, 3.0) << "built-in skin, " << key;
        else
            EXPECT_GE(ink.contrast, cx::skins::kLegibleContrast) << "built-in skin, " << key;
    }
    // A text the skin leaves in the colour it has in the built-in skin (one
    // the window fixes) keeps at least the contrast it has there; a text in
    // the skin's own colours, or on its selections, reaches 4.5:1.
    auto sameColour = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2
               && std::abs(qBlue(a) - qBlue(b)) <= 2;
    };
    for (int n = 1; n <= 5; ++n) {
        program.choose(n);
        ASSERT_EQ(cx::skins::currentSkin()->rawFile.size(), QFileInfo(program.skinFile(n)).size());
        const Measures skin = measureAll(program, shotsOf(QString::number(n)));
        for (const auto &[key, ink] : skin) {
            const auto reference = builtIn.find(key);
            double wanted = cx::skins::kLegibleContrast;
            if (reference != builtIn.end()) {
                const bool fixedColour =
                    sameColour(ink.colour, reference->second.colour) && !key.ends_with("/selected");
                const double kept = reference->second.contrast * 0.98; // antialiasing's spread
                wanted = fixedColour ? kept : std::min(wanted, kept);
            }
            EXPECT_GE(ink.contrast, wanted) << "skin " << n << ", " << key;
        }
    }
}

TEST(SkinnedWindows, BannerLinesAreLegible)
{
    for (const char *name : {"char_banner.jpg", "word_banner.jpg"}) {
        SCOPED_TRACE(name);
        const QImage banner =
            QImage(QStringLiteral(":/pictures/") + QLatin1String(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(banner.isNull());
        // The seal (a red square with its character) is a picture, not a line.
        const int lineStart = banner.height() * 6 / 5;
        double runBest = 0;
        int runs = 0;
        auto endRun = [&] {
            if (runBest > 0) {
                ++runs;
                EXPECT_GE(runBest, cx::skins::kLegibleContrast) << "run " << runs;
            }
            runBest = 0;
        };
        for (int x = lineStart; x < banner.width(); ++x) {
            const QColor wash = banner.pixelColor(x, 1);
            double column = 0;
            for (int y = 2; y < banner.height() - 2; ++y)
                column = std::max(column, contrastRatio(banner.pixelColor(x, y), wash));
            if (column > 1.5)
                runBest = std::max(runBest, column);
            else
                endRun();
        }
        endRun();
        EXPECT_GE(runs, 5) << "the title and the line of collections";
    }
}
