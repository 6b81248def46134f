/*
 * Turns a web-exception status into the text of its enumerator through one switch; the results are
 * string literals, so they stay valid for the whole run and the caller must not free them.
 */
#include "services/WebException.h"

namespace game {

const char* WebExceptionStatusName(WebExceptionStatus status) {
    switch (status) {
        case WebExceptionStatus::Success: return "Success";
        case WebExceptionStatus::NameResolutionFailure: return "NameResolutionFailure";
        case WebExceptionStatus::ConnectFailure: return "ConnectFailure";
        case WebExceptionStatus::ReceiveFailure: return "ReceiveFailure";
        case WebExceptionStatus::SendFailure: return "SendFailure";
        case WebExceptionStatus::PipelineFailure: return "PipelineFailure";
        case WebExceptionStatus::RequestCanceled: return "RequestCanceled";
        case WebExceptionStatus::ProtocolError: return "ProtocolError";
        case WebExceptionStatus::ConnectionClosed: return "ConnectionClosed";
        case WebExceptionStatus::TrustFailure: return "TrustFailure";
        case WebExceptionStatus::SecureChannelFailure: return "SecureChannelFailure";
        case WebExceptionStatus::ServerProtocolViolation: return "ServerProtocolViolation";
        case WebExceptionStatus::KeepAliveFailure: return "KeepAliveFailure";
        case WebExceptionStatus::Pending: return "Pending";
        case WebExceptionStatus::Timeout: return "Timeout";
        case WebExceptionStatus::ProxyNameResolutionFailure: return "ProxyNameResolutionFailure";
        case WebExceptionStatus::UnknownError: return "UnknownError";
        case WebExceptionStatus::MessageLengthLimitExceeded: return "MessageLengthLimitExceeded";
    }
    // Reached for a number cast to the enum that matches no case, such as 18. The switch has no
    // default, so a compiler that warns about unhandled enumerators can point out one added to the
    // enum but not here.
    return "UnknownError";
}

}  // namespace game
