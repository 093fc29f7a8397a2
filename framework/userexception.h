#pragma once

#include <QString>
#include <exception>

namespace fw {

// The framework's user exception: thrown after the user has been told (its box was shown).
// Catching it is all a handler has to do; whoever catches it must not show it again.
class UserException : public std::exception {
public:
    UserException() = default;
    explicit UserException(QString text) : m_text(std::move(text)) {}
    const char* what() const noexcept override { return "fw::UserException"; }
    // The text that was shown, kept for logs and tests.
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace fw
