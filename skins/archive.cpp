/*
 * Reads and writes skins in three nested layers: an embedded form (a length, then a skin file), a
 * skin file (the archive's uncompressed length, then an lzhuf stream) and the archive itself (a
 * 16-byte header, a name list, a size table, then the contents). load checks the declared length
 * and decodes, and loadArchive checks every section boundary before it fills any member. Names are
 * kept both as stored and as ASCII lower-cased copies. find, findContaining and bitmap search the
 * lower-cased copies and cut contents out at offsets derived from the size table, while
 * writeArchive and writeSkinFile build the same layout.
 */
#include "skins/archive.h"

#include "skins/lzhuf.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace cx::skins {
namespace {

// Callers must first check that four bytes exist at `at`; the value is signed, so a stored length
// with the top bit set reads as negative.
qint32 readInt(QByteArrayView data, qsizetype at) { return qFromLittleEndian<qint32>(data.data() + at); }

void appendInt(QByteArray &out, quint32 value)
{
    char b[4];
    qToLittleEndian<quint32>(value, b);
    out.append(b, 4);
}

// Returns false so that callers can write `return fail(...)`; a null `error` simply drops the
// message.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

QByteArray asciiLower(QByteArrayView bytes)
{
    QByteArray out(bytes.data(), bytes.size());
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// Example: "a\r\n\nb\r" gives "a", "" and "b", so a blank line in the middle stays as an empty
// entry; empty input gives an empty list.
QList<QByteArray> splitLines(QByteArrayView text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(text.sliced(start, i - start).toByteArray());
        // Skips the LF of a CR LF pair so the pair ends one line instead of two.
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break becomes the final line.
    if (start < n)
        lines.append(text.sliced(start).toByteArray());
    return lines;
}

void SkinArchive::clear()
{
    storedNames_.clear();
    names_.clear();
    sizes_.clear();
    offsets_.clear();
    contents_.clear();
    header_[0] = header_[1] = 0;
}

bool SkinArchive::load(QByteArrayView skinFile, QString *error)
{
    // Clearing first means any early return leaves the archive empty.
    clear();
    if (skinFile.size() < 4)
        return fail(error,
                    QStringLiteral("The skin file is too short to hold its length (%1 bytes)").arg(skinFile.size()));
    // A length with the top bit set reads as negative, so the check below also refuses it.
    const qint64 size = readInt(skinFile, 0);
    if (size < 16)
        return fail(error, QStringLiteral("The skin file gives an archive length of %1 bytes, too small "
                                          "for an archive header")
                               .arg(size));
    if (size > kMaxArchiveBytes)
        return fail(error, QStringLiteral("The skin file gives an archive length of %1 bytes, more than "
                                          "a skin can hold (at most %2)")
                               .arg(size)
                               .arg(kMaxArchiveBytes));
    // The decoder yields exactly `size` bytes and reads missing input as zero bytes, so a
    // truncated stream is caught by loadArchive's boundary checks rather than here.
    return loadArchive(lzhuf::decode(skinFile.sliced(4), qsizetype(size)), error);
}

bool SkinArchive::loadArchive(QByteArrayView archive, QString *error)
{
    clear();
    const qint64 total = archive.size();
    if (total < 16)
        return fail(error, QStringLiteral("The skin archive is too short for its header (%1 bytes)").arg(total));
    if (readInt(archive, 0) != kArchiveVersion)
        return fail(error, QString::fromLatin1(kOlderSkinMessage));
    const qint64 nameBytes = readInt(archive, 4);
    // Done in 64 bits, so 16 + nameBytes cannot overflow.
    if (nameBytes < 0 || 16 + nameBytes > total)
        return fail(error, QStringLiteral("The name list of the skin archive (%1 bytes) runs past the end "
                                          "of the archive (%2 bytes)")
                               .arg(nameBytes)
                               .arg(total));
    // A final line break adds no entry, but an empty line inside the list becomes an entry with an
    // empty name that still needs a size slot.
    const QList<QByteArray> stored = splitLines(archive.sliced(16, nameBytes));
    const qint64 n = stored.size();
    if (n > kMaxEntries)
        return fail(
            error, QStringLiteral("The skin archive holds %1 entries; at most %2 are allowed").arg(n).arg(kMaxEntries));
    const qint64 tableAt = 16 + nameBytes;
    if (tableAt + 4 * n > total)
        return fail(error, QStringLiteral("The size table of the skin archive (%1 entries) runs past the "
                                          "end of the archive")
                               .arg(n));
    QList<qint64> sizes, offsets;
    qint64 sum = 0;
    // Offsets are running sums: sizes 10, 0 and 5 give offsets 0, 10 and 10.
    for (qint64 i = 0; i < n; ++i) {
        const qint64 s = readInt(archive, tableAt + 4 * i);
        if (s < 0)
            return fail(error,
                        QStringLiteral("Entry %1 of the skin archive has a negative size (%2)").arg(i + 1).arg(s));
        offsets.append(sum);
        sizes.append(s);
        sum += s;
    }
    const qint64 contentsAt = tableAt + 4 * n;
    // The sum cannot overflow: each size is below 2^31 and there are at most kMaxEntries of them.
    // Bytes beyond the sum are copied into contents_ but belong to no entry.
    if (sum > total - contentsAt)
        return fail(error, QStringLiteral("The entries of the skin archive need %1 bytes but only %2 "
                                          "follow the size table")
                               .arg(sum)
                               .arg(total - contentsAt));

    // writeArchive stores the entry count and the content size here; the loader keeps the two
    // values without checking them.
    header_[0] = quint32(readInt(archive, 8));
    header_[1] = quint32(readInt(archive, 12));
    // The members are assigned only now, after every check has passed.
    storedNames_ = stored;
    for (const QByteArray &name : stored)
        names_.append(asciiLower(name));
    sizes_ = std::move(sizes);
    offsets_ = std::move(offsets);
    contents_ = archive.sliced(contentsAt).toByteArray();
    return true;
}

// `i` must lie in [0, count()).
QByteArray SkinArchive::content(int i) const { return contents_.sliced(offsets_.at(i), sizes_.at(i)); }

// Linear scan in which the first of duplicate names wins; an empty result means either no such
// entry or an empty one.
QByteArray SkinArchive::find(QByteArrayView name) const
{
    const QByteArray wanted = asciiLower(name);
    for (int i = 0; i < count(); ++i)
        if (names_[i] == wanted)
            return content(i);
    return {};
}

// `text` is compared as given against lower-cased names, so upper-case letters in it never match.
// The returned entry carries the lower-cased name.
std::optional<SkinEntry> SkinArchive::findContaining(QByteArrayView text) const
{
    for (int i = 0; i < count(); ++i)
        if (names_[i].contains(text))
            return SkinEntry{names_[i], content(i)};
    return std::nullopt;
}

// Example: "skin\\img:Btn.bmp" gives "Btn.bmp", while "a.BMP" and "dir\\" give empty.
QByteArray bitmapEntryName(QByteArrayView value)
{
    qsizetype cut = -1;
    for (qsizetype i = 0; i < value.size(); ++i)
        if (value[i] == '\\' || value[i] == ':')
            cut = i;
    const QByteArrayView file = value.sliced(cut + 1);
    const qsizetype dot = file.lastIndexOf('.');
    if (file.isEmpty() || dot < 0 || file.sliced(dot) != QByteArrayView(".bmp"))
        return {};
    return file.toByteArray();
}

QImage SkinArchive::bitmap(QByteArrayView value) const
{
    const QByteArray name = bitmapEntryName(value);
    if (name.isEmpty())
        return {};
    const QByteArray bytes = find(name);
    if (bytes.isEmpty())
        return {};
    // reader.size() reads only the bitmap header, so an oversized or unreadable image is refused
    // before any pixels are decoded.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "BMP");
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > kMaxBitmapSide || declared.height() > kMaxBitmapSide)
        return {};
    return reader.read();
}

// Names are joined with CR LF so that splitLines recovers them. A name holding a line break would
// be read back as more entries than there are sizes.
QByteArray writeArchive(const QList<SkinEntry> &entries)
{
    QByteArray names;
    qint64 contentBytes = 0;
    for (const SkinEntry &e : entries) {
        names += e.name + "\r\n";
        contentBytes += e.content.size();
    }
    QByteArray out;
    appendInt(out, kArchiveVersion);
    appendInt(out, quint32(names.size()));
    appendInt(out, quint32(entries.size()));
    appendInt(out, quint32(contentBytes));
    out += names;
    for (const SkinEntry &e : entries)
        appendInt(out, quint32(e.content.size()));
    for (const SkinEntry &e : entries)
        out += e.content;
    return out;
}

// The prefix is the uncompressed archive size, which load passes to the decoder as its output
// length.
QByteArray writeSkinFile(const QList<SkinEntry> &entries)
{
    const QByteArray archive = writeArchive(entries);
    QByteArray out;
    appendInt(out, quint32(archive.size()));
    out += lzhuf::encode(archive);
    return out;
}

QByteArray embedSkinFile(QByteArrayView skinFile)
{
    QByteArray out;
    appendInt(out, quint32(skinFile.size()));
    out.append(skinFile.data(), skinFile.size());
    return out;
}

std::optional<QByteArray> embeddedSkinFile(QByteArrayView embedded, QString *error)
{
    if (embedded.size() < 4) {
        fail(error, QStringLiteral("The embedded skin is too short to hold its length"));
        return std::nullopt;
    }
    const qint64 length = readInt(embedded, 0);
    // A length of zero or less means nothing is embedded: the result is an empty array, not
    // nullopt, and `error` is left untouched.
    if (length <= 0)
        return QByteArray();
    // The subtraction is safe because at least four bytes were checked above.
    if (length > embedded.size() - 4) {
        fail(error,
             QStringLiteral("The embedded skin gives %1 bytes but holds only %2").arg(length).arg(embedded.size() - 4));
        return std::nullopt;
    }
    return embedded.sliced(4, length).toByteArray();
}

} // namespace cx::skins
