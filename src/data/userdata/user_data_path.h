// The user's data folder: "ORVEL/Ondapost-PC" under the documents folder.
#pragma once

#include <string>

namespace ondapost::data {

inline constexpr const char kConfigFileName[] = "_Ondapost.sms";
inline constexpr const char kDirectoryFileName[] = "_Directory.sms";
inline constexpr const char kSendReportFileName[] = "_SendReport.sms";
inline constexpr const char kGroupsFolderName[] = "groups";

// The data folder's path ("<documents>/ORVEL/Ondapost-PC"), whether it exists or not; empty
// when no documents folder is known. Creates nothing.
std::string FindDataFolder();

// Creates the data folder when missing (the documents folder too, the two folders of the data
// folder with access for their owner only; an existing one, and "ORVEL", that group or others
// may write into is tightened to 0700) and returns its path, as FindDataFolder.
std::string CreateDataFolder();

// The full path of a data file, creating the data folder first when missing so that the file
// can be created there. A full path ("/..." or "\...", or a drive path "X:...") and a name
// shorter than 2 characters come back as they are, and create nothing; any other name is
// placed in the data folder. A "\" separator becomes "/". Without a documents folder the name
// is returned as it is, relative to the current directory.
std::string UserDataPath(const std::string& name);

}  // namespace ondapost::data
