#pragma once
#include <QString>
#include <stdexcept>

// The one error type of the data-access layer and the rules above it. Handlers catch it where
// the behaviour says a failure is ignored or reported; anything else reaches the crash layer.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
