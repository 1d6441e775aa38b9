// The names of the user's groups, as the lists show them and as the commands find them.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

namespace ondapost::app {

// The groups the group enumeration finds, in its order (files that are not readable groups
// are passed over), for the lists.
QStringList GroupNames();

// The stored name of the group called `name` without regard to case ("AMIS" finds "Amis"), as
// a Windows file system finds it; the exact name first. Empty when none is. `except` (when not
// empty) is passed over: a group is not its own rival when renamed.
std::string ExistingGroupName(const std::string& name, const std::string& except = {});

// The stored name of a file of the groups folder called `name` without regard to case (the
// exact name first) that is there but does not open as a group; empty when none is. `except`
// is passed over, as above.
std::string UnreadableGroupName(const std::string& name, const std::string& except = {});

// What to tell the person about the group file of `name` that cannot be read: which file and
// why.
QString UnreadableGroupText(const std::string& name);

}  // namespace ondapost::app
