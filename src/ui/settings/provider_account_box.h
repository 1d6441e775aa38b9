// The settings page's "Fournisseur SMPP" box: its check box makes the provider's account the
// one that sends, and its fields, shown only then, hold that account. The box only shows and
// reads its controls and reports the person's edits; the settings behaviour does the rest.
#pragma once

#include <QGroupBox>
#include <QMargins>
#include <functional>
#include <memory>

#include "app/settings/provider_form.h"

namespace Ui {
class ProviderAccountBox;
}

namespace ondapost::ui {

class ProviderAccountBox : public QGroupBox, public app::ProviderForm {
    Q_OBJECT

  public:
    explicit ProviderAccountBox(QWidget* parent);
    ~ProviderAccountBox() override;

    // Runs after each of the person's edits, not after ShowProvider.
    void OnEdited(std::function<void()> edited) { edited_ = std::move(edited); }

    app::ProviderValues Provider() const override;
    void ShowProvider(const app::ProviderValues& values) override;
    void FocusProvider(app::ProviderField field) override;

    QWidget* Control(app::ProviderField field) const;

  private:
    void Edited();
    void ShowFields(bool shown);

    std::unique_ptr<Ui::ProviderAccountBox> form_;
    std::function<void()> edited_;
    QMargins fieldMargins_;
};

}  // namespace ondapost::ui
