/*
 * Runs one GET through a libcurl easy handle driven by a multi handle, so control comes back every
 * kPumpSlice to run the pump hook and check the abort flag. WriteBody copies the body into the
 * caller's buffer through a BodySink; HttpGet sets each hop's URL and remaining time, reads the
 * status, and follows a 3xx itself once MayFollowRedirect approves the target. Only a 2xx answer
 * marks the result opened; anything else leaves the buffer empty.
 */
#include "transport/http/http_get.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "platform/pump.h"
#include "platform/waits.h"
#include "transport/http/curl_library.h"

using namespace ondapost::platform;

namespace ondapost::transport {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kConnectWait = 30s;
constexpr std::chrono::milliseconds kTransferWait = 120s;

struct BodySink {
    char* buffer;
    // HttpGet sets this to size - 1 so the terminating NUL always has room.
    std::size_t capacity;  // octets the body may take (the NUL excluded)
    std::size_t length = 0;
    bool overflowed = false;
};

std::size_t WriteBody(char* data, std::size_t itemSize, std::size_t count, void* context) {
    auto* sink = static_cast<BodySink*>(context);
    // libcurl may call this many times per body; each call appends after what earlier calls wrote.
    const std::size_t total = itemSize * count;
    const std::size_t room = sink->capacity - sink->length;
    // Example: capacity 10, length 8, a 5-octet chunk: 2 octets are copied, length becomes 10,
    // overflowed is set and 0 is returned.
    const std::size_t taken = total < room ? total : room;
    std::memcpy(sink->buffer + sink->length, data, taken);
    sink->length += taken;
    if (taken < total) {
        sink->overflowed = true;
        // libcurl then ends the transfer with CURLE_WRITE_ERROR, which HttpGet tells apart from
        // other failures through overflowed.
        return 0;  // stops the transfer: the rest has nowhere to go
    }
    return total;
}

struct EasyRelease {
    // These deleters call through Curl(), which is already loaded because the handle came from it.
    void operator()(CURL* easy) const { Curl()->easyCleanup(easy); }
};

struct UrlRelease {
    void operator()(CURLU* url) const { Curl()->urlCleanup(url); }
};

struct PartRelease {
    void operator()(char* part) const { Curl()->free(part); }
};
using Part = std::unique_ptr<char, PartRelease>;

// The scheme and host of an absolute URL, lower case; false when it has none.
bool SchemeAndHost(const char* url, std::string* scheme, std::string* host) {
    const CurlFunctions* curl = Curl();
    if (curl == nullptr || url == nullptr)
        return false;
    std::unique_ptr<CURLU, UrlRelease> parsed(curl->url());
    if (!parsed || curl->urlSet(parsed.get(), CURLUPART_URL, url, 0) != CURLUE_OK)
        return false;
    char* part = nullptr;
    // Each string libcurl allocates is copied into the output, then freed with curl_free by Part's
    // deleter.
    if (curl->urlGet(parsed.get(), CURLUPART_SCHEME, &part, 0) != CURLUE_OK)
        return false;
    *scheme = Part(part).get();
    part = nullptr;
    if (curl->urlGet(parsed.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK)
        return false;
    *host = Part(part).get();
    for (std::string* text : {scheme, host}) {
        for (char& c : *text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return true;
}

struct MultiRelease {
    void operator()(CURLM* multi) const { Curl()->multiCleanup(multi); }
};

// Runs one transfer in slices, running the pump hook between them. CURLE_ABORTED_BY_CALLBACK
// when `aborted` was raised meanwhile.
CURLcode PerformPumping(const CurlFunctions& curl, CURL* easy, const bool* aborted) {
    // A fresh multi handle for each hop; failing to create or attach it reads as
    // CURLE_OUT_OF_MEMORY.
    std::unique_ptr<CURLM, MultiRelease> multi(curl.multiInit());
    if (!multi || curl.multiAddHandle(multi.get(), easy) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl.multiPerform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0) {
            int queued = 0;
            // Stays CURLE_RECV_ERROR when no done message for this easy handle is queued.
            result = CURLE_RECV_ERROR;
            while (CURLMsg* message = curl.multiInfoRead(multi.get(), &queued)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    result = message->data.result;
            }
            break;
        }
        // Waits at most one slice for socket activity before handing control to the pump hook.
        curl.multiPoll(multi.get(), nullptr, 0, static_cast<int>(kPumpSlice.count()), nullptr);
        RunPumpHook();
        // Read after the hook, because the hook is where the cancel button raises the flag.
        if (aborted != nullptr && *aborted) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
    }
    // Detaching lets the same easy handle be reused for the next redirect hop once this multi
    // handle is destroyed.
    curl.multiRemoveHandle(multi.get(), easy);
    return result;
}

HttpBody Unopened(char* buffer, HttpBody body) {
    buffer[0] = '\0';
    return body;
}

}  // namespace

bool MayFollowRedirect(const char* from, const char* to) {
    std::string fromScheme, fromHost, toScheme, toHost;
    if (!SchemeAndHost(from, &fromScheme, &fromHost) || !SchemeAndHost(to, &toScheme, &toHost))
        return false;
    // Examples: http to https on the same host is followed; https to http, another host, or an ftp
    // target is refused, and so is a target libcurl cannot parse.
    const bool web = (fromScheme == "http" || fromScheme == "https") &&
                     (toScheme == "http" || toScheme == "https");
    const bool downgrade = fromScheme == "https" && toScheme == "http";
    return web && !downgrade && fromHost == toHost;
}

HttpBody HttpGet(const char* url, char* buffer, std::size_t size, const bool* aborted) {
    HttpBody body;
    if (url == nullptr || buffer == nullptr || size == 0)
        return body;
    buffer[0] = '\0';
    const CurlFunctions* curl = Curl();
    if (curl == nullptr)
        return body;
    std::unique_ptr<CURL, EasyRelease> easy(curl->easyInit());
    if (!easy)
        return body;

    BodySink sink{buffer, size - 1};
    CURL* handle = easy.get();
    curl->easySetopt(handle, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals, which a multi-threaded program cannot share with it.
    curl->easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Only http and https may be used, whatever scheme the URL or a redirect names.
    curl->easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one hop at a time, after checking where they lead.
    curl->easySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easySetopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(ScaledWait(kConnectWait).count()));
    curl->easySetopt(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl->easySetopt(handle, CURLOPT_WRITEDATA, &sink);

    using Clock = std::chrono::steady_clock;
    // One deadline covers every hop: if the first hop takes 100 s of a 120 s wait, the next gets
    // the remaining 20 s as its timeout. Rounding up makes a fraction of a millisecond left still
    // count as 1 ms.
    const auto deadline = Clock::now() + ScaledWait(kTransferWait);
    std::string current = url;
    CURLcode code = CURLE_OK;
    long status = 0;
    for (int redirects = 0;; ++redirects) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Unopened(buffer, body);
        // Each hop starts the buffer afresh, so a redirect page's body is dropped.
        sink.length = 0;
        sink.overflowed = false;
        curl->easySetopt(handle, CURLOPT_URL, current.c_str());
        curl->easySetopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        code = PerformPumping(*curl, handle, aborted);
        if (code == CURLE_ABORTED_BY_CALLBACK)
            return Unopened(buffer, body);
        status = 0;
        curl->easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        body.status = status;
        // Anything but 3xx ends the loop, including 0 when no answer came; the status is judged
        // after the loop.
        if (status < 300 || status >= 400)
            break;
        char* location = nullptr;
        curl->easyGetinfo(handle, CURLINFO_REDIRECT_URL, &location);
        // redirects counts hops already followed, so with kMaxRedirects 3 the fourth redirect
        // answer is refused.
        if (location == nullptr || redirects >= kMaxRedirects ||
            !MayFollowRedirect(current.c_str(), location)) {
            // The answer would come from elsewhere, or never.
            body.redirectRefused = true;
            return Unopened(buffer, body);
        }
        // Copied here because the location string belongs to the easy handle and is not kept past
        // its next transfer.
        current = location;
    }
    // sink.length never exceeds size - 1, so the NUL stays inside the buffer.
    buffer[sink.length] = '\0';

    // A write error caused by a full buffer still counts as an answer: a 2xx body of 5000 octets
    // into a 3000-octet buffer gives length 2999, opened true, complete false.
    const bool stoppedByUs = code == CURLE_WRITE_ERROR && sink.overflowed;
    if ((code != CURLE_OK && !stoppedByUs) || status < 200 || status >= 300) {
        // An error page is not the answer asked for.
        return Unopened(buffer, body);
    }
    body.opened = true;
    body.length = sink.length;
    body.complete = !sink.overflowed;
    return body;
}

}  // namespace ondapost::transport
