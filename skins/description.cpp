/*
 * Parses an INI-like text once, in the constructor, into its kept trimmed lines plus the positions
 * of the header lines among them. Each query finds a header and scans forward to the next one.
 * value is the base lookup, and number and colour parse its result with parseNumber, returning
 * their fallback on any failure.
 */
#include "skins/description.h"

#include "skins/archive.h"
#include "text/gbk.h"

#include <charconv>

namespace cx::skins {
namespace {

QByteArrayView trim(QByteArrayView s)
{
    const std::string_view t = cx::text::trimmed(std::string_view(s.data(), size_t(s.size())));
    return QByteArrayView(t.data(), qsizetype(t.size()));
}

bool isHeader(QByteArrayView line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

} // namespace

SkinDescription::SkinDescription(QByteArrayView text)
{
    // Anything after the first zero byte is ignored.
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text = text.first(zero);
    for (const QByteArray &raw : splitLines(text)) {
        const QByteArrayView line = trim(raw);
        if (line.isEmpty() || line.front() == ';')
            continue;
        // The index is taken before the append, so it is this header's position in lines_.
        if (isHeader(line))
            headers_.append(lines_.size());
        lines_.append(line.toByteArray());
    }
}

qsizetype SkinDescription::headerIndex(QByteArrayView section) const
{
    // The brackets are part of the match: "Main" finds "[MAIN]", but not "[ Main ]", because inner
    // spaces are kept.
    const QByteArray wanted = asciiLower(QByteArray("[") + section.toByteArray() + "]");
    for (qsizetype h : headers_)
        if (asciiLower(lines_[h]) == wanted)
            return h;
    return -1;
}

QByteArray SkinDescription::value(QByteArrayView section, QByteArrayView key, QByteArrayView fallback) const
{
    const qsizetype h = headerIndex(section);
    if (h < 0)
        return fallback.toByteArray();
    const QByteArray wanted = asciiLower(key);
    // The scan stops at the next header, so keys in a later section of the same name are never
    // seen.
    for (qsizetype i = h + 1; i < lines_.size(); ++i) {
        const QByteArrayView line = lines_[i];
        if (isHeader(line))
            break;
        const qsizetype eq = line.indexOf('=');
        // A line without "=" gets an empty key.
        const QByteArrayView lineKey = eq < 0 ? QByteArrayView() : trim(line.first(eq));
        if (asciiLower(lineKey) != wanted)
            continue;
        const QByteArrayView v = trim(line.sliced(eq + 1));
        // An empty value returns the fallback at once; later lines with the same key are not
        // tried.
        return v.isEmpty() ? fallback.toByteArray() : v.toByteArray();
    }
    return fallback.toByteArray();
}

std::optional<int> parseNumber(QByteArrayView text)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    // "0x" alone is too short for this branch and fails as decimal. from_chars takes no sign here,
    // so "0x-1" fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Hexadecimal holds 32 bits: 0xFFFFFFFF is -1.
        unsigned v = 0;
        const auto r = std::from_chars(begin + 2, end, v, 16);
        if (r.ec != std::errc() || r.ptr != end)
            return std::nullopt;
        return int(v);
    }
    // from_chars rejects a leading "+", so one is skipped here: "+7" gives 7, while "+-7" is
    // refused. An out-of-range number fails through r.ec.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-')
            return std::nullopt;
    }
    int v = 0;
    const auto r = std::from_chars(begin, end, v, 10);
    if (begin == end || r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return v;
}

int SkinDescription::number(QByteArrayView section, QByteArrayView key, int fallback) const
{
    return parseNumber(value(section, key)).value_or(fallback);
}

QColor SkinDescription::colour(QByteArrayView section, QByteArrayView key, const QColor &fallback) const
{
    // simplified collapses runs of whitespace, so "237  235\t233" splits into three parts. Each
    // part may also be hex, and "0xFF 0 0" is red.
    const QList<QByteArray> parts = value(section, key).simplified().split(' ');
    if (parts.size() != 3)
        return fallback;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> v = parseNumber(parts[i]);
        if (!v || *v < 0 || *v > 255)
            return fallback;
        rgb[i] = *v;
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

} // namespace cx::skins
