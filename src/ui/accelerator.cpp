/*
 * Adds the mnemonic '&' to a control text; for example, "R&D" with 'd' becomes "R&&&D".
 */
#include "ui/accelerator.h"

namespace ondapost::ui {

QString WithAccelerator(const QString& text, QChar letter) {
    QString shown = text;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    qsizetype at = letter.isLetterOrNumber() ? shown.indexOf(letter, 0, Qt::CaseInsensitive) : -1;
    // The fallback runs only when the letter was not found, or is not a letter or digit.
    for (qsizetype first = 0; at < 0 && first < shown.size(); ++first) {
        if (shown.at(first).isLetterOrNumber())
            at = first;
    }
    if (at >= 0)
        shown.insert(at, QLatin1Char('&'));
    return shown;
}

}  // namespace ondapost::ui
