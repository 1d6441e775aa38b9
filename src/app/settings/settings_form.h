// The settings page's form, as its behaviour (SettingsFlow) sees it: the widgets implement it,
// tests script it. Setting a value from here never counts as an edit: the widget forwards only
// the person's own edits (the behaviour ignores what arrives while it fills the form anyway).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ondapost::app {

enum class SettingsField {
    UserId,             // 20 characters, never enabled
    LastName,           // 20
    FirstNames,         // 20
    Mobile,             // 16
    CountryList,        // the country list (for focus only)
    CountryCode,        // 4
    Email,              // 50
    Signature,          // 20
    OutsideLinePrefix,  // 4
};

// Field length limits, as the form sets them.
inline constexpr int kSettingsUserIdLimit = 20;
inline constexpr int kSettingsNameLimit = 20;
inline constexpr int kSettingsMobileLimit = 16;
inline constexpr int kSettingsCountryCodeLimit = 4;
inline constexpr int kSettingsEmailLimit = 50;
inline constexpr int kSettingsSignatureLimit = 20;
inline constexpr int kSettingsModemLimit = 29;
inline constexpr int kSettingsPrefixLimit = 4;
inline constexpr int kIdentificationAccountLimit = 20;
inline constexpr int kIdentificationPasswordLimit = 10;

// Enabling of the page's controls.
struct SettingsControls {
    bool recharge = false;     // "Recharger..."
    bool personal = false;     // name, first names, e-mail, signature, the "Modifier" check box
    bool mobile = false;       // mobile number, country code, country list
    bool identify = false;     // the "Modifier" button next to the user id
    bool outlook = false;      // "Afficher les données MS Outlook"
    bool internet = false;     // "Internet"
    bool modem = false;        // "Modem (Télétel)"
    bool modemFields = false;  // modem list, prefix and their labels
    bool proxy = false;        // "Mode compatible proxy"
    bool saveRestore = false;  // "&Enregistrer", "Restaurer"
    bool busy = false;         // an exchange runs: the wait cursor
    // The SMPP provider account sends: what only the operator's account has (its creation,
    // identification, recharge and credits) is hidden.
    bool providerAccount = false;
    bool signature = false;  // with providerAccount: the signature, the one personal field left
    bool operator==(const SettingsControls&) const = default;
};

// What the identification dialog returns on OK.
struct Identification {
    QString account;
    QString password;
};

class SettingsForm {
  public:
    virtual ~SettingsForm() = default;

    // Text fields (not CountryList), as typed.
    virtual QString Field(SettingsField field) const = 0;
    virtual void SetField(SettingsField field, const QString& text) = 0;

    virtual void SetCountryEntries(const QStringList& entries) = 0;
    virtual int CountryIndex() const = 0;
    virtual void SetCountryIndex(int index) = 0;

    // The modem list; the name shown is selected in it (the first entry when absent).
    virtual void SetModems(const QStringList& modems) = 0;
    virtual QString ModemName() const = 0;
    virtual void SetModemName(const QString& name) = 0;

    // 1 "Internet", 2 "Modem (Télétel)".
    virtual int Transport() const = 0;
    virtual void SetTransport(int transport) = 0;
    virtual bool ProxyMode() const = 0;
    virtual void SetProxyMode(bool on) = 0;
    // The "Modifier" check box that unlocks the mobile number and the country.
    virtual bool MobileUnlocked() const = 0;
    virtual void SetMobileUnlocked(bool on) = 0;
    virtual bool OutlookShown() const = 0;
    virtual void SetOutlookShown(bool on) = 0;

    virtual void ShowCredits(const QString& text) = 0;
    virtual void EnableControls(const SettingsControls& controls) = 0;
    virtual void Focus(SettingsField field) = 0;

    // Runs the identification dialog modally, prefilled; nothing when it is cancelled.
    virtual std::optional<Identification> RunIdentification(const QString& account,
                                                            const QString& password) = 0;
};

}  // namespace ondapost::app
