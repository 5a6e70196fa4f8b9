// Draws the bitmaps of one of our skins from its theme file (colours and a
// motif), fills the shared description template and writes the skin file:
//   cx_skingen TEMPLATE THEME OUT [--embedded]
// With --embedded the output is the form built into the program: a 32-bit
// length followed by the skin file.
#include "skins/archive.h"
#include "text/gbk.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

// Transparent strips are filled with this colour first; whatever their drawing leaves untouched
// stays this colour.
const QColor kTransparent(255, 0, 255); // the description's Trans colour

// Key-value pairs from the theme file, read back as colours, numbers or the motif name.
struct Theme {
    QHash<QString, QString> values;
    QColor c(const char *key) const
    {
        // A colour is three space-separated integers, e.g. "200 120 40" gives QColor(200, 120,
        // 40). A missing key or any other count of parts yields magenta, and a non-numeric part
        // reads as 0.
        const QStringList p = values.value(QString::fromLatin1(key)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return p.size() == 3 ? QColor(p[0].toInt(), p[1].toInt(), p[2].toInt()) : QColor(Qt::magenta);
    }
    QString motif() const { return values.value(QStringLiteral("Motif")); }
    // A missing or non-numeric value reads as 0, so a theme without Radius gets square corners.
    int number(const char *key) const { return values.value(QString::fromLatin1(key)).toInt(); }
};

[[noreturn]] void die(const QString &message)
{
    // Each call prints one line on stderr and ends the program with status 1; nothing is retried.
    std::fprintf(stderr, "cx_skingen: %s\n", message.toUtf8().constData());
    std::exit(1);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot read %1").arg(path));
    // The whole file is read at once; a file that cannot be opened ends the program.
    return f.readAll();
}

Theme readTheme(const QString &path)
{
    Theme t;
    // Split on newline only; trimming removes a trailing carriage return, so CRLF theme files read
    // the same.
    for (const QString &line : QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'))) {
        const QString s = line.trimmed();
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        // Blank lines, lines starting with # and lines without = are skipped.
        if (s.isEmpty() || s.startsWith(QLatin1Char('#')) || eq < 0)
            continue;
        // Only the first = splits, so a value may itself hold =. A repeated key keeps its last
        // value.
        t.values.insert(s.left(eq).trimmed(), s.mid(eq + 1).trimmed());
    }
    return t;
}

using FrameFn = std::function<void(QPainter &, const QRect &, int frame)>;

// `frames` states of `size` side by side; transparent pieces start magenta
// and are drawn without antialiasing so no pink fringe is left.
QImage strip(int frames, QSize size, bool trans, const FrameFn &draw)
{
    // Frames sit left to right, frame f at x from f*width to (f+1)*width; 5 frames of 24 px make a
    // 120 px wide image.
    QImage img(size.width() * frames, size.height(), QImage::Format_RGB32);
    img.fill(trans ? kTransparent : QColor(Qt::black));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, !trans);
    for (int f = 0; f < frames; ++f) {
        // Each frame is bracketed by save/restore, so pens, brushes and render hints set by one
        // frame do not carry into the next.
        p.save();
        draw(p, QRect(QPoint(f * size.width(), 0), size), f);
        p.restore();
    }
    return img;
}

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    // Linear blend per channel: t = 0 gives a, t = 1 gives b, and t = 0.25 between 0 and 200 gives
    // 50. Alpha is not blended; the result is opaque.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// A raised (or sunken) face with a vertical gradient and a one-pixel outline.
