// The "Options d'envoi" dialog's behaviour: what it shows when it opens, which of its
// controls are enabled, the check of "OK" and how its values are stored in the page's
// send options record.
#pragma once

#include <QDateTime>
#include <QString>
#include <ctime>

#include "data/userdata/app_config.h"
#include "transport/gateway/send_options.h"

namespace ondapost::app {

class Person;

// The address field accepts this many characters; the record keeps 99 bytes of it.
inline constexpr int kOptionsEmailLength = 50;

// The dialog's controls.
struct SendOptionsValues {
    bool deferred = false;
    bool emailOnSuccess = false;
    bool emailOnFailure = false;
    bool flash = false;
    bool confidential = false;
    QDateTime when;  // local date (date picker) and time (time picker)
    QString email;
    bool operator==(const SendOptionsValues&) const = default;
};

struct SendOptionsEnabling {
    bool pickers = false;  // date and time
    bool email = false;    // the address field
    bool operator==(const SendOptionsEnabling&) const = default;
};

// A page's record when the page starts: every flag off, the deferred time now.
transport::SendOptions FreshSendOptions(std::time_t now);

// What the dialog shows for `record`: the pickers at the deferred time when deferred is set,
// else at `now`; the record's address, else the configured one.
SendOptionsValues OpenSendOptions(const transport::SendOptions& record,
                                  const data::AppConfig& config, const QDateTime& now);

SendOptionsEnabling SendOptionsEnabledState(const SendOptionsValues& values);

// Why "OK" keeps the dialog open, and on which control.
enum class SendOptionsRefusal { None, Email, DeferredTime };

// "OK": the box "Adresse email incorrecte." when a notice is asked for and the address fails
// the e-mail check; the refusal of a deferred date and time not after `now`. The dialog then
// stays open on the control named.
SendOptionsRefusal AcceptSendOptions(const SendOptionsValues& values, const QDateTime& now,
                                     Person& person);

// Stores the accepted values: the five flags, the deferred time (even when not deferred)
// and the address (cut to 99 bytes).
void StoreSendOptions(const SendOptionsValues& values, transport::SendOptions* record);

// The options in force, as the send page shows them beside "Options...": empty when none is
// on, else "Options : " and each one on (the deferred one with its local date and time).
// They stay set from one send to the next, so the page must show them.
QString OptionsInForceText(const transport::SendOptions& record);

// Whether the record asks for a deferred time that is not after `now`.
bool DeferredTimePassed(const transport::SendOptions& record, std::time_t now);
// The refusal of a send deferred to a time already passed.
QString DeferredTimePassedText(const transport::SendOptions& record);

}  // namespace ondapost::app
