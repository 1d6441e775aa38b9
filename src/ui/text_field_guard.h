// Keeps what a person types or pastes into a field to what the program can store and send
// (app/field_edit.h): a character without a Windows-1252 form is refused where it is typed, a
// paste longer than the room left inserts what fits, and the field says why in a tip beside
// it, rather than the text being cut or changed unseen.
#pragma once

#include <QString>
#include <QValidator>

#include "app/fields/field_edit.h"

class QLineEdit;
class QWidget;

namespace ondapost::ui {

class FieldGuard : public QValidator {
    Q_OBJECT

  public:
    FieldGuard(QLineEdit* edit, app::FieldRule rule);

    State validate(QString& input, int& position) const override;

    const app::FieldRule& rule() const { return rule_; }
    // The field's limit from now on: a longer text the program shows (an MS Outlook contact's
    // name) raises it to that text's length, so that the person may still edit the text.
    void SetLimit(int limit) { rule_.limit = limit; }

  signals:
    // The person is told `text` (a refused character, a paste left out in part).
    void notice(const QString& text) const;

  private:
    QLineEdit* edit_;
    app::FieldRule rule_;
    QString shown_;  // the field's text before the edit under review
};

// Guards `edit`. Its limit is the one its form gave it (maxLength, none when left at Qt's
// default), counted as `count` says; the field itself then takes any length, so that the
// guard, not the field, decides what goes in. The notices show as a tip beside the field.
FieldGuard* GuardField(QLineEdit* edit, app::FieldCount count = app::FieldCount::Characters);

// The guard of `edit`, or null.
FieldGuard* GuardOf(const QLineEdit* edit);

// Shows `text` in a tip under `field`.
void ShowFieldNotice(QWidget* field, const QString& text);

}  // namespace ondapost::ui
