// The one place where the person's text (QString) meets the system's 8-bit Windows-1252
// text. A character Windows-1252 cannot hold is never replaced by another: the conversion
// fails and names it.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ondapost::app {

QString FromWindows1252(std::string_view bytes);

// False when `text` holds a character Windows-1252 has no code for (NUL counts as one);
// `refused` (may be null) then receives the first such character and `out` is untouched.
bool ToWindows1252(const QString& text, std::string* out, QString* refused = nullptr);

}  // namespace ondapost::app
