// The main of the widget tests: the environment of every test process (scaled waits, a
// registry store and data folder of their own, no proxy), then a QApplication on Qt's offscreen
// platform, so no display is needed and nothing shows on one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/registry.h"

using namespace ondapost::platform;

int main(int argc, char** argv) {
    ::setenv("ORVEL_TIME_SCALE", "0.01", /*overwrite=*/0);
    std::string registry =
        (std::filesystem::temp_directory_path() / "ondapost-widget-test-XXXXXX").string();
    if (::mkdtemp(registry.data()) != nullptr) {
        ::setenv("ORVEL_REGISTRY_ROOT", registry.c_str(), 1);
        // The data folder too lies in the temporary folder, never in the person's documents.
        const std::string documents = registry + "/Documents";
        std::filesystem::create_directories(documents);
        WriteRegistryString(HKEY_CURRENT_USER, kShellFoldersKey, kPersonalValue, documents.c_str());
    } else {
        registry.clear();
    }
    ::setenv("no_proxy", "*", 1);
    ::setenv("NO_PROXY", "*", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    int result = 0;
    {
        QApplication application(argc, argv);
        ::testing::InitGoogleMock(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (!registry.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(registry, ignored);
    }
    return result;
}
