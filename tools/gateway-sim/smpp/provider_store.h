// What the standard-provider side knows: its accounts, the messages it accepted (each
// submit_sm a part with its own message id, concatenated parts joined into the whole text a
// phone would show) and the fate each part's receipt will tell. No sockets here.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gateway-sim/core/clock.h"
#include "protocol/smpp/pdu.h"

namespace gateway_sim::smpp {

struct ProviderAccount {
    std::string system_id;
    std::string password;
    bool locked = false;  // binds refused with ESME_RBINDFAIL
};

// What a receipt says of a message. The stat words and message_state values are the ones
// real SMSCs write.
enum class ReceiptFate { kDelivered, kUndeliverable, kExpired, kRejected };

struct ReceiptOutcome {
    ReceiptFate fate = ReceiptFate::kDelivered;
    int error = 0;  // "err:" (three digits) and network_error_code's code
};

const char* StatWordOf(ReceiptFate fate);
uint8_t MessageStateOf(ReceiptFate fate);

// One accepted submit_sm.
struct AcceptedPart {
    std::string message_id;
    std::string system_id;
    ondapost::protocol::smpp::Address source;
    ondapost::protocol::smpp::Address destination;
    uint8_t registered_delivery = 0;
    ReceiptOutcome outcome;
    TimePoint submitted;
    // When the message reaches its final state, receipt asked for or not.
    std::chrono::steady_clock::time_point final_at;
    std::optional<TimePoint> done;  // when its receipt went out (the message's final date)
    std::string receipt_text;       // the first characters of its text, for "text:"
};

// A whole message: every part arrived.
struct ReceivedMessage {
    std::string system_id;
    std::string source;
    std::string destination;
    uint8_t data_coding = 0;
    std::u16string text;
    std::string utf8;  // the same text in UTF-8
    size_t parts = 1;
    bool in_payload = false;  // came in message_payload
    std::vector<std::string> message_ids;
};

std::string Utf8Of(const std::u16string& text);

class ProviderStore {
  public:
    explicit ProviderStore(const Clock* clock = nullptr);

    void AddAccount(const ProviderAccount& account);
    // ESME_ROK, ESME_RINVSYSID (no such system_id), ESME_RINVPASWD or ESME_RBINDFAIL.
    uint32_t CheckBind(const std::string& system_id, const std::string& password) const;

    // Takes one submit_sm of a bound system: ESME_ROK and its new id in `*message_id`, or the
    // status to refuse it with (nothing kept).
    uint32_t Accept(const std::string& system_id, const ondapost::protocol::smpp::ShortMessage& sm,
                    const ReceiptOutcome& outcome, std::chrono::steady_clock::time_point final_at,
                    std::string* message_id);

    std::optional<AcceptedPart> Part(const std::string& message_id) const;
    void MarkDone(const std::string& message_id);

    // The whole messages received so far, oldest first.
    std::vector<ReceivedMessage> Messages() const;
    // The messages to one destination, oldest first.
    std::vector<ReceivedMessage> Inbox(const std::string& destination) const;
    size_t PartsAccepted() const;

    TimePoint Now() const { return clock_->Now(); }

  private:
    struct PendingConcat {
        ReceivedMessage message;
        uint8_t total = 0;
        std::map<uint8_t, std::vector<uint8_t>> parts;  // number -> text octets
    };

    std::string NextMessageId();

    SystemClock system_clock_;
    const Clock* clock_;
    mutable std::mutex mutex_;
    std::map<std::string, ProviderAccount> accounts_;
    std::map<std::string, AcceptedPart> parts_;
    std::vector<ReceivedMessage> messages_;
    std::map<std::string, PendingConcat> pending_;  // by system, addresses and reference
    uint64_t id_base_ = 0;
    uint64_t next_id_ = 1;
};

}  // namespace gateway_sim::smpp
