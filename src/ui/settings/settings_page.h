// The settings page ("Paramètres"): the account, the mobile number, the transport, the signature
// and the MS Outlook display. The page only shows and reads its controls and forwards the
// person's edits; what they do is the settings behaviour's (app::SettingsFlow), which reaches
// the controls through app::SettingsForm. The page also stands for the settings in the
// program's transport fallback while it exists.
#pragma once

#include <memory>

#include "app/program.h"
#include "app/settings/settings_form.h"
#include "ui/page_panel.h"
#include "ui/settings/address_book_box.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace ondapost::app {
class SettingsFlow;
}

namespace Ui {
class SettingsPage;
}

namespace ondapost::ui {

class ProviderAccountBox;

class SettingsPage : public SettingsPanel, public app::SettingsForm {
    Q_OBJECT

  public:
    SettingsPage(app::Program& program, QWidget* parent);
    ~SettingsPage() override;

    // SettingsPanel
    void Reload() override;
    bool HasChanges() const override;
    bool Save() override;
    void Restore() override;
    void KeepDraft(app::PageDrafts* drafts) const override;
    void RestoreDraft(const app::PageDrafts& drafts) override;

    // app::SettingsForm
    QString Field(app::SettingsField field) const override;
    void SetField(app::SettingsField field, const QString& text) override;
    void SetCountryEntries(const QStringList& entries) override;
    int CountryIndex() const override;
    void SetCountryIndex(int index) override;
    void SetModems(const QStringList& modems) override;
    QString ModemName() const override;
    void SetModemName(const QString& name) override;
    int Transport() const override;
    void SetTransport(int transport) override;
    bool ProxyMode() const override;
    void SetProxyMode(bool on) override;
    bool MobileUnlocked() const override;
    void SetMobileUnlocked(bool on) override;
    bool OutlookShown() const override;
    void SetOutlookShown(bool on) override;
    void ShowCredits(const QString& text) override;
    void EnableControls(const app::SettingsControls& controls) override;
    void Focus(app::SettingsField field) override;
    std::optional<app::Identification> RunIdentification(const QString& account,
                                                         const QString& password) override;

    app::SettingsFlow& behaviour() { return *behaviour_; }
    QWidget* Control(app::SettingsField field) const;
    QPushButton* saveButton() const;
    QPushButton* restoreButton() const;
    QWidget* modemRadio() const;
    QWidget* internetRadio() const;
    QWidget* modemCombo() const;
    QWidget* proxyCheck() const;
    QWidget* unlockCheck() const;
    QAbstractButton* noticesCheck() const;
    QWidget* rechargeButton() const;
    QString creditsText() const;
    ProviderAccountBox* providerBox() const { return provider_; }
    AddressBookBox& addressBook() { return *addressBook_; }

  private:
    QLineEdit* Edit(app::SettingsField field) const;
    void ConnectEdits();

    app::Program& program_;
    std::unique_ptr<Ui::SettingsPage> form_;
    ProviderAccountBox* provider_ = nullptr;
    std::unique_ptr<app::SettingsFlow> behaviour_;
    AddressBookBox* addressBook_;
};

}  // namespace ondapost::ui
