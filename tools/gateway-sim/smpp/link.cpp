/*
 * Carries one SMPP socket, plain or TLS, with deadline-bound reads and writes. For TLS the socket
 * is made non-blocking, so each OpenSSL call returns at once. mutex_ guards ssl_, fd_ and closed_
 * for each call but is released while poll waits, so Shutdown or Close from another thread is not
 * held up by a blocked reader or writer. write_mutex_ keeps whole messages from interleaving. Open
 * must run the TLS handshake before ReadExact or WriteAll. TlsContext::Load builds the server
 * context that links share.
 */
#include "gateway-sim/smpp/link.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/waits.h"

namespace gateway_sim::smpp {
namespace {

// How long a write may wait for the peer to read: a bounded wait like every other.
constexpr std::chrono::milliseconds kWriteWait{60000};
// What one read of a plain link takes at most.
constexpr size_t kReadChunk = 16384;

// Reports the earliest queued OpenSSL error after `what` and empties the queue, so later calls
// start clean. With an empty queue only `what` is returned.
std::string OpenSslError(const char* what) {
    char text[256] = {};
    const unsigned long code = ERR_get_error();
    if (code != 0)
        ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return std::string(what) + (code != 0 ? std::string(": ") + text : std::string());
}

// Rounds up, so 1.2 ms left gives 2 rather than 1, and 0.3 ms gives 1 rather than a poll that
// returns at once. A passed deadline gives 0, a single check. The cap keeps the value within int.
int MillisecondsUntil(Link::Deadline deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

// OpenSSL writes with plain write(), which raises SIGPIPE on a link the peer closed and would
// end the whole gateway. While it writes, the signal is blocked in this thread; one raised is
// taken back before the mask is restored, so the write just fails.
class SigpipeBlocked {
  public:
    SigpipeBlocked() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        // The pending set is recorded before blocking, so a SIGPIPE already pending on entry is
        // left for its normal handling.
        sigpending(&before_);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeBlocked() {
        sigset_t pending;
        sigpending(&pending);
        // Only a SIGPIPE that became pending during the block is taken back. The zero timeout
        // makes sigtimedwait return at once.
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

}  // namespace

std::unique_ptr<TlsContext> TlsContext::Load(const std::string& certificate_file,
                                             const std::string& key_file, std::string* error) {
    // On success the context is owned by the returned TlsContext; every failure branch falls
    // through to SSL_CTX_free.
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (context == nullptr) {
        *error = OpenSslError("no TLS context");
        return nullptr;
    }
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(context, certificate_file.c_str()) != 1) {
        *error = OpenSslError(("cannot read the certificate " + certificate_file).c_str());
    } else if (SSL_CTX_use_PrivateKey_file(context, key_file.c_str(), SSL_FILETYPE_PEM) != 1) {
        *error = OpenSslError(("cannot read the key " + key_file).c_str());
    } else if (SSL_CTX_check_private_key(context) != 1) {
        *error = OpenSslError("the key does not match the certificate");
    } else {
        return std::unique_ptr<TlsContext>(new TlsContext(context));
    }
    SSL_CTX_free(context);
    return nullptr;
}

TlsContext::~TlsContext() {
    SSL_CTX_free(context_);
}

Link::Link(int fd, const TlsContext* tls) : fd_(fd) {
    if (tls != nullptr) {
        // Non-blocking is needed so OpenSSL calls return WANT_READ or WANT_WRITE, and the loops
        // can wait with a deadline and without mutex_ held.
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
        ssl_ = SSL_new(tls->get());
        if (ssl_ != nullptr)
            SSL_set_fd(ssl_, fd_);
    }
}

Link::~Link() {
    Close();
}

// Turns an OpenSSL want into a poll on the socket. Any other error, the peer's close included,
// means failure. A readiness that is really a hang-up or an error shows up on the next OpenSSL
// call.
bool Link::WaitFor(int ssl_error, Deadline deadline) {
    short events = 0;
    if (ssl_error == SSL_ERROR_WANT_READ)
        events = POLLIN;
    else if (ssl_error == SSL_ERROR_WANT_WRITE)
        events = POLLOUT;
    else
        return false;
    for (;;) {
        pollfd entry{fd_, events, 0};
        const int ready = poll(&entry, 1, MillisecondsUntil(deadline));
        // After a signal the poll is retried with the time left recomputed, so the deadline still
        // holds.
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

bool Link::Open(Deadline deadline, std::string* error) {
    std::unique_lock lock(mutex_);
    // A closed link fails with no text in `error`. A plain link has no handshake and is open at
    // once.
    if (closed_)
        return false;
    if (ssl_ == nullptr)
        return true;
    for (;;) {
        int done = 0;
        {
            SigpipeBlocked blocked;
            done = SSL_accept(ssl_);
        }
        if (done == 1)
            return true;
        const int ssl_error = SSL_get_error(ssl_, done);
        if (ssl_error != SSL_ERROR_WANT_READ && ssl_error != SSL_ERROR_WANT_WRITE) {
            if (error != nullptr)
                *error = OpenSslError("TLS handshake failed");
            return false;
        }
        // The lock is dropped for the wait, so Close can run meanwhile; closed_ is checked again
        // once the lock is back.
        lock.unlock();
        const bool ready = WaitFor(ssl_error, deadline);
        lock.lock();
        if (!ready || closed_) {
            if (error != nullptr)
                *error = "TLS handshake timed out";
            return false;
        }
    }
}

bool Link::ReadExact(uint8_t* out, size_t count, Deadline deadline) {
    size_t done = 0;
    while (done < count) {
        // Plain reads keep the rest of a chunk for later calls. If recv returns 100 octets,
        // ReadExact of 4 leaves received_start_ at 4, and a following ReadExact of 96 is served
        // from the buffer without a system call.
        if (ssl_ == nullptr) {
            const size_t held = received_.size() - received_start_;
            if (held > 0) {
                const size_t taken = std::min(held, count - done);
                std::memcpy(out + done, received_.data() + received_start_, taken);
                received_start_ += taken;
                done += taken;
                continue;
            }
            pollfd entry{fd_, POLLIN, 0};
            const int ready = poll(&entry, 1, MillisecondsUntil(deadline));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            received_.resize(kReadChunk);
            received_start_ = 0;
            const ssize_t got = recv(fd_, received_.data(), received_.size(), 0);
            received_.resize(got > 0 ? static_cast<size_t>(got) : 0);
            if (got < 0 && errno == EINTR)
                continue;
            // A recv of 0 means the peer closed; the buffer is already empty, so nothing stale is
            // left behind.
            if (got <= 0)
                return false;
            continue;
        }
        std::unique_lock lock(mutex_);
        if (closed_)
            return false;
        const int got = SSL_read(ssl_, out + done, static_cast<int>(count - done));
        if (got > 0) {
            done += static_cast<size_t>(got);
            continue;
        }
        const int ssl_error = SSL_get_error(ssl_, got);
        // The error queue is cleared so that a leftover entry does not mislead a later
        // SSL_get_error or OpenSslError.
        ERR_clear_error();
        lock.unlock();
        if (!WaitFor(ssl_error, deadline))
            return false;
    }
    return true;
}

bool Link::WriteAll(const uint8_t* data, size_t count) {
    // Held for the whole message, so two writers never interleave; mutex_ is taken only per
    // attempt, which lets reads proceed in between.
    std::lock_guard write_lock(write_mutex_);
    const Deadline deadline =
        std::chrono::steady_clock::now() + ondapost::platform::ScaledWait(kWriteWait);
    size_t done = 0;
    while (done < count) {
        std::unique_lock lock(mutex_);
        if (closed_)
            return false;
        if (ssl_ == nullptr) {
            // MSG_NOSIGNAL keeps the plain path from raising SIGPIPE. MSG_DONTWAIT makes a full
            // send buffer return EAGAIN, so the wait can respect the deadline even though the
            // plain socket is blocking.
            const ssize_t sent = send(fd_, data + done, count - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                lock.unlock();
                // A plain EAGAIN reuses the TLS wait, passing WANT_WRITE to poll for writability.
                if (!WaitFor(SSL_ERROR_WANT_WRITE, deadline))
                    return false;
                continue;
            }
            if (sent <= 0)
                return false;
            done += static_cast<size_t>(sent);
            continue;
        }
        int sent = 0;
        {
            SigpipeBlocked blocked;
            // done is unchanged after a failed attempt, so the retry passes the same buffer and
            // length, as OpenSSL requires after WANT_WRITE.
            sent = SSL_write(ssl_, data + done, static_cast<int>(count - done));
        }
        if (sent > 0) {
            done += static_cast<size_t>(sent);
            continue;
        }
        const int ssl_error = SSL_get_error(ssl_, sent);
        ERR_clear_error();
        lock.unlock();
        if (!WaitFor(ssl_error, deadline))
            return false;
    }
    return true;
}

void Link::Shutdown() {
    std::lock_guard lock(mutex_);
    // Unlike close, shutdown keeps fd_ valid while waking a poll or recv blocked in another
    // thread, which then sees end of file and fails.
    if (!closed_)
        shutdown(fd_, SHUT_RDWR);
}

void Link::Close() {
    std::lock_guard lock(mutex_);
    if (closed_)
        return;
    // Set first, so any call that gets the lock afterwards fails instead of using the freed ssl_
    // or the closed descriptor.
    closed_ = true;
    if (ssl_ != nullptr) {
        {
            SigpipeBlocked blocked;
            // SSL_shutdown writes the close_notify, so SIGPIPE is blocked here as for any other
            // write.
            SSL_shutdown(ssl_);  // the close_notify, when the peer still reads
        }
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    close(fd_);
    // fd_ is set to -1 once the descriptor is closed.
    fd_ = -1;
}

}  // namespace gateway_sim::smpp
