// What a provider's receipts and query answers make of the journal's entries.
//
// Each part of a message stands in the message-id file ("_SmppIds.txt"); its journal entry
// folds the parts: delivered when every part is, failed as soon as one failed, expired, was
// rejected or deleted, "?" (final) when one was lost on a broken link or the SMSC knows nothing
// of it, else on its way at the operator. The SMSC's error code stays with its part in the
// id file; the journal's error field keeps its own meaning (the program's result codes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/journal/delivery_notices.h"
#include "data/userdata/send_report.h"
#include "data/userdata/smpp_ids.h"
#include "protocol/smpp/receipt.h"

namespace ondapost::app {

// The journal states a provider's entry takes.
inline constexpr std::uint8_t kProviderStateDelivered = 1;
inline constexpr std::uint8_t kProviderStateFailed = 2;
inline constexpr std::uint8_t kProviderStateInTransit = 18;
inline constexpr std::uint8_t kProviderStateUnknown = 99;  // final, shown as "?"
// The journal's error field for them: "Erreur." for a failure, the lost link for a lost part.
inline constexpr std::int16_t kProviderDetailFailed = 2;
inline constexpr std::int16_t kProviderDetailLinkLost = 22;

struct ProviderJournalState {
    std::uint8_t state = kProviderStateInTransit;
    std::int16_t detail = 0;
    bool final = false;
    bool operator==(const ProviderJournalState&) const = default;
};

// The journal's view of a message's parts.
ProviderJournalState JournalStateOfParts(const std::vector<data::SmppPart>& parts);

// A part's state from a receipt: the SMSC's stat word when it is one we know (UNDELIV,
// DELETED and UNKNOWN kept apart), else the receipt's state.
data::SmppPartState PartStateOfReceipt(const protocol::smpp::Receipt& receipt);
// A part's state from a query_sm answer's message_state; false for a value we do not know.
bool PartStateOfMessageState(std::uint8_t messageState, data::SmppPartState* state);

// A final date of the SMSC ("YYMMDDhhmm" or "YYMMDDhhmmss", or query_sm's 16-character
// form), taken as local time; 0 when it does not read.
data::FileTime ProviderDateOf(const std::string& date);

// A new state for one part of a journal entry.
struct PartUpdate {
    data::SmppEntryKey key;
    std::size_t part = 0;
    data::SmppPartState state = data::SmppPartState::Pending;
    std::string error;
    data::FileTime doneTime = 0;  // 0: now, when the entry becomes final
};

enum class PartUpdateOutcome {
    Applied,     // the part, and its entry when it changed, were written
    Unchanged,   // nothing new: the same state, or the part was already final
    NoEntry,     // no such entry in the id file, or its journal slot holds another message
    NotWritten,  // the journal or the id file could not be written
};

// Applies `update` to the id file and to the open journal. A part already final keeps its
// state (a receipt sent twice, a query after the receipt). `finished` receives the message
// when its entry became delivered or failed by this update.
PartUpdateOutcome ApplyPartUpdate(const PartUpdate& update, data::SmppIdFile& ids,
                                  data::SendReportFile& report,
                                  std::vector<FinishedMessage>* finished);

// A receipt's update, found by its message id; false for an id no entry carries.
bool UpdateOfReceipt(const protocol::smpp::Receipt& receipt, const data::SmppIdFile& ids,
                     PartUpdate* update);

// Writes the id file anew without the entries whose journal slot is gone or holds another
// message, when enough of its lines are dead. The journal must be open.
void CompactIdsIfWorth(data::SmppIdFile& ids, data::SendReportFile& report);

}  // namespace ondapost::app
