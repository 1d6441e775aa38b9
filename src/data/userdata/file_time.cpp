/*
 * Converts between civil date-times and FILETIME tick counts using proleptic Gregorian day
 * arithmetic shifted to the 1601 epoch. FileTimeFromLocal checks each field's range, then
 * multiplies days, seconds and milliseconds into 100-nanosecond ticks. LocalFromFileTime splits
 * ticks back into the same fields. LocalFileTimeNow reads the system clock as local time and
 * passes it through FileTimeFromLocal.
 */
#include "data/userdata/file_time.h"

#include <sys/time.h>

#include <ctime>

namespace ondapost::data {

namespace {

// 10,000,000 ticks of 100 ns make one second; a millisecond is 10,000 ticks.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Days since 1 January 1970 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from 1 March so that the leap day ends the year; January and February
    // belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Floor division for negative years; each 400-year era holds exactly 146097 days.
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    std::int64_t yearOfEra = year - era * 400;
    // Day within the March-based year: 1 March gives (153*0+2)/5+0 = 0, and 1 January gives
    // (153*10+2)/5+0 = 306.
    std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 1 March of year 0 to 1 January 1970, so 1970-01-01 gives 0 (era
    // 4, yearOfEra 369, dayOfEra 135080, 584388 + 135080 - 719468).
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int* year, int* month, int* day) {
    // This reverses DaysFromCivil: it shifts to the March-based year-0 origin and floors into
    // 400-year eras.
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t dayOfEra = days - era * 146097;
    // The three corrections take out the leap days at 4-, 100- and 400-year boundaries, giving the
    // year within the era as 0 to 399.
    std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month index 0 is March and 11 is February; this inverts the (153*m+2)/5 step of
    // DaysFromCivil.
    std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    *day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    *month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2 ? 1 : 0));
}

// Days from 1970 back to 1601-01-01, which is -134774. Subtracting it turns Unix-epoch days into
// FILETIME days, and adding it turns them back.
const std::int64_t kEpoch1601 = DaysFromCivil(1601, 1, 1);

// The last year whose every instant fits a signed 64-bit tick count, the range Windows gives
// a FILETIME; later years would overflow the arithmetic below.
constexpr int kLastYear = 30827;

}  // namespace

FileTime FileTimeFromLocal(const LocalDateTime& t) {
    // Each field is checked only against a fixed range. A day is not checked against its month's
    // length, so the day arithmetic carries it into the next month. A second of 60 rolls into the
    // next minute.
    if (t.year < 1601 || t.year > kLastYear || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
        t.second > 60 || t.milliseconds < 0 || t.milliseconds > 999) {
        return 0;
    }
    // Days since 1601-01-01; for example, 1601-01-02 gives 1.
    std::int64_t days = DaysFromCivil(t.year, t.month, t.day) - kEpoch1601;
    std::int64_t seconds = days * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
    // Example: 1601-01-01 00:00:01.500 gives 1*10,000,000 + 500*10,000 = 15,000,000 ticks.
    return static_cast<FileTime>(seconds * kTicksPerSecond + t.milliseconds * 10'000);
}

LocalDateTime LocalFromFileTime(FileTime time) {
    LocalDateTime t;
    // Unsigned division rounds down, so every tick count maps to a date on or after 1601. Ticks
    // finer than a millisecond are dropped.
    std::uint64_t seconds = time / kTicksPerSecond;
    t.milliseconds = static_cast<int>((time % kTicksPerSecond) / 10'000);
    auto days = static_cast<std::int64_t>(seconds / kSecondsPerDay);
    auto rest = static_cast<int>(seconds % kSecondsPerDay);
    // Adding kEpoch1601 back turns FILETIME days into days since 1970, the origin CivilFromDays
    // works from.
    CivilFromDays(days + kEpoch1601, &t.year, &t.month, &t.day);
    t.hour = rest / 3600;
    t.minute = rest / 60 % 60;
    t.second = rest % 60;
    return t;
}

FileTime LocalFileTimeNow() {
    // Only whole seconds go through localtime_r; the microseconds supply the milliseconds. The
    // result is the local wall-clock time in ticks, not UTC.
    timeval now{};
    ::gettimeofday(&now, nullptr);
    std::tm local{};
    time_t seconds = now.tv_sec;
    ::localtime_r(&seconds, &local);
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.milliseconds = static_cast<int>(now.tv_usec / 1000);
    // If localtime_r leaves `local` zeroed, tm_mday 0 fails the day check and the result is 0.
    return FileTimeFromLocal(t);
}

}  // namespace ondapost::data
