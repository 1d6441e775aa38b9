// Writing a file the person asked for (an export): written beside its place first and then
// renamed over it, so that a full disk or a failing write never leaves half a file there.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ondapost::app {

// False, with `error` saying why, when the file could not be written whole.
bool WriteExportFile(const std::string& path, std::string_view bytes, QString* error);

}  // namespace ondapost::app
