/*
 * Reads, writes and plays PCM WAV data. ParseWave walks the RIFF chunks of a file and returns the
 * format with the sample bytes of the first data chunk after a format chunk, or an empty WaveSound
 * for anything it cannot play. WaveFile writes Samples as a 16-bit mono WAV. PlayWave plays a
 * parsed sound on the default output and blocks until it ends.
 */
#include "speech/wavsound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <climits>

namespace cx::speech {
namespace {

constexpr quint16 kPcm = 1;
constexpr quint32 kFormatLength = 16; // the PCM format chunk's body

} // namespace

WaveSound ParseWave(const QByteArray &file)
{
    WaveSound sound;
    // The first twelve bytes are the RIFF header: the tag, a total size this code skips, and the
    // WAVE form type.
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return sound;
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(file.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at); };
    bool haveFormat = false;
    // Each chunk starts with an 8-byte header, a four-letter id and a little-endian body length; a
    // header that does not fit ends the walk.
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype length = u32(at + 4);
        const qsizetype body = at + 8;
        // A length running past the end of the file makes the whole file unplayable.
        if (length > file.size() - body)
            return WaveSound();
        // A shorter format chunk is skipped like an unknown one. Only format tag 1 (PCM) is
        // accepted, with channels at offset 2, rate at 4 and bits per sample at 14 of the body.
        if (id == "fmt " && length >= kFormatLength) {
            if (u16(body) != kPcm)
                return WaveSound();
            sound.channels = u16(body + 2);
            sound.sampleRate = int(std::min<quint32>(u32(body + 4), INT_MAX));
            sound.bitsPerSample = u16(body + 14);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            sound.samples = file.mid(body, length);
            // A rate of 0 would leave the playing time undefined.
            const bool playable = sound.bitsPerSample == 16 && sound.channels > 0 && sound.sampleRate > 0;
            return playable ? sound : WaveSound();
        }
        // Bodies are padded to an even length: a 5-byte chunk at 12 puts the next one at 12 + 8 +
        // 5 + 1 = 26.
        at = body + length + (length & 1);
    }
    return WaveSound();
}

QByteArray WaveFile(const Samples &samples)
{
    const quint32 bytes = quint32(samples.data.size() * 2);
    QByteArray file;
    file.reserve(qsizetype(44 + bytes));
    const auto u16 = [&](quint16 v) {
        char le[2];
        qToLittleEndian(v, le);
        file.append(le, 2);
    };
    const auto u32 = [&](quint32 v) {
        char le[4];
        qToLittleEndian(v, le);
        file.append(le, 4);
    };
    file.append("RIFF");
    // The RIFF size counts everything after its own field: 1000 samples are 2000 data bytes, so
    // this field is 2036 and the file is 2044 bytes.
    u32(4 + 8 + kFormatLength + 8 + bytes);
    file.append("WAVEfmt ");
    u32(kFormatLength);
    u16(kPcm);
    u16(1);                               // channels
    u32(quint32(samples.sampleRate));     // frames per second
    u32(quint32(samples.sampleRate) * 2); // bytes per second
    u16(2);                               // bytes per frame
    u16(16);                              // bits per sample
    file.append("data");
    u32(bytes);
    // The cast keeps the bit pattern, so negative samples are written in two's complement.
    for (std::int16_t v : samples.data)
        u16(quint16(v));
    return file;
}

void PlayWave(const WaveSound &sound)
{
    if (sound.samples.isEmpty() || sound.sampleRate <= 0 || sound.channels <= 0)
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    // QBuffer needs a non-const array to read from, hence the local copy.
    QByteArray samples = sound.samples;
    QBuffer buffer(&samples);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, format);
    QEventLoop loop;
    // Connected before start, so even an immediate idle or stop quits the loop.
    QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            loop.quit();
    });
    // A device that never reports the end must not hold the caller forever.
    const qint64 ms = qint64(samples.size()) * 1000 / (qint64(sound.sampleRate) * sound.channels * 2);
    QTimer::singleShot(std::chrono::milliseconds(ms + 500), &loop, &QEventLoop::quit);
    sink.start(&buffer);
    if (sink.error() != QAudio::NoError)
        return;
    // Blocks the caller in a nested event loop, with user input left out, until the sound ends or
    // the timer fires.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    sink.stop();
}

} // namespace cx::speech
