// A fresh folder of a test's own below the system's temporary folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// Creates "<tmp>/<prefix>-XXXXXX" with a unique ending; empty when it cannot.
inline std::filesystem::path MakeTemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}
