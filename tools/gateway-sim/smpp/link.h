// One client's link to the provider side: a socket, plain or under TLS. Reads come from the
// connection's thread, writes from it and from the receipts thread; every wait is bounded.
//
// Under TLS the socket is non-blocking and each OpenSSL call is made under the link's lock,
// released while waiting for the socket, so that a receipt can go out while the reader waits.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace gateway_sim::smpp {

// A server certificate and its private key (PEM files).
class TlsContext {
  public:
    // Null, with the reason in `error`, when the files do not load or do not match.
    static std::unique_ptr<TlsContext> Load(const std::string& certificate_file,
                                            const std::string& key_file, std::string* error);
    ~TlsContext();
    SSL_CTX* get() const { return context_; }

  private:
    explicit TlsContext(SSL_CTX* context) : context_(context) {}
    SSL_CTX* context_ = nullptr;
};

class Link {
  public:
    using Deadline = std::chrono::steady_clock::time_point;

    // Takes the socket; `tls` null for a plain link.
    Link(int fd, const TlsContext* tls);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // The TLS handshake (nothing on a plain link); false when it fails or runs past `deadline`.
    bool Open(Deadline deadline, std::string* error);
    // Exactly `count` octets; false on end of stream, error or time out.
    bool ReadExact(uint8_t* out, size_t count, Deadline deadline);
    // The whole buffer in one go, never interleaved with another write; false once closed.
    bool WriteAll(const uint8_t* data, size_t count);
    // Wakes a reader blocked on the link (the stop); the link still has to be closed.
    void Shutdown();
    void Close();

  private:
    bool WaitFor(int ssl_error, Deadline deadline);

    int fd_;
    SSL* ssl_ = nullptr;
    std::mutex mutex_;  // the SSL object and the closing
    std::mutex write_mutex_;
    bool closed_ = false;
    // A plain link reads what the socket holds in one go and serves the PDUs from here: a
    // client that keeps a window full sends many at once. The reading thread's alone.
    std::vector<uint8_t> received_;
    size_t received_start_ = 0;
};

}  // namespace gateway_sim::smpp
