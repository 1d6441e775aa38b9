// One link to the provider: a TCP socket, optionally under TLS (OpenSSL, the certificate
// checked against the system's store, an extra CA file and the host name). Non-blocking: the
// session polls fd() with its other links and reads what came; a write waits, bounded, for the
// peer to take it. Every wait runs the session's tick between slices.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "transport/smpp/session_types.h"

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace ondapost::transport::smpp {

// Runs between two wait slices; false when the wait must end (the stop was asked).
using Tick = std::function<bool()>;
using Deadline = std::chrono::steady_clock::time_point;

struct LinkTarget {
    std::string host;
    int port = 0;
    bool tls = false;
    std::string extraCaFile;
};

class ProviderLink {
  public:
    ProviderLink() = default;
    ~ProviderLink();
    ProviderLink(const ProviderLink&) = delete;
    ProviderLink& operator=(const ProviderLink&) = delete;

    // Resolves, connects and, for TLS, shakes hands and checks the certificate, each step
    // within `deadline`. On a failure the link stays closed.
    SessionStatus Connect(const LinkTarget& target, Deadline deadline, const Tick& tick);

    // Appends what the socket holds now to `*into` without waiting. False when the peer
    // closed the link or it failed (`*status` says which).
    bool ReadAvailable(std::vector<std::uint8_t>* into, SessionStatus* status);

    // The whole buffer, waiting at most until `deadline` for the peer to take it.
    SessionStatus WriteAll(const std::vector<std::uint8_t>& octets, Deadline deadline,
                           const Tick& tick);

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    void Close();

  private:
    SessionStatus StartTls(const LinkTarget& target, Deadline deadline, const Tick& tick);
    // Waits for `events` on the socket until `deadline`, running `tick` between slices:
    // kNone when ready, kTimeout or kCancelled.
    SessionError WaitFor(short events, Deadline deadline, const Tick& tick);

    int fd_ = -1;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
};

}  // namespace ondapost::transport::smpp
