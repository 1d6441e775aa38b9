// The gateway address of the configuration, as the network file gives it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/runtime/network_file.h"
#include "data/userdata/app_config.h"

namespace ondapost::data {

// What the network file says about the TCP gateway: nothing when the file cannot be loaded;
// otherwise its IPADDRESS and IPPORT values when present.
struct NetworkAddress {
    bool loaded = false;
    std::optional<std::string> host;
    std::optional<long> port;
};
using NetworkAddressSource = std::function<NetworkAddress()>;

// Reads the gateway address from the network file ("RuntimeRes/Network.sms" by default).
NetworkAddress ReadNetworkAddress(const char* path = kNetworkFilePath);

// Copies the gateway address into both host and port slots: kDefaultGatewayHost and port 80 when
// the file could not be loaded; else the host when present (39 characters at most) and the port
// when it is a positive number.
void ApplyGatewayAddress(AppConfig& config, const NetworkAddress& address);

}  // namespace ondapost::data
