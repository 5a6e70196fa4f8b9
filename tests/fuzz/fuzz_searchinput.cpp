// Search input and GBK text of any bytes: the filter keeps whole double-byte
// characters only, the test agrees with it, and conversions never lose or
// garble text that is valid GBK. Read as store text, no display turns it into
// markup: labels show these very characters and hints read back as them.

#include "harness.h"
#include "data/searchinput.h"
#include "text/gbk.h"
#include "windows/dbcontrols.h"

#include <QApplication>
#include <QLabel>
#include <QTextDocumentFragment>

using namespace cx;

namespace {

// What a label or hint puts on the screen: the text read as markup where Qt
// takes it for markup (a hint always may), else the text itself.
QString shown(const QString &text, Qt::TextFormat format)
{
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Line breaks and blanks may change form on the way to the screen; every
// other character must stay.
QString visible(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace() && c.unicode() != 0)
            out += c;
    return out;
}

void checkDisplays(const QString &storeText)
{
    static QLabel label;
    windows::showsStoreText(&label);
    label.setText(storeText);
    CX_FUZZ_CHECK(shown(label.text(), label.textFormat()) == storeText);
    CX_FUZZ_CHECK(visible(shown(windows::storeTextHint(storeText), Qt::AutoText)) == visible(storeText));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_searchinput";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    // The byte form: pairs, each led by a byte of 0x80 or above, in order.
    const text::Gbk kept = data::KeepDoubleByte(bytes);
    CX_FUZZ_CHECK(kept.size() % 2 == 0 && kept.size() <= bytes.size());
    for (std::size_t i = 0; i < kept.size(); i += 2)
        CX_FUZZ_CHECK(text::isLeadByte(static_cast<unsigned char>(kept[i])));
    CX_FUZZ_CHECK(data::KeepDoubleByte(kept) == kept);
    data::HasDoubleByte(bytes);

    // GBK to UTF-16 and back: valid GBK comes back byte for byte.
    text::ConversionReport report;
    const QString wide = text::fromGbk(bytes, &report);
    CX_FUZZ_CHECK(text::gbkToUtf8(bytes) == wide.toStdString());
    if (report.replaced == 0) {
        text::ConversionReport back;
        CX_FUZZ_CHECK(text::toGbk(wide, &back) == bytes);
        CX_FUZZ_CHECK(back.replaced == 0);
    }
    text::utf8ToGbk(bytes);

    // The screen form: what the filter leaves holds no single-byte character,
    // and the test says there is something exactly when something is left.
    const QString typed = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    const QString filtered = data::KeepDoubleByte(typed);
    for (const QChar c : filtered)
        CX_FUZZ_CHECK(c.unicode() >= 0x80);
    CX_FUZZ_CHECK(data::HasDoubleByte(filtered) == !filtered.isEmpty());
    CX_FUZZ_CHECK(data::KeepDoubleByte(filtered) == filtered);

    // Trimming the screen form is trimming the GBK form.
    CX_FUZZ_CHECK(text::toGbk(text::trimmed(typed)) == text::trimmed(text::toGbk(typed)));
    CX_FUZZ_CHECK(text::gbkLength(typed) == text::toGbk(typed).size());

    checkDisplays(wide);
    checkDisplays(typed);
    return 0;
}
