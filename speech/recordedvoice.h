#pragma once
// The recorded voice: syllables read by a person, one MP3 file per syllable
// and tone (ma3.mp3), with an index of the syllable each character is read
// with (readings.txt: one "妈<TAB>ma1" a line). The store builder puts both
// in dat/voice/. A text that is one character with a recorded reading is
// played from its recording; anything else (a word, a sentence, a character
// without a reading or without its file, another language) goes to the
// synthesiser as before.

#include "speech/engine.h"

#include <QHash>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

namespace cx::speech {

// Where the program finds the recordings, relative to the working directory.
inline constexpr char kVoiceFolder[] = "dat/voice";
inline constexpr char kVoiceIndex[] = "readings.txt";

class SyllableRecordings {
public:
    // Reads the index of folder; without one there are no recordings.
    explicit SyllableRecordings(const QString &folder);

    int size() const { return int(syllables_.size()); }
    // The recording that reads text: its file when text is one character
    // whose syllable is indexed and recorded; empty otherwise.
    QString recordingFor(const QString &text) const;

private:
    QString folder_;
    QHash<QString, QString> syllables_; // character → syllable ("ma1")
};

// The MP3 file decoded to 16-bit mono at sampleRate. Throws SpeechError when
// the file cannot be read or decoded.
Samples decodeMp3(const QString &path, int sampleRate);

// Plays the recordings of folder where they read the text, and hands every
// other text to the synthesiser. The index is read by the first synthesize,
// on the voice's worker thread, not while the window connects its voice.
class RecordedVoice final : public SpeechEngine {
public:
    RecordedVoice(std::shared_ptr<SpeechEngine> synthesiser, const QString &folder);
    Samples synthesize(const QString &text, std::uint16_t langId) override;
    int sampleRate() const override { return synthesiser_->sampleRate(); }

private:
    std::shared_ptr<SpeechEngine> synthesiser_;
    QString folder_;
    std::once_flag indexRead_;
    std::optional<SyllableRecordings> recordings_;
};

// The voice the windows speak with: the recordings of folder in front of
// the espeak-ng engine. Throws SpeechError as connectEspeak does.
std::shared_ptr<SpeechEngine> connectVoice(const QString &folder = QString::fromLatin1(kVoiceFolder));

} // namespace cx::speech
