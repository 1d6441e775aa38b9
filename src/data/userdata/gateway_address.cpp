/*
 * Converts between the optional-valued NetworkAddress and the NetworkFile struct used by
 * ReadNetworkFile and ApplyNetworkGateway. This lets one network-file rule fill both gateway host
 * and port slots of the configuration.
 */
#include "data/userdata/gateway_address.h"

#include <cstdint>

#include "platform/bounded_text.h"

using namespace ondapost::platform;

namespace ondapost::data {

namespace {

// One slot of the configuration through the network file's rule; the port keeps its 16 bits
// in the signed field (ports above 32767 read back negative).
void ApplyToSlot(const NetworkFile& file, char (&host)[40], std::int16_t* storedPort) {
    // Widening through uint16 makes a stored -1 read as 65535, not a negative port, before the
    // rule sees it.
    int port = static_cast<std::uint16_t>(*storedPort);
    ApplyNetworkGateway(file, host, sizeof host, &port);
    *storedPort = static_cast<std::int16_t>(static_cast<std::uint16_t>(port));
}

}  // namespace

void ApplyGatewayAddress(AppConfig& config, const NetworkAddress& address) {
    NetworkFile file;
    file.loaded = address.loaded;
    file.hasAddress = address.host.has_value();
    if (address.host)
        CopyBounded(file.address, *address.host);
    file.hasPort = address.port.has_value();
    // A port outside 1..kMaxGatewayPort still sets hasPort but leaves file.port untouched.
    if (address.port && *address.port > 0 && *address.port <= kMaxGatewayPort)
        file.port = static_cast<int>(*address.port);
    // Both slots receive the same file values; each slot keeps its own stored host and port for
    // the rule to work on.
    ApplyToSlot(file, config.gatewayHost, &config.gatewayPort);
    ApplyToSlot(file, config.gatewayHost2, &config.gatewayPort2);
}

NetworkAddress ReadNetworkAddress(const char* path) {
    NetworkFile file = ReadNetworkFile(path);
    NetworkAddress address;
    address.loaded = file.loaded;
    if (file.hasAddress) {
        // The host is copied as a C string, up to the first null byte of the field.
        address.host = std::string(file.address);
    }
    if (file.hasPort) {
        address.port = file.port;
    }
    return address;
}

}  // namespace ondapost::data
