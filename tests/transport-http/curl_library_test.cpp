// libcurl opened at run time: found whole, or refused with the reason.
#include "transport/http/curl_library.h"

#include <gtest/gtest.h>

namespace ondapost::transport {
namespace {

// Loads the library named by kCurlLibraryFile and drives one easy handle through init, a URL
// option and cleanup. The pointers are thus checked by use, not only by presence.
TEST(CurlLibraryTest, LoadsEveryFunction) {
    std::string error;
    const std::unique_ptr<CurlFunctions> curl = LoadCurlLibrary(kCurlLibraryFile, &error);
    ASSERT_NE(curl, nullptr) << error;
    EXPECT_NE(curl->easyInit, nullptr);
    EXPECT_NE(curl->multiPoll, nullptr);
    CURL* easy = curl->easyInit();
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(curl->easySetopt(easy, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
    curl->easyCleanup(easy);
    EXPECT_NE(Curl(), nullptr);
}

// Each way to fail is named in the error: a file that cannot be opened is named itself. libc opens
// but has no curl_global_init, so that function is named.
TEST(CurlLibraryTest, RefusesAMissingFileOrALibraryWithoutTheFunctions) {
    struct Case {
        const char* file;
        const char* reason;  // found in the error
    };
    const Case cases[] = {
        {"libondapost-no-such-library.so.1", "libondapost-no-such-library.so.1"},
        {"libc.so.6", "no function curl_global_init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_EQ(LoadCurlLibrary(c.file, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace ondapost::transport
