#include "protocol/date_text.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ondapost::protocol {

void FormatDateText(std::time_t when, char (&out)[kDateTextSize]) {
    out[0] = '\0';
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr || local.tm_year < 0)
        return;
    // Two-digit year, month, day, hour, minute, then the fixed "0001+".
    const int pairs[5] = {(local.tm_year + 1900) % 100, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour, local.tm_min};
    char* at = out;
    for (const int pair : pairs) {
        *at++ = static_cast<char>('0' + pair / 10);
        *at++ = static_cast<char>('0' + pair % 10);
    }
    std::memcpy(at, "0001+", 6);
}

namespace {

// mktime reads the time zone again on every call (a stat of its file at least), which makes
// it the dearest part of a status answer; a refresh of thousands of messages reads the same
// few minutes over and over. The last answer is kept for a second, per thread, for the same
// digits and the same TZ setting, so a change of zone is seen at the latest a second later.
struct LastParse {
    char digits[12] = {};
    std::string zone;
    bool zoneSet = false;
    std::time_t when = 0;
    std::chrono::steady_clock::time_point at;
    bool valid = false;
};

constexpr std::chrono::seconds kLastParseLife{1};

bool SameZone(const LastParse& last, const char* zone) {
    return zone == nullptr ? !last.zoneSet : last.zoneSet && last.zone == zone;
}

}  // namespace

std::time_t ParseDateText(const char* text) {
    if (text == nullptr)
        return 0;
    int pairs[6] = {};
    for (int i = 0; i < 6; ++i) {
        const char high = text[2 * i];
        if (high < '0' || high > '9')
            return 0;  // also stops at an early NUL
        const char low = text[2 * i + 1];
        if (low < '0' || low > '9')
            return 0;
        pairs[i] = (high - '0') * 10 + (low - '0');
    }
    thread_local LastParse last;
    const char* zone = std::getenv("TZ");
    const auto now = std::chrono::steady_clock::now();
    if (last.valid && now - last.at < kLastParseLife && std::memcmp(last.digits, text, 12) == 0 &&
        SameZone(last, zone))
        return last.when;
    std::tm local{};
    local.tm_year = 2000 + pairs[0] - 1900;
    local.tm_mon = pairs[1] - 1;
    local.tm_mday = pairs[2];
    local.tm_hour = pairs[3];
    local.tm_min = pairs[4];
    local.tm_sec = pairs[5];
    local.tm_isdst = -1;
    std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1))
        when = 0;
    std::memcpy(last.digits, text, 12);
    last.zoneSet = zone != nullptr;
    last.zone = zone != nullptr ? zone : "";
    last.when = when;
    last.at = now;
    last.valid = true;
    return when;
}

}  // namespace ondapost::protocol
