// Bounded waits and their scale.
//
// Every wait of the system has a nominal length (60 s for a socket, 30 s for a serial read,
// 1 s between connect attempts...). Tests must not sit through them, so one process-wide
// factor, read once from the environment variable ORVEL_TIME_SCALE (a positive decimal,
// 1 by default), multiplies them all.
#pragma once

#include <chrono>

namespace ondapost::platform {

// The factor applied to every nominal wait (ORVEL_TIME_SCALE, read on first use).
double TimeScale();

// Overrides the factor for this process (tests); a value <= 0 restores the environment's.
void SetTimeScale(double scale);

// The nominal wait multiplied by the factor; never below 1 ms unless the nominal is 0.
std::chrono::milliseconds ScaledWait(std::chrono::milliseconds nominal);

}  // namespace ondapost::platform
