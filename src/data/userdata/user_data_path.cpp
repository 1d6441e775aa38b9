#include "data/userdata/user_data_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/registry.h"
#include "platform/user_folders.h"

using namespace ondapost::platform;

namespace ondapost::data {

namespace {

std::string WithSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Creates one folder level for its owner only. An existing folder of ours that others may
// write into is tightened: they could otherwise swap our files for links or their own. A
// link in its place, or a folder of another user, is left as it is.
void MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) {
        return;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ::fchmod(fd, 0700);
    }
    ::close(fd);
}

// The documents folder without its trailing separators; empty when none is known.
std::string DocumentsFolder() {
    // Room for any path the system allows, not just a short one.
    char documents[4096];
    if (!ReadPersonalFolder(documents, sizeof documents)) {
        return {};
    }
    std::string folder = WithSlashes(documents);
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

std::string FindDataFolder() {
    const std::string documents = DocumentsFolder();
    return documents.empty() ? documents : documents + "/ORVEL/Ondapost-PC";
}

std::string CreateDataFolder() {
    std::string folder = DocumentsFolder();
    if (folder.empty()) {
        return folder;
    }
    // A fresh account may have no documents folder yet.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    folder += "/ORVEL";
    MakeFolder(folder);
    folder += "/Ondapost-PC";
    MakeFolder(folder);
    return folder;
}

std::string UserDataPath(const std::string& name) {
    if (name.size() < 2 || name[0] == '\\' || name[0] == '/' || name[1] == ':') {
        return WithSlashes(name);
    }
    const std::string folder = CreateDataFolder();
    if (folder.empty()) {
        return WithSlashes(name);
    }
    return folder + "/" + WithSlashes(name);
}

}  // namespace ondapost::data
