#include "data/userdata/config_file.h"

#include <cstring>

#include "data/userdata/byte_fields.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::platform;

namespace ondapost::data {

using namespace userdata;

namespace {

// One slot of the configuration through the network file's rule; the port keeps its 16 bits
// in the signed field (ports above 32767 read back negative).
void ApplyToSlot(const NetworkFile& file, char (&host)[40], std::int16_t& storedPort) {
    int port = static_cast<std::uint16_t>(storedPort);
    ApplyNetworkGateway(file, host, sizeof host, port);
    storedPort = static_cast<std::int16_t>(static_cast<std::uint16_t>(port));
}

}  // namespace

void ApplyGatewayAddress(AppConfig& config, const NetworkAddress& address) {
    NetworkFile file;
    file.loaded = address.loaded;
    file.hasAddress = address.host.has_value();
    if (address.host)
        CopyBounded(file.address, *address.host);
    file.hasPort = address.port.has_value();
    if (address.port && *address.port > 0 && *address.port <= kMaxGatewayPort)
        file.port = static_cast<int>(*address.port);
    ApplyToSlot(file, config.gatewayHost, config.gatewayPort);
    ApplyToSlot(file, config.gatewayHost2, config.gatewayPort2);
}

void ClearAppConfig(AppConfig& config, const NetworkAddress& address) {
    config = AppConfig{};
    CopyBounded(config.countryCode, "33");
    ApplyGatewayAddress(config, address);
}

NetworkAddress ReadNetworkAddress(const char* path) {
    NetworkFile file = ReadNetworkFile(path);
    NetworkAddress address;
    address.loaded = file.loaded;
    if (file.hasAddress) {
        address.host = std::string(file.address);
    }
    if (file.hasPort) {
        address.port = file.port;
    }
    return address;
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
    DecodeAppConfig(bytes, config_);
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
