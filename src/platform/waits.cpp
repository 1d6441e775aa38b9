/*
 * Turns each nominal wait into a scaled one. A factor set by SetTimeScale wins while it is
 * positive; otherwise the ORVEL_TIME_SCALE value is parsed on first use. ScaledWait multiplies a
 * nominal length by that factor, rounding up.
 */
#include "platform/waits.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace ondapost::platform {

namespace {

double ScaleFromEnvironment() {
    const char* text = std::getenv("ORVEL_TIME_SCALE");
    if (text == nullptr || *text == '\0')
        return 1.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value) || value <= 0.0)
        return 1.0;
    return value;
}

std::atomic<double> override_scale{0.0};

}  // namespace

double TimeScale() {
    const double forced = override_scale.load();
    if (forced > 0.0)
        return forced;
    // This is initialized once per process on the first call, so a change to the variable after
    // that call has no effect.
    static const double from_environment = ScaleFromEnvironment();
    return from_environment;
}

void SetTimeScale(double scale) {
    override_scale.store(scale > 0.0 ? scale : 0.0);
}

std::chrono::milliseconds ScaledWait(std::chrono::milliseconds nominal) {
    if (nominal.count() <= 0)
        return std::chrono::milliseconds(0);
    const double scaled = std::ceil(static_cast<double>(nominal.count()) * TimeScale());
    return std::chrono::milliseconds(scaled < 1.0 ? 1 : static_cast<long long>(scaled));
}

}  // namespace ondapost::platform
