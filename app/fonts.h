#pragma once
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

namespace cx::app {

// A font name of the window descriptions and the installed free faces that
// stand in for it, best first.
struct FontMapping {
    QString name;
    QStringList faces;
};
const std::vector<FontMapping> &fontMappings();

// Makes every name of fontMappings() resolve to the first of its faces that
// is installed (the others stay behind it for missing glyphs). Returns the
// names for which no face is installed.
QStringList installFontSubstitutions();

// The font of everything the windows do not name a font for: menus, hints,
// message and input boxes. Chinese in one sans-serif CJK family at a size
// whose strokes stay legible (the toolkit's own fallback would pick a thin
// Ming face at 12 px).
QFont interfaceFont();
// Makes interfaceFont() the application's font.
void installInterfaceFont();

} // namespace cx::app
