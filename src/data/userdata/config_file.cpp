#include "data/userdata/config_file.h"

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

bool ConfigHolder::LoadConfig(const std::string& name) {
    DataFile file;
    ConfigFormat format(CurrentNetworkAddress());
    if (!OpenVersionedFile(file, UserDataPath(name), FileAccess::Read, true, format)) {
        return false;
    }
    std::uint8_t bytes[kAppConfigSize];
    // A truncated record is refused whole rather than mixed with the one in memory.
    if (!file.ReadExact(kFileHeaderSize, bytes, sizeof bytes)) {
        return false;
    }
    DecodeAppConfig(bytes, &config_);
    return true;
}

bool ConfigHolder::SaveConfig(const std::string& name) {
    std::uint8_t bytes[kFileHeaderSize + kAppConfigSize];
    auto header = MakeFileHeader(kConfigKeyword, kConfigVersion);
    std::memcpy(bytes, header.data(), header.size());
    EncodeAppConfig(config_, bytes + kFileHeaderSize);
    return ReplaceFileContent(UserDataPath(name), bytes, sizeof bytes, beforeRename_);
}

}  // namespace ondapost::data
