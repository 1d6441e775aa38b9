/*
 * Opens and drives one non-blocking TCP connection to the provider, optionally wrapped in an
 * OpenSSL client session. Connect resolves the host, on a detached thread unless it is a literal
 * address, then tries each address in turn and, for TLS, runs StartTls; on any failure Close
 * releases fd_, context_ and ssl_. Waits go through WaitFor or SliceMs, which poll in slices no
 * longer than platform::kPumpSlice and run the tick between them. A stop or the deadline is
 * therefore noticed within one slice. ReadAvailable drains without blocking, and WriteAll loops
 * until everything is sent.
 */
#include "transport/smpp/provider_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/pump.h"

namespace ondapost::transport::smpp {
namespace {

using Clock = std::chrono::steady_clock;

// A failure carries no command status, only the error kind and the text for the log.
SessionStatus Failed(SessionError error, std::string detail) {
    return {error, 0, std::move(detail)};
}

// Takes the oldest queued OpenSSL error and clears the rest, so a later message does not pick up a
// stale one; gives an empty text when none was queued.
std::string OpenSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return std::string();
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Milliseconds for one slice: the time left, rounded up and clamped between 0 and
// platform::kPumpSlice. With 0.3 ms left it gives 1, not 0, so a wait does not spin; with the
// deadline past it gives 0 and poll returns at once.
int SliceMs(Deadline deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(
        std::clamp(left, std::chrono::milliseconds(0), platform::kPumpSlice).count());
}

// OpenSSL writes with write(), which raises SIGPIPE on a link the peer closed and would end
// the program. While it writes the signal is blocked in this thread, and one raised is taken
// back before the mask is restored, so the write just fails.
class SigpipeBlocked {
  public:
    SigpipeBlocked() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        // The pending set is taken before blocking. A SIGPIPE already pending is thus told apart
        // from one this write raises, and is not swallowed.
        sigpending(&before_);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeBlocked() {
        sigset_t pending;
        sigpending(&pending);
        // Only a SIGPIPE that became pending while blocked is consumed, with a zero timeout so
        // this never waits.
        if (sigismember(&pending, SIGPIPE) && !sigismember(&before_, SIGPIPE)) {
            const timespec none{0, 0};
            sigtimedwait(&pipe_, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeBlocked(const SigpipeBlocked&) = delete;
    SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

  private:
    sigset_t pipe_;
    sigset_t before_;
    sigset_t old_;
};

// getaddrinfo has no timeout of its own: it runs on a thread of its own, and a lookup that
// outlives its wait is left to finish and free its answer there.
struct Lookup {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // Set by the waiter when it gives up; the lookup thread then frees its own answer instead of
    // publishing it.
    bool abandoned = false;
    int result = 0;
    addrinfo* found = nullptr;
};

struct AddressList {
    addrinfo* list = nullptr;
    ~AddressList() {
        if (list != nullptr)
            ::freeaddrinfo(list);
    }
};

bool IsIpAddress(const std::string& host) {
    in6_addr address{};
    return ::inet_pton(AF_INET, host.c_str(), &address) == 1 ||
           ::inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

// A numeric host is parsed in place. A name is looked up on a detached thread while this thread
// waits in slices, running tick between them. On success `addresses` owns the list.
SessionStatus Resolve(const LinkTarget& target, Deadline deadline, const Tick& tick,
                      AddressList* addresses) {
    if (IsIpAddress(target.host)) {  // nothing to look up: no thread, no wait
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
        const int result = ::getaddrinfo(target.host.c_str(), std::to_string(target.port).c_str(),
                                         &hints, &addresses->list);
        if (result != 0 || addresses->list == nullptr) {
            return Failed(SessionError::kResolveFailed,
                          target.host + " is not a usable address: " + ::gai_strerror(result));
        }
        return {};
    }
    // Shared, so the record outlives this call when the lookup is abandoned and the thread
    // finishes later.
    auto lookup = std::make_shared<Lookup>();
    const std::string host = target.host;
    const std::string service = std::to_string(target.port);
    // host and service are copied into the thread, which may still run after target is gone.
    std::thread([lookup, host, service] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int result = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
        // Publishing and the abandoned check happen under one mutex, so the answer is either
        // handed over or freed, exactly once.
        std::lock_guard lock(lookup->mutex);
        if (lookup->abandoned) {
            if (found != nullptr)
                ::freeaddrinfo(found);
            return;
        }
        lookup->result = result;
        lookup->found = found;
        lookup->done = true;
        lookup->finished.notify_all();
    }).detach();

    std::unique_lock lock(lookup->mutex);
    for (;;) {
        lookup->finished.wait_for(lock, std::chrono::milliseconds(SliceMs(deadline)),
                                  [&] { return lookup->done; });
        if (lookup->done)
            break;
        // The lock is released around tick, which may run the window's events for a while. The
        // lookup thread can finish meanwhile, so done is checked again after relocking.
        const bool late = Clock::now() >= deadline;
        lock.unlock();
        const bool goOn = !late && tick();
        lock.lock();
        if (lookup->done)
            break;
        if (!goOn) {
            lookup->abandoned = true;
            return late
                       ? Failed(SessionError::kTimeout, "no answer from the name lookup of " + host)
                       : Failed(SessionError::kCancelled, "cancelled");
        }
    }
    if (lookup->result != 0 || lookup->found == nullptr) {
        return Failed(SessionError::kResolveFailed,
                      host + " does not resolve: " + ::gai_strerror(lookup->result));
    }
    addresses->list = lookup->found;
    return {};
}

}  // namespace

ProviderLink::~ProviderLink() {
    Close();
}

void ProviderLink::Close() {
    if (ssl_ != nullptr) {
        SigpipeBlocked blocked;
        // Called once, under SigpipeBlocked because it may write to a link the peer already
        // closed.
        SSL_shutdown(ssl_);  // one close_notify, not waited for
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    if (context_ != nullptr) {
        SSL_CTX_free(context_);
        context_ = nullptr;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Leaves OpenSSL's error queue empty for the next link on this thread.
    ERR_clear_error();
}

SessionError ProviderLink::WaitFor(short events, Deadline deadline, const Tick& tick) {
    for (;;) {
        pollfd entry{fd_, events, 0};
        const int ready = ::poll(&entry, 1, SliceMs(deadline));
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return SessionError::kNone;  // the next call says what happened
        // A slice that ended without events, or one cut by EINTR, checks the deadline before the
        // tick. An expired wait therefore reports kTimeout even when a stop was asked too.
        if (Clock::now() >= deadline)
            return SessionError::kTimeout;
        if (!tick())
            return SessionError::kCancelled;
    }
}

SessionStatus ProviderLink::Connect(const LinkTarget& target, Deadline deadline, const Tick& tick) {
    // Any previous socket and TLS state is released first, so a link can be reconnected in place.
    Close();
    AddressList addresses;
    SessionStatus status = Resolve(target, deadline, tick, &addresses);
    if (!status.ok())
        return status;
    const std::string where = target.host + ":" + std::to_string(target.port);
    // Kept only if no address yields a socket; each failed connect replaces it with that address's
    // error.
    status = Failed(SessionError::kConnectFailed, "no address for " + where);
    for (const addrinfo* address = addresses.list; address != nullptr; address = address->ai_next) {
        // Non-blocking from creation, so connect returns EINPROGRESS and the wait stays under the
        // deadline and the tick.
        fd_ = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                       address->ai_protocol);
        if (fd_ < 0)
            continue;
        int error = 0;
        if (::connect(fd_, address->ai_addr, address->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                // A timeout or a stop ends the whole attempt, not just this address, since every
                // address shares one deadline.
                const SessionError waited = WaitFor(POLLOUT, deadline, tick);
                if (waited != SessionError::kNone) {
                    Close();
                    return waited == SessionError::kTimeout
                               ? Failed(waited, "no connection to " + where + " in time")
                               : Failed(waited, "cancelled");
                }
                // Writable only says the attempt finished; SO_ERROR tells whether it connected (0)
                // or why not.
                socklen_t size = sizeof error;
                if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                    error = errno;
            }
        }
        if (error == 0)
            break;
        status = Failed(SessionError::kConnectFailed,
                        "cannot connect to " + where + ": " + std::strerror(error));
        // Leaves fd_ at -1, so the next address starts clean and the check after the loop sees
        // whether any address worked.
        Close();
    }
    if (fd_ < 0)
        return status;
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (!target.tls)
        return {};
    status = StartTls(target, deadline, tick);
    if (!status.ok())
        Close();
    return status;
}

SessionStatus ProviderLink::StartTls(const LinkTarget& target, Deadline deadline,
                                     const Tick& tick) {
    context_ = SSL_CTX_new(TLS_client_method());
    if (context_ == nullptr)
        return Failed(SessionError::kTlsFailed, "no TLS context: " + OpenSslError());
    // TLS 1.2 is the lowest version accepted, and SSL_VERIFY_PEER makes the handshake fail on a
    // certificate that does not verify.
    SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
    SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
    // Partial writes let SSL_write return the count it sent, which WriteAll adds to done.
    SSL_CTX_set_mode(context_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (SSL_CTX_set_default_verify_paths(context_) != 1)
        return Failed(SessionError::kTlsFailed, "the system's certificates do not load");
    if (!target.extraCaFile.empty() &&
        SSL_CTX_load_verify_locations(context_, target.extraCaFile.c_str(), nullptr) != 1) {
        return Failed(SessionError::kTlsFailed,
                      "the certificate file " + target.extraCaFile + " does not load");
    }
    ssl_ = SSL_new(context_);
    // Returning here leaves context_ and ssl_ set; the caller's Close frees them.
    if (ssl_ == nullptr || SSL_set_fd(ssl_, fd_) != 1)
        return Failed(SessionError::kTlsFailed, "no TLS session: " + OpenSslError());
    // The certificate must name the host we asked for: its address or its name.
    if (IsIpAddress(target.host)) {
        // A literal address is checked against the certificate's IP entries. A name is sent as SNI
        // and set as the host the certificate must match.
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), target.host.c_str());
    } else {
        // SSL_set_tlsext_host_name, without its C cast.
        SSL_ctrl(ssl_, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                 const_cast<char*>(target.host.c_str()));
        SSL_set1_host(ssl_, target.host.c_str());
    }
    // The handshake runs in steps on the non-blocking socket: each WANT_READ or WANT_WRITE waits
    // for that direction, then SSL_connect is called again.
    for (;;) {
        int result;
        {
            SigpipeBlocked blocked;
            result = SSL_connect(ssl_);
        }
        if (result == 1)
            return {};
        const int error = SSL_get_error(ssl_, result);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
            const SessionError waited =
                WaitFor(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, deadline, tick);
            if (waited == SessionError::kTimeout)
                return Failed(waited, "no TLS handshake with " + target.host + " in time");
            if (waited == SessionError::kCancelled)
                return Failed(waited, "cancelled");
            continue;
        }
        // A verification error is checked first, so a rejected certificate gets its own error kind
        // and reason; anything else is a TLS failure with OpenSSL's text.
        const long verified = SSL_get_verify_result(ssl_);
        if (verified != X509_V_OK) {
            return Failed(SessionError::kCertificateRejected,
                          "the certificate of " + target.host +
                              " is rejected: " + X509_verify_cert_error_string(verified));
        }
        const std::string why = OpenSslError();
        return Failed(SessionError::kTlsFailed, "TLS handshake with " + target.host + " failed" +
                                                    (why.empty() ? "" : ": " + why));
    }
}

bool ProviderLink::ReadAvailable(std::vector<std::uint8_t>* into, SessionStatus* status) {
    if (fd_ < 0) {
        *status = Failed(SessionError::kLinkLost, "the link is closed");
        return false;
    }
    // Reads in 16 KiB chunks until the socket, or OpenSSL, has nothing more, appending everything
    // to `into`.
    std::uint8_t chunk[16384];
    for (;;) {
        if (ssl_ != nullptr) {
            // TLS is read until WANT_READ, because OpenSSL can hold decrypted data the socket's
            // poll no longer shows; stopping early could leave a PDU unread.
            const int got = SSL_read(ssl_, chunk, sizeof chunk);
            if (got > 0) {
                into->insert(into->end(), chunk, chunk + got);
                continue;
            }
            // WANT_WRITE also counts as nothing more to read now; ZERO_RETURN is the peer's
            // close_notify.
            const int error = SSL_get_error(ssl_, got);
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
                return true;
            *status =
                Failed(SessionError::kLinkLost, error == SSL_ERROR_ZERO_RETURN
                                                    ? "the provider closed the link"
                                                    : "the TLS link failed: " + OpenSslError());
            return false;
        }
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got > 0) {
            into->insert(into->end(), chunk, chunk + got);
            // A short read emptied the socket: asking again would only hear EAGAIN.
            if (static_cast<std::size_t>(got) < sizeof chunk)
                return true;
            continue;
        }
        // A read interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        *status = Failed(SessionError::kLinkLost,
                         got == 0 ? "the provider closed the link"
                                  : std::string("the link failed: ") + std::strerror(errno));
        return false;
    }
}

SessionStatus ProviderLink::WriteAll(const std::vector<std::uint8_t>& octets, Deadline deadline,
                                     const Tick& tick) {
    if (fd_ < 0)
        return Failed(SessionError::kLinkLost, "the link is closed");
    // Octets already taken by the peer; each attempt sends from octets.data() + done.
    std::size_t done = 0;
    while (done < octets.size()) {
        short waitFor = POLLOUT;
        if (ssl_ != nullptr) {
            int wrote;
            {
                SigpipeBlocked blocked;
                wrote =
                    SSL_write(ssl_, octets.data() + done, static_cast<int>(octets.size() - done));
            }
            if (wrote > 0) {
                done += static_cast<std::size_t>(wrote);
                continue;
            }
            const int error = SSL_get_error(ssl_, wrote);
            // OpenSSL can need to read before it can write; the wait is then for input.
            if (error == SSL_ERROR_WANT_READ)
                waitFor = POLLIN;
            else if (error != SSL_ERROR_WANT_WRITE)
                return Failed(SessionError::kLinkLost, "the TLS link failed: " + OpenSslError());
        } else {
            const ssize_t wrote =
                ::send(fd_, octets.data() + done, octets.size() - done, MSG_NOSIGNAL);
            if (wrote > 0) {
                done += static_cast<std::size_t>(wrote);
                continue;
            }
            if (wrote < 0 && errno == EINTR)
                continue;
            // EAGAIN, or a send of 0 octets, falls through to the wait below.
            if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                return Failed(SessionError::kLinkLost,
                              std::string("the link failed: ") + std::strerror(errno));
            }
        }
        // A PDU half written would break the stream: the stop waits for the write's end.
        const Tick uncancelled = [&tick] {
            tick();
            return true;
        };
        // The tick still runs, but its answer is dropped: only the deadline ends the wait, and a
        // kNone leads to another try.
        if (WaitFor(waitFor, deadline, uncancelled) == SessionError::kTimeout)
            return Failed(SessionError::kTimeout, "the provider takes nothing we write");
    }
    return {};
}

}  // namespace ondapost::transport::smpp
