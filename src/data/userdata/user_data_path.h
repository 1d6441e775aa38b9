// The user's data folder: "ORVEL/Ondapost-PC" under the documents folder.
#pragma once

#include <string>

inline constexpr const char kConfigFileName[] = "_Ondapost.sms";
inline constexpr const char kDirectoryFileName[] = "_Directory.sms";
inline constexpr const char kSendReportFileName[] = "_SendReport.sms";
inline constexpr const char kGroupsFolderName[] = "groups";

// The data folder's path ("<documents>/ORVEL/Ondapost-PC"), created if needed with access for
// its owner only; an existing one (and "ORVEL") that group or others may write into is
// tightened to 0700. Empty when no documents folder is known.
std::string DataFolder();

// The full path of a data file. A full path ("/..." or "\...", or a drive path "X:...") and a
// name shorter than 2 characters come back as they are; any other name is placed in the data
// folder. A "\" separator becomes "/". Without a documents folder the name is returned as it
// is, relative to the current directory.
std::string UserDataPath(const std::string& name);
