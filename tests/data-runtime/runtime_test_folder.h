// A temporary folder that becomes the current directory for one test, so the runtime files
// are looked for in its RuntimeRes/.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class RuntimeFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() /
                  ("runtime_files_test_" + std::to_string(::getpid()) + "_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "RuntimeRes");
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    // Writes RuntimeRes/<name>.
    void WriteRuntimeFile(const std::string& name, const std::string& content) {
        std::ofstream(folder_ / "RuntimeRes" / name, std::ios::binary) << content;
    }

    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
