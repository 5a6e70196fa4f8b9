#pragma once
// Wave files: the sounds of the controls, played as they are, and spoken
// text written out.

#include "speech/engine.h"

#include <QByteArray>

namespace cx::speech {

// The 16-bit PCM samples of a RIFF wave file and their format.
struct WaveSound {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    QByteArray samples;
};

// Empty samples for anything but a whole 16-bit PCM wave file with a format
// chunk before its data chunk.
WaveSound ParseWave(const QByteArray &file);

// The wave file of mono 16-bit `samples`, as ParseWave reads it back.
QByteArray WaveFile(const Samples &samples);

// Plays `sound` on the default output to its end, running an event loop that
// leaves user input queued. Returns at once for empty samples, without an
// output device, or for a format the device cannot play.
void PlayWave(const WaveSound &sound);

} // namespace cx::speech
