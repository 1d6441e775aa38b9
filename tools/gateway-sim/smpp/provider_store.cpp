/*
 * Keeps the simulated provider's accounts and everything it accepted, under one mutex so that
 * connection threads and the receipts thread can share it. Accept checks a submit_sm, decodes its
 * text, stores it as a part under a fresh message id and either records it at once as a whole
 * message or parks its raw octets in pending_ until every numbered part of its concatenation has
 * come. Part and MarkDone serve the receipts and query_sm, while Messages, Inbox and PartsAccepted
 * return copies for checks. StatWordOf, MessageStateOf and Utf8Of are helpers that need no store.
 */
#include "gateway-sim/smpp/provider_store.h"

#include <cstdio>

#include "protocol/smpp/alphabets.h"
#include "protocol/smpp/command_status.h"
#include "protocol/smpp/receipt.h"
#include "protocol/smpp/text_plan.h"

namespace gateway_sim::smpp {

namespace proto = ondapost::protocol::smpp;

namespace {

// Concatenations never completed are forgotten past this many, oldest first.
constexpr size_t kMaxPendingConcats = 1024;
// "text:" of a receipt holds the message's first characters.
constexpr size_t kReceiptTextLength = 20;

// The characters a receipt text keeps: those GSM 03.38 and ASCII write alike, so that a
// client reading the receipt either way sees the same text.
bool SameInGsmAndAscii(char16_t c) {
    // Only codes 0x20 to 0x7A can pass, so '{' (0x7B) and any non-Latin character become '?'.
    if (c < 0x20 || c > 0x7A)
        return false;
    // '$', '@' and '[' through '`' fail as well: "a[b" comes out as "a?b".
    return c != '$' && c != '@' && (c < '[' || c > '`');
}

}  // namespace

const char* StatWordOf(ReceiptFate fate) {
    switch (fate) {
        case ReceiptFate::kDelivered:
            return "DELIVRD";
        case ReceiptFate::kUndeliverable:
            return "UNDELIV";
        case ReceiptFate::kExpired:
            return "EXPIRED";
        case ReceiptFate::kRejected:
            return "REJECTD";
    }
    // Reached only for a value outside the enum, for example one made by a cast.
    return "UNKNOWN";
}

uint8_t MessageStateOf(ReceiptFate fate) {
    switch (fate) {
        case ReceiptFate::kDelivered:
            return proto::kMessageStateDelivered;
        case ReceiptFate::kUndeliverable:
            return proto::kMessageStateUndeliverable;
        case ReceiptFate::kExpired:
            return proto::kMessageStateExpired;
        case ReceiptFate::kRejected:
            return proto::kMessageStateRejected;
    }
    return proto::kMessageStateUnknown;
}

// Turns UTF-16 into UTF-8 and never fails: a surrogate without its partner becomes U+FFFD (three
// octets).
std::string Utf8Of(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // A pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // Skips the low surrogate just used.
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // 0x1F600 comes out as F0 9F 98 80.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// With no clock given, it reads the store's own SystemClock member.
ProviderStore::ProviderStore(const Clock* clock)
    : clock_(clock != nullptr ? clock : &system_clock_) {
    // Ids of one run differ from those of the last.
    id_base_ = static_cast<uint64_t>(
                   std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())) &
               0xFFFFFFFFu;
}

// A system_id added again replaces the earlier account.
void ProviderStore::AddAccount(const ProviderAccount& account) {
    std::lock_guard lock(mutex_);
    accounts_[account.system_id] = account;
}

// The checks run in this order, so a locked account given the wrong password is answered with
// ESME_RINVPASWD, not ESME_RBINDFAIL.
uint32_t ProviderStore::CheckBind(const std::string& system_id, const std::string& password) const {
    std::lock_guard lock(mutex_);
    const auto found = accounts_.find(system_id);
    if (found == accounts_.end())
        return proto::kStatusInvalidSystemId;
    if (found->second.password != password)
        return proto::kStatusInvalidPassword;
    if (found->second.locked)
        return proto::kStatusBindFailed;
    return proto::kStatusOk;
}

// Sixteen hex digits: eight from id_base_ (the start time's low 32 bits), then the counter's low
// 32 bits. The first id of a run ends in 00000001. Callers hold mutex_.
std::string ProviderStore::NextMessageId() {
    char id[24];
    std::snprintf(id, sizeof id, "%08llx%08llx", static_cast<unsigned long long>(id_base_),
                  static_cast<unsigned long long>(next_id_++ & 0xFFFFFFFFu));
    return id;
}

uint32_t ProviderStore::Accept(const std::string& system_id, const proto::ShortMessage& sm,
                               const ReceiptOutcome& outcome,
                               std::chrono::steady_clock::time_point final_at,
                               std::string* message_id) {
    // Every refusal comes before the lock and before any change, so a refused submit leaves
    // nothing behind.
    if (sm.destination.address.empty())
        return proto::kStatusInvalidDestAddr;
    const bool in_payload = sm.params.messagePayload.has_value();
    if (in_payload && !sm.shortMessage.empty())
        return proto::kStatusInvalidMsgLength;  // the text in both places
    // One text source: short_message, or message_payload when that is present.
    const std::vector<uint8_t>& octets = in_payload ? *sm.params.messagePayload : sm.shortMessage;

    proto::ConcatInfo concat;
    if ((sm.esmClass & proto::kEsmClassUdhi) != 0 &&
        !proto::ReadUserDataHeader(octets.data(), octets.size(), &concat)) {
        return proto::kStatusInvalidMsgLength;
    }
    // Without UDHI nothing is read from the octets into concat, and the whole octet string is
    // text.
    const size_t text_at = (sm.esmClass & proto::kEsmClassUdhi) != 0 ? concat.textOffset : 0;
    const std::vector<uint8_t> text_octets(octets.begin() + static_cast<std::ptrdiff_t>(text_at),
                                           octets.end());
    // Each part is decoded on its own here only for its receipt text. The whole message is decoded
    // later from the joined octets.
    const std::u16string part_text =
        proto::DecodeText(sm.dataCoding, text_octets.data(), text_octets.size());

    ReceivedMessage whole;
    whole.system_id = system_id;
    whole.source = sm.source.address;
    whole.destination = sm.destination.address;
    whole.data_coding = sm.dataCoding;
    whole.in_payload = in_payload;

    AcceptedPart part;
    part.system_id = system_id;
    part.source = sm.source;
    part.destination = sm.destination;
    part.registered_delivery = sm.registeredDelivery;
    part.outcome = outcome;
    part.submitted = clock_->Now();
    part.final_at = final_at;
    // Stops after kReceiptTextLength (20) characters, so a 160-character text gives a 20-character
    // receipt text.
    for (char16_t c : part_text) {
        if (part.receipt_text.size() == kReceiptTextLength)
            break;
        part.receipt_text += SameInGsmAndAscii(c) ? static_cast<char>(c) : '?';
    }

    std::lock_guard lock(mutex_);
    part.message_id = NextMessageId();
    *message_id = part.message_id;
    parts_[part.message_id] = part;

    // A message with no concatenation header, or one that says it has a single part, is whole now.
    if (!concat.present || concat.total <= 1) {
        whole.text = part_text;
        whole.utf8 = Utf8Of(whole.text);
        whole.message_ids.push_back(part.message_id);
        messages_.push_back(std::move(whole));
        return proto::kStatusOk;
    }
    // A part numbered outside its message joins nothing: kept as a part (its receipt comes),
    // never counted towards a whole.
    if (concat.number == 0 || concat.number > concat.total)
        return proto::kStatusOk;
    // Parts are joined as octets before decoding, so that nothing split at a part's end is
    // lost.
    const std::string key = system_id + '\t' + whole.source + '\t' + whole.destination + '\t' +
                            std::to_string(concat.reference) + '\t' + std::to_string(concat.total);
    // The key holds the system, both addresses, the reference and the total. Parts with the same
    // reference but a different total never join one another.
    auto [found, inserted] = pending_.try_emplace(key);
    PendingConcat& pending = found->second;
    if (inserted) {
        pending.message = whole;
        pending.total = concat.total;
        // Past kMaxPendingConcats this erases the entry with the smallest key, which is the first
        // in the map's string order, or the next one if that first entry is the one just made.
        if (pending_.size() > kMaxPendingConcats)
            pending_.erase(pending_.begin() == found ? std::next(pending_.begin())
                                                     : pending_.begin());
    }
    // A number that comes again replaces the earlier octets, so the message completes only once
    // each number from 1 to total is held.
    pending.parts[concat.number] = text_octets;
    pending.message.message_ids.push_back(part.message_id);
    if (pending.parts.size() < pending.total)
        return proto::kStatusOk;
    std::vector<uint8_t> joined;
    // The map iterates by ascending part number, so parts that arrive 3, 1, 2 are joined as 1, 2,
    // 3.
    for (const auto& [number, piece] : pending.parts)
        joined.insert(joined.end(), piece.begin(), piece.end());
    // data_coding and the addresses come from the first part to arrive.
    ReceivedMessage message = std::move(pending.message);
    message.parts = pending.total;
    message.text = proto::DecodeText(message.data_coding, joined.data(), joined.size());
    message.utf8 = Utf8Of(message.text);
    pending_.erase(found);
    messages_.push_back(std::move(message));
    return proto::kStatusOk;
}

std::optional<AcceptedPart> ProviderStore::Part(const std::string& message_id) const {
    std::lock_guard lock(mutex_);
    const auto found = parts_.find(message_id);
    if (found == parts_.end())
        return std::nullopt;
    return found->second;
}

// Only the first call sets done, so a receipt sent again keeps its first done date.
void ProviderStore::MarkDone(const std::string& message_id) {
    std::lock_guard lock(mutex_);
    const auto found = parts_.find(message_id);
    if (found != parts_.end() && !found->second.done)
        found->second.done = clock_->Now();
}

std::vector<ReceivedMessage> ProviderStore::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<ReceivedMessage> ProviderStore::Inbox(const std::string& destination) const {
    std::vector<ReceivedMessage> inbox;
    std::lock_guard lock(mutex_);
    for (const ReceivedMessage& message : messages_) {
        if (message.destination == destination)
            inbox.push_back(message);
    }
    return inbox;
}

// Counts every accepted submit_sm, including parts of messages not yet whole.
size_t ProviderStore::PartsAccepted() const {
    std::lock_guard lock(mutex_);
    return parts_.size();
}

}  // namespace gateway_sim::smpp
