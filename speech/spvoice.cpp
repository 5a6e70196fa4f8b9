/*
 * Drives one voice. Speak connects on first use, then posts each text as a job to a worker object
 * in its own thread; the worker synthesises and posts the samples or the error back to this
 * object's thread. deliver plays the samples through the output, and fail disconnects and reports.
 * A generation counter, raised on each connect and disconnect, lets late results of an earlier
 * connection be dropped.
 */
#include "speech/spvoice.h"

#include "speech/speecherror.h"

#include <QThread>

namespace cx::speech {

SpeechBackend captureBackend(std::shared_ptr<CaptureLog> log)
{
    SpeechBackend b;
    // Only the output is replaced; the engine still comes from the default connectEngine.
    b.openOutput = [log](int) { return std::make_unique<CaptureOutput>(log); };
    return b;
}

TSpVoice::TSpVoice(QObject *parent) : QObject(parent) {}

// Disconnecting joins the worker thread, so no job can still refer to this object afterwards.
TSpVoice::~TSpVoice() { disconnectVoice(); }

void TSpVoice::setBackend(SpeechBackend backend)
{
    disconnectVoice();
    backend_ = std::move(backend);
}

void TSpVoice::connectVoice()
{
    // Nothing is kept unless every step succeeds, so a failed attempt leaves
    // the voice as it was and the next Speak starts afresh.
    auto engine = backend_.connectEngine();
    auto output = backend_.openOutput(engine->sampleRate());
    auto thread = std::make_unique<QThread>();
    thread->setObjectName(QStringLiteral("speech"));
    auto worker = std::make_unique<QObject>();
    worker->moveToThread(thread.get());
    thread->start();

    // Captured by the output's failure handler, so a late failure of this output is ignored once
    // the voice reconnects.
    const std::uint64_t generation = ++generation_;
    connect(
        output.get(), &AudioOutput::failed, this,
        [this, generation](const QString &message) { fail(generation, message); }, Qt::QueuedConnection);
    engine_ = std::move(engine);
    output_ = std::move(output);
    thread_ = std::move(thread);
    worker_ = std::move(worker);
    connected_ = true;
}

void TSpVoice::disconnectVoice()
{
    if (!connected_)
        return;
    connected_ = false;
    // Queued deliver and fail calls from the old worker now carry a stale generation and do
    // nothing.
    ++generation_;
    // Texts still waiting for synthesis are dropped with the worker.
    thread_->quit();
    // quit ends the event loop after the current job; waiting before deleting worker_ keeps its
    // thread from touching a destroyed object.
    thread_->wait();
    worker_.reset();
    thread_.reset();
    output_.reset();
    engine_.reset();
}

int TSpVoice::Speak(const QString &text, SpeakFlags)
{
    if (!connected_)
        connectVoice();
    // Stream numbers keep rising across reconnections, so a number never names two texts.
    const int stream = ++lastStream_;
    emit queued(stream, text);

    const SpeechText parsed = parseSpeechText(text);
    const std::uint64_t generation = generation_;
    // The worker only reads the engine through its own reference, and this
    // object outlives every job because disconnecting joins the thread.
    QMetaObject::invokeMethod(
        worker_.get(),
        [this, engine = engine_, parsed, generation, stream] {
            try {
                // Jobs run one at a time in the worker's event loop, so texts are synthesised in
                // the order Speak queued them.
                Samples samples = engine->synthesize(parsed.text, parsed.langId);
                QMetaObject::invokeMethod(
                    this, [this, generation, stream, s = std::move(samples)] { deliver(generation, stream, s); },
                    Qt::QueuedConnection);
            } catch (const SpeechError &e) {
                QMetaObject::invokeMethod(
                    this, [this, generation, m = e.message()] { fail(generation, m); }, Qt::QueuedConnection);
            }
        },
        Qt::QueuedConnection);
    return stream;
}

void TSpVoice::deliver(std::uint64_t generation, int stream, const Samples &samples)
{
    // Both checks are needed: connected_ catches a disconnect, and generation catches a disconnect
    // followed by a new connection.
    if (generation != generation_ || !connected_)
        return;
    output_->play(stream, samples);
    emit spoken(stream, samples.seconds());
}

void TSpVoice::fail(std::uint64_t generation, const QString &message)
{
    if (generation != generation_ || !connected_)
        return;
    // Disconnected before emitting, so a handler that calls Speak reconnects.
    disconnectVoice();
    emit errorOccurred(message);
}

} // namespace cx::speech
