// What a provider session is told and what it answers: its settings, the messages of a batch,
// each recipient's outcome, a query's answer and the status of every call.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "protocol/smpp/receipt.h"

namespace ondapost::transport::smpp {

// Durations are nominal: the session scales them with platform::ScaledWait.
struct SessionSettings {
    // Name lookup, TCP connect and the TLS handshake, each.
    std::chrono::milliseconds connectTimeout{30000};
    // How long the SMSC may take to answer a bind, submit_sm, query_sm, enquire_link or unbind.
    // An unanswered request past it declares the link dead.
    std::chrono::milliseconds responseTimeout{30000};
    // An enquire_link goes on a link that has received nothing for this long.
    std::chrono::milliseconds enquireInterval{30000};
    // Throttled submits (ESME_RTHROTTLED, ESME_RMSGQFUL): the first pause, doubled at each
    // throttle in a row up to the longest; a part throttled more than maxThrottleRetries
    // times is reported refused with the SMSC's status.
    std::chrono::milliseconds firstThrottlePause{1000};
    std::chrono::milliseconds longestThrottlePause{16000};
    int maxThrottleRetries = 6;
    // The unbind at Close waits this long for its unbind_resp.
    std::chrono::milliseconds unbindTimeout{5000};
    // A PEM file of certificates trusted beside the system's store (tests, private CAs);
    // empty: the system's store alone.
    std::string extraCaFile;
    // registered_delivery of every submit_sm: 1 asks a receipt for every final state.
    std::uint8_t registeredDelivery = 1;
    // Run platform::RunPumpHook between wait slices. A session served from a thread other
    // than the program's main thread sets it false (the hook dispatches window events).
    bool runPumpHook = true;
    // Asked between wait slices, on the session's thread: true ends the wait as cancelled
    // (the send run's stop). Null: only Cancel() cancels.
    std::function<bool()> stopRequested;
    // Called on the session's thread each time the SMSC asks to slow down (a throttled submit
    // answered), with how long (real time) the session now waits before its next submit.
    std::function<void(std::chrono::milliseconds pause)> onThrottled;
    // One short English line per event worth a log (binds, PDUs refused, links lost); null:
    // none.
    std::function<void(const std::string&)> log;
};

enum class SessionError {
    kNone,
    kCancelled,            // the stop was asked (stopRequested or Cancel)
    kBadAccount,           // the account does not pass data::CheckProviderAccount, or no sender
    kNotOpen,              // a call that needs a bound session on a closed one
    kResolveFailed,        // the host name does not resolve
    kConnectFailed,        // refused or unreachable
    kTimeout,              // connect, handshake or an answer did not come within its bound
    kTlsFailed,            // the TLS handshake failed for another reason than the certificate
    kCertificateRejected,  // the certificate does not verify or names another host
    kBindRefused,          // the SMSC refused the bind: commandStatus says why
    kLinkLost,             // the SMSC closed the link or the socket failed
    kProtocolError,        // a PDU we cannot read, a huge length, a response to no request
    kUnbound,              // the SMSC unbound the session (answered; the session is closed)
};

struct SessionStatus {
    SessionError error = SessionError::kNone;
    // kBindRefused (and a refused query_sm): the SMSC's command_status.
    std::uint32_t commandStatus = 0;
    // What happened, in a few English words, for logs and the report's details.
    std::string detail;

    bool ok() const { return error == SessionError::kNone; }
};

// English name of an error ("link lost"), for logs.
const char* SessionErrorName(SessionError error);

// One message of a batch: one text to one recipient.
struct OutgoingMessage {
    // "+" and the international number (TON 1, NPI 1), or digits alone (TON 0, NPI 1).
    std::string recipient;
    std::u16string text;
    // Shown at once and not stored by the phone: data_coding with message class 0.
    bool flash = false;
};

enum class RecipientOutcome {
    kAccepted,  // the SMSC took every part: messageIds holds one id a part
    kRefused,   // the SMSC refused a part (commandStatus); its later parts were not sent
    kLost,      // the link ended (or the stop came) with the message part way: a part sent
                // and left unanswered (lostParts; it may or may not have been taken) or, after
                // parts taken, parts never sent. The session never sends any of it again.
    kNotSent,   // nothing of it reached the SMSC (the link ended or the stop came first)
    kInvalid,   // the recipient or the text cannot go (detail says); nothing sent
};

struct RecipientResult {
    std::size_t index = 0;  // the message's place in the batch given to Submit
    RecipientOutcome outcome = RecipientOutcome::kNotSent;
    std::size_t parts = 0;  // parts of the text
    // One entry a part, in part order: the SMSC's message id for a part taken, else empty.
    std::vector<std::string> messageIds;
    // kRefused: the SMSC's command_status (ESME_RTHROTTLED when the retries ran out).
    std::uint32_t commandStatus = 0;
    // kLost: the parts (from 0) sent and left unanswered.
    std::vector<std::size_t> lostParts;
    std::string detail;
};

// A query_sm answer.
struct QueryResult {
    std::string messageId;
    std::uint8_t messageState = 0;  // the SMSC's message_state
    // The journal's view of it; false known when message_state is a value we do not know.
    protocol::smpp::ReceiptState state = protocol::smpp::ReceiptState::kPending;
    bool known = false;
    std::uint8_t errorCode = 0;
    std::string finalDate;  // empty while the message is not final, else 16 characters
};

// One query of a batch, reported once: answered (the SMSC's state, or its refusal) or left
// unanswered because the link ended or the stop came first.
struct QueryAnswer {
    std::size_t index = 0;  // the id's place in the batch given to QueryAll
    bool answered = false;
    // Answered and refused (an unknown id, ESME_RQUERYFAIL): the SMSC's command_status; the
    // result is then empty.
    std::uint32_t refusedStatus = 0;
    QueryResult result;
};

// Called once a recipient's every part is settled, in the order they settle.
using ResultHandler = std::function<void(const RecipientResult&)>;
// Called once for each id of a query batch, in the order the answers come.
using QueryHandler = std::function<void(const QueryAnswer&)>;
// Called for every delivery receipt read, known id or not; the caller matches the id.
using ReceiptHandler = std::function<void(const protocol::smpp::Receipt&)>;

}  // namespace ondapost::transport::smpp
