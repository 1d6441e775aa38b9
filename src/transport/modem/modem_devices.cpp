/*
 * Builds the modem list from two sources: the registry entries under kModemsKey come first, then
 * devices in /dev whose names begin with ttyACM or ttyUSB, unless a registry entry already uses
 * the same path. The combined list is cut to `limit` before any check, so unusable candidates
 * still use up places. Only entries with a name and a character-device path are returned.
 */
#include "transport/modem/modem_devices.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/registry.h"

using namespace ondapost::platform;

namespace ondapost::transport {

namespace {

namespace fs = std::filesystem;

// Device files of the USB modems the kernel attaches by itself.
constexpr std::string_view kDetectedPrefixes[] = {"ttyACM", "ttyUSB"};
constexpr const char kDeviceFolder[] = "/dev";

// An empty path is refused before stat. stat follows symbolic links, so a link to a character
// device counts as usable.
bool IsCharacterDevice(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

std::vector<ModemDevice> RegisteredModems() {
    std::vector<ModemDevice> modems;
    for (std::string& name : ListRegistryValues(HKEY_LOCAL_MACHINE, kModemsKey)) {
        char path[4096] = {};
        // A value whose text cannot be read into the 4096-byte buffer is skipped, not reported.
        if (!ReadRegistryString(HKEY_LOCAL_MACHINE, kModemsKey, name.c_str(), path, sizeof path))
            continue;
        modems.push_back(ModemDevice{std::move(name), path});
    }
    return modems;
}

std::vector<ModemDevice> DetectedModems() {
    std::vector<ModemDevice> modems;
    std::error_code error;
    // An error opening or advancing the directory ends the scan and keeps what was found so far,
    // so an unreadable /dev yields no detected modems.
    for (fs::directory_iterator entry(kDeviceFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const bool wanted =
            std::any_of(std::begin(kDetectedPrefixes), std::end(kDetectedPrefixes),
                        [&name](std::string_view prefix) { return name.starts_with(prefix); });
        if (wanted)
            modems.push_back(ModemDevice{name, entry->path().string()});
    }
    // Plain string order puts ttyACM10 before ttyACM2 and every ttyACM device before any ttyUSB
    // device.
    std::sort(modems.begin(), modems.end(),
              [](const ModemDevice& a, const ModemDevice& b) { return a.name < b.name; });
    return modems;
}

}  // namespace

std::vector<ModemDevice> FindModemDevices(std::size_t limit) {
    std::vector<ModemDevice> candidates = RegisteredModems();
    for (ModemDevice& detected : DetectedModems()) {
        // Paths are compared as exact strings, so a registered path that reaches the same device
        // by another name does not match.
        const bool registered = std::any_of(
            candidates.begin(), candidates.end(),
            [&detected](const ModemDevice& known) { return known.path == detected.path; });
        if (!registered)
            candidates.push_back(std::move(detected));
    }
    if (candidates.size() > limit)
        candidates.resize(limit);
    std::vector<ModemDevice> usable;
    for (ModemDevice& candidate : candidates) {
        if (!candidate.name.empty() && IsCharacterDevice(candidate.path))
            usable.push_back(std::move(candidate));
    }
    return usable;
}

}  // namespace ondapost::transport
