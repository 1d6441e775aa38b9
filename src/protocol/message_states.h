// The program's message states that code acts on (the full list is in status_tables.cpp's
// translation tables and in the journal's state texts).
#pragma once

namespace ondapost::protocol {

inline constexpr int kStateFailed = 2;       // failed for good
inline constexpr int kStateHandedOver = 12;  // accepted by the gateway, not yet at the operator
inline constexpr int kStateRetrying = 13;    // an error the gateway is retrying

}  // namespace ondapost::protocol
