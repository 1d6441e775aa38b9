// The main of every test program. Each test process gets an environment of its own before
// anything reads it: waits scaled down (unless the caller chose a scale), the registry store
// and a home (documents, data and configuration folders) in fresh temporary folders, so that no
// test ever writes into the person's own folders, and no proxy for loopback requests, whatever the
// environment the tests were started from. Tests of Qt-based code get a QCoreApplication as well.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#ifdef ONDAPOST_TEST_QT_CORE
#include <QCoreApplication>
#endif

#include <filesystem>
#include <string>
#include <system_error>

#include "support/temporary_folder.h"

int main(int argc, char** argv) {
    ::setenv("ORVEL_TIME_SCALE", "0.01", /*overwrite=*/0);
    const std::string registry = MakeTemporaryFolder("ondapost-test").string();
    if (!registry.empty()) {
        ::setenv("ORVEL_REGISTRY_ROOT", registry.c_str(), 1);
    }
    const std::filesystem::path home = MakeTemporaryFolder("ondapost-test-home");
    if (!home.empty()) {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    }
    ::setenv("no_proxy", "*", 1);
    ::setenv("NO_PROXY", "*", 1);

#ifdef ONDAPOST_TEST_QT_CORE
    // Qt-based code (timers, queued events, translators) needs an application object.
    QCoreApplication application(argc, argv);
#endif
    ::testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();

    if (!registry.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(registry, ignored);
    }
    if (!home.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    return result;
}
