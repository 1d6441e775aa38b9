// The pump hook: "dispatch one pending message" while a call waits.
//
// Long waits (sockets, serial reads, call set-up) are cut into short slices; between two
// slices the waiting code runs the hook so that the caller's user interface stays alive.
// The desktop program sets it to process pending Qt events; by default it does nothing.
#pragma once

#include <chrono>

namespace ondapost::platform {

using PumpHook = void (*)();

// Installs the hook for this process (null: none). Returns the previous hook.
PumpHook SetPumpHook(PumpHook hook);

// Runs the hook once, if one is set.
void RunPumpHook();

// Length of one wait slice between two runs of the hook.
inline constexpr std::chrono::milliseconds kPumpSlice{50};

// Lets `duration` pass in slices of kPumpSlice, running the hook after each one (and at least
// once), so the caller's window keeps answering while it waits.
void PumpingSleep(std::chrono::milliseconds duration);

}  // namespace ondapost::platform
