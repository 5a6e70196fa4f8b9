/*
 * Points the font names that the window descriptions use at installed free faces through Qt's
 * global substitution table, and makes one CJK sans-serif list the application font.
 * installFontSubstitutions checks the static table from fontMappings against the installed
 * families. QFontDatabase needs the application object, so this must run after that object is
 * created and before the windows resolve their fonts.
 */
#include "app/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace cx::app {
namespace {
constexpr int kInterfacePixels = 13;
} // namespace

const std::vector<FontMapping> &fontMappings()
{
    // Each face list is shared by a Chinese and a Latin name, so 宋体 and SimSun resolve alike.
    static const QStringList song{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};
    static const QStringList hei{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    static const QStringList li{QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")};
    static const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")};
    static const std::vector<FontMapping> all{
        {QStringLiteral("宋体"), song},
        {QStringLiteral("SimSun"), song},
        {QStringLiteral("黑体"), hei},
        {QStringLiteral("SimHei"), hei},
        {QStringLiteral("隶书"), li},
        {QStringLiteral("LiSu"), li},
        {QStringLiteral("Calibri"), {QStringLiteral("Carlito"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("MS Sans Serif"), sans},
    };
    return all;
}

QStringList installFontSubstitutions()
{
    const QStringList installed = QFontDatabase::families();
    QStringList unmapped;
    for (const FontMapping &m : fontMappings()) {
        QStringList present;
        // Only installed faces go into the substitution, in table order. The match ignores case,
        // so an installed face spelled in other letter case still counts.
        for (const QString &face : m.faces)
            if (installed.contains(face, Qt::CaseInsensitive))
                present << face;
        if (present.isEmpty()) {
            unmapped << m.name;
            continue;
        }
        // Removing first makes the call replace any earlier list rather than extend it, so running
        // it twice leaves the same substitutions.
        QFont::removeSubstitutions(m.name);
        QFont::insertSubstitutions(m.name, present);
    }
    return unmapped;
}

QFont interfaceFont()
{
    QFont f;
    // Glyphs are looked up in these families in order. A pixel size keeps the text at 13 px
    // whatever the screen's DPI.
    f.setFamilies(
        {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(kInterfacePixels);
    return f;
}

void installInterfaceFont() { QApplication::setFont(interfaceFont()); }

} // namespace cx::app
