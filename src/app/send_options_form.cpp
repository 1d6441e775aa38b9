/*
 * Carries send options between the stored record and the options dialog's values. A new record
 * starts at the current time. Opening fills the dialog from a record. Accepting can refuse an
 * address before storing writes the values back into the record's fixed-size address array.
 */
#include "app/send_options_form.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/person.h"
#include "app/strings.h"
#include "app/text_boundary.h"
#include "data/numbers/text_checks.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {

SendOptions FreshSendOptions(std::time_t now) {
    SendOptions options;
    options.deferredTime = now;
    return options;
}

SendOptionsValues OpenSendOptions(const SendOptions& record, const AppConfig& config,
                                  const QDateTime& now) {
    SendOptionsValues values;
    values.deferred = record.deferred;
    values.emailOnSuccess = record.emailOnSuccess;
    values.emailOnFailure = record.emailOnFailure;
    values.flash = record.flash;
    values.confidential = record.confidential;
    // A record that is not deferred offers the current time rather than its stored one.
    values.when = record.deferred
                      ? QDateTime::fromSecsSinceEpoch(static_cast<qint64>(record.deferredTime))
                      : now;
    // strnlen keeps the read inside the array even without a terminating zero. A blank record
    // address falls back to the configured one.
    const std::size_t recordLength = strnlen(record.emailAddress, sizeof record.emailAddress);
    values.email =
        recordLength > 0
            ? FromWindows1252({record.emailAddress, recordLength})
            : FromWindows1252({config.email, strnlen(config.email, sizeof config.email)});
    return values;
}

SendOptionsEnabling SendOptionsEnabledState(const SendOptionsValues& values) {
    return {values.deferred, values.emailOnSuccess || values.emailOnFailure};
}

bool AcceptSendOptions(const SendOptionsValues& values, Person& person) {
    // With neither notice asked for, the address is not checked at all, whatever was typed.
    if (!values.emailOnSuccess && !values.emailOnFailure)
        return true;
    std::string address;
    if (ToWindows1252(values.email, &address) && CheckEmail(address))
        return true;
    person.MessageBox(Text(ids::kBadEmail), BoxIcon::Warning, BoxButtons::Ok);
    return false;
}

void StoreSendOptions(const SendOptionsValues& values, SendOptions* record) {
    record->deferred = values.deferred;
    record->emailOnSuccess = values.emailOnSuccess;
    record->emailOnFailure = values.emailOnFailure;
    record->flash = values.flash;
    record->confidential = values.confidential;
    // The picked civil time in the local zone; the system decides on daylight-saving time.
    const QDateTime local(values.when.date(), values.when.time(), Qt::LocalTime);
    record->deferredTime = static_cast<std::time_t>(local.toSecsSinceEpoch());
    std::string address;
    // An address that cannot be written in Windows-1252 is stored blank rather than half
    // converted.
    if (!ToWindows1252(values.email, &address))
        address.clear();
    // One byte is always kept for the terminating zero, so a longer address is cut.
    const std::size_t length = std::min(address.size(), sizeof record->emailAddress - 1);
    std::memcpy(record->emailAddress, address.data(), length);
    // Zeroing the rest leaves no bytes of a longer earlier address behind the new one.
    std::memset(record->emailAddress + length, 0, sizeof record->emailAddress - length);
}

}  // namespace ondapost::app
