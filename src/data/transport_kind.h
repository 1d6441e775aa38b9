// The two ways to the gateway, as the configuration stores them (AppConfig::transport) and as
// the gateway client reports the one in use.
#pragma once

namespace ondapost::data {

inline constexpr int kTransportInternet = 1;  // TCP or HTTP
inline constexpr int kTransportTeletel = 2;   // a modem call; carries no credit cost

}  // namespace ondapost::data
