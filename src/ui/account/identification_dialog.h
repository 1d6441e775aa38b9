// "Identification": the account name and password of an existing account, to switch the program
// to it (or to give the new password after a number change). OK is enabled once an account name
// is typed; a password already given stays locked until the account name is edited.
#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class IdentificationDialog;
}

namespace ondapost::ui {

class IdentificationDialog : public QDialog {
    Q_OBJECT

  public:
    IdentificationDialog(const QString& account, const QString& password, QWidget* parent);
    ~IdentificationDialog() override;

    QString account() const;
    QString password() const;

    QLineEdit* accountEdit() const;
    QLineEdit* passwordEdit() const;
    QPushButton* okButton() const;

  private:
    void OnEdited();

    std::unique_ptr<Ui::IdentificationDialog> form_;
};

}  // namespace ondapost::ui
