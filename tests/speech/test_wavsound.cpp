/*
 * Checks that ParseWave reads a real recording and hand-built RIFF/WAVE bytes, and that WaveFile
 * writes bytes ParseWave reads back. Three helpers build the inputs: Chunk frames any body, Format
 * wraps a 16-byte format body in a "fmt " chunk, and Riff puts the RIFF header around a chain of
 * chunks. With them each test can reorder, leave out or cut chunks. A refused input is expected to
 * come back with empty samples rather than an error.
 */
#include "speech/wavsound.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

using cx::speech::ParseWave;
using cx::speech::WaveSound;

namespace {

// Frames a body as a chunk: a four-byte id, the body length in little-endian without padding, the
// body, then one zero byte when the length is odd. For example, "abc" under "LIST" gives 4 + 4 + 3
// + 1 = 12 bytes.
QByteArray Chunk(const char *id, const QByteArray &body)
{
    QByteArray out(id, 4);
    char length[4];
    qToLittleEndian<quint32>(quint32(body.size()), length);
    out.append(length, 4).append(body);
    if (body.size() % 2)
        out.append('\0');
    return out;
}

QByteArray Format(quint16 kind, quint16 channels, quint32 rate, quint16 bits)
{
    // Only the format kind (offset 0), channels (2), rate (4) and bits per sample (14) are set;
    // the byte rate and block align between them stay zero.
    QByteArray body(16, '\0');
    qToLittleEndian<quint16>(kind, body.data());
    qToLittleEndian<quint16>(channels, body.data() + 2);
    qToLittleEndian<quint32>(rate, body.data() + 4);
    qToLittleEndian<quint16>(bits, body.data() + 14);
    return Chunk("fmt ", body);
}

QByteArray Riff(const QByteArray &chunks)
{
    QByteArray size(4, '\0');
    // The RIFF size counts the four-byte "WAVE" tag plus the chunks, not the eight bytes of "RIFF"
    // and the size field itself.
    qToLittleEndian<quint32>(quint32(chunks.size() + 4), size.data());
    return "RIFF" + size + "WAVE" + chunks;
}

} // namespace

TEST(WavSound, ParsesTheEntrySound)
{
    QFile file(QStringLiteral(CX_SOURCE_DIR "/resources/widgets/preko.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const WaveSound sound = ParseWave(file.readAll());
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.bitsPerSample, 16);
    EXPECT_GT(sound.samples.size(), 0);
    // The limit is two bytes per 16-bit mono sample at 22050 Hz, divided by five.
    EXPECT_LT(sound.samples.size(), 22050 * 2 / 5); // shorter than 0.2 s
}

TEST(WavSound, FindsTheDataAfterOtherChunks)
{
    const QByteArray samples("\x01\x02\x03\x04", 4);
    // An odd-length chunk is padded to an even length before the next one.
    const WaveSound sound = ParseWave(Riff(Format(1, 2, 44100, 16) + Chunk("LIST", "abc") + Chunk("data", samples)));
    EXPECT_EQ(sound.sampleRate, 44100);
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.samples, samples);
}

TEST(WavSound, RefusesWhatItCannotPlay)
{
    const QByteArray data = Chunk("data", QByteArray(8, '\x10'));
    // This is the one well-formed file. The truncated cases cut it, and the last check proves it
    // parses, so each refusal comes from its own defect. Cutting it to 30 bytes stops inside the
    // format body, which ends at byte 36; dropping 3 bytes cuts into the 8 data bytes.
    const QByteArray whole = Riff(Format(1, 1, 22050, 16) + data);
    const struct {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a wave file", QByteArray("not a wave file")},
        {"data without a format", QByteArray("RIFF\x10\0\0\0WAVEdata", 16)},
        {"data before the format", Riff(data + Format(1, 1, 22050, 16))},
        {"compressed", Riff(Format(3, 1, 22050, 16) + data)},
        {"8-bit", Riff(Format(1, 1, 22050, 8) + data)},
        {"no channels", Riff(Format(1, 0, 22050, 16) + data)},
        {"rate 0", Riff(Format(1, 1, 0, 16) + data)},
        {"truncated data", whole.left(whole.size() - 3)},
        {"truncated header", whole.left(30)},
        {"chunk longer than the file", Riff(Format(1, 1, 22050, 16)) + "data\xff\xff\xff\x7f"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(ParseWave(c.file).samples.isEmpty()) << c.what;
    EXPECT_FALSE(ParseWave(whole).samples.isEmpty());
}

TEST(WavSound, WrittenSamplesReadBack)
{
    // 32767 and -32768 are the 16-bit extremes, so the round trip checks that sign and range
    // survive.
    const cx::speech::Samples samples{16000, {0, 1, -1, 32767, -32768, 300}};
    const QByteArray file = cx::speech::WaveFile(samples);
    // A 44-byte header plus six 16-bit samples of two bytes each.
    EXPECT_EQ(file.size(), 44 + 12);
    const WaveSound sound = ParseWave(file);
    EXPECT_EQ(sound.sampleRate, 16000);
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.bitsPerSample, 16);
    ASSERT_EQ(sound.samples.size(), 12);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(qFromLittleEndian<qint16>(sound.samples.constData() + 2 * i), samples.data[size_t(i)]) << i;
    // No samples: a whole file with an empty data chunk.
    const QByteArray empty = cx::speech::WaveFile({16000, {}});
    EXPECT_EQ(empty.size(), 44);
    EXPECT_TRUE(ParseWave(empty).samples.isEmpty());
}
