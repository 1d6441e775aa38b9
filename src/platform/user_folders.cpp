/*
 * Finds the user's home, configuration and documents folders from the environment.
 * ReadPersonalFolder first tries the registry's Shell Folders "Personal" value. It then tries the
 * documents line of user-dirs.dirs in the configuration folder, and finally home plus
 * "/Documents". The registry's user root itself is built on ConfigHomeFolder.
 */
#include "platform/user_folders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/registry.h"

namespace ondapost::platform {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr ? std::string(home) : std::string();
}

std::string ConfigHomeFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and the home folder used instead. With no HOME either,
    // the result is empty.
    if (config != nullptr && config[0] == '/') {
        return config;
    }
    std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

bool ReadPersonalFolder(char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) {
        return false;
    }
    if (ReadRegistryString(HKEY_CURRENT_USER, kShellFoldersKey, kPersonalValue, buffer, size)) {
        return true;
    }
    std::string home = HomeFolder();
    std::string documents;
    // xdg-user-dirs: a line XDG_DOCUMENTS_DIR="$HOME/..." or XDG_DOCUMENTS_DIR="/absolute/path".
    std::string config = ConfigHomeFolder();
    if (!config.empty()) {
        if (FILE* dirs = std::fopen((config + "/user-dirs.dirs").c_str(), "re")) {
            char line[1024];
            // The loop does not stop at a match, so a later usable XDG_DOCUMENTS_DIR line replaces
            // an earlier one.
            while (std::fgets(line, sizeof line, dirs) != nullptr) {
                std::string_view view(line);
                constexpr std::string_view kPrefix = "XDG_DOCUMENTS_DIR=\"";
                if (view.substr(0, kPrefix.size()) != kPrefix) {
                    continue;
                }
                view.remove_prefix(kPrefix.size());
                std::size_t close = view.find('"');
                if (close == std::string_view::npos) {
                    continue;
                }
                view = view.substr(0, close);
                constexpr std::string_view kHome = "$HOME";
                // With HOME=/home/a, "$HOME/Docs" becomes "/home/a/Docs". A value that is neither
                // under $HOME nor absolute is ignored.
                if (view.substr(0, kHome.size()) == kHome && !home.empty()) {
                    documents = home + std::string(view.substr(kHome.size()));
                } else if (!view.empty() && view.front() == '/') {
                    documents = std::string(view);
                }
            }
            std::fclose(dirs);
        }
    }
    // A documents entry equal to the home folder means "not set" for xdg-user-dirs.
    if (documents.empty() || documents == home || documents == home + "/") {
        if (home.empty()) {
            return false;
        }
        documents = home + "/Documents";
    }
    // The path and its NUL must fit: a 20-character path needs a size of 21 or more, otherwise the
    // buffer is left untouched.
    if (documents.size() + 1 > size) {
        return false;
    }
    std::memcpy(buffer, documents.c_str(), documents.size() + 1);
    return true;
}

}  // namespace ondapost::platform
