// One synchronous HTTP GET through libcurl's easy interface.
//
// The proxy comes from the environment as libcurl reads it (http_proxy, https_proxy,
// all_proxy, no_proxy); redirects are followed between http and https addresses only. The
// connect and total waits are bounded (nominal 30 s and 120 s, scaled with ScaledWait). While
// the transfer runs, the pump hook runs between slices of kPumpSlice, so the person's window
// stays alive; an abort flag raised meanwhile (the cancel button) ends the transfer at once.
#pragma once

#include <cstddef>

struct HttpBody {
    // The server answered with a status below 400 (an empty body still counts).
    bool opened = false;
    // Octets written into the buffer (a NUL follows them).
    std::size_t length = 0;
    // The whole body fitted: false when the reading stopped at a full buffer.
    bool complete = false;
};

// Reads the body of `url` into `buffer`, at most size - 1 octets, NUL-terminated. A body that
// does not fit stops the transfer once the buffer is full. When `*aborted` becomes true (set
// from the pump hook), the transfer stops and nothing is opened.
HttpBody HttpGet(const char* url, char* buffer, std::size_t size, const bool* aborted = nullptr);
