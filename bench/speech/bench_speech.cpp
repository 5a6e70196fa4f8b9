// Speech costs: synthesising a word and an explanation-length text (the work
// of the worker thread), the Speak call itself (the cost on the UI thread),
// a window's first Speak, which connects its voice; and one character read
// from its recording beside the same character synthesised.
#include "speech/recordedvoice.h"
#include "speech/spvoice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>

using namespace cx::speech;

namespace {

const QString kWord = QStringLiteral("汉语");
const QString kLong = QStringLiteral("汉语是汉族的语言，也是中国的通用语言，在世界上使用人数最多。");

void BM_SynthesizeWord(benchmark::State &state)
{
    const auto engine = connectEspeak();
    double seconds = 0;
    for (auto _ : state)
        seconds = engine->synthesize(kWord, kLangChinesePrc).seconds();
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SynthesizeWord)->Unit(benchmark::kMillisecond);

void BM_SynthesizeSentence(benchmark::State &state)
{
    const auto engine = connectEspeak();
    double seconds = 0;
    for (auto _ : state)
        seconds = engine->synthesize(kLong, kLangChinesePrc).seconds();
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SynthesizeSentence)->Unit(benchmark::kMillisecond);

// A connected voice: Speak only queues the text for the worker.
void BM_SpeakOnConnectedVoice(benchmark::State &state)
{
    TSpVoice voice;
    voice.setBackend(captureBackend(std::make_shared<CaptureLog>()));
    voice.Speak(QString(kChineseTag) + kWord, SVSFlagsAsync);
    for (auto _ : state)
        voice.Speak(QString(kChineseTag) + kWord, SVSFlagsAsync);
}
BENCHMARK(BM_SpeakOnConnectedVoice)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A window's first Speak: joins the running engine, opens the output and
// starts the worker (the voice is then destroyed, which joins the worker).
void BM_FirstSpeak(benchmark::State &state)
{
    connectEspeak();
    for (auto _ : state) {
        TSpVoice voice;
        voice.setBackend(captureBackend(std::make_shared<CaptureLog>()));
        voice.Speak(QString(kChineseTag) + kWord, SVSFlagsAsync);
    }
}
BENCHMARK(BM_FirstSpeak)->Unit(benchmark::kMillisecond);

// One character: decoding its recorded syllable (a file of a few kilobytes)
// against synthesising it.
void BM_CharacterRecorded(benchmark::State &state)
{
    const int rate = connectEspeak()->sampleRate();
    const QString file = QStringLiteral(CX_SOURCE_DIR "/tests/stores/fixtures/voice/zhong1.mp3");
    double seconds = 0;
    for (auto _ : state)
        seconds = decodeMp3(file, rate).seconds();
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_CharacterRecorded)->Unit(benchmark::kMillisecond);

void BM_CharacterSynthesised(benchmark::State &state)
{
    const auto engine = connectEspeak();
    double seconds = 0;
    for (auto _ : state)
        seconds = engine->synthesize(QStringLiteral("中"), kLangChinesePrc).seconds();
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_CharacterSynthesised)->Unit(benchmark::kMillisecond);

// The index of the recordings (some 20,000 characters in a built
// dat/voice/), read once per voice by its first synthesize on the worker
// thread.
void BM_ReadVoiceIndex(benchmark::State &state)
{
    const QString folder = QStringLiteral(CX_SOURCE_DIR "/dat/voice");
    if (!QFileInfo::exists(folder + QStringLiteral("/readings.txt"))) {
        state.SkipWithError("no dat/voice/ in the source tree: run cxtool build-stores --out dat");
        return;
    }
    int n = 0;
    for (auto _ : state)
        n = SyllableRecordings(folder).size();
    state.counters["characters"] = n;
}
BENCHMARK(BM_ReadVoiceIndex)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
