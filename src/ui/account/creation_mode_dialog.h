// The creation mode dialog ("Mode de création"): Internet or a Teletel modem call for creating
// the account, with the modem and the outside-line prefix; or an account the person already
// holds at an SMPP provider, which is filled in on the settings page.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class CreationModeDialog;
}

namespace ondapost::ui {

class CreationModeDialog : public QDialog {
    Q_OBJECT

  public:
    enum Choice { kInternet = 0, kTeletel = 1, kProvider = 2 };

    // `modems` are the names of the modems found on the machine (may be empty).
    CreationModeDialog(const QStringList& modems, QWidget* parent);
    ~CreationModeDialog() override;

    void SetChoice(Choice choice);
    void SetPrefix(const QString& prefix);

    Choice choice() const;
    // The selected modem's name; empty when there is none.
    QString modem() const;
    QString prefix() const;

    QWidget* okButton() const { return ok_; }

  private:
    void ApplyEnabling();

    std::unique_ptr<Ui::CreationModeDialog> form_;
    QWidget* ok_ = nullptr;
};

}  // namespace ondapost::ui
