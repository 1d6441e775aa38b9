// A registry store and a "Personal" folder of a test's own, so that the data folder lies in
// the test's folder and never in the person's documents.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/registry.h"

// The registry store in "<folder>/registry", the documents in "<folder>/documents"; false when
// the documents folder cannot be named in the store.
inline bool UseOwnUserFolders(const std::filesystem::path& folder) {
    using namespace ondapost::platform;
    ::setenv("ORVEL_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
    const std::filesystem::path documents = folder / "documents";
    std::error_code ignored;
    std::filesystem::create_directories(documents, ignored);
    return WriteRegistryString(HKEY_CURRENT_USER, kShellFoldersKey, kPersonalValue,
                               documents.c_str());
}
