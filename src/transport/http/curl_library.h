// libcurl, loaded when the first HTTP exchange needs it rather than with the program: the
// library and the ones it brings (TLS, LDAP, Kerberos, SSH...) would otherwise be mapped and
// relocated at every start, for a program that may never speak HTTP.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace ondapost::transport {

// The functions of libcurl that the program calls.
struct CurlFunctions {
    decltype(&::curl_global_init) globalInit;
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) urlCleanup;
    decltype(&::curl_url_set) urlSet;
    decltype(&::curl_url_get) urlGet;
    decltype(&::curl_free) free;
    decltype(&::curl_multi_init) multiInit;
    decltype(&::curl_multi_cleanup) multiCleanup;
    decltype(&::curl_multi_add_handle) multiAddHandle;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle;
    decltype(&::curl_multi_perform) multiPerform;
    decltype(&::curl_multi_info_read) multiInfoRead;
    decltype(&::curl_multi_poll) multiPoll;
};

// The library's file, as the dynamic loader finds it.
inline constexpr const char* kCurlLibraryFile = "libcurl.so.4";

// Loads `file` and finds every function in it, initialised once (curl_global_init); null with
// the reason in `*error` when the file cannot be loaded, lacks a function or does not start.
// The library stays loaded.
std::unique_ptr<CurlFunctions> LoadCurlLibrary(const char* file, std::string* error);

// libcurl's functions, loaded on the first call; null when it cannot be loaded, which is
// reported (platform::Report) on that first call only.
const CurlFunctions* Curl();

}  // namespace ondapost::transport
