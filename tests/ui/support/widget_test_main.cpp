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

#include "support/own_user_folders.h"
#include "support/temporary_folder.h"

int main(int argc, char** argv) {
    ::setenv("ORVEL_TIME_SCALE", "0.01", /*overwrite=*/0);
    // The registry store and the data folder lie in a temporary folder, never in the person's.
    const std::filesystem::path folder = MakeTemporaryFolder("ondapost-widget-test");
    if (!folder.empty())
        UseOwnUserFolders(folder);
    ::setenv("no_proxy", "*", 1);
    ::setenv("NO_PROXY", "*", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    int result = 0;
    {
        QApplication application(argc, argv);
        ::testing::InitGoogleMock(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return result;
}
