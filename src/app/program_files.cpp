/*
 * Holds the user's configuration, provider settings, country list and address book, and wraps
 * their loading and saving. LoadConfig retries once after migrating previous data and records
 * whether a file that exists failed to read; SaveConfig clears that flag on success. State lets an
 * active provider account override the state derived from the configuration.
 */
#include "app/program_files.h"

#include <cstdlib>

#include "app/address_book_folder.h"
#include "app/fields/text_boundary.h"
#include "app/strings.h"
#include "data/numbers/country_list.h"
#include "data/runtime/operators_file.h"
#include "data/userdata/gateway_address.h"
#include "data/userdata/migrate.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {

// The network-address lambda keeps its own copy of the network file name, taken by an
// init-capture.
ProgramFiles::ProgramFiles(RuntimeFiles files)
    : files_(std::move(files)),
      config_([network = files_.network] { return ReadNetworkAddress(network.c_str()); }),
      addressBook_(AddressBookFolder()) {}

bool ProgramFiles::LoadConfig(OpenOutcome* outcome) {
    bool loaded = config_.LoadConfig(kConfigFileName, outcome);
    // Migration is tried only after a failed load; when it reports success, the load runs again
    // and outcome reflects that second attempt.
    if (!loaded && MigratePreviousData())
        loaded = config_.LoadConfig(kConfigFileName, outcome);
    configUnreadable_ = !loaded && ExistsButUnreadable(*outcome);
    return loaded;
}

bool ProgramFiles::SaveConfig() {
    const bool saved = config_.SaveConfig();
    if (saved)
        configUnreadable_ = false;
    return saved;
}

AccountState ProgramFiles::State() const {
    if (provider_.active == AccountKind::Provider)
        return AccountState::Provider;
    return AccountStateOf(config_.Config());
}

bool ProgramFiles::LoadProvider(ProviderReadResult* result) {
    *result = ReadProviderSettings(UserDataPath(kProviderFileName), &provider_);
    // A missing provider file resets to defaults and counts as success; any other fault returns
    // false.
    if (result->outcome == ProviderRead::Missing)
        provider_ = ProviderSettings{};
    return result->outcome == ProviderRead::Ok || result->outcome == ProviderRead::Missing;
}

bool ProgramFiles::SaveProvider() {
    return WriteProviderSettings(UserDataPath(kProviderFileName), provider_);
}

bool ProgramFiles::ReloadCountries() {
    return LoadOperatorsFile(countries_, files_.operators.c_str());
}

QStringList ProgramFiles::CountryEntries() {
    QStringList entries;
    for (const std::string& entry : CountryListEntries(&countries_))
        entries.append(FromWindows1252(entry));
    // The first entry is the data layer's "<Autre pays>": shown in the current language.
    if (!entries.isEmpty())
        entries.front() = Text(ids::kOtherCountry);
    else
        entries.append(Text(ids::kOtherCountry));
    return entries;
}

// The digits right after the first '[' are compared with code; for example "France [33]" yields
// "33". When no entry matches, index is 0 and false is returned.
bool ProgramFiles::SelectCountry(const QStringList& entries, const QString& code, int* index) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        const qsizetype open = entry.indexOf(QLatin1Char('['));
        QString digits;
        for (qsizetype j = open + 1; open >= 0 && j < entry.size() && entry[j].isDigit(); ++j)
            digits.append(entry[j]);
        if (digits == code) {
            *index = static_cast<int>(i);
            return true;
        }
    }
    *index = 0;
    return false;
}

unsigned ProgramFiles::MasterFileVersion() const {
    CXMLTree master;
    if (!master.LoadFile(files_.master.c_str()))
        return 0;
    const XMLElement* version = master.Find("*/FILEVERSION");
    if (version == nullptr)
        return 0;
    const long value = std::strtol(version->value.c_str(), nullptr, 10);
    // A missing file or element, a non-number, zero, a negative value or anything above 0x7FFFFFFF
    // all give 0.
    return value > 0 && value <= 0x7FFFFFFF ? static_cast<unsigned>(value) : 0U;
}

}  // namespace ondapost::app
