// The account dialog ("Compte client"): creation of an account, then its activation with the
// password that arrives by SMS. The dialog only shows and reads its controls; what the buttons
// and edits do is decided by the program's account flow, which reaches the controls by their
// ids below.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class AccountDialog;
}

namespace ondapost::ui {

// Control ids of the dialog.
namespace account_controls {
inline constexpr int kUserId = 1075;
inline constexpr int kLastName = 1049;
inline constexpr int kFirstNames = 1084;
inline constexpr int kEmail = 1073;
inline constexpr int kMobile = 1077;
inline constexpr int kCountryList = 1141;
inline constexpr int kCountryCode = 1059;
inline constexpr int kPromotionCode = 1085;
inline constexpr int kCreate = 1079;
inline constexpr int kPassword = 1082;
inline constexpr int kActivate = 1083;
inline constexpr int kResendPassword = 1104;
inline constexpr int kCancel = 2;
}  // namespace account_controls

class AccountDialog : public QDialog {
    Q_OBJECT

  public:
    enum Mode { kCreationMode = 0, kActivationMode = 1 };

    explicit AccountDialog(QWidget* parent);
    ~AccountDialog() override;

    // The control of an id above; null for an unknown id.
    QWidget* Control(int id) const;
    // Text of an edit (or of the country list's selected entry).
    QString FieldText(int id) const;
    // Sets an edit's text without reporting it as edited.
    void SetFieldText(int id, const QString& text);

    void SetCountries(const QStringList& entries);
    int SelectedCountry() const;
    // Selects an entry without reporting it as chosen.
    void SelectCountryQuietly(int index);

    Mode mode() const { return mode_; }
    // Enables the controls of `mode`; in activation mode the password field gets the focus.
    void ApplyMode(Mode mode);
    // During a gateway exchange only "Annuler" stays enabled.
    void SetExchangeRunning(bool running);

  signals:
    void mobileEdited();
    void countryCodeEdited();
    void countryChosen(int index);
    void passwordEdited();
    void createClicked();
    void activateClicked();
    void resendClicked();
    void cancelClicked();

  protected:
    // Escape and the window's close button act as "Annuler": the flow decides whether the
    // dialog ends.
    void reject() override;

  private:
    void ApplyEnabling();

    std::unique_ptr<Ui::AccountDialog> form_;
    Mode mode_ = kCreationMode;
    bool exchangeRunning_ = false;
};

}  // namespace ondapost::ui
