/*
 * Writes and reads the command protocol's date texts in local time. FormatDateText fills each
 * field with two digits through snprintf. ParseDateText checks twelve digits and hands the fields
 * to LocalTimePoint, which range-checks them, converts them with mktime and refuses any date that
 * mktime had to normalise.
 */
#include "gateway-sim/core/date_text.h"

#include <cstdio>
#include <ctime>

namespace gateway_sim {
namespace {

// The caller must have checked that both characters are digits; "07" at 0 gives 7.
int TwoDigits(std::string_view text, size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::string FormatDateText(TimePoint when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    // The year is kept modulo 100, the three zeros and the '+' are fixed text, and 32 octets hold
    // the 16 characters with room to spare.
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
    // YY only reaches 2000-2099, so the year bound of LocalTimePoint never refuses a parsed text;
    // characters after the twelfth are ignored.
    return LocalTimePoint(2000 + TwoDigits(text, 0), TwoDigits(text, 2), TwoDigits(text, 4),
                          TwoDigits(text, 6), TwoDigits(text, 8), TwoDigits(text, 10));
}

std::optional<TimePoint> LocalTimePoint(int year, int month, int day, int hour, int minute,
                                        int second) {
    if (year < 1970 || year > 2199 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime decide from the zone's rules whether daylight saving time applies.
    local.tm_isdst = -1;
    // Only the day and month are compared afterwards, so a time of day that mktime moves is still
    // accepted as moved.
    const std::time_t seconds = std::mktime(&local);
    // mktime moves 31 February on to March: a date that did not survive is not one.
    if (seconds == static_cast<std::time_t>(-1) || local.tm_mday != day ||
        local.tm_mon != month - 1) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace gateway_sim
