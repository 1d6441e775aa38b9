#include "data/userdata/config_file.h"

#include <sys/stat.h>

#include <cstring>

#include "data/userdata/byte_fields.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::platform;

namespace ondapost::data {

using namespace userdata;

void ClearAppConfig(AppConfig& config, const NetworkAddress& address) {
    config = AppConfig{};
    CopyBounded(config.countryCode, "33");
    ApplyGatewayAddress(config, address);
}

ConfigHolder::ConfigHolder(NetworkAddressSource source) : source_(std::move(source)) {
    if (!source_) {
        source_ = [] { return ReadNetworkAddress(); };
    }
    ClearAppConfig(config_, CurrentNetworkAddress());
}

NetworkAddress ConfigHolder::CurrentNetworkAddress() const {
    return source_();
}

void ConfigHolder::ResetConfig(int mode) {
    if (mode == 0) {
        ClearAppConfig(config_, CurrentNetworkAddress());
    } else if (mode == 1) {
        ApplyGatewayAddress(config_, CurrentNetworkAddress());
    }
}

bool ConfigHolder::LoadConfig(const std::string& name, OpenOutcome* outcome) {
    DataFile file;
    ConfigFormat format(CurrentNetworkAddress());
    OpenOutcome found;
    std::uint8_t bytes[kAppConfigSize];
    bool loaded =
        OpenVersionedFile(file, UserDataPath(name), FileAccess::Read, true, format, &found);
    // A truncated record is refused whole rather than mixed with the one in memory.
    if (loaded && !file.ReadExact(kFileHeaderSize, bytes, sizeof bytes)) {
        found.failure = OpenFailure::Damaged;
        loaded = false;
    }
    if (outcome != nullptr) {
        *outcome = found;
    }
    if (!loaded) {
        return false;
    }
    DecodeAppConfig(bytes, &config_);
    return true;
}

std::string UnreadableConfigPath(const std::string& path) {
    std::string candidate = path + "-unreadable";
    for (int n = 2; OpenFailureAt(candidate) != OpenFailure::Missing && n < 1000; ++n) {
        candidate = path + "-unreadable " + std::to_string(n);
    }
    return candidate;
}

namespace {

// Whether `path` holds a whole configuration of the current version, the only file a save may
// replace.
bool HoldsCurrentConfig(const std::string& path) {
    DataFile file;
    FileVersion version;
    return file.Open(path, FileAccess::Read) && ReadFileHeader(file, kConfigKeyword, &version) &&
           version == kConfigVersion &&
           file.Size() >= static_cast<std::int64_t>(kFileHeaderSize + kAppConfigSize);
}

// Moves an unreadable regular file at `path` out of the way of a save; false when it is
// still there. Anything else in its place (a link, a pipe) is no one's data: the save's
// rename replaces it, or fails on a folder.
bool KeepUnreadableAside(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || HoldsCurrentConfig(path)) {
        return true;
    }
    return RenameNoReplace(path, UnreadableConfigPath(path));
}

}  // namespace

bool ConfigHolder::SaveConfig(const std::string& name) {
    std::uint8_t bytes[kFileHeaderSize + kAppConfigSize];
    auto header = MakeFileHeader(kConfigKeyword, kConfigVersion);
    std::memcpy(bytes, header.data(), header.size());
    EncodeAppConfig(config_, bytes + kFileHeaderSize);
    const std::string path = UserDataPath(name);
    if (!KeepUnreadableAside(path)) {
        return false;
    }
    return ReplaceFileContent(path, bytes, sizeof bytes, beforeRename_);
}

}  // namespace ondapost::data
