// The status refresh: asks the gateway for the state of every journal entry that is not
// final yet and writes the answers back, refunding the credits of messages of the current
// run that failed for good.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <vector>

#include "app/journal/delivery_notices.h"
#include "app/program_parts.h"
#include "data/userdata/send_report.h"
#include "transport/gateway/gateway_client.h"

namespace ondapost::app {

// The first journal number given when no send run asks: nothing is refunded.
inline constexpr std::int32_t kNoRunJournalNumber = 9999999;

// The gateway's answer that it gives no right to read a message: taken as delivered.
inline constexpr int kResultNoRightToRead = 28;

// Walks the open journal in slot order. `refund` receives the credits of the entries of this
// run (journal number at least `firstJournalNumber`) that failed for good. Stops early when
// the gateway connection is gone (a cancel) or the program is quitting. Returns the last
// result of reading the file (0 at its end). `finished`, when given, receives the messages the
// gateway told delivered or failed for good in this walk (and that were written back).
std::int32_t RefreshMessageStates(data::SendReportFile& report, transport::GatewayClient& gateway,
                                  ProgramStatus& statusBar, std::int32_t firstJournalNumber,
                                  int* refund, std::vector<FinishedMessage>* finished = nullptr);

// A final date of the gateway (calendar time) as the journal keeps it: local time.
data::FileTime JournalTimeOf(std::time_t time);

// The journal page's "Mettre à jour": opens the journal (creating a missing one; one that
// cannot be read is left as it is and the person told why), connects and identifies, keeps
// the balance the login gave (saved, and shown on the settings page), refreshes, logs out
// and disconnects, then tells the desktop what finished. `setEnabled` enables or disables the
// page around the exchange; `reload` rebuilds the journal (and the directory) afterwards.
void UpdateJournalStates(ExchangeParts program, const std::function<void(bool)>& setEnabled,
                         const std::function<void()>& reload);

// The journal lists' detail pane: reads entry `journalNumber` of the journal into *entry. When
// the journal cannot be read, tells the person (kJournalUnreadable) and returns false.
bool ReadJournalEntry(Person& person, std::int32_t journalNumber, data::SendReportEntry* entry);

}  // namespace ondapost::app
