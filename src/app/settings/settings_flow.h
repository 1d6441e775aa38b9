// SettingsFlow: the settings page's behaviour without its widgets.
//
// The page shows the account held in the configuration with its last known credits, changes
// the account's personal details on the gateway (ModifyAccount), switches to another account
// (the identification flow), and keeps the transport, the signature and the MS Outlook display.
// Edits stay on the page, marked by three flags, until Save stores them or Restore reads the
// configuration again. The widget forwards each of the person's edits to the matching On...
// call. The page also answers the transport fallback (SettingsTransport).
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "app/account/country_number.h"
#include "app/account/personal_fields.h"
#include "app/program_parts.h"
#include "app/seams.h"
#include "app/settings/provider_form.h"
#include "app/settings/provider_settings.h"
#include "app/settings/settings_draft.h"
#include "app/settings/settings_form.h"

namespace ondapost::app {

class SettingsFlow : public SettingsTransport {
  public:
    // `provider`, when given, is the page's SMPP provider part.
    SettingsFlow(ExchangeParts program, SettingsForm& form, ProviderForm* provider = nullptr);
    ~SettingsFlow() override;
    SettingsFlow(const SettingsFlow&) = delete;
    SettingsFlow& operator=(const SettingsFlow&) = delete;

    // Clears the flags, fills the modem list (first modem selected) and the country list,
    // applies the enabling.
    void Initialise();
    // Reads the configuration file again into the page (when it can be read), and the gateway
    // address from the Network file into the configuration in every case.
    void Restore();
    // Stores the edits (with the gateway exchanges when the account's details changed); true
    // when they were stored.
    bool Save();
    void ShowCredits() override;
    bool HasChanges() const {
        return accountChanged_ || signatureChanged_ || transportChanged_ ||
               (provider_ && provider_->changed());
    }
    int ModemCount() const { return modemCount_; }
    // The edits not saved yet, for the page made in this one's place; nothing without edits.
    std::optional<SettingsDraft> Draft() const;
    // Puts such edits back on this page, once it shows the configuration: they stay edits,
    // to be saved or restored as before.
    void RestoreDraft(const SettingsDraft& draft);
    // Chooses the transport (1 Internet, 2 modem) as the radio buttons do: TransportChanged.
    void SetTransport(int transport);

    // --- SettingsTransport, for the transport fallback: the transport alone is stored, without
    // any gateway exchange (a fallback may run in the middle of an exchange of this page).
    bool ModemAvailable() override { return modemCount_ > 0; }
    bool SwitchTransport(int transport) override;

    // --- The person's edits.
    void OnAccountFieldEdited();  // user id, name, first names, e-mail
    void OnMobileEdited();
    void OnCountryCodeEdited();
    void OnCountrySelected();
    void OnSignatureEdited();
    void OnTransportEdited();  // radio buttons, modem list, prefix, proxy check box
    void OnMobileUnlockToggled(bool checked);
    void OnOutlookToggled(bool checked);
    void OnIdentify();        // the "Modifier" button next to the user id
    void OnRecharge();        // "Recharger..."
    void OnProviderEdited();  // any value of the SMPP provider's part, its switch included

    SettingsControls Controls() const;
    bool accountChanged() const { return accountChanged_; }
    bool signatureChanged() const { return signatureChanged_; }
    bool transportChanged() const { return transportChanged_; }

  private:
    struct TransportChoice {
        int transport = 1;
        std::string modemName;
        std::string prefix;
        bool proxy = false;
    };

    void ApplyEnabling();
    // "Afficher les données MS Outlook" was ticked or cleared, here or on the directory page.
    void ShowOutlookDisplay();
    void BeginExchange();
    void EndExchange();
    bool ReadField(SettingsField field, std::string* out);
    bool CheckAccount(PersonalFields* account);
    bool ReadTransport(bool fromPage, TransportChoice* choice);
    // Connects with the choice, offering the other transport after a failure; the choice then
    // becomes the configuration's. False when the person declined or the program ends.
    bool ConnectWithFallback(TransportChoice* choice);
    int Connect(const TransportChoice& choice);
    void StoreTransport(const TransportChoice& choice);
    void RunIdentification();

    Person& person_;
    ProgramStatus& status_;
    GatewaySession& session_;
    ProgramFiles& files_;
    SettingsForm& form_;
    PersonalFieldsOf<SettingsForm, SettingsField> personalFields_{form_};
    bool accountChanged_ = false;
    bool signatureChanged_ = false;
    bool transportChanged_ = false;
    int modemCount_ = 0;
    bool filling_ = false;  // the form is being filled: its events are not edits
    CountryNumberPair countryNumber_{files_, personalFields_, &filling_};
    bool busy_ = false;
    QMetaObject::Connection outlookDisplay_;
    std::unique_ptr<ProviderSettingsFlow> provider_;
};

}  // namespace ondapost::app
