/*
 * Recognizes the separators people type in telephone numbers. It drops each run of separators that
 * stands between two digits, then lets NormalizeNumber check the number. The typed number is
 * replaced only when it is valid.
 */
#include "app/fields/typed_number.h"

#include "data/numbers/numbers.h"

namespace ondapost::app {
namespace {

// This is the Windows-1252 byte of the non-breaking space, the counterpart of QChar::Nbsp on the
// QString side.
constexpr char kNoBreakSpace = '\xA0';  // Windows-1252

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool IsNumberSeparator(QChar c) {
    return c == QLatin1Char(' ') || c == QChar::Nbsp || c == QLatin1Char('.') ||
           c == QLatin1Char('-');
}

bool IsNumberSeparator(char c) {
    return c == ' ' || c == kNoBreakSpace || c == '.' || c == '-';
}

std::string WithoutNumberSeparators(std::string_view number) {
    std::string kept;
    kept.reserve(number.size());
    std::size_t i = 0;
    while (i < number.size()) {
        std::size_t end = i;
        while (end < number.size() && IsNumberSeparator(number[end]))
            ++end;
        if (end == i) {
            kept += number[i++];
            continue;
        }
        // A run is dropped only when a digit was kept just before it and a digit follows it. "06
        // 12" becomes "0612", while "-0612" and "06.." keep their separators.
        const bool betweenDigits =
            !kept.empty() && IsDigit(kept.back()) && end < number.size() && IsDigit(number[end]);
        if (!betweenDigits)
            kept.append(number.substr(i, end - i));
        i = end;
    }
    return kept;
}

int NormalizeTypedNumber(std::string* number, std::string* countryCode, data::CXMLTree* countries,
                         const char* defaultCountryCode, bool mobileRequired) {
    std::string plain = WithoutNumberSeparators(*number);
    const int result =
        data::NormalizeNumber(&plain, countryCode, countries, defaultCountryCode, mobileRequired);
    // On any other result `number` keeps the text as typed, separators included.
    if (result == data::kNumberValid)
        *number = std::move(plain);
    return result;
}

}  // namespace ondapost::app
