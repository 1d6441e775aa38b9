// The account dialog's form, as its behaviour (AccountFlow) sees it: the widgets implement
// it, tests script it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ondapost::app {

enum class AccountField {
    UserId,         // 20 characters
    LastName,       // 20
    FirstNames,     // 20
    Email,          // 50
    Mobile,         // 16
    CountryList,    // the country list (for focus only)
    CountryCode,    // 4
    PromotionCode,  // 20
    Password,       // 10, masked
};

// Enabling of the form's controls.
struct AccountControls {
    bool identity = false;  // user id, names, e-mail, mobile, countries, promotion code, "Créer"
    bool password = false;  // password label and field, "resend password" button
    bool activate = false;  // "Activer"
    bool cancel = true;     // "Annuler": always enabled
    bool operator==(const AccountControls&) const = default;
};

// What the creation mode dialog starts with.
struct CreationModePreset {
    int transport = 1;  // 1 Internet, 2 modem
    QString outsideLinePrefix;
    QStringList modems;  // the modem list; its first entry is selected
};

// What the creation mode dialog returns on OK.
struct CreationModeChoice {
    int transport = 1;
    QString modemName;  // empty when there is no modem
    QString outsideLinePrefix;
    // An SMPP provider's account rather than the operator's: nothing is created, the account
    // is filled in on the settings page.
    bool provider = false;
};

class AccountForm {
  public:
    virtual ~AccountForm() = default;

    // Text fields (not CountryList), as typed.
    virtual QString Field(AccountField field) const = 0;
    virtual void SetField(AccountField field, const QString& text) = 0;

    virtual void SetCountryEntries(const QStringList& entries) = 0;
    virtual int CountryIndex() const = 0;
    virtual void SetCountryIndex(int index) = 0;

    virtual void EnableControls(const AccountControls& controls) = 0;
    virtual void Focus(AccountField field) = 0;

    // Runs the creation mode dialog modally; nothing when it is cancelled. (The "no modem"
    // warning is shown by the behaviour before the dialog opens.)
    virtual std::optional<CreationModeChoice> RunCreationMode(const CreationModePreset& preset) = 0;

    // Ends the modal dialog: accepted after a successful activation, rejected on "Annuler".
    virtual void Close(bool accepted) = 0;
};

}  // namespace ondapost::app
