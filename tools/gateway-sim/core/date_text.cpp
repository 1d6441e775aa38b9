#include "gateway-sim/core/date_text.h"

#include <cstdio>
#include <ctime>

namespace gateway_sim {
namespace {

int TwoDigits(std::string_view text, size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::string FormatDateText(TimePoint when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d000+", local.tm_year % 100,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<TimePoint> ParseDateText(std::string_view text) {
    if (text.size() < 12)
        return std::nullopt;
    for (size_t i = 0; i < 12; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    }
    std::tm local{};
    local.tm_year = 100 + TwoDigits(text, 0);
    local.tm_mon = TwoDigits(text, 2) - 1;
    local.tm_mday = TwoDigits(text, 4);
    local.tm_hour = TwoDigits(text, 6);
    local.tm_min = TwoDigits(text, 8);
    local.tm_sec = TwoDigits(text, 10);
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31 ||
        local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 59) {
        return std::nullopt;
    }
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1))
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace gateway_sim
