#include "ui/text_field_guard.h"

#include <QLineEdit>
#include <QToolTip>

namespace ondapost::ui {
namespace {

// QLineEdit's own default: no limit of the form's.
constexpr int kNoFormLimit = 32767;

}  // namespace

FieldGuard::FieldGuard(QLineEdit* edit, app::FieldRule rule)
    : QValidator(edit), edit_(edit), rule_(rule), shown_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
}

QValidator::State FieldGuard::validate(QString& input, int& position) const {
    // The program's own texts (setText) are shown as they are; only the person's edits, which
    // mark the field modified, are reviewed.
    if (input == shown_ || !edit_->isModified())
        return Acceptable;
    const app::FieldEdit edit = app::ReviewFieldEdit(shown_, input, position, rule_);
    if (!edit.notice.isEmpty())
        emit notice(edit.notice);
    if (edit.outcome == app::FieldEdit::Outcome::Refused)
        return Invalid;
    input = edit.text;
    position = edit.cursor;
    return Acceptable;
}

FieldGuard* GuardField(QLineEdit* edit, app::FieldCount count) {
    const int formLimit = edit->maxLength();
    auto* guard = new FieldGuard(edit, {formLimit < kNoFormLimit ? formLimit : -1, count});
    edit->setMaxLength(kNoFormLimit);
    QObject::connect(guard, &FieldGuard::notice, edit,
                     [edit](const QString& text) { ShowFieldNotice(edit, text); });
    edit->setValidator(guard);
    return guard;
}

FieldGuard* GuardOf(const QLineEdit* edit) {
    return qobject_cast<FieldGuard*>(const_cast<QValidator*>(edit->validator()));
}

void ShowFieldNotice(QWidget* field, const QString& text) {
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), text, field);
}

}  // namespace ondapost::ui
