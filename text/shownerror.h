#pragma once
#include <QString>
#include <stdexcept>

namespace cx::text {

// An error whose text is shown to the user as it stands, so it says in plain
// words what went wrong and, where it can, what to do about it. Each layer
// throws its own kind (data::DataError, speech::SpeechError), so a catch of
// one kind catches that kind alone; the application shows any of them by its
// message().
class ShownError : public std::runtime_error {
public:
    explicit ShownError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace cx::text
