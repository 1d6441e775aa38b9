// FILETIME values: 100-nanosecond intervals since 1 January 1601. The journal keeps local
// time in them (the civil date and time of the user's clock, as if it were UTC).
#pragma once

#include <cstdint>

namespace ondapost::data {

using FileTime = std::uint64_t;

struct LocalDateTime {
    int year = 1601;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

// The FILETIME of a civil date and time; 0 for a date before 1601 or fields out of range.
FileTime FileTimeFromLocal(const LocalDateTime& time);
// The civil date and time of a FILETIME.
LocalDateTime LocalFromFileTime(FileTime time);
// The current local time.
FileTime LocalFileTimeNow();

}  // namespace ondapost::data
