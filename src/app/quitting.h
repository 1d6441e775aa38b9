// The process-wide quitting flag: set when the person confirms closing during a gateway
// exchange, never cleared. While it is set no status or progress is shown, and the next
// check after a gateway result ends the process.
#pragma once

namespace ondapost::app {

bool Quitting();
void SetQuitting();
// Tests only: every test starts with the flag down.
void ResetQuittingForTesting();

}  // namespace ondapost::app
