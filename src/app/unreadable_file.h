// What a person reads when a data file of theirs is there but cannot be read: which file, why,
// and that it was left as it is. Such a file is never replaced by an empty one.
#pragma once

#include <QString>
#include <string>

#include "data/userdata/versioned_file.h"

namespace ondapost::app {

enum class DataFileKind { Configuration, Directory, Journal, Group };

// The message for the file at `path` (a file name of the system) that failed to open so.
QString UnreadableFileText(DataFileKind kind, const std::string& path,
                           const data::OpenOutcome& outcome);

}  // namespace ondapost::app
