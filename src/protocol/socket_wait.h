// Bounded socket waits that keep the caller's user interface alive.
//
// A wait is cut into kPumpSlice slices; after each slice that ends without readiness the pump
// hook runs once, so a caller that waits on the gateway still dispatches its own events.
#pragma once

#include <chrono>

namespace ondapost::protocol {

// The nominal bound of one socket wait (scaled by ScaledWait).
inline constexpr std::chrono::milliseconds kSocketWait{60000};

// Waits until `fd` reports one of `events` (POLLIN, POLLOUT) or an error/hang-up, at most
// `timeout`. Returns false when the time ran out.
bool WaitForSocket(int fd, short events, std::chrono::milliseconds timeout);

}  // namespace ondapost::protocol
