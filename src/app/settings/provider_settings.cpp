/*
 * Converts between the stored SMPP provider settings and the values the settings page shows, and
 * drives that page. Restore shows what is stored and clears changed_, while edits set it. Save
 * reads and checks the typed values and stores them. If the file cannot be written, it puts the
 * earlier settings back in memory so memory and file agree. With the provider switched off, values
 * that fail the check do not block saving: only the kind changes.
 */
#include "app/settings/provider_settings.h"

#include "app/account/provider_texts.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// Names the field to focus for a refusal. It is reached only with a real fault, so None merely
// falls through with BadWindow to Window.
ProviderField FieldOf(ProviderFault fault) {
    switch (fault) {
        case ProviderFault::EmptyHost:
        case ProviderFault::BadHost:
            return ProviderField::Host;
        case ProviderFault::BadPort:
            return ProviderField::Port;
        case ProviderFault::EmptySystemId:
        case ProviderFault::SystemIdTooLong:
        case ProviderFault::SystemIdNotAscii:
            return ProviderField::SystemId;
        case ProviderFault::PasswordTooLong:
        case ProviderFault::PasswordNotAscii:
            return ProviderField::Password;
        case ProviderFault::SystemTypeTooLong:
        case ProviderFault::SystemTypeNotAscii:
            return ProviderField::SystemType;
        case ProviderFault::BadSender:
            return ProviderField::Sender;
        case ProviderFault::BadWindow:
        case ProviderFault::None:
            break;
    }
    return ProviderField::Window;
}

// The port as typed: digits alone (blanks around them aside), 0 for anything else.
int TypedPort(const QString& text) {
    const QString digits = text.trimmed();
    // More than five characters is refused before toInt, so the number cannot overflow. " 2775 "
    // gives 2775, while "27a5" and "123456" give 0, left for the account check to judge.
    if (digits.isEmpty() || digits.size() > 5)
        return 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    return digits.toInt();
}

}  // namespace

ProviderValues ValuesOf(const ProviderSettings& settings) {
    const ProviderAccount& account = settings.account;
    ProviderValues values;
    // Any stored kind other than Provider shows the box unticked.
    values.active = settings.active == AccountKind::Provider;
    values.host = QString::fromStdString(account.host);
    values.port = QString::number(account.port);
    values.tls = account.tls;
    values.systemId = QString::fromStdString(account.systemId);
    values.password = QString::fromStdString(account.password);
    values.systemType = QString::fromStdString(account.systemType);
    values.sender = QString::fromStdString(account.sender);
    values.twoBinds = account.bind == BindKind::TransmitterReceiver;
    values.window = account.window;
    values.payload = account.longText == LongTextMode::MessagePayload;
    return values;
}

bool ReadProviderValues(const ProviderValues& values, ProviderSettings* settings,
                        ProviderFault* fault, ProviderField* field) {
    ProviderSettings read;
    read.active = values.active ? AccountKind::Provider : AccountKind::Operator;
    ProviderAccount& account = read.account;
    // Host and sender are trimmed. System id, password and system type are kept exactly as typed,
    // blanks included.
    account.host = values.host.trimmed().toStdString();
    account.port = TypedPort(values.port);
    account.tls = values.tls;
    account.systemId = values.systemId.toStdString();
    account.password = values.password.toStdString();
    account.systemType = values.systemType.toStdString();
    account.sender = values.sender.trimmed().toStdString();
    account.bind = values.twoBinds ? BindKind::TransmitterReceiver : BindKind::Transceiver;
    account.window = values.window;
    account.longText = values.payload ? LongTextMode::MessagePayload : LongTextMode::Udh;
    *fault = CheckProviderAccount(account);
    if (*fault != ProviderFault::None) {
        *field = FieldOf(*fault);
        return false;
    }
    *settings = std::move(read);
    return true;
}

ProviderSettingsFlow::ProviderSettingsFlow(Person& person, ProgramFiles& files, ProviderForm& form)
    : person_(person), files_(files), form_(form) {}

void ProviderSettingsFlow::Restore() {
    form_.ShowProvider(ValuesOf(files_.Provider()));
    changed_ = false;
}

void ProviderSettingsFlow::OnEdited() {
    changed_ = true;
    // Switching the kind shows or hides the fields at once.
    ProviderValues values = form_.Provider();
    form_.ShowProvider(values);
}

// Unlike Restore, the shown values count as unsaved edits.
void ProviderSettingsFlow::RestoreEdits(const ProviderValues& values) {
    form_.ShowProvider(values);
    changed_ = true;
}

bool ProviderSettingsFlow::Save() {
    const ProviderValues values = form_.Provider();
    ProviderSettings settings;
    ProviderFault fault = ProviderFault::None;
    ProviderField field = ProviderField::Host;
    if (!ReadProviderValues(values, &settings, &fault, &field)) {
        // Only an active provider account blocks the save with a box and focus on the faulty
        // field.
        if (values.active) {
            person_.MessageBox(ProviderFaultText(fault), BoxIcon::Warning, BoxButtons::Ok);
            form_.FocusProvider(field);
            return false;
        }
        // Switched off with values that could not be used: the stored account stays.
        settings = files_.Provider();
        settings.active = AccountKind::Operator;
    }
    // Kept so that a failed write can put the previous settings back in memory.
    const ProviderSettings before = files_.Provider();
    files_.Provider() = settings;
    if (!files_.SaveProvider()) {
        files_.Provider() = before;
        person_.MessageBox(ProviderNotSavedText(UserDataPath(kProviderFileName)), BoxIcon::Warning,
                           BoxButtons::Ok);
        return false;
    }
    // Reshows what was stored (the trimmed host, or the old account when switched off) and clears
    // the edited flag.
    Restore();
    return true;
}

}  // namespace ondapost::app
