/*
 * Opens libcurl with the dynamic loader, looks up each function the program uses into a
 * CurlFunctions record, and runs curl_global_init once all are found. Curl keeps that record in a
 * function-local static, so the load happens on the first call from any thread and every later
 * call gets the same record, or null when loading failed.
 */
#include "transport/http/curl_library.h"

#include <dlfcn.h>

#include "platform/report.h"

namespace ondapost::transport {
namespace {

template <typename Function>
bool Find(void* library, const char* name, Function* function, std::string* error) {
    // dlsym gives null for a missing symbol; the error then names it, and because the && chain in
    // LoadCurlLibrary stops at the first failure, the message names the first function missing.
    void* found = ::dlsym(library, name);
    if (found == nullptr) {
        *error = std::string("no function ") + name;
        return false;
    }
    *function = reinterpret_cast<Function>(found);
    return true;
}

}  // namespace

std::unique_ptr<CurlFunctions> LoadCurlLibrary(const char* file, std::string* error) {
    // RTLD_NOW resolves every symbol at once, so a library that cannot be linked fails here rather
    // than inside a later call; RTLD_LOCAL keeps its symbols from resolving libraries loaded
    // afterwards.
    void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror may return null; "not found" then stands as the reason.
        const char* why = ::dlerror();
        *error = why != nullptr ? why : "not found";
        return nullptr;
    }
    auto curl = std::make_unique<CurlFunctions>();
    const bool found = Find(library, "curl_global_init", &curl->globalInit, error) &&
                       Find(library, "curl_easy_init", &curl->easyInit, error) &&
                       Find(library, "curl_easy_cleanup", &curl->easyCleanup, error) &&
                       Find(library, "curl_easy_setopt", &curl->easySetopt, error) &&
                       Find(library, "curl_easy_getinfo", &curl->easyGetinfo, error) &&
                       Find(library, "curl_url", &curl->url, error) &&
                       Find(library, "curl_url_cleanup", &curl->urlCleanup, error) &&
                       Find(library, "curl_url_set", &curl->urlSet, error) &&
                       Find(library, "curl_url_get", &curl->urlGet, error) &&
                       Find(library, "curl_free", &curl->free, error) &&
                       Find(library, "curl_multi_init", &curl->multiInit, error) &&
                       Find(library, "curl_multi_cleanup", &curl->multiCleanup, error) &&
                       Find(library, "curl_multi_add_handle", &curl->multiAddHandle, error) &&
                       Find(library, "curl_multi_remove_handle", &curl->multiRemoveHandle, error) &&
                       Find(library, "curl_multi_perform", &curl->multiPerform, error) &&
                       Find(library, "curl_multi_info_read", &curl->multiInfoRead, error) &&
                       Find(library, "curl_multi_poll", &curl->multiPoll, error);
    if (!found) {
        // Another library of that name: nothing of it is used.
        ::dlclose(library);
        return nullptr;
    }
    // Reached only when every function was found, so globalInit runs at most once per successful
    // lookup.
    if (curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        *error = "curl_global_init failed";
        return nullptr;  // kept loaded: what it started may still be running
    }
    return curl;
}

const CurlFunctions* Curl() {
    // Thread-safe once: the first exchange of any thread loads it.
    static const std::unique_ptr<CurlFunctions> curl = [] {
        std::string error;
        std::unique_ptr<CurlFunctions> loaded = LoadCurlLibrary(kCurlLibraryFile, &error);
        // A null result is stored in the static just like a loaded one, so later calls return null
        // without trying to load or report again.
        if (loaded == nullptr) {
            const std::string message = std::string(kCurlLibraryFile) + " could not be loaded (" +
                                        error + "): no HTTP request can be made";
            platform::Report(platform::ReportLevel::Error, message.c_str());
        }
        return loaded;
    }();
    return curl.get();
}

}  // namespace ondapost::transport
