// A session to a standard SMPP 3.4 provider: connect (optionally over TLS, the certificate
// checked against the system's store and the host name), bind as transceiver or as transmitter
// plus receiver on two links, submit batches within the account's window, hand delivery
// receipts on, query messages, keep the link alive, unbind.
//
// Synchronous: every call returns when its work is done or its bound has passed. While a call
// waits it serves the links (enquire_link both ways, deliver_sm answered and receipts handed to
// the receipt handler, unknown commands answered with generic_nack) and, between slices of at
// most platform::kPumpSlice, runs the pump hook (unless settings.runPumpHook is false) and asks
// settings.stopRequested.
//
// Threads: a session is used from one thread at a time (it may be created on one thread and
// then handed to another); the handlers run on that thread, inside the call, and must not
// call the session back. Cancel() alone may be called from any thread. A program that stays
// open and listens for receipts runs a session of its own on a worker thread, with
// runPumpHook false, calling Listen in a loop and Cancel() from the main thread to end it.
//
// Nothing the SMSC accepted is ever sent again: a throttled part is resubmitted only because
// the SMSC refused it; a part left unanswered when a link ends is reported lost.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/userdata/provider_account.h"
#include "transport/smpp/session_types.h"

namespace ondapost::transport::smpp {

class SessionCore;

class ProviderSession {
  public:
    explicit ProviderSession(SessionSettings settings = {});
    ~ProviderSession();  // closes as Close() does
    ProviderSession(const ProviderSession&) = delete;
    ProviderSession& operator=(const ProviderSession&) = delete;

    // Receipts read during any later call go to `handler` (null: read, answered, dropped).
    // Close and the destructor serve the link too: what the handler touches must outlive the
    // session, or the handler be cleared first.
    void SetReceiptHandler(ReceiptHandler handler);

    // Connects and binds as the account says. On a failure nothing stays open.
    SessionStatus Open(const data::ProviderAccount& account);
    bool isOpen() const;

    // Sends every message of `batch`, at most the account's window of submit_sm awaiting their
    // answer, and reports each message once through `onResult` as its parts settle. Every
    // message is reported before Submit returns, whatever happens. The status says how the
    // session stands: kNone, or why it ended (the session is then closed) or kCancelled (no
    // part goes after the stop; the answers awaited are waited for, bounded, and the link is
    // kept when every one came, else closed).
    SessionStatus Submit(const std::vector<OutgoingMessage>& batch, const ResultHandler& onResult);

    // Serves the links for `wait` (real time, not scaled), handing receipts to the receipt
    // handler. kNone when the time ran out with the session open.
    SessionStatus Listen(std::chrono::milliseconds wait);

    // query_sm for a message this account sent. A query the SMSC refuses (an unknown id,
    // ESME_RQUERYFAIL) leaves the session as it is: the status is kNone, `*refusedStatus` holds
    // the SMSC's command_status and `*result` is untouched; 0 when answered.
    SessionStatus Query(const std::string& messageId, QueryResult* result,
                        std::uint32_t* refusedStatus);

    // query_sm for each of `messageIds`, at most the account's window of them awaiting their
    // answer, each answer matched to its id by sequence number. Every id is reported once
    // through `onAnswer` before QueryAll returns: answered or refused as Query says, or, when
    // the link ends or the stop comes first, unanswered (never a state it did not get). The
    // status says how the session stands, as Submit's does (kCancelled: no query goes after
    // the stop; the answers awaited are waited for, bounded, and the link kept when every one
    // came, else closed). Receipts read meanwhile go to the receipt handler.
    SessionStatus QueryAll(const std::vector<std::string>& messageIds,
                           const QueryHandler& onAnswer);

    // Unbinds (waiting at most settings.unbindTimeout for each unbind_resp) and closes; a
    // stop does not cut it short, its bound does. Safe on a closed session.
    void Close();

    // From any thread: the wait in progress (or the next one) ends as kCancelled.
    void Cancel();

  private:
    std::unique_ptr<SessionCore> core_;
};

}  // namespace ondapost::transport::smpp
