// Date texts are local time; the tests pin the zone so their vectors are fixed.
#pragma once

#include <cstdlib>
#include <ctime>

inline void UseUtc() {
    setenv("TZ", "UTC", 1);
    tzset();
}
