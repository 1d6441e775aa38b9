#include "platform/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/user_folders.h"

namespace ondapost::platform {

namespace {

namespace fs = std::filesystem;

// Values are short texts; anything larger is not one of ours.
constexpr std::size_t kMaxValueBytes = 64 * 1024;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// A folder or file name made from a key part or a value name: refused when it could leave its
// folder or collide with our temporary files.
bool UsableName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.front() != '.' &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The folder of `key` under the root, or empty when the key or the root is not usable.
std::string KeyFolder(RegistryRoot root, const char* key) {
    if (key == nullptr || *key == '\0') {
        return {};
    }
    std::string folder = RegistryRootFolder(root);
    if (folder.empty()) {
        return {};
    }
    std::string_view rest(key);
    while (true) {
        std::size_t cut = rest.find('\\');
        std::string_view part = rest.substr(0, cut);
        if (!UsableName(part)) {
            return {};
        }
        folder += '/';
        folder += part;
        if (cut == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(cut + 1);
    }
    return folder;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::string RegistryRootFolder(RegistryRoot root) {
    std::string moved = Environment("ORVEL_REGISTRY_ROOT");
    if (!moved.empty()) {
        return moved +
               (root == RegistryRoot::CurrentUser ? "/HKEY_CURRENT_USER" : "/HKEY_LOCAL_MACHINE");
    }
    if (root == RegistryRoot::LocalMachine) {
        return "/etc/ORVEL";
    }
    std::string config = ConfigHomeFolder();
    return config.empty() ? std::string() : config + "/ORVEL";
}

bool ReadRegistryString(RegistryRoot root, const char* key, const char* valueName, char* buffer,
                        std::size_t size) {
    if (buffer == nullptr || size == 0 || valueName == nullptr || !UsableName(valueName)) {
        return false;
    }
    std::string folder = KeyFolder(root, key);
    if (folder.empty()) {
        return false;
    }
    std::string path = folder + "/" + valueName;
    // Without blocking: a pipe in place of the value would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string text;
    char chunk[512];
    bool ok = true;
    while (true) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
        if (text.size() > kMaxValueBytes) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (!ok) {
        return false;
    }
    // A string value ends at its first NUL; a hand-written file may end with a newline.
    text.resize(std::strlen(text.c_str()));
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
    }
    if (text.size() + 1 > size) {
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool WriteRegistryString(RegistryRoot root, const char* key, const char* valueName,
                         const char* text) {
    if (valueName == nullptr || text == nullptr || !UsableName(valueName)) {
        return false;
    }
    std::string folder = KeyFolder(root, key);
    if (folder.empty()) {
        return false;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return false;
    }
    // Written beside the value and renamed over it, so a crash never leaves half a value.
    std::string temp = folder + "/." + valueName + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Values of the machine are read by every user; the user's own stay private.
    mode_t mode = root == RegistryRoot::LocalMachine ? 0644 : 0600;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text, std::strlen(text)) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    std::string path = folder + "/" + valueName;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> ListRegistryValues(RegistryRoot root, const char* key) {
    std::vector<std::string> names;
    std::string folder = KeyFolder(root, key);
    if (folder.empty()) {
        return names;
    }
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        // Sub-keys are folders; values in the middle of being written start with a dot.
        std::error_code kind_error;
        if (UsableName(name) && entry->is_regular_file(kind_error)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

long ReadRegistryLanguage() {
    char text[20];
    if (!ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, kLanguageValue, text, sizeof text)) {
        return 0;
    }
    return std::strtol(text, nullptr, 10);
}

bool WriteRegistryLanguage(long languageId) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", languageId);
    return WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kLanguageValue, text);
}

}  // namespace ondapost::platform
