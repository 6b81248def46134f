#pragma once

#include <exception>
#include <string>

#include "engine/Exceptions.h"

namespace game {

// A logging configuration the framework cannot use (a document of another version).
// There is no constructor from a serialised state: exceptions here are never
// serialised, so nothing could call one.
class LoggingConfigurationException : public engine::InvalidOperationException {
public:
    LoggingConfigurationException() : LoggingConfigurationException("the logging configuration is not valid") {}
    explicit LoggingConfigurationException(const std::string& message) : engine::InvalidOperationException(message) {}
    LoggingConfigurationException(const std::string& message, std::exception_ptr inner)
        : engine::InvalidOperationException(message), innerException(std::move(inner)) {}

    [[nodiscard]] const char* Kind() const noexcept override { return "LoggingConfigurationException"; }
    // The failure that caused this one, or null.
    [[nodiscard]] const std::exception_ptr& get_InnerException() const { return innerException; }

private:
    std::exception_ptr innerException;
};

}  // namespace game
