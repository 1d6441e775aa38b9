// AccountFlow: creating an account over the Internet or Teletel and activating it with the
// password the gateway sends to the person's mobile telephone, without the widgets.
//
// The widget forwards each event (a field changed, a button pressed) to the matching On...
// call; the behaviour reads and writes the form through AccountForm and talks to the person
// and the gateway through the parts of the program it is handed.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <string>

#include "app/account/account_form.h"
#include "app/account/country_number.h"
#include "app/account/personal_fields.h"
#include "app/program_parts.h"
#include "app/seams.h"

namespace ondapost::app {

// How long a Teletel call is held after a creation or a failed login, so that the next
// activation reuses it (scaled by the process-wide time scale).
inline constexpr int kHoldLineMilliseconds = 120000;

class AccountFlow {
  public:
    AccountFlow(ExchangeParts program, AccountForm& form, AccountMode mode);
    // Hangs up a call still held.
    ~AccountFlow();
    AccountFlow(const AccountFlow&) = delete;
    AccountFlow& operator=(const AccountFlow&) = delete;

    // Fills the country list, selects "33", prefills in activation mode, applies the enabling.
    void Initialise();

    void OnMobileChanged();
    void OnCountryCodeChanged();
    void OnCountrySelected();
    void OnPasswordChanged();

    void OnCreate();          // "Créer mon compte"
    void OnActivate();        // "Activer"
    void OnResendPassword();  // "Me renvoyer mon mot de passe..."
    void OnCancel();          // "Annuler" (and closing the dialog's window)
    // "Fournisseur SMPP...": the account kind chosen before any operator field is checked.
    void OnChooseProvider();

    AccountMode mode() const { return mode_; }
    bool holdingLine() const { return holdLine_.isActive(); }
    AccountControls Controls() const;

  private:
    // The checked and cleaned fields of a creation, in Windows-1252.
    struct NewAccountFields {
        PersonalFields personal;
        std::string promotionCode;
    };

    void ApplyEnabling();
    void DisableForExchange();
    void EndExchange();
    bool ReadField(AccountField field, std::string* out);
    bool CheckFields(NewAccountFields* fields);
    // Connects over the configured transport, offering the other one after a failure; saves
    // the configuration once connected. `stopped` tells the caller to stop here.
    int ConnectWithFallback(bool* stopped);
    // The creation mode chose an SMPP provider: it becomes the account that sends.
    void ChooseProvider();
    void StartHoldLine();
    void OnHoldLineTimeout();

    Person& person_;
    ProgramStatus& status_;
    GatewaySession& session_;
    ProgramFiles& files_;
    AccountForm& form_;
    PersonalFieldsOf<AccountForm, AccountField> personalFields_{form_};
    AccountMode mode_;
    QTimer holdLine_;
    bool syncGuard_ = false;
    CountryNumberPair countryNumber_{files_, personalFields_, &syncGuard_};
    bool exchangeRunning_ = false;
    QString createdMessage_;  // the page CreateAccount named, opened after activation
};

}  // namespace ondapost::app
