// What the command line's exit status says happened; the man page and "--help" list them.
#pragma once

namespace ondapost::cli {

// Done: every message was handed to the gateway, or the command did what it was asked.
inline constexpr int kExitDone = 0;
// Failed after the gateway was reached (identification refused, every message refused), or a
// data file could not be read or written.
inline constexpr int kExitFailed = 1;
// Refused before any contact: bad arguments, a text or recipient refused, a deferred time
// already passed, a question left unconfirmed (no --yes).
inline constexpr int kExitRefused = 2;
// Some messages were handed to the gateway, others not.
inline constexpr int kExitPartlySent = 3;
// The gateway could not be reached over the configured transport.
inline constexpr int kExitUnreachable = 4;
// No account in the configuration, or one not activated yet.
inline constexpr int kExitNoAccount = 5;
// Another program (the desktop program or another command) holds the data.
inline constexpr int kExitLocked = 6;

}  // namespace ondapost::cli
