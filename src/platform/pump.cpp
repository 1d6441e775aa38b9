/*
 * Keeps the process-wide pump hook in an atomic, so SetPumpHook can swap it while another thread
 * runs it, and PumpingSleep waits in slices with the hook run after each one.
 */
#include "platform/pump.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace ondapost::platform {

namespace {
std::atomic<PumpHook> current_hook{nullptr};
}  // namespace

PumpHook SetPumpHook(PumpHook hook) {
    return current_hook.exchange(hook);
}

void RunPumpHook() {
    if (PumpHook hook = current_hook.load())
        hook();
}

void PumpingSleep(std::chrono::milliseconds duration) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + duration;
    for (;;) {
        const Clock::duration left = deadline - Clock::now();
        // Each slice is cut to what is left, so the wait ends near the deadline. A zero duration
        // skips the sleep and still runs the hook once.
        if (left > Clock::duration::zero())
            std::this_thread::sleep_for(std::min<Clock::duration>(left, kPumpSlice));
        RunPumpHook();
        if (Clock::now() >= deadline)
            return;
    }
}

}  // namespace ondapost::platform
