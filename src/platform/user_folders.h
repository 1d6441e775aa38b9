// Where the user's folders are: home, configuration home (XDG base directory rules) and
// documents.
#pragma once

#include <cstddef>
#include <string>

namespace ondapost::platform {

// $HOME, or empty.
std::string HomeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else "$HOME/.config"; empty without a home.
std::string ConfigHomeFolder();

// The user's documents folder: the "Personal" value under the shell folders key when present,
// else the XDG documents folder ($XDG_CONFIG_HOME/user-dirs.dirs, XDG_DOCUMENTS_DIR), else
// "$HOME/Documents". False when none can be found or it does not fit in `size` bytes.
bool ReadPersonalFolder(char* buffer, std::size_t size);

}  // namespace ondapost::platform
