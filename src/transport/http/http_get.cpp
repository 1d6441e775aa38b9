#include "transport/http/http_get.h"

#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/pump.h"
#include "platform/waits.h"

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kConnectWait = 30s;
constexpr std::chrono::milliseconds kTransferWait = 120s;
constexpr long kMaxRedirects = 5;

struct BodySink {
    char* buffer;
    std::size_t capacity;  // octets the body may take (the NUL excluded)
    std::size_t length = 0;
    bool overflowed = false;
};

std::size_t WriteBody(char* data, std::size_t itemSize, std::size_t count, void* context) {
    auto* sink = static_cast<BodySink*>(context);
    const std::size_t total = itemSize * count;
    const std::size_t room = sink->capacity - sink->length;
    const std::size_t taken = total < room ? total : room;
    std::memcpy(sink->buffer + sink->length, data, taken);
    sink->length += taken;
    if (taken < total) {
        sink->overflowed = true;
        return 0;  // stops the transfer: the rest has nowhere to go
    }
    return total;
}

bool InitialiseCurl() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

struct EasyRelease {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

struct MultiRelease {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Runs the transfer in slices, running the pump hook between them. CURLE_ABORTED_BY_CALLBACK
// when `aborted` was raised meanwhile.
CURLcode PerformPumping(CURL* easy, const bool* aborted) {
    std::unique_ptr<CURLM, MultiRelease> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0) {
            int queued = 0;
            result = CURLE_RECV_ERROR;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    result = message->data.result;
            }
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(kPumpSlice.count()), nullptr);
        RunPumpHook();
        if (aborted != nullptr && *aborted) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
    }
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

}  // namespace

HttpBody HttpGet(const char* url, char* buffer, std::size_t size, const bool* aborted) {
    HttpBody body;
    if (url == nullptr || buffer == nullptr || size == 0)
        return body;
    buffer[0] = '\0';
    if (!InitialiseCurl())
        return body;
    std::unique_ptr<CURL, EasyRelease> easy(curl_easy_init());
    if (!easy)
        return body;

    BodySink sink{buffer, size - 1};
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, url);
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(ScaledWait(kConnectWait).count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(ScaledWait(kTransferWait).count()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = PerformPumping(handle, aborted);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    buffer[sink.length] = '\0';

    const bool stoppedByUs = code == CURLE_WRITE_ERROR && sink.overflowed;
    if ((code != CURLE_OK && !stoppedByUs) || status < 200 || status >= 400) {
        // An error page is not the answer asked for.
        buffer[0] = '\0';
        return body;
    }
    body.opened = true;
    body.length = sink.length;
    body.complete = !sink.overflowed;
    return body;
}
