// Finding one directory entry from what a command line names it by: its last name, its last
// and first names, or its mobile number (as typed or in international form).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "app/recipients/directory_lines.h"
#include "cli/cli_session.h"

namespace ondapost::cli {

// The slot of the one entry `who` names. kExitDone, or kExitRefused once the person was told
// that no entry or several do (kExitFailed when the directory cannot be read).
int FindDirectoryEntry(CliSession& session, const QString& who, std::int32_t* number);

}  // namespace ondapost::cli
