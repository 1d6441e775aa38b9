// Test helpers: file images built byte by byte from values written by hand, and a private
// documents folder and registry for each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace fixture {

namespace fs = std::filesystem;

// A byte image with little-endian puts at given offsets; it grows as needed.
class Bytes {
  public:
    Bytes() = default;
    explicit Bytes(std::size_t size) : bytes_(size, 0) {}

    // The 72-byte data file header: version, keyword, zeros.
    static Bytes Header(int major, int minor, const char* keyword) {
        Bytes header(72);
        header.U8(0, major).U8(1, minor).Text(2, 20, keyword);
        return header;
    }

    Bytes& U8(std::size_t at, int value) {
        Grow(at + 1);
        bytes_[at] = static_cast<std::uint8_t>(value);
        return *this;
    }
    Bytes& I16(std::size_t at, int value) {
        Grow(at + 2);
        for (int i = 0; i < 2; ++i) {
            bytes_[at + i] = static_cast<std::uint8_t>(static_cast<unsigned>(value) >> (8 * i));
        }
        return *this;
    }
    Bytes& I32(std::size_t at, std::int64_t value) {
        Grow(at + 4);
        for (int i = 0; i < 4; ++i) {
            bytes_[at + i] =
                static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
        }
        return *this;
    }
    Bytes& U64(std::size_t at, std::uint64_t value) {
        Grow(at + 8);
        for (int i = 0; i < 8; ++i) {
            bytes_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        return *this;
    }
    // Text bytes without their NUL (the zeros of the image pad the field).
    Bytes& Text(std::size_t at, std::size_t width, const char* text) {
        Grow(at + width);
        std::memcpy(bytes_.data() + at, text, std::min(width, std::strlen(text)));
        return *this;
    }
    Bytes& Raw(std::size_t at, std::initializer_list<int> values) {
        for (int value : values) {
            U8(at++, value);
        }
        return *this;
    }
    Bytes& Append(const Bytes& more) {
        bytes_.insert(bytes_.end(), more.bytes_.begin(), more.bytes_.end());
        return *this;
    }

    const std::vector<std::uint8_t>& data() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    void WriteTo(const fs::path& path) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes_.data()),
                  static_cast<std::streamsize>(bytes_.size()));
    }

  private:
    void Grow(std::size_t size) {
        if (bytes_.size() < size) {
            bytes_.resize(size, 0);
        }
    }
    std::vector<std::uint8_t> bytes_;
};

inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Each test runs with its own home, registry and documents folder ("<tmp>/docs"), so the data
// folder is "<tmp>/docs/ORVEL/Ondapost-PC".
class UserDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = MakeTemporaryFolder("user-data-test");
        ASSERT_FALSE(root_.empty());
        setenv("ORVEL_REGISTRY_ROOT", (root_ / "registry").c_str(), 1);
        setenv("HOME", (root_ / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "home/.config").c_str(), 1);
        SetPersonal(root_ / "docs");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes the "Personal" value as Windows keeps it.
    void SetPersonal(const fs::path& folder) {
        WriteText(root_ /
                      "registry/HKEY_CURRENT_USER/Software/Microsoft/Windows/CurrentVersion/"
                      "Explorer/Shell Folders/Personal",
                  folder.string());
    }
    void SetPreviousPath(const std::string& value) {
        WriteText(root_ / "registry/HKEY_LOCAL_MACHINE/Software/ORVEL/Ondapost-PC/PreviousPath",
                  value);
    }

    fs::path DataDir() const { return root_ / "docs/ORVEL/Ondapost-PC"; }
    fs::path Data(const std::string& name) const { return DataDir() / name; }
    void MakeDataDir() const { fs::create_directories(DataDir()); }

    // The file names in a folder, sorted.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(folder)) {
            names.push_back(item.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

}  // namespace fixture
