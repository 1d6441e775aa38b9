// Texts at the widget boundary: string-table entries of the current language, and the one
// conversion between Qt's strings and the Windows-1252 text of the layers below.
#pragma once

#include <QString>
#include <string>

namespace ondapost::ui {

// The string-table entry `id` in the current language.
QString StringText(int id);

// Windows-1252 text (NUL-terminated or sized) as a QString.
QString FromWindows1252(const std::string& text);
// The text in Windows-1252; false when a character has no Windows-1252 form (`out` is then
// left empty and `refused` holds the first such character).
bool ToWindows1252(const QString& text, std::string& out, QString* refused = nullptr);

}  // namespace ondapost::ui
