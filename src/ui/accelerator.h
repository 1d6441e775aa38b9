// Accelerators of controls whose text comes from the string table. Such a text may also be a
// message's, a journal line's or a file's, so the table keeps it bare and the '&' is added
// only where a control shows it, before the letter each language's catalog chose.
#pragma once

#include <QChar>
#include <QString>

namespace ondapost::ui {

// `text` with an '&' before the first `letter` in it, of either case, or before its first
// letter or digit when `letter` is not in it; an '&' of the text itself is doubled so that
// it shows as it is.
QString WithAccelerator(const QString& text, QChar letter);

}  // namespace ondapost::ui
