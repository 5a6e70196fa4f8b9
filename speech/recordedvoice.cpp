/*
 * Puts recorded syllables ahead of the synthesiser for Mandarin text. The index file maps a
 * character to a syllable name. recordingFor turns an exact match into a path under the folder
 * when that file exists, and decodeMp3 turns the file into 16-bit mono samples at the
 * synthesiser's rate with libmpg123. RecordedVoice reads the index once, on the first Mandarin
 * text, and falls back to the synthesiser for unmatched text, other languages and recordings that
 * fail to decode.
 */
#include "speech/recordedvoice.h"

#include "speech/speecherror.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <mpg123.h>

namespace cx::speech {
namespace {

// A text the synthesiser would read in Mandarin, which is what the
// recordings are.
bool isMandarin(std::uint16_t langId)
{
    // Compares voice names rather than ids, so any language that maps to the Mandarin voice
    // counts, including those that only reach it through the default case.
    return std::strcmp(voiceForLanguage(langId), voiceForLanguage(kLangChinesePrc)) == 0;
}

QString syllableFile(const QString &folder, const QString &syllable)
{
    // For example, folder "dat/voice" and syllable "ma1" give "dat/voice/ma1.mp3".
    return folder + QLatin1Char('/') + syllable + QStringLiteral(".mp3");
}

// One decoder handle, closed and freed however decoding ends.
struct Decoder {
    mpg123_handle *h = nullptr;
    ~Decoder()
    {
        if (h) {
            mpg123_close(h);
            mpg123_delete(h);
        }
    }
};

} // namespace

SyllableRecordings::SyllableRecordings(const QString &folder) : folder_(folder)
{
    QFile index(folder + QLatin1Char('/') + QLatin1String(kVoiceIndex));
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QStringList lines = QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        // A line needs exactly one tab and both fields. The syllable is trimmed of trailing spaces
        // or a carriage return; the character is kept as it stands. A repeated character keeps its
        // last line, because insert replaces.
        if (f.size() == 2 && !f[0].isEmpty() && !f[1].isEmpty())
            syllables_.insert(f[0], f[1].trimmed());
    }
}

QString SyllableRecordings::recordingFor(const QString &text) const
{
    const auto it = syllables_.find(text);
    if (it == syllables_.end())
        return {};
    const QString path = syllableFile(folder_, *it);
    // An indexed syllable without its file counts as unrecorded.
    return QFileInfo(path).isFile() ? path : QString();
}

Samples decodeMp3(const QString &path, int sampleRate)
{
    static std::once_flag init;
    // The library's global setup runs once before any handle is made, whichever thread decodes
    // first.
    std::call_once(init, [] { mpg123_init(); });
    auto fail = [&](const char *why) {
        throw SpeechError(QStringLiteral("无法播放录音“%1”：%2").arg(path, QString::fromUtf8(why)));
    };
    Decoder d;
    int err = MPG123_OK;
    d.h = mpg123_new(nullptr, &err);
    if (!d.h)
        fail(mpg123_plain_strerror(err));
    // Mono at the synthesiser's rate, so recordings and synthesis share one
    // sound output; the library resamples.
    mpg123_param(d.h, MPG123_FLAGS, MPG123_MONO_MIX | MPG123_QUIET, 0);
    mpg123_param(d.h, MPG123_FORCE_RATE, sampleRate, 0);
    // Clearing every output format and then allowing only this one makes the decoder hand out
    // exactly 16-bit mono at sampleRate.
    mpg123_format_none(d.h);
    if (mpg123_format(d.h, sampleRate, MPG123_MONO, MPG123_ENC_SIGNED_16) != MPG123_OK)
        fail(mpg123_strerror(d.h));
    if (mpg123_open(d.h, QFile::encodeName(path).constData()) != MPG123_OK)
        fail(mpg123_strerror(d.h));
    Samples out;
    out.sampleRate = sampleRate;
    std::int16_t buffer[4096];
    for (;;) {
        std::size_t done = 0;
        err = mpg123_read(d.h, buffer, sizeof buffer, &done);
        // Bytes of the last read are kept even when it reports the end; dividing done by two turns
        // bytes into samples.
        out.data.insert(out.data.end(), buffer, buffer + done / sizeof(std::int16_t));
        if (err == MPG123_DONE)
            break;
        // A format change mid-stream is accepted, since only the one output format is allowed.
        if (err != MPG123_OK && err != MPG123_NEW_FORMAT)
            fail(mpg123_strerror(d.h));
    }
    // A file that decodes to nothing counts as damaged, so the caller falls back to synthesis.
    if (out.data.empty())
        fail("no sound in the file");
    return out;
}

RecordedVoice::RecordedVoice(std::shared_ptr<SpeechEngine> synthesiser, const QString &folder)
    : synthesiser_(std::move(synthesiser)), folder_(folder)
{}

Samples RecordedVoice::synthesize(const QString &text, std::uint16_t langId)
{
    if (isMandarin(langId)) {
        // Loaded lazily on the calling thread; call_once also makes concurrent first calls wait
        // for the single load.
        std::call_once(indexRead_, [this] { recordings_.emplace(folder_); });
        if (const QString path = recordings_->recordingFor(text); !path.isEmpty()) {
            try {
                return decodeMp3(path, sampleRate());
            } catch (const SpeechError &) {
                // A damaged recording: the synthesiser still reads the character.
            }
        }
    }
    // Reached for non-Mandarin text, text without a recording, or a recording that failed to
    // decode.
    return synthesiser_->synthesize(text, langId);
}

std::shared_ptr<SpeechEngine> connectVoice(const QString &folder)
{
    return std::make_shared<RecordedVoice>(connectEspeak(), folder);
}

} // namespace cx::speech
