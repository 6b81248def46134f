#pragma once

#include <optional>
#include <string>

#include "engine/Exceptions.h"

namespace game {

// Why a web request failed; the numbers are the platform's web-exception statuses.
enum class WebExceptionStatus {
    Success = 0,
    NameResolutionFailure = 1,
    ConnectFailure = 2,
    ReceiveFailure = 3,
    SendFailure = 4,
    PipelineFailure = 5,
    RequestCanceled = 6,
    ProtocolError = 7,
    ConnectionClosed = 8,
    TrustFailure = 9,
    SecureChannelFailure = 10,
    ServerProtocolViolation = 11,
    KeepAliveFailure = 12,
    Pending = 13,
    Timeout = 14,
    ProxyNameResolutionFailure = 15,
    UnknownError = 16,
    MessageLengthLimitExceeded = 17,
};

// The enumerator's name ("Timeout"); "UnknownError" for a value outside the list.
[[nodiscard]] const char* WebExceptionStatusName(WebExceptionStatus status);

// A failed web request. When the server answered, the exception carries the
// answer's HTTP status code and status description ("Not Found").
class WebException : public engine::Exception {
public:
    WebException(WebExceptionStatus status, const std::string& message) : Exception(message), status(status) {}
    WebException(WebExceptionStatus status, const std::string& message, int statusCode, std::string description)
        : Exception(message), status(status), httpStatus(statusCode), statusDescription(std::move(description)) {}

    [[nodiscard]] const char* Kind() const noexcept override { return "WebException"; }
    [[nodiscard]] WebExceptionStatus get_Status() const { return status; }
    // Set when the failure carries an HTTP response.
    [[nodiscard]] const std::optional<int>& get_HttpStatus() const { return httpStatus; }
    [[nodiscard]] const std::string& get_StatusDescription() const { return statusDescription; }

private:
    WebExceptionStatus status;
    std::optional<int> httpStatus;
    std::string statusDescription;
};

}  // namespace game
