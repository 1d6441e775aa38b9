// How a check refuses what a field holds: a warning box tells the person why, then the focus
// goes to the field to correct. Every check of a form refuses this way, so the person meets
// the same box and finds the cursor where the fault is.
#pragma once

#include <QString>
#include <string>

#include "app/fields/refused_character.h"
#include "app/fields/text_boundary.h"
#include "app/person.h"

namespace ondapost::app {

// Shows `why` in a warning box and returns `field`: for a check whose caller moves the focus
// (a send page focuses the field its refused send names).
template <typename Field>
Field RefuseField(Person& person, Field field, const QString& why) {
    person.MessageBox(why, BoxIcon::Warning, BoxButtons::Ok);
    return field;
}

// Shows `why` in a warning box, then puts the focus on `field` of `form`; returns false, so a
// check ends with `return RefuseField(...)`.
template <typename Form, typename Field>
bool RefuseField(Person& person, Form& form, Field field, const QString& why) {
    form.Focus(RefuseField(person, field, why));
    return false;
}

// The text of `field` in Windows-1252 into `out`; a character without a Windows-1252 form is
// refused as above, naming it, and `out` is left as it was.
template <typename Form, typename Field>
bool ReadFieldText(Person& person, Form& form, Field field, std::string* out) {
    QString refused;
    if (ToWindows1252(form.Field(field), out, &refused))
        return true;
    return RefuseField(person, form, field, UnsupportedCharacterText(refused));
}

}  // namespace ondapost::app
