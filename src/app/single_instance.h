// One program at a time on the same data: the lock file in the data folder is taken before
// anything else, and the program does not start without it.
#pragma once

#include <string>

#include "app/person.h"
#include "platform/instance_lock.h"

namespace ondapost::app {

// Takes the lock at `path`. False, once the person has been told why, when another program
// holds it or it cannot be taken (the program must then end): whatever stands in its place, a
// lock that is not held would let a second program write the same data. `outcome` (when
// given) says which of the two it was.
bool TakeInstanceLock(platform::InstanceLock& lock, const std::string& path, Person& person,
                      platform::InstanceLockResult* outcome = nullptr);

}  // namespace ondapost::app
