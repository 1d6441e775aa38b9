// Network.sms: where the TCP gateway is and the Teletel access points.
#pragma once

#include <cstddef>

#include "data/runtime/runtime_paths.h"

namespace ondapost::data {

// Used when Network.sms cannot be loaded.
inline constexpr const char kDefaultGatewayHost[] = "gateway.orvel.fr";
inline constexpr int kDefaultGatewayPort = 80;
inline constexpr int kMaxGatewayPort = 0xFFFF;

inline constexpr int kMaxAccessPoints = 5;

// One VAPREFERENCE element: a Teletel access number and its videotex handshake.
struct TeletelAccessPoint {
    char number[17] = {};  // VAPNUMBER, dialled
    char prompt[20] = {};  // VIDEOTEXPROMPT
    char code[20] = {};    // VIDEOTEXCODE
};

struct NetworkFile {
    bool loaded = false;      // the file could be read
    bool hasAddress = false;  // NETWORKFILE/IPADDRESS present and not empty
    char address[40] = {};
    bool hasPort = false;      // NETWORKFILE/IPPORT present
    int port = 0;              // as read, possibly 0 or negative
    int accessPointCount = 0;  // the first kMaxAccessPoints VAPREFERENCE elements with children
    TeletelAccessPoint accessPoints[kMaxAccessPoints] = {};
    int fileVersion = 0;
};

NetworkFile ReadNetworkFile(const char* path = kNetworkFilePath);

// The one rule for a gateway slot of the configuration, applied when it is built or reset:
// without the file, the default host and port 80; with it, its address when given and its port
// when it is a port number (1 to 65535), the slot's own values otherwise.
void ApplyNetworkGateway(const NetworkFile& file, char* host, std::size_t hostSize, int* port);

}  // namespace ondapost::data
