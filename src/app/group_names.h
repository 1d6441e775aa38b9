// The names of the user's groups, as the lists show them and as the commands find them.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

namespace ondapost::app {

// The groups the group enumeration finds, in its order (it stops at a file that is not a
// group), for the lists.
QStringList GroupNames();

// Every "*.sms" file name of the groups folder without its extension, valid group or not.
std::vector<std::string> AllGroupFileNames();

// The stored name of the group called `name` without regard to case ("AMIS" finds "Amis"), as
// a Windows file system finds it; the exact name first. Empty when none is. `except` (when not
// empty) is passed over: a group is not its own rival when renamed.
std::string ExistingGroupName(const std::string& name, const std::string& except = {});

}  // namespace ondapost::app
