// The texts of "--help" and "--version", in the current language.
#pragma once

#include <QString>

namespace ondapost::cli {

// The whole program's usage: its commands, the common options and the exit codes.
QString MainHelp();
// One command's usage; empty for a command that does not exist.
QString CommandHelp(const QString& command);
// "ondapost-cli <version>".
QString VersionText();

}  // namespace ondapost::cli
