/*
 * Maps SMPP part states onto journal entries. Receipt stat words and query_sm message states
 * become SmppPartState values; JournalStateOfParts folds all parts of one message into one journal
 * state; ApplyPartUpdate writes a part's new state to the id file and then, when the folded state
 * moved, to the journal entry. ProviderDateOf reads SMPP dates, and CompactIdsIfWorth rewrites the
 * id file, keeping only records whose journal slot still holds their message.
 */
#include "app/journal/provider_states.h"

#include <cctype>
#include <cstring>

using namespace ondapost::data;
using namespace ondapost::protocol::smpp;

namespace ondapost::app {
namespace {

bool IsFailedPart(SmppPartState state) {
    switch (state) {
        case SmppPartState::Undeliverable:
        case SmppPartState::Expired:
        case SmppPartState::Rejected:
        case SmppPartState::Deleted:
            return true;
        default:
            return false;
    }
}

bool IsFinalPart(SmppPartState state) {
    return state != SmppPartState::Pending;
}

// True when the first count characters are digits; longer text is accepted.
bool Digits(const std::string& text, std::size_t count) {
    if (text.size() < count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])) == 0)
            return false;
    }
    return true;
}

int TwoDigits(const std::string& text, std::size_t at) {
    // Callers check with Digits first; no bound is checked here.
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

std::string NumberOf(const SendReportEntry& entry) {
    return {entry.recipientNumber, strnlen(entry.recipientNumber, sizeof entry.recipientNumber)};
}

}  // namespace

// Precedence: a failed part beats a lost one, which beats an unknown one; only then do
// all-delivered parts give delivered, else in transit and not final. An empty list starts
// allDelivered false, so it is in transit. Example: Delivered, Lost, Pending gives unknown with
// the link-lost detail, final.
ProviderJournalState JournalStateOfParts(const std::vector<SmppPart>& parts) {
    bool anyFailed = false;
    bool anyLost = false;
    bool anyUnknown = false;
    bool allDelivered = !parts.empty();
    for (const SmppPart& part : parts) {
        anyFailed = anyFailed || IsFailedPart(part.state);
        anyLost = anyLost || part.state == SmppPartState::Lost;
        anyUnknown = anyUnknown || part.state == SmppPartState::Unknown;
        allDelivered = allDelivered && part.state == SmppPartState::Delivered;
    }
    if (anyFailed)
        return {kProviderStateFailed, kProviderDetailFailed, true};
    if (anyLost)
        return {kProviderStateUnknown, kProviderDetailLinkLost, true};
    if (anyUnknown)
        return {kProviderStateUnknown, kProviderDetailFailed, true};
    if (allDelivered)
        return {kProviderStateDelivered, 0, true};
    return {kProviderStateInTransit, 0, false};
}

SmppPartState PartStateOfReceipt(const Receipt& receipt) {
    SmppPartState state = SmppPartState::Pending;
    // The stat word wins when it names a state other than Lost or Pending; ENROUTE and ACCEPTD are
    // excluded before the lookup, so they, unknown words, Lost and Pending all fall back to
    // receipt.state.
    if (receipt.stat != "ENROUTE" && receipt.stat != "ACCEPTD" &&
        SmppPartStateOfWord(receipt.stat, &state) && state != SmppPartState::Lost &&
        state != SmppPartState::Pending)
        return state;
    // kPending or a value no case matches gives Pending.
    switch (receipt.state) {
        case ReceiptState::kDelivered:
            return SmppPartState::Delivered;
        case ReceiptState::kFailed:
            return SmppPartState::Undeliverable;
        case ReceiptState::kExpired:
            return SmppPartState::Expired;
        case ReceiptState::kRejected:
            return SmppPartState::Rejected;
        case ReceiptState::kPending:
            break;
    }
    return SmppPartState::Pending;
}

bool PartStateOfMessageState(std::uint8_t messageState, SmppPartState* state) {
    // Enroute and accepted both mean still pending; any other code returns false and leaves *state
    // untouched.
    switch (messageState) {
        case kMessageStateEnroute:
        case kMessageStateAccepted:
            *state = SmppPartState::Pending;
            return true;
        case kMessageStateDelivered:
            *state = SmppPartState::Delivered;
            return true;
        case kMessageStateExpired:
            *state = SmppPartState::Expired;
            return true;
        case kMessageStateDeleted:
            *state = SmppPartState::Deleted;
            return true;
        case kMessageStateUndeliverable:
            *state = SmppPartState::Undeliverable;
            return true;
        case kMessageStateUnknown:
            *state = SmppPartState::Unknown;
            return true;
        case kMessageStateRejected:
            *state = SmppPartState::Rejected;
            return true;
        default:
            return false;
    }
}

