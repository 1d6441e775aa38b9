/*
 * Waits for a socket in slices of at most kPumpSlice, running the pump hook between slices until
 * the deadline passes.
 */
#include "protocol/socket_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/pump.h"

using namespace ondapost::platform;

namespace ondapost::protocol {

bool WaitForSocket(int fd, short events, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const auto slice = std::clamp(left, std::chrono::milliseconds(0), kPumpSlice);
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(slice.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return true;  // let the next call report the error
        // Checked after the poll, so an expired or zero timeout still gets one non-blocking poll
        // before false. An EINTR counts as a slice without readiness.
        if (left <= std::chrono::milliseconds(0))
            return false;
        RunPumpHook();
    }
}

}  // namespace ondapost::protocol
