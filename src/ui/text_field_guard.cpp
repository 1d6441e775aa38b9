#include "ui/text_field_guard.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolTip>
#include <string>

#include "app/text_boundary.h"

namespace ondapost::ui {

QValidator::State Windows1252Validator::validate(QString& input, int& /*position*/) const {
    std::string converted;
    QString character;
    if (app::ToWindows1252(input, &converted, &character)) {
        return Acceptable;
    }
    emit refused(character);
    return Invalid;
}

void GuardWindows1252(QLineEdit* edit) {
    auto* validator = new Windows1252Validator(edit);
    QObject::connect(
        validator, &Windows1252Validator::refused, edit, [edit](const QString& character) {
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                               QCoreApplication::translate(
                                   "Windows1252Validator",
                                   "Le caractère « %1 » ne peut pas être envoyé par SMS : il "
                                   "n'a pas été accepté.")
                                   .arg(character),
                               edit);
        });
    edit->setValidator(validator);
}

}  // namespace ondapost::ui
