// Keeps typed or pasted text within Windows-1252, the character set of everything the program
// stores and sends: a character without a Windows-1252 form is refused where it is typed, and
// the field says why, rather than the text being changed silently later.
#pragma once

#include <QValidator>

class QLineEdit;

namespace ondapost::ui {

class Windows1252Validator : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;

  signals:
    // `character` was refused.
    void refused(const QString& character) const;
};

// Installs the validator on `edit` and shows the refusal as a tooltip at the field.
void GuardWindows1252(QLineEdit* edit);

}  // namespace ondapost::ui
