// Moving the data of an older installation into the data folder.
#include "data/userdata/migrate.h"

#include <strings.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/registry.h"
#include "platform/user_folders.h"

using namespace ondapost::platform;

namespace ondapost::data {

namespace {

namespace fs = std::filesystem;

bool HasDataFileExtension(const fs::path& file) {
    std::string name = file.filename().string();
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".sms") == 0;
}

}  // namespace

bool MigratePreviousData() {
    char previous[200];
    if (!ReadRegistryString(HKEY_LOCAL_MACHINE, kProgramKey, kPreviousPathValue, previous,
                            sizeof previous)) {
        return false;
    }
    // The value names a file of the older installation, perhaps quoted: keep its folder.
    std::string oldFolder = previous;
    std::size_t cut = oldFolder.find_last_of("\\/");
    if (cut == std::string::npos) {
        return false;
    }
    oldFolder.resize(cut);
    if (!oldFolder.empty() && oldFolder.front() == '"') {
        oldFolder.erase(0, 1);
    }
    if (oldFolder.empty()) {
        return false;
    }
    for (char& c : oldFolder) {
        if (c == '\\') {
            c = '/';
        }
    }
    char documents[4096];
    if (!ReadPersonalFolder(documents, sizeof documents)) {
        return false;
    }
    std::string newFolder = documents;
    for (char& c : newFolder) {
        if (c == '\\') {
            c = '/';
        }
    }
    while (newFolder.size() > 1 && newFolder.back() == '/') {
        newFolder.pop_back();
    }
    newFolder += "/ORVEL/Ondapost-PC";
    if (oldFolder == newFolder) {
        return true;
    }
    std::error_code error;
    fs::create_directories(newFolder, error);
    fs::permissions(newFolder, fs::perms::owner_all, error);
    for (const auto& item : fs::directory_iterator(oldFolder, error)) {
        std::error_code itemError;
        if (!item.is_regular_file(itemError) || !HasDataFileExtension(item.path())) {
            continue;
        }
        fs::path target = fs::path(newFolder) / item.path().filename();
        // An existing file in the new folder always wins; the old one then stays where it was.
        if (fs::copy_file(item.path(), target, fs::copy_options::none, itemError) && !itemError) {
            // The copies live in the private data folder: the configuration holds a password.
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, itemError);
            fs::remove(item.path(), itemError);
        }
    }
    // The groups folder moves whole, unless the new folder already has one.
    for (const char* name : {"groups", "Groups"}) {
        fs::path from = fs::path(oldFolder) / name;
        fs::path to = fs::path(newFolder) / "groups";
        std::error_code ignored;
        if (fs::is_directory(from, ignored) && !fs::exists(to, ignored)) {
            fs::rename(from, to, ignored);
        }
    }
    return true;
}

}  // namespace ondapost::data
