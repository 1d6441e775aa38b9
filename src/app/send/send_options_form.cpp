/*
 * Converts between the "Options d'envoi" dialog's controls (SendOptionsValues) and a page's
 * SendOptions record. OpenSendOptions fills the controls from the record and
 * SendOptionsEnabledState follows them. AcceptSendOptions checks "OK", reusing StoreSendOptions on
 * a scratch record, so the deferred time it judges is exactly the one that would be stored. Times
 * live in the record as seconds since the epoch and are shown in local time. OptionsInForceText,
 * DeferredTimePassed and DeferredTimePassedText serve the send page, and the send run checks the
 * time again before sending.
 */
#include "app/send/send_options_form.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <string>

#include "app/fields/field_refusal.h"
#include "app/fields/text_boundary.h"
#include "app/person.h"
#include "app/strings.h"
#include "data/numbers/text_checks.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

constexpr char kContext[] = "SendOptionsForm";

// The deferred time as the person picked it, in local time.
QString LocalDateTimeText(std::time_t time) {
    const QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(time));
    // Day, month and four-digit year, then hours and minutes on a 24-hour clock.
    return local.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

}  // namespace

SendOptions FreshSendOptions(std::time_t now) {
    // Every other member keeps SendOptions' own defaults.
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
    // A deferredTime left from an earlier store is shown only while deferred is set; otherwise the
    // pickers start at `now`.
    values.when = record.deferred
                      ? QDateTime::fromSecsSinceEpoch(static_cast<qint64>(record.deferredTime))
                      : now;
    // strnlen is bounded by the array because a full field may carry no terminator. An empty
    // record address falls back to the configured address.
    const std::size_t recordLength = strnlen(record.emailAddress, sizeof record.emailAddress);
    values.email =
        recordLength > 0
            ? FromWindows1252({record.emailAddress, recordLength})
            : FromWindows1252({config.email, strnlen(config.email, sizeof config.email)});
    return values;
}

SendOptionsEnabling SendOptionsEnabledState(const SendOptionsValues& values) {
    // The pickers follow the deferred box; the address field is enabled when either notice is
    // asked for.
    return {values.deferred, values.emailOnSuccess || values.emailOnFailure};
}

SendOptionsRefusal AcceptSendOptions(const SendOptionsValues& values, const QDateTime& now,
                                     Person& person) {
    // The address is checked only when a notice is asked for, so a bad address with both notices
    // off passes. It must convert to Windows-1252 and pass CheckEmail.
    if (values.emailOnSuccess || values.emailOnFailure) {
        std::string address;
        if (!ToWindows1252(values.email, &address) || !CheckEmail(address)) {
            return RefuseField(person, SendOptionsRefusal::Email, Text(ids::kBadEmail));
        }
    }
    if (values.deferred) {
        SendOptions picked;
        // Going through StoreSendOptions compares the time after the same local-zone conversion
        // the record will hold.
        StoreSendOptions(values, &picked);
        // Equal to `now` counts as passed.
        if (DeferredTimePassed(picked, static_cast<std::time_t>(now.toSecsSinceEpoch()))) {
            return RefuseField(person, SendOptionsRefusal::DeferredTime,
                               DeferredTimePassedText(picked));
        }
    }
    return SendOptionsRefusal::None;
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
    // An address that cannot be converted is stored empty, and OpenSendOptions then falls back to
    // the configured address.
    if (!ToWindows1252(values.email, &address))
        address.clear();
    // With a field of N bytes, at most N−1 are copied. The rest is zeroed, so the text stays
    // terminated and no bytes from an earlier address remain.
    const std::size_t length = std::min(address.size(), sizeof record->emailAddress - 1);
    std::memcpy(record->emailAddress, address.data(), length);
    std::memset(record->emailAddress + length, 0, sizeof record->emailAddress - length);
}

QString OptionsInForceText(const SendOptions& record) {
    QStringList on;
    // Listed in a fixed order: deferred, flash, confidential, confirmation, alert. Example: flash
    // and confidential give "Options : flash, confidentiel".
    if (record.deferred) {
        on << QCoreApplication::translate(kContext, "différé au %1")
                  .arg(LocalDateTimeText(record.deferredTime));
    }
    if (record.flash)
        on << QCoreApplication::translate(kContext, "flash");
    if (record.confidential)
        on << QCoreApplication::translate(kContext, "confidentiel");
    if (record.emailOnSuccess)
        on << QCoreApplication::translate(kContext, "email de confirmation");
    if (record.emailOnFailure)
        on << QCoreApplication::translate(kContext, "email d'alerte");
    if (on.isEmpty())
        return {};
    return QCoreApplication::translate(kContext, "Options : %1").arg(on.join(QStringLiteral(", ")));
}

bool DeferredTimePassed(const SendOptions& record, std::time_t now) {
    // Always false when deferred is off, whatever deferredTime holds.
    return record.deferred && record.deferredTime <= now;
}

QString DeferredTimePassedText(const SendOptions& record) {
    return QCoreApplication::translate(kContext,
                                       "La date d'envoi différé (%1) est déjà passée.\n\n"
                                       "Choisissez une date à venir, ou décochez « Envoi "
                                       "différé » dans les options d'envoi.")
        .arg(LocalDateTimeText(record.deferredTime));
}

}  // namespace ondapost::app