FileTime ProviderDateOf(const std::string& date) {
    // Positions 0-1 are the year after 2000, 2-3 month, 4-5 day, 6-7 hour, 8-9 minute, and 10-11
    // second only when twelve digits are there; fewer than ten digits give 0.
    if (!Digits(date, 10))
        return 0;
    LocalDateTime civil;
    civil.year = 2000 + TwoDigits(date, 0);
    civil.month = TwoDigits(date, 2);
    civil.day = TwoDigits(date, 4);
    civil.hour = TwoDigits(date, 6);
    civil.minute = TwoDigits(date, 8);
    if (Digits(date, 12))
        civil.second = TwoDigits(date, 10);
    // Hour, minute and second are range-checked here; month and day are not.
    if (civil.hour > 23 || civil.minute > 59 || civil.second > 59)
        return 0;
    return FileTimeFromLocal(civil);
}

PartUpdateOutcome ApplyPartUpdate(const PartUpdate& update, SmppIdFile& ids, SendReportFile& report,
                                  std::vector<FinishedMessage>* finished) {
    const SmppIdRecord* found = ids.Find(update.key);
    // NoEntry when no record has the key or the part index is past its parts.
    if (found == nullptr || update.part >= found->parts.size())
        return PartUpdateOutcome::NoEntry;
    const SmppPart& current = found->parts[update.part];
    // A part already final is never changed again, so a late receipt or answer cannot undo it; the
    // same state and error is also Unchanged, with no file touched.
    if (IsFinalPart(current.state) ||
        (current.state == update.state && current.error == update.error))
        return PartUpdateOutcome::Unchanged;
    // The slot must still hold the message the ids were kept for.
    if (report.ReadReport(update.key.journalNumber) != update.key.journalNumber ||
        report.Current().sentTime != update.key.sentTime)
        return PartUpdateOutcome::NoEntry;

    // A copy is changed and put back; when Put fails the journal entry is left as it was.
    SmppIdRecord record = *found;
    record.parts[update.part].state = update.state;
    record.parts[update.part].error = update.error.substr(0, kSmppErrorMax);
    if (!ids.Put(record))
        return PartUpdateOutcome::NotWritten;

    SendReportEntry& entry = report.Current();
    const ProviderJournalState after = JournalStateOfParts(record.parts);
    const bool wasFinal = (entry.flags & kReportFinal) != 0;
    // The id file changed but the folded state did not, so the journal is not written.
    if (entry.state == after.state && entry.detail == after.detail && wasFinal == after.final)
        return PartUpdateOutcome::Applied;
    entry.state = after.state;
    entry.detail = after.detail;
    if (after.final) {
        entry.flags |= kReportFinal;
        // A missing done time falls back to the current local time.
        entry.finalTime = update.doneTime != 0 ? update.doneTime : LocalFileTimeNow();
    } else {
        entry.flags &= static_cast<std::uint8_t>(~kReportFinal);
    }
    if (!report.UpdateReport())
        return PartUpdateOutcome::NotWritten;
    // Only a move into final, as delivered or failed, is told; an unknown final state is not.
    if (after.final && !wasFinal && finished != nullptr &&
        (after.state == kProviderStateDelivered || after.state == kProviderStateFailed))
        finished->push_back({NumberOf(entry), after.state == kProviderStateDelivered});
    return PartUpdateOutcome::Applied;
}

bool UpdateOfReceipt(const Receipt& receipt, const SmppIdFile& ids, PartUpdate* update) {
    PartUpdate made;
    // A receipt whose message id no record holds gives false and leaves *update unset.
    if (!ids.FindMessageId(receipt.messageId, &made.key, &made.part))
        return false;
    made.state = PartStateOfReceipt(receipt);
    made.error = receipt.errorCode;
    made.doneTime = ProviderDateOf(receipt.doneDate);
    *update = std::move(made);
    return true;
}

void CompactIdsIfWorth(SmppIdFile& ids, SendReportFile& report) {
    if (!ids.WorthRewriting())
        return;
    // Records whose journal slot now holds another message or cannot be read are dropped.
    ids.Rewrite([&](const SmppEntryKey& key) {
        return report.ReadReport(key.journalNumber) == key.journalNumber &&
               report.Current().sentTime == key.sentTime;
    });
}

}  // namespace ondapost::app
