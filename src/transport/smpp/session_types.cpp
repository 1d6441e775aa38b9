/*
 * Maps each SessionError to the short English phrase that logs and report details show for it.
 */
#include "transport/smpp/session_types.h"

namespace ondapost::transport::smpp {

// The switch has no default, so a compiler that warns on unhandled enumerators flags a new error
// left unnamed here. Each result is a string literal, valid for the whole program.
const char* SessionErrorName(SessionError error) {
    switch (error) {
        case SessionError::kNone:
            return "no error";
        case SessionError::kCancelled:
            return "cancelled";
        case SessionError::kBadAccount:
            return "account incomplete or invalid";
        case SessionError::kNotOpen:
            return "session not open";
        case SessionError::kResolveFailed:
            return "host name does not resolve";
        case SessionError::kConnectFailed:
            return "connection refused or unreachable";
        case SessionError::kTimeout:
            return "no answer in time";
        case SessionError::kTlsFailed:
            return "TLS handshake failed";
        case SessionError::kCertificateRejected:
            return "certificate rejected";
        case SessionError::kBindRefused:
            return "bind refused";
        case SessionError::kLinkLost:
            return "link lost";
        case SessionError::kProtocolError:
            return "protocol error";
        case SessionError::kUnbound:
            return "unbound by the provider";
    }
    // Reached only by a value outside the named enumerators, such as an integer cast to
    // SessionError, since every case returns.
    return "unknown error";
}

}  // namespace ondapost::transport::smpp
