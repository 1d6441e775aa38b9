/*
 * Converts between std::tm or time_t and the protocol's fourteen-digit local date text. Formatting
 * checks that each field fits its digit count before writing anything, so a failure leaves an
 * empty text. Parsing requires fourteen leading digits and fills a std::tm, which LineDateTime
 * hands to mktime, mapping any failure to 0.
 */
#include "transport/line/line_dates.h"

namespace ondapost::transport {

namespace {

bool InRange(long value, long low, long high) {
    return value >= low && value <= high;
}

// Writes `value` as `count` decimal digits at `out`; the caller has checked the range.
char* PutDigits(char* out, int value, int count) {
    // Digits are filled from the right. For example, value 7 with count 2 writes "0" and then "7",
    // giving "07".
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + count;
}

int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    // The caller has already checked that every character in the span is a digit.
    for (std::size_t i = at; i < at + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

bool FormatLineDate(const std::tm& when, char (&out)[kLineDateSize]) {
    // The output is cleared first, so every false return leaves "".
    out[0] = '\0';
    const long year = static_cast<long>(when.tm_year) + 1900;
    const long month = static_cast<long>(when.tm_mon) + 1;
    // The checks only ensure each value fits its digits, not that it is a real calendar value: a
    // month of 0 passes and is written "00".
    if (!InRange(year, 0, 9999) || !InRange(month, 0, 99) || !InRange(when.tm_mday, 0, 99) ||
        !InRange(when.tm_hour, 0, 99) || !InRange(when.tm_min, 0, 99) ||
        !InRange(when.tm_sec, 0, 99))
        return false;
    char* at = PutDigits(out, static_cast<int>(year), 4);
    at = PutDigits(at, static_cast<int>(month), 2);
    at = PutDigits(at, when.tm_mday, 2);
    at = PutDigits(at, when.tm_hour, 2);
    at = PutDigits(at, when.tm_min, 2);
    at = PutDigits(at, when.tm_sec, 2);
    *at = '\0';
    return true;
}

bool FormatLineDate(std::time_t when, char (&out)[kLineDateSize]) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) {
        out[0] = '\0';
        return false;
    }
    return FormatLineDate(local, out);
}

bool ParseLineDate(std::string_view text, std::tm* when) {
    // 14 digits: the size less its NUL. Characters after them are ignored.
    constexpr std::size_t kDigits = kLineDateSize - 1;
    if (text.size() < kDigits)
        return false;
    for (std::size_t i = 0; i < kDigits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    *when = std::tm{};
    when->tm_year = Digits(text, 0, 4) - 1900;
    when->tm_mon = Digits(text, 4, 2) - 1;
    when->tm_mday = Digits(text, 6, 2);
    when->tm_hour = Digits(text, 8, 2);
    when->tm_min = Digits(text, 10, 2);
    when->tm_sec = Digits(text, 12, 2);
    // -1 lets mktime decide whether daylight saving applies.
    when->tm_isdst = -1;
    return true;
}

std::time_t LineDateTime(std::string_view text) {
    std::tm when{};
    if (!ParseLineDate(text, &when))
        return 0;
    const std::time_t time = std::mktime(&when);
    // mktime's error value -1 becomes 0, the same value a reply uses for "no date".
    return time == static_cast<std::time_t>(-1) ? 0 : time;
}

}  // namespace ondapost::transport
