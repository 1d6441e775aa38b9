#include "platform/pump.h"

#include <atomic>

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

}  // namespace ondapost::platform
