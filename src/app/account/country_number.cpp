#include "app/account/country_number.h"

#include <algorithm>
#include <string>

#include "app/fields/text_boundary.h"
#include "app/fields/typed_number.h"
#include "data/numbers/numbers.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

constexpr char kDefaultCountryCode[] = "33";

}  // namespace

QString CountryEntryCode(const QStringList& entries, int index) {
    if (index < 0 || index >= entries.size())
        return QLatin1String(kDefaultCountryCode);
    const QString& entry = entries[index];
    const qsizetype open = entry.indexOf(QLatin1Char('['));
    QString digits;
    for (qsizetype i = open + 1; open >= 0 && i < entry.size() && entry[i].isDigit(); ++i)
        digits.append(entry[i]);
    return digits.isEmpty() ? QLatin1String(kDefaultCountryCode) : digits;
}

std::optional<QString> MobileInCountry(const QString& mobile, const QString& countryCode,
                                       CXMLTree& countries) {
    std::string number;
    std::string found;
    if (!ToWindows1252(mobile, &number) ||
        NormalizeTypedNumber(&number, &found, &countries, kDefaultCountryCode, false) !=
            kNumberValid) {
        return std::nullopt;
    }
    std::string national = number.substr(std::min(number.size(), 1 + found.size()));
    std::string code;
    const std::string selectedCode = countryCode.toStdString();
    NormalizeNumber(&national, &code, &countries, selectedCode.c_str(), false);
    return FromWindows1252(national);
}

}  // namespace ondapost::app
