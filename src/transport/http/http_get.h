// One synchronous HTTP GET through libcurl's easy interface.
//
// The proxy comes from the environment as libcurl reads it (http_proxy, https_proxy,
// all_proxy, no_proxy). Redirects are followed at most kMaxRedirects times, and only to the
// same host, never from https down to http: the answer must come from the site asked. The
// connect wait and the total wait, redirects included, are bounded (nominal 30 s and 120 s,
// scaled with ScaledWait). While a transfer runs, the pump hook runs between slices of
// kPumpSlice, so the person's window stays alive; an abort flag raised meanwhile (the cancel
// button) ends the transfer at once.
#pragma once

#include <cstddef>

namespace ondapost::transport {

struct HttpBody {
    // The server answered with a success status, 2xx (an empty body still counts).
    bool opened = false;
    // Octets written into the buffer (a NUL follows them).
    std::size_t length = 0;
    // The whole body fitted: false when the reading stopped at a full buffer.
    bool complete = false;
    // The HTTP status of the last answer the server gave (0: none came, the connection failed
    // or broke first).
    long status = 0;
    // The server answered with a redirect that may not be followed (elsewhere, or too many).
    bool redirectRefused = false;
};

inline constexpr int kMaxRedirects = 3;

// Whether a redirect from `from` to `to` may be followed: both http or https addresses of the
// same host (by name, whatever the port), and not from https to http.
bool MayFollowRedirect(const char* from, const char* to);

// Reads the body of `url` into `buffer`, at most size - 1 octets, NUL-terminated. A body that
// does not fit stops the transfer once the buffer is full. A redirect that may not be
// followed leaves the URL unopened, and so does `*aborted` becoming true (set from the pump
// hook).
HttpBody HttpGet(const char* url, char* buffer, std::size_t size, const bool* aborted = nullptr);

}  // namespace ondapost::transport