void bevel(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, const QColor &outline, qreal radius,
           bool horizontal = false)
{
    // The gradient runs top to bottom, or left to right when horizontal is set.
    QLinearGradient g(r.topLeft(), horizontal ? r.topRight() : r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(outline, 1));
    p.setBrush(g);
    // A half-pixel inset puts the one-pixel outline on whole pixels inside r instead of straddling
    // its edge.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void arrow(QPainter &p, const QRectF &r, int direction, const QColor &colour) // 0 up, 1 down, 2 left, 3 right
{
    const QPointF c = r.center();
    // s is the triangle's half-width: in a 17 px square s is about 3.8, so the base is about 7.6
    // px and the height, s plus the tip's extra pixel, about 4.8 px.
    const qreal s = qMin(r.width(), r.height()) / 4.5;
    QPolygonF tri;
    switch (direction) {
    case 0:
        tri << QPointF(c.x() - s, c.y() + s / 2) << QPointF(c.x() + s, c.y() + s / 2)
            << QPointF(c.x(), c.y() - s / 2 - 1);
        break;
    case 1:
        tri << QPointF(c.x() - s, c.y() - s / 2) << QPointF(c.x() + s, c.y() - s / 2)
            << QPointF(c.x(), c.y() + s / 2 + 1);
        break;
    case 2:
        tri << QPointF(c.x() + s / 2, c.y() - s) << QPointF(c.x() + s / 2, c.y() + s)
            << QPointF(c.x() - s / 2 - 1, c.y());
        break;
    default:
        tri << QPointF(c.x() - s / 2, c.y() - s) << QPointF(c.x() - s / 2, c.y() + s)
            << QPointF(c.x() + s / 2 + 1, c.y());
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(tri);
}

// One small emblem of the skin's motif, centred on `c`.
void motif(QPainter &p, const QString &kind, QPointF c, qreal r, const QColor &a, const QColor &b)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Unknown kinds draw nothing. Each kind fills or strokes mainly with a and uses b for its
    // detail; the star uses only a.
    if (kind == QLatin1String("blossom")) {
        p.setPen(Qt::NoPen);
        p.setBrush(a);
        for (int i = 0; i < 5; ++i) {
            // Five petals 72° apart, the first at -90°, which is straight up because y points
            // down.
            const qreal t = i * 2 * M_PI / 5 - M_PI / 2;
            p.drawEllipse(c + QPointF(std::cos(t), std::sin(t)) * r * 0.55, r * 0.45, r * 0.45);
        }
        p.setBrush(b);
        p.drawEllipse(c, r * 0.25, r * 0.25);
    } else if (kind == QLatin1String("sun")) {
        // Ray width grows with r but is at least 1 px; r = 6 gives 1 px.
        p.setPen(QPen(b, qMax(1.0, r / 6)));
        for (int i = 0; i < 8; ++i) {
            // Eight rays 45° apart, each running from 0.6 r to r out from the centre.
            const qreal t = i * M_PI / 4;
            p.drawLine(c + QPointF(std::cos(t), std::sin(t)) * r * 0.6, c + QPointF(std::cos(t), std::sin(t)) * r);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(a);
        p.drawEllipse(c, r * 0.45, r * 0.45);
    } else if (kind == QLatin1String("leaf")) {
        QPainterPath leaf;
        leaf.moveTo(c + QPointF(0, -r));
        // Two quadratic curves meet at the top and bottom tips, bulging right then left. The vein
        // drawn below runs a little past the lower tip.
        leaf.quadTo(c + QPointF(r, -r * 0.2), c + QPointF(0, r));
        leaf.quadTo(c + QPointF(-r, -r * 0.2), c + QPointF(0, -r));
        p.setPen(Qt::NoPen);
        p.setBrush(a);
        p.drawPath(leaf);
        p.setPen(QPen(b, 1));
        p.drawLine(c + QPointF(0, -r * 0.7), c + QPointF(0, r * 1.2));
    } else if (kind == QLatin1String("snow")) {
        p.setPen(QPen(a, qMax(1.0, r / 7)));
        for (int i = 0; i < 3; ++i) {
            // Three lines through the centre, at 0°, 60° and 120°, give six arms.
            const qreal t = i * M_PI / 3;
            const QPointF d(std::cos(t) * r, std::sin(t) * r);
            p.drawLine(c - d, c + d);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(b);
        p.drawEllipse(c, r * 0.18, r * 0.18);
    } else if (kind == QLatin1String("star")) {
        QPolygonF star;
        for (int i = 0; i < 8; ++i) {
            const qreal t = i * M_PI / 4 - M_PI / 2;
            // Even points lie on radius r and odd ones on 0.3 r, giving a four-pointed star with
            // its first point at the top.
            const qreal rr = i % 2 ? r * 0.3 : r;
            star << c + QPointF(std::cos(t), std::sin(t)) * rr;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(a);
        p.drawPolygon(star);
    }
    p.restore();
}

QByteArray bmpBytes(const QImage &img)
{
    QByteArray out;
    // The BMP is encoded into memory from a 24-bit RGB copy; an encoding failure ends the program.
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    if (!img.convertToFormat(QImage::Format_RGB888).save(&buf, "BMP"))
        die(QStringLiteral("cannot encode a bitmap"));
    return out;
}

// Returns named images in the order they are drawn; main stores them in that order, ahead of
// skin.ini.
QList<QPair<QByteArray, QImage>> drawBitmaps(const Theme &t)
{
    const QColor face = t.c("ButtonFace"), light = t.c("ButtonHighlight"), shadow = t.c("ButtonShadow"),
                 dark = t.c("ButtonDark"), accent = t.c("Accent"), hi = t.c("Highlight"), form = t.c("Form"),
                 base = t.c("Window"), text = t.c("ButtonText"), track = t.c("Track"), hiText = t.c("HighlightText"),
                 bar = t.c("MenuBar"), barText = t.c("MenuBarText");
    // Disabled looks blend toward the form colour, 60% for the face and 30% for the ink, so they
    // recede into the background.
    const QColor disabledFace = mix(face, form, 0.6), disabledInk = mix(shadow, form, 0.3);
    // Corners of buttons, thumbs, tabs and menu selections: square to pill.
    const qreal radius = t.number("Radius");
    const QString m = t.motif();
    QList<QPair<QByteArray, QImage>> out;
    // out is captured by reference. Every strip is drawn before drawBitmaps returns, so the
    // reference stays valid.
    auto add = [&](const char *name, const QImage &img) { out.append({QByteArray(name), img}); };

    // State faces shared by buttons, arrows, thumbs and headers: normal, hot,
    // pressed, disabled.
    auto stateFace = [&](QPainter &p, const QRectF &r, int state, qreal corner, bool horizontal = false) {
        // State 0 is normal, 1 hot with an accent outline, 2 pressed with the gradient reversed
        // (darker at the top), and any other value disabled.
        switch (state) {
        case 0:
            bevel(p, r, mix(face, light, 0.7), face, shadow, corner, horizontal);
            break;
        case 1:
            bevel(p, r, light, mix(face, accent, 0.25), accent, corner, horizontal);
            break;
        case 2:
            bevel(p, r, mix(face, dark, 0.25), mix(face, light, 0.3), dark, corner, horizontal);
            break;
        default:
            bevel(p, r, disabledFace, disabledFace, disabledInk, corner, horizontal);
            break;
        }
    };

    // Five frames: the four stateFace states, then the normal face with a 2 px accent ring. Button
    // corners are capped at 4 px whatever Radius says.
    add("buttons.bmp", strip(5, {24, 24}, false, [&](QPainter &p, const QRect &r, int f) {
            p.fillRect(r, form);
            if (f == 4) {
                stateFace(p, r, 0, qMin(radius, 4.0));
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(accent, 2));
                p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), qMin(radius, 4.0), qMin(radius, 4.0));
            } else {
                stateFace(p, r, f, qMin(radius, 4.0));
            }
        }));
    auto indicator = [&](bool round) {
        // Radio buttons use the magenta ground so the corners around their circle stay
        // transparent; check boxes are square and opaque.
        return strip(8, {13, 13}, round, [&, round](QPainter &p, const QRect &r, int f) {
            // Frames 0-3 are the unchecked normal, hot, pressed and disabled states, and frames
            // 4-7 repeat them checked; frame 6 is state 2, checked.
            const int state = f % 4;
            const bool checked = f >= 4;
            const QColor fill = state == 3 ? disabledFace : state == 2 ? mix(base, shadow, 0.3) : base;
            const QColor edge = state == 1 ? accent : state == 3 ? disabledInk : dark;
            const QColor ink = state == 3 ? disabledInk : hi;
            p.setPen(edge);
            p.setBrush(fill);
            if (round) {
                // The circle is 12 px across in a 13 px frame, so the last row and column stay
                // magenta.
                p.drawEllipse(QRect(r.x(), r.y(), 12, 12));
                if (checked) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(ink);
                    p.drawEllipse(QRect(r.x() + 3, r.y() + 3, 7, 7));
                }
            } else {
                // QRect's right and bottom are inclusive, so shrinking by 1 keeps the 1 px outline
                // inside the 13 px frame.
                p.drawRect(r.adjusted(0, 0, -1, -1));
                if (checked) {
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    p.drawPolyline(QPolygonF{QPointF(r.x() + 3, r.y() + 6.5), QPointF(r.x() + 5.5, r.y() + 9),
                                             QPointF(r.x() + 10, r.y() + 3.5)});
                }
            }
        });
    };
    add("checkbox.bmp", indicator(false));
    add("radiobutton.bmp", indicator(true));
    // Frame 0 has a one-pixel shadow border; frame 1 adds a second accent rectangle one pixel
    // inside, for a two-pixel accent border.
    add("edit.bmp", strip(2, {16, 16}, false, [&](QPainter &p, const QRect &r, int f) {
            p.fillRect(r, base);
            p.setPen(f ? accent : shadow);
            p.setBrush(Qt::NoBrush);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            if (f)
                p.drawRect(r.adjusted(1, 1, -2, -2));
        }));
    add("groupbox.bmp", strip(1, {24, 24}, false, [&](QPainter &p, const QRect &r, int) {
            p.fillRect(r, form);
            p.setPen(QPen(shadow, 1));
            p.setBrush(mix(form, light, 0.35));
            p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }));
    add("progress.bmp", strip(1, {16, 16}, false, [&](QPainter &p, const QRect &r, int) {
            p.fillRect(r, form);
            bevel(p, r, mix(track, shadow, 0.25), track, shadow, 3);
        }));
    add("progresschunk.bmp", strip(1, {8, 16}, false, [&](QPainter &p, const QRect &r, int) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, mix(accent, light, 0.5));
            g.setColorAt(0.5, accent);
            g.setColorAt(1, mix(accent, dark, 0.3));
            p.fillRect(r, g);
            p.fillRect(QRect(r.right(), r.top(), 1, r.height()), mix(accent, light, 0.3));
        }));
    add("tab.bmp", strip(3, {24, 22}, false, [&](QPainter &p, const QRect &r, int f) {
            p.fillRect(r, form);
            // Frame 2 starts at the top, the others 2 px lower, so it stands taller. Each body
            // reaches 4 px past the image's bottom edge, which cuts off its bottom outline and
            // corners.
            const QRectF body = QRectF(r).adjusted(0, f == 2 ? 0 : 2, 0, 4);
            const QColor top = f == 2 ? light : f == 1 ? mix(face, light, 0.8) : mix(face, form, 0.3);
            // Radius + 1 capped at 4, so a Radius of 0 still gives 1 px rounding.
            bevel(p, body, top, f == 2 ? form : face, f == 1 ? accent : shadow, qMin(radius + 1, 4.0));
            if (f == 2)
                p.fillRect(QRectF(r.x() + 2, r.y() + 1, r.width() - 4, 2), accent);
        }));
    add("tabpane.bmp", strip(1, {16, 16}, false, [&](QPainter &p, const QRect &r, int) {
            p.fillRect(r, form);
            p.setPen(shadow);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(light);
            p.drawLine(r.x() + 1, r.y() + 1, r.right() - 1, r.y() + 1);
        }));
    add("comboboxbtn.bmp", strip(4, {17, 20}, false, [&](QPainter &p, const QRect &r, int f) {
            p.fillRect(r, base);
            stateFace(p, r, f, 2);
        }));
    add("statusbar.bmp", strip(1, {32, 22}, false, [&](QPainter &p, const QRect &r, int) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, mix(face, light, 0.4));
            g.setColorAt(1, face);
            p.fillRect(r, g);
            p.fillRect(QRect(r.x(), r.y(), r.width(), 1), shadow);
            p.fillRect(QRect(r.x(), r.y() + 1, r.width(), 1), light);
        }));
    add("header.bmp", strip(3, {24, 20}, false, [&](QPainter &p, const QRect &r, int f) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            // Titles tinted with the skin's accent, hot ones more.
            g.setColorAt(0, f == 2 ? face : light);
            g.setColorAt(1, mix(face, accent, f == 1 ? 0.45 : 0.25));
            p.fillRect(r, g);
            // A 2 px bottom rule, accent on the hot frame, and a 1 px separator at the right edge,
            // 3 px short of top and bottom.
            p.fillRect(QRect(r.x(), r.bottom() - 1, r.width(), 2), f == 1 ? accent : shadow);
            p.fillRect(QRect(r.right(), r.y() + 3, 1, r.height() - 6), shadow);
        }));
    // Sixteen frames: f / 4 picks the direction (up, down, left, right) and f % 4 the state, so
    // frame 9 is a left arrow, hot.
    add("scrollbararrow.bmp", strip(16, {17, 17}, false, [&](QPainter &p, const QRect &r, int f) {
            p.fillRect(r, track);
            const int state = f % 4;
            // Directions 2 and 3, left and right, get a horizontal gradient.
            stateFace(p, r, state, qMin(radius, 6.0), f / 4 >= 2);
            arrow(p, r, f / 4, state == 3 ? disabledInk : text);
        }));
    auto thumb = [&](bool horizontal) {
        return strip(
            3, horizontal ? QSize(24, 17) : QSize(17, 24), false, [&, horizontal](QPainter &p, const QRect &r, int f) {
                p.fillRect(r, track);
                // The body is inset 1 px on both sides across the track, e.g. a vertical thumb is
                // 15 px wide in its 17 px frame.
                const QRectF body = QRectF(r).adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0, horizontal ? 0 : -1,
                                                       horizontal ? -1 : 0);
                const qreal round = qMin(radius + 1, 5.0);
                // Passing !horizontal makes the gradient run across the thumb: left to right on a
                // vertical one, top to bottom on a horizontal one.
                if (f == 0)
                    bevel(p, body, mix(face, accent, 0.35), mix(face, accent, 0.7), shadow, round, !horizontal);
                else if (f == 1)
                    bevel(p, body, mix(face, accent, 0.5), accent, accent, round, !horizontal);
                else
                    bevel(p, body, mix(accent, dark, 0.2), accent, dark, round, !horizontal);
                // grip lines in the middle
                const QPointF c = body.center();
                p.setPen(QPen(mix(shadow, dark, 0.3), 1));
                // Three grip lines at -2, 0 and 2 from the centre, each 6 px long across the
                // thumb; the 0.5 puts them on pixel centres.
                for (int k = -2; k <= 2; k += 2) {
                    if (horizontal)
                        p.drawLine(QPointF(c.x() + k + 0.5, c.y() - 3), QPointF(c.x() + k + 0.5, c.y() + 3));
                    else
                        p.drawLine(QPointF(c.x() - 3, c.y() + k + 0.5), QPointF(c.x() + 3, c.y() + k + 0.5));
                }
            });
    };
    add("hscrollthumb.bmp", thumb(true));
    add("vscrollthumb.bmp", thumb(false));
    add("hscrolltrack.bmp", strip(1, {24, 17}, false, [&](QPainter &p, const QRect &r, int) {
            p.fillRect(r, track);
            p.fillRect(QRect(r.x(), r.y(), r.width(), 1), mix(track, shadow, 0.5));
            p.fillRect(QRect(r.x(), r.bottom(), r.width(), 1), mix(track, light, 0.5));
        }));
    add("vscrolltrack.bmp", strip(1, {17, 24}, false, [&](QPainter &p, const QRect &r, int) {
            p.fillRect(r, track);
            p.fillRect(QRect(r.x(), r.y(), 1, r.height()), mix(track, shadow, 0.5));
            p.fillRect(QRect(r.right(), r.y(), 1, r.height()), mix(track, light, 0.5));
        }));
    add("menubackground.bmp", strip(1, {64, 64}, false, [&](QPainter &p, const QRect &r, int) {
            p.fillRect(r, mix(base, form, 0.12));
            // The two emblems share two faint tints, swapped between them, each blended only
            // lightly away from the menu ground.
            const QColor soft = mix(mix(base, form, 0.12), hi, 0.2), soft2 = mix(mix(base, form, 0.12), accent, 0.25);
            motif(p, m, QPointF(18, 18), 6, soft, soft2);
            motif(p, m, QPointF(46, 46), 6, soft2, soft);
            // The menu's frame is the menu bar's colour.
            p.setPen(bar);
            p.setBrush(Qt::NoBrush);
            p.setRenderHint(QPainter::Antialiasing, false);
            // Two nested rectangles make a 2 px frame.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.drawRect(r.adjusted(1, 1, -2, -2));
        }));
    // The selection is one flat colour: its text keeps one contrast on all of it.
    add("menuitem.bmp", strip(1, {24, 20}, false, [&](QPainter &p, const QRect &r, int) {
            p.fillRect(r, mix(base, form, 0.12));
            bevel(p, r, hi, hi, mix(hi, dark, 0.4), qMin(radius, 3.0));
        }));
    // The bar shades away from its text's colour, so the text keeps its contrast.
    add("menubar.bmp", strip(1, {32, 22}, false, [&](QPainter &p, const QRect &r, int) {
            // With light text the bar darkens 18% toward black at the bottom; with dark text it
            // starts lighter and fades to the bar colour. Either way the shading moves away from
            // the text's lightness.
            const bool lightText = barText.lightnessF() > bar.lightnessF();
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, lightText ? bar : mix(bar, light, 0.5));
            g.setColorAt(1, lightText ? mix(bar, Qt::black, 0.18) : bar);
            p.fillRect(r, g);
            p.fillRect(QRect(r.x(), r.bottom() - 1, r.width(), 1), mix(bar, dark, 0.5));
            // The last row is an accent line under a darker rule.
            p.fillRect(QRect(r.x(), r.bottom(), r.width(), 1), accent);
        }));
    // Four transparent 12 px glyphs in the text colour: a tick, a dot, then an arrow right and an
    // arrow down.
    add("extraimages.bmp", strip(4, {12, 12}, true, [&](QPainter &p, const QRect &r, int f) {
            if (f == 0) {
                p.setPen(QPen(text, 2));
                p.drawPolyline(QPolygon{QPoint(r.x() + 2, r.y() + 6), QPoint(r.x() + 5, r.y() + 9),
                                        QPoint(r.x() + 10, r.y() + 3)});
            } else if (f == 1) {
                p.setPen(Qt::NoPen);
                p.setBrush(text);
                p.drawEllipse(QRect(r.x() + 3, r.y() + 3, 6, 6));
            } else {
                arrow(p, r, f == 2 ? 3 : 1, text);
            }
        }));
    // A rectangle whose lower 5 px taper to a point at the bottom centre; frame 1 has an accent
    // outline and frame 2 an accent fill.
    add("trackbarhorz.bmp", strip(3, {11, 21}, true, [&](QPainter &p, const QRect &r, int f) {
            p.setPen(f == 1 ? accent : dark);
            p.setBrush(f == 2 ? accent : face);
            p.drawPolygon(QPolygon{r.topLeft(), r.topRight(), QPoint(r.right(), r.bottom() - 5),
                                   QPoint(r.center().x(), r.bottom()), QPoint(r.left(), r.bottom() - 5)});
        }));
    // The same shape turned to point right.
    add("trackbardown.bmp", strip(3, {21, 11}, true, [&](QPainter &p, const QRect &r, int f) {
            p.setPen(f == 1 ? accent : dark);
            p.setBrush(f == 2 ? accent : face);
            p.drawPolygon(QPolygon{r.topLeft(), QPoint(r.right() - 5, r.top()), QPoint(r.right(), r.center().y()),
                                   QPoint(r.right() - 5, r.bottom()), r.bottomLeft()});
        }));
    // Title-bar buttons with three frames: face, half accent and full accent; in the last frame
    // the glyph turns to the highlight text colour. glyph 0-3 picks a cross, box, bar or dot, and
    // any other value the motif.
    auto captionGlyph = [&](int glyph, QSize size) {
        return strip(3, size, true, [&, glyph](QPainter &p, const QRect &r, int f) {
            const QColor fill = f == 0 ? face : f == 1 ? mix(face, accent, 0.5) : accent;
            p.setPen(dark);
            p.setBrush(fill);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(QPen(f == 2 ? hiText : text, 2));
            // In an 18 px frame the glyph area spans x 5..11 and y 4..12, since QRect's right and
            // bottom are inclusive.
            const QRect g = r.adjusted(5, 4, -6, -5);
            switch (glyph) {
            case 0:
                p.drawLine(g.topLeft(), g.bottomRight());
                p.drawLine(g.topRight(), g.bottomLeft());
                break;
            case 1:
                p.setBrush(Qt::NoBrush);
                p.drawRect(g);
                break;
            case 2:
                p.drawLine(g.bottomLeft(), g.bottomRight());
                break;
            case 3:
                p.drawPoint(g.center());
                break;
            default:
                // A radius of half the glyph area's height makes the emblem span that height.
                motif(p, m, g.center(), g.height() / 2.0, hi, accent);
                break;
            }
        });
    };
    add("mdibutton.bmp", strip(3, {16, 14}, true, [&](QPainter &p, const QRect &r, int f) {
            p.setPen(dark);
            p.setBrush(f ? accent : face);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }));
    // Frames 0-3 are the up button's states, 4-7 the down button's.
    add("spin.bmp", strip(8, {15, 10}, false, [&](QPainter &p, const QRect &r, int f) {
            p.fillRect(r, base);
            stateFace(p, r, f % 4, 2);
            arrow(p, r, f >= 4 ? 1 : 0, f % 4 == 3 ? disabledInk : text);
        }));
    add("closebutton.bmp", captionGlyph(0, {18, 18}));
    add("maxbutton.bmp", captionGlyph(1, {18, 18}));
    add("minbutton.bmp", captionGlyph(2, {18, 18}));
    add("helpbutton.bmp", captionGlyph(3, {18, 18}));
    add("sysbutton.bmp", captionGlyph(4, {18, 18}));
    add("framebottom.bmp", strip(1, {32, 4}, false, [&](QPainter &p, const QRect &r, int) {
            p.fillRect(r, face);
            p.fillRect(QRect(r.x(), r.bottom(), r.width(), 1), dark);
        }));
    add("mincaption.bmp", strip(1, {64, 20}, false, [&](QPainter &p, const QRect &r, int) {
            bevel(p, r, mix(hi, light, 0.4), hi, dark, 3);
            // The emblem sits 10 px in from the right edge, centred vertically.
            motif(p, m, QPointF(r.right() - 10, r.center().y()), 6, light, accent);
        }));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Takes three arguments, or four when the fourth is exactly --embedded; anything else prints
    // the usage and exits.
    if (args.size() < 3 || args.size() > 4 || (args.size() == 4 && args[3] != QLatin1String("--embedded")))
        die(QStringLiteral("usage: cx_skingen TEMPLATE THEME OUT [--embedded]"));
    const Theme theme = readTheme(args[1]);

    QString description = QString::fromUtf8(readFile(args[0]));
    // Each theme key K replaces every @K@ in the template; keys the template does not use change
    // nothing.
    for (auto it = theme.values.cbegin(); it != theme.values.cend(); ++it)
        description.replace(QLatin1Char('@') + it.key() + QLatin1Char('@'), it.value());
    // Any @ left after substitution counts as an unset placeholder, so the template can hold no
    // literal @. The message quotes up to 20 characters from it, cut at the line end.
    if (const qsizetype left = description.indexOf(QLatin1Char('@')); left >= 0)
        die(QStringLiteral("%1 leaves %2 unset")
                .arg(args[1], description.mid(left, 20).section(QLatin1Char('\n'), 0, 0)));
    // The stored description gets CRLF line ends.
    description.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    QList<cx::skins::SkinEntry> entries;
    for (const auto &[name, image] : drawBitmaps(theme))
        entries.append({name, bmpBytes(image)});
    cx::text::ConversionReport report;
    // The description is stored GBK-encoded; the report counts characters that had to be replaced.
    entries.append({"skin.ini", QByteArray::fromStdString(cx::text::toGbk(description, &report))});
    // A single replaced character fails the run instead of writing an altered description.
    if (report.replaced > 0)
        die(QStringLiteral("%1 holds text that GBK cannot hold").arg(args[1]));

    QByteArray file = cx::skins::writeSkinFile(entries);
    // The embedded form wraps the finished skin file, so all entries are written first.
    if (args.size() == 4)
        file = cx::skins::embedSkinFile(file);
    QSaveFile out(args[2]);
    // QSaveFile replaces OUT only on commit, so a failed run leaves an existing OUT as it was; a
    // short write also counts as failure.
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit())
        die(QStringLiteral("cannot write %1").arg(args[2]));
    return 0;
}
