/*
 * Runs an SMPP client session over one transceiver link, or a transmitter plus a receiver;
 * ProviderSession forwards each call to a SessionCore. Each request is entered in pending_ under a
 * fresh sequence number before it is written. ServeOnce polls the links, frames PDUs with each
 * link's PduStream and dispatches them: bind, query and unbind answers are filed in answers_, and
 * submit answers go to the running SubmitBatch. Open must succeed before Submit, Query, QueryAll
 * or Listen can work. A protocol error, timeout or lost link goes through Fail, which keeps the
 * first reason and closes every link.
 */
#include "transport/smpp/provider_session.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>

#include "platform/pump.h"
#include "platform/waits.h"
#include "protocol/smpp/command_status.h"
#include "protocol/smpp/commands.h"
#include "protocol/smpp/pdu.h"
#include "transport/smpp/pdu_stream.h"
#include "transport/smpp/provider_link.h"
#include "transport/smpp/submit_batch.h"

namespace ondapost::transport::smpp {

namespace proto = protocol::smpp;
using Clock = std::chrono::steady_clock;
using platform::ScaledWait;

namespace {

// How long a stopped batch waits for the answers still awaited before it drops the link.
constexpr std::chrono::milliseconds kStopDrain{5000};

// Names for logs. The default text is the only one that begins with 'a', which CommandText relies
// on to show an unknown id in hex.
const char* CommandName(std::uint32_t commandId) {
    switch (commandId) {
        case proto::kGenericNack:
            return "generic_nack";
        case proto::kBindReceiver:
            return "bind_receiver";
        case proto::kBindReceiverResp:
            return "bind_receiver_resp";
        case proto::kBindTransmitter:
            return "bind_transmitter";
        case proto::kBindTransmitterResp:
            return "bind_transmitter_resp";
        case proto::kQuerySm:
            return "query_sm";
        case proto::kQuerySmResp:
            return "query_sm_resp";
        case proto::kSubmitSm:
            return "submit_sm";
        case proto::kSubmitSmResp:
            return "submit_sm_resp";
        case proto::kDeliverSm:
            return "deliver_sm";
        case proto::kDeliverSmResp:
            return "deliver_sm_resp";
        case proto::kUnbind:
            return "unbind";
        case proto::kUnbindResp:
            return "unbind_resp";
        case proto::kBindTransceiver:
            return "bind_transceiver";
        case proto::kBindTransceiverResp:
            return "bind_transceiver_resp";
        case proto::kEnquireLink:
            return "enquire_link";
        case proto::kEnquireLinkResp:
            return "enquire_link_resp";
        default:
            return "an unknown command";
    }
}

// Eight upper-case hex digits, so 4 becomes "0x00000004".
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The known name followed by the code in parentheses, or only "(0x...)" when CommandStatusName has
// no name for it.
std::string StatusText(std::uint32_t status) {
    const char* name = proto::CommandStatusName(status);
    return (name != nullptr ? std::string(name) + " " : std::string()) + "(" + Hex(status) + ")";
}

std::string CommandText(std::uint32_t commandId) {
    const char* name = CommandName(commandId);
    // A name added here that begins with 'a' would be printed as a hex id instead.
    return name[0] == 'a' ? "command " + Hex(commandId) : std::string(name);
}

// A query_sm answer: the state into `*result`, or the SMSC's refusal into `*refusedStatus`.
void ReadQueryAnswer(const proto::Pdu& answer, QueryResult* result, std::uint32_t* refusedStatus) {
    const auto* resp = std::get_if<proto::QuerySmResp>(&answer.body);
    // A refused status wins. An OK status without a QuerySmResp body is reported as
    // kStatusQueryFailed, so a caller never gets an OK with an empty result.
    if (answer.header.commandStatus != proto::kStatusOk || resp == nullptr) {
        *refusedStatus = answer.header.commandStatus != proto::kStatusOk
                             ? answer.header.commandStatus
                             : proto::kStatusQueryFailed;
        return;
    }
    *refusedStatus = 0;
    result->messageId = resp->messageId;
    result->messageState = resp->messageState;
    result->known = proto::StateOfMessageState(resp->messageState, &result->state);
    result->errorCode = resp->errorCode;
    result->finalDate = resp->finalDate;
}

}  // namespace

// Holds all session state for ProviderSession. Every call runs on the caller's thread, serving the
// links only while it waits.
class SessionCore {
  public:
    explicit SessionCore(SessionSettings settings) : settings_(std::move(settings)) {
        // The reference for the next long message starts from the clock's low byte rather than at
        // 0 each time a session is made.
        nextReference_ = static_cast<std::uint8_t>(Clock::now().time_since_epoch().count() & 0xFF);
    }

    enum class Served { kOk, kEnded, kCancelled };
    enum class RequestKind { kBind, kSubmit, kQuery, kEnquire, kUnbind };

    struct LinkSlot {
        ProviderLink link;
        PduStream stream;
        // The bind command this link was opened with; SubmitSlot uses it to skip a receiver link.
        std::uint32_t bindCommand = 0;
        bool bound = false;
        // Set while an enquire_link sent on this link awaits its answer, so CheckTimers sends at
        // most one at a time per link.
        bool enquireAwaited = false;
        bool unbound = false;  // its unbind answered and the link closed
        // Updated for every PDU framed; the enquire timer measures idleness from it.
        Clock::time_point lastReceived;
    };

    // One request awaiting its answer: the kind decides how HandleResponse files the answer, and
    // slot ties the answer to the link it was sent on.
    struct Pending {
        RequestKind kind = RequestKind::kEnquire;
        std::uint32_t commandId = 0;
        LinkSlot* slot = nullptr;
        PartRef part;
        // After this instant, CheckTimers ends the whole session with kTimeout.
        Clock::time_point deadline;
    };

    SessionStatus Open(const data::ProviderAccount& account);
    SessionStatus Submit(const std::vector<OutgoingMessage>& batch, const ResultHandler& onResult);
    SessionStatus Listen(std::chrono::milliseconds wait);
    SessionStatus Query(const std::string& messageId, QueryResult* result,
                        std::uint32_t* refusedStatus);
    SessionStatus QueryAll(const std::vector<std::string>& messageIds,
                           const QueryHandler& onAnswer);
    void Close();
    bool isOpen() const { return open_ && !links_.empty(); }

    SessionSettings settings_;
    ReceiptHandler receipts_;
    // Set by Cancel and read by CancelAsked at every tick and slice; Cancelled() clears it so the
    // next call starts unstopped.
    std::atomic<bool> cancel_{false};

  private:
    bool CancelAsked() const {
        return cancel_.load() || (settings_.stopRequested && settings_.stopRequested());
    }
    // Between two wait slices: the window's events, then the stop. False: stop asked.
    bool Tick() {
        if (settings_.runPumpHook)
            platform::RunPumpHook();
        return !CancelAsked();
    }
    // Resets the stop flag, since the stop applies to the running call only.
    SessionStatus Cancelled() {
        cancel_ = false;
        return {SessionError::kCancelled, 0, "cancelled"};
    }
    void Log(const std::string& line) const {
        if (settings_.log)
            settings_.log(line);
    }

    std::uint32_t NextSequence();
    // Writes a PDU; false when it could not be written (the link then failed, or the PDU
    // could not be encoded: `*unwritable`).
    bool Send(LinkSlot& slot, const proto::Pdu& pdu, bool* unwritable = nullptr);
    // Sends a request and awaits its answer until `timeout` (nominal) has passed; 0 when it
    // could not be sent.
    std::uint32_t Request(LinkSlot& slot, std::uint32_t commandId, proto::Body body,
                          RequestKind kind, std::chrono::milliseconds timeout,
                          const PartRef& part = {}, bool* unwritable = nullptr);
    // Waits for the answer to `sequence`.
    SessionStatus AwaitAnswer(std::uint32_t sequence, proto::Pdu* answer);

    // Reads and serves the links until something came or `until` (at most one slice).
    Served ServeOnce(Clock::time_point until, bool cancellable);
    void Dispatch(LinkSlot& slot, const proto::Pdu& pdu, proto::ReadError error);
    void HandleResponse(LinkSlot& slot, const proto::Pdu& pdu);
    void HandleDeliver(LinkSlot& slot, const proto::Pdu& pdu);
    void CheckTimers();
    // Ends the session: every link closed, nothing awaited any more. The first reason stays.
    void Fail(SessionStatus why);
    void CloseLinks();
    LinkSlot* SubmitSlot();

    data::ProviderAccount account_;
    proto::Address source_;
    std::vector<std::unique_ptr<LinkSlot>> links_;
    // Keyed by sequence number; Fail clears it together with the links.
    std::map<std::uint32_t, Pending> pending_;
    // Answers to bind, query and unbind requests, kept until the waiting caller takes them.
    std::map<std::uint32_t, proto::Pdu> answers_;
    // Points at the batch Submit is running, or is null; submit answers that come outside a Submit
    // are dropped.
    SubmitBatch* batch_ = nullptr;
    std::uint32_t nextSequence_ = 1;
    std::uint8_t nextReference_ = 0;
    bool open_ = false;
    // The first failure of the session, returned by calls that find the links gone; Open resets
    // it.
    SessionStatus ended_;
    // Throttling: no submit before pauseUntil_; the next pause lasts pause_.
    Clock::time_point pauseUntil_;
    std::chrono::milliseconds pause_{0};
    // When the pump hook last ran from ServeOnce.
    Clock::time_point lastPump_;
};

// Sequences run from 1 to 0x7FFFFFFF and then wrap back to 1, skipping any still awaited. 0 is
// never returned, which lets Request use it for "not sent"; after 0x7FFFFFFF the next one is 1.
std::uint32_t SessionCore::NextSequence() {
    for (;;) {
        const std::uint32_t sequence = nextSequence_;
        nextSequence_ = nextSequence_ >= 0x7FFFFFFF ? 1 : nextSequence_ + 1;
        if (pending_.count(sequence) == 0)
            return sequence;
    }
}

// Every awaited request and filed answer belongs to the links being closed, so both maps are
// emptied with them.
void SessionCore::CloseLinks() {
    for (auto& slot : links_)
        slot->link.Close();
    links_.clear();
    pending_.clear();
    answers_.clear();
    open_ = false;
}

void SessionCore::Fail(SessionStatus why) {
    // A session already ended keeps its first reason and log line; later failures met during
    // teardown are ignored.
    if (links_.empty())
        return;
    Log("session ended: " + why.detail);
    if (ended_.ok())
        ended_ = std::move(why);
    CloseLinks();
}

bool SessionCore::Send(LinkSlot& slot, const proto::Pdu& pdu, bool* unwritable) {
    std::vector<std::uint8_t> octets;
    const proto::WriteError written = proto::WritePdu(pdu, &octets);
    // A PDU that cannot be encoded fails only this request; the session and link go on.
    if (written != proto::WriteError::kNone) {
        Log("a " + CommandText(pdu.header.commandId) + " of ours could not be written");
        if (unwritable != nullptr)
            *unwritable = true;
        return false;
    }
    // A write may wait up to the response timeout for the peer to take the data.
    const SessionStatus status = slot.link.WriteAll(
        octets, Clock::now() + ScaledWait(settings_.responseTimeout), [this] { return Tick(); });
    if (!status.ok()) {
        // A timeout keeps its kind; any other write error is reported as a lost link with the
        // write's own text.
        Fail(status.error == SessionError::kTimeout
                 ? status
                 : SessionStatus{SessionError::kLinkLost, 0, status.detail});
        return false;
    }
    return true;
}

std::uint32_t SessionCore::Request(LinkSlot& slot, std::uint32_t commandId, proto::Body body,
                                   RequestKind kind, std::chrono::milliseconds timeout,
                                   const PartRef& part, bool* unwritable) {
    const std::uint32_t sequence = NextSequence();
    // Awaited before it is written: a link failing during the write reports it lost.
    pending_[sequence] = {kind, commandId, &slot, part, Clock::now() + ScaledWait(timeout)};
    bool badPdu = false;
    if (!Send(slot, proto::Pdu{{0, commandId, 0, sequence}, std::move(body)}, &badPdu)) {
        // Only an encoding failure needs the entry removed here; a failed write has already run
        // Fail, which cleared pending_.
        if (badPdu)
            pending_.erase(sequence);
        if (unwritable != nullptr)
            *unwritable = badPdu;
        return 0;
    }
    return sequence;
}

// Serves the links one slice at a time until the answer has been filed in answers_ or the session
// ends or is stopped.
SessionStatus SessionCore::AwaitAnswer(std::uint32_t sequence, proto::Pdu* answer) {
    for (;;) {
        const auto found = answers_.find(sequence);
        if (found != answers_.end()) {
            *answer = std::move(found->second);
            answers_.erase(found);
            return {};
        }
        switch (ServeOnce(Clock::now() + platform::kPumpSlice, true)) {
            case Served::kEnded:
                return ended_;
            case Served::kCancelled:
                return Cancelled();
            case Served::kOk:
                break;
        }
    }
}

void SessionCore::CheckTimers() {
    const auto now = Clock::now();
    for (const auto& [sequence, pending] : pending_) {
        if (now >= pending.deadline) {
            Fail({SessionError::kTimeout, 0,
                  std::string("no answer to ") + CommandName(pending.commandId) + " (sequence " +
                      std::to_string(sequence) + ") in time"});
            // Fail has cleared pending_, so the loop must not go on.
            return;
        }
    }
    const auto idle = ScaledWait(settings_.enquireInterval);
    for (std::size_t i = 0; i < links_.size(); ++i) {
        LinkSlot& slot = *links_[i];
        // Probes only bound, still-used links that have been silent for the enquire interval and
        // have no probe awaited.
        if (!slot.bound || slot.unbound || slot.enquireAwaited || now - slot.lastReceived < idle)
            continue;
        slot.enquireAwaited = true;
        if (Request(slot, proto::kEnquireLink, std::monostate{}, RequestKind::kEnquire,
                    settings_.responseTimeout) == 0) {
            // A failed write has emptied links_, so the loop stops at the first request not sent.
            return;
        }
    }
}

SessionCore::Served SessionCore::ServeOnce(Clock::time_point until, bool cancellable) {
    if (links_.empty())
        return Served::kEnded;
    // CheckTimers may end the session or send an enquire_link that fails, so the links are checked
    // again.
    CheckTimers();
    if (links_.empty())
        return Served::kEnded;
    std::vector<pollfd> entries;
    std::vector<LinkSlot*> polled;
    for (const auto& slot : links_) {
        // A link closed after its unbind answer has no socket left to poll.
        if (slot->unbound)
            continue;
        entries.push_back({slot->link.fd(), POLLIN, 0});
        polled.push_back(slot.get());
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    // At most one pump slice, and 0 when `until` has already passed, so a Listen of 0 ms makes one
    // pass without waiting.
    const auto slice = std::clamp(left, std::chrono::milliseconds(0), platform::kPumpSlice);
    const int ready = ::poll(entries.data(), entries.size(), static_cast<int>(slice.count()));
    if (ready > 0) {
        // Dispatch can end the session mid-loop, leaving polled pointing at freed slots, so links_
        // is checked on every step.
        for (std::size_t i = 0; i < entries.size() && !links_.empty(); ++i) {
            if (entries[i].revents == 0)
                continue;
            LinkSlot& slot = *polled[i];
            // What came before the end of the link is served first: an unbind_resp and
            // the close after it come together.
            SessionStatus status;
            const bool open = slot.link.ReadAvailable(slot.stream.input(), &status);
            proto::Pdu pdu;
            proto::ReadError error = proto::ReadError::kNone;
            for (;;) {
                const PduStream::Step step = slot.stream.Take(&pdu, &error);
                if (step == PduStream::Step::kNeedMore)
                    break;
                if (step == PduStream::Step::kBroken) {
                    Fail({SessionError::kProtocolError, 0,
                          std::string("the provider sent a PDU that cannot be framed: ") +
                              proto::ReadErrorText(error)});
                    return Served::kEnded;
                }
                slot.lastReceived = Clock::now();
                Dispatch(slot, pdu, error);
                if (links_.empty())
                    return Served::kEnded;
                // The link was closed by the unbind answer; anything after it is not read.
                if (slot.unbound)
                    break;
            }
            // A peer close right after our unbind was answered is expected; any other end of the
            // link fails the session.
            if (!open && !slot.unbound) {
                Fail(status);
                return Served::kEnded;
            }
        }
    }
    // The hook once a slice, not once a PDU: a busy link must not spend its time on the window.
    const auto now = Clock::now();
    // The hook runs on an idle slice, or at least once per slice while PDUs keep arriving.
    if (settings_.runPumpHook && (ready == 0 || now - lastPump_ >= platform::kPumpSlice)) {
        lastPump_ = now;
        platform::RunPumpHook();
    }
    // Only callers that cannot drain what is in flight stop here; Submit and QueryAll pass false
    // and check the stop themselves.
    if (cancellable && CancelAsked())
        return Served::kCancelled;
    return Served::kOk;
}

void SessionCore::Dispatch(LinkSlot& slot, const proto::Pdu& pdu, proto::ReadError error) {
    const proto::Header& header = pdu.header;
    // A response's command id carries kResponseBit, for example submit_sm_resp is submit_sm with
    // that bit set.
    const bool isResponse = (header.commandId & proto::kResponseBit) != 0;
    // An unknown request is nacked with an invalid command id, and the session goes on.
    if (error == proto::ReadError::kUnknownCommand && !isResponse) {
        Log("answered " + CommandText(header.commandId) + " with generic_nack");
        Send(slot,
             proto::Pdu{{0, proto::kGenericNack, proto::kStatusInvalidCmdId, header.sequenceNumber},
                        std::monostate{}});
        return;
    }
    // Any other unreadable PDU ends the session.
    if (error != proto::ReadError::kNone) {
        // Responses are never answered, not even a broken one.
        if (!isResponse) {
            Send(slot, proto::Pdu{{0, proto::kGenericNack, proto::NackStatusFor(error),
                                   header.sequenceNumber},
                                  std::monostate{}});
        }
        Fail({SessionError::kProtocolError, 0,
              "the provider sent an unreadable " + CommandText(header.commandId) + ": " +
                  proto::ReadErrorText(error)});
        return;
    }
    if (isResponse) {
        HandleResponse(slot, pdu);
        return;
    }
    switch (header.commandId) {
        case proto::kEnquireLink:
            Send(slot,
                 proto::Pdu{{0, proto::kEnquireLinkResp, proto::kStatusOk, header.sequenceNumber},
                            std::monostate{}});
            return;
        case proto::kDeliverSm:
            HandleDeliver(slot, pdu);
            return;
        case proto::kUnbind:
            Send(slot, proto::Pdu{{0, proto::kUnbindResp, proto::kStatusOk, header.sequenceNumber},
                                  std::monostate{}});
            // The unbind is answered first, then the session ends with kUnbound as its reason.
            Fail({SessionError::kUnbound, 0, "the provider ended the session (unbind)"});
            return;
        default:
            // A request an SMSC does not send to a client (bind, submit_sm...).
            Log("answered " + CommandText(header.commandId) + " with generic_nack");
            Send(slot, proto::Pdu{{0, proto::kGenericNack, proto::kStatusInvalidCmdId,
                                   header.sequenceNumber},
                                  std::monostate{}});
            return;
    }
}

void SessionCore::HandleResponse(LinkSlot& slot, const proto::Pdu& pdu) {
    const proto::Header& header = pdu.header;
    const auto found = pending_.find(header.sequenceNumber);
    // An answer to a sequence nobody awaits, or one sent on another link, is a protocol error that
    // ends the session.
    if (found == pending_.end() || found->second.slot != &slot) {
        Fail({SessionError::kProtocolError, 0,
              "the provider sent " + CommandText(header.commandId) + " " +
                  StatusText(header.commandStatus) + " for sequence " +
                  std::to_string(header.sequenceNumber) + ", which awaits no answer"});
        return;
    }
    // Copied, because the entry is erased below.
    const Pending pending = found->second;
    const bool nack = header.commandId == proto::kGenericNack;
    // A generic_nack may answer any request; any other answer must be the response of the command
    // that was sent.
    if (!nack && header.commandId != (pending.commandId | proto::kResponseBit)) {
        Fail({SessionError::kProtocolError, 0,
              "the provider answered " + std::string(CommandName(pending.commandId)) + " with " +
                  CommandText(header.commandId)});
        return;
    }
    pending_.erase(found);
    switch (pending.kind) {
        case RequestKind::kEnquire:
            slot.enquireAwaited = false;
            return;
        case RequestKind::kSubmit: {
            if (batch_ == nullptr)
                return;
            std::uint32_t status = header.commandStatus;
            if (nack && status == proto::kStatusOk)
                status = proto::kStatusUnknownError;  // a nack refuses whatever it says
            std::string messageId;
            if (const auto* resp = std::get_if<proto::MessageIdResp>(&pdu.body))
                messageId = resp->messageId;
            if (status != proto::kStatusOk)
                Log("submit_sm refused: " + StatusText(status));
            // Throttled and refused answers go to the batch, which decides whether the part is
            // sent again.
            switch (batch_->OnAnswer(pending.part, status, messageId)) {
                case SubmitBatch::Answer::kThrottled: {
                    const auto now = Clock::now();
                    // Several throttled answers within one pause extend it only once. With pause_
                    // at 500 ms, a throttle sets pauseUntil_ to now + 500 ms and pause_ to 1000
                    // ms, capped at the longest throttle pause.
                    if (now >= pauseUntil_) {
                        pauseUntil_ = now + pause_;
                        pause_ = std::min(pause_ * 2, ScaledWait(settings_.longestThrottlePause));
                    }
                    if (settings_.onThrottled) {
                        settings_.onThrottled(
                            std::chrono::ceil<std::chrono::milliseconds>(pauseUntil_ - now));
                    }
                    return;
                }
                case SubmitBatch::Answer::kAccepted:
                    // An accepted submit resets the backoff to the first pause.
                    pause_ = ScaledWait(settings_.firstThrottlePause);
                    return;
                case SubmitBatch::Answer::kRefused:
                    return;
            }
            return;
        }
        case RequestKind::kUnbind:
            // The SMSC closes the link after this answer: it is done, not lost.
            slot.unbound = true;
            slot.link.Close();
            // Requests still awaited on this link would never be answered, so they are dropped
            // rather than left to time out.
            for (auto it = pending_.begin(); it != pending_.end();)
                it = it->second.slot == &slot ? pending_.erase(it) : std::next(it);
            // Filed so that Close's wait sees this unbind answered.
            answers_[header.sequenceNumber] = pdu;
            return;
        case RequestKind::kBind:
        case RequestKind::kQuery:
            answers_[header.sequenceNumber] = pdu;
            return;
    }
}

void SessionCore::HandleDeliver(LinkSlot& slot, const proto::Pdu& pdu) {
    // Always answered, whatever it holds: an SMSC sends again what it sees unanswered.
    if (!Send(slot,
              proto::Pdu{{0, proto::kDeliverSmResp, proto::kStatusOk, pdu.header.sequenceNumber},
                         proto::MessageIdResp{}})) {
        return;
    }
    const auto& message = std::get<proto::ShortMessage>(pdu.body);
    // Messages without the receipt bit in esm_class are acknowledged but not passed on.
    if ((message.esmClass & proto::kEsmClassReceipt) == 0) {
        Log("a message from " + message.source.address + " was answered and dropped");
        return;
    }
    proto::Receipt receipt;
    const proto::ReceiptError error = proto::ReadReceipt(message, &receipt);
    if (error != proto::ReceiptError::kNone) {
        Log("a receipt that cannot be read was answered and dropped");
        return;
    }
    // Without a handler, a receipt is acknowledged and lost.
    if (receipts_)
        receipts_(receipt);
}

// The first bound link that can submit: a transceiver or a transmitter; receiver links are
// skipped.
SessionCore::LinkSlot* SessionCore::SubmitSlot() {
    for (const auto& slot : links_) {
        if (slot->bound && slot->bindCommand != proto::kBindReceiver)
            return slot.get();
    }
    return nullptr;
}

SessionStatus SessionCore::Open(const data::ProviderAccount& account) {
    // Any earlier session is unbound and closed, and the stop flag and first failure are cleared,
    // before the account is checked.
    Close();
    cancel_ = false;
    ended_ = {};
    if (data::CheckProviderAccount(account) != data::ProviderFault::None)
        return {SessionError::kBadAccount, 0, "the account is incomplete or invalid"};
    data::SenderAddress sender;
    if (!data::SenderAddressOf(account.sender, &sender))
        return {SessionError::kBadAccount, 0, "the account's sender is not valid"};
    account_ = account;
    source_ = {sender.ton, sender.npi, sender.address};
    pause_ = ScaledWait(settings_.firstThrottlePause);
    pauseUntil_ = Clock::now();

    // A transceiver account opens one link; any other opens two, the transmitter first and then
    // the receiver.
    const std::vector<std::uint32_t> binds =
        account.bind == data::BindKind::Transceiver
            ? std::vector<std::uint32_t>{proto::kBindTransceiver}
            : std::vector<std::uint32_t>{proto::kBindTransmitter, proto::kBindReceiver};
    const LinkTarget target{account.host, account.port, account.tls, settings_.extraCaFile};
    for (const std::uint32_t command : binds) {
        auto slot = std::make_unique<LinkSlot>();
        slot->bindCommand = command;
        // Each link gets its own connect deadline.
        const SessionStatus connected = slot->link.Connect(
            target, Clock::now() + ScaledWait(settings_.connectTimeout), [this] { return Tick(); });
        if (!connected.ok()) {
            Close();  // a link already bound is unbound
            if (connected.error == SessionError::kCancelled)
                return Cancelled();
            Log(connected.detail);
            return connected;
        }
        // The enquire timer starts at the connect, not at the first PDU.
        slot->lastReceived = Clock::now();
        LinkSlot& bound = *slot;
        // Kept in links_ before the bind is sent, so ServeOnce polls this link for the bind
        // answer.
        links_.push_back(std::move(slot));
        proto::Bind bind;
        bind.systemId = account.systemId;
        bind.password = account.password;
        bind.systemType = account.systemType;
        const std::uint32_t sequence =
            Request(bound, command, bind, RequestKind::kBind, settings_.responseTimeout);
        if (sequence == 0) {
            Close();  // a link already bound is unbound
            // A bind that could not be encoded leaves ended_ untouched and is reported as a bad
            // account; a failed write reports the session's failure instead.
            return ended_.ok() ? SessionStatus{SessionError::kBadAccount, 0,
                                               "the bind could not be written"}
                               : ended_;
        }
        proto::Pdu answer;
        const SessionStatus answered = AwaitAnswer(sequence, &answer);
        if (!answered.ok()) {
            Close();  // a link already bound is unbound
            return answered;
        }
        const std::uint32_t status = answer.header.commandStatus;
        // A nack with an OK status is still a refusal and is reported as kStatusBindFailed.
        if (answer.header.commandId == proto::kGenericNack || status != proto::kStatusOk) {
            Close();  // a link already bound is unbound
            const std::uint32_t refused =
                status != proto::kStatusOk ? status : proto::kStatusBindFailed;
            Log(std::string(CommandName(command)) + " refused: " + StatusText(refused));
            return {SessionError::kBindRefused, refused,
                    std::string(CommandName(command)) + " refused: " + StatusText(refused)};
        }
        bound.bound = true;
        Log(std::string(CommandName(command)) + " to " + account.host + " accepted");
    }
    open_ = true;
    return {};
}

SessionStatus SessionCore::Submit(const std::vector<OutgoingMessage>& batch,
                                  const ResultHandler& onResult) {
    BatchSetup setup;
    setup.source = source_;
    setup.form = account_.longText == data::LongTextMode::MessagePayload
                     ? proto::LongTextForm::kMessagePayload
                     : proto::LongTextForm::kUdh;
    setup.registeredDelivery = settings_.registeredDelivery;
    setup.maxThrottleRetries = settings_.maxThrottleRetries;
    // The long-message reference is shared by every batch of this session, so consecutive batches
    // do not reuse it.
    setup.nextReference = &nextReference_;
    SubmitBatch work(batch, setup, onResult);
    LinkSlot* slot = isOpen() ? SubmitSlot() : nullptr;
    if (slot == nullptr) {
        work.Finish("the session is not open");
        return {SessionError::kNotOpen, 0, "the session is not open"};
    }
    // Cleared again before `work` is destroyed, so HandleResponse never sees a dangling batch.
    batch_ = &work;
    // The account's window is kept between 1 and kMaxWindow: a window of 0 sends one part at a
    // time.
    const std::size_t window =
        static_cast<std::size_t>(std::clamp(account_.window, 1, data::kMaxWindow));
    bool stopping = false;
    Clock::time_point stopDeadline;
    while (!work.AllSettled() && !links_.empty()) {
        if (!stopping && CancelAsked()) {
            stopping = true;
            work.Stop();
            // After a stop, nothing new is sent; the answers already awaited get at most the
            // response timeout or 5 s, whichever is shorter.
            stopDeadline = Clock::now() +
                           std::min(ScaledWait(settings_.responseTimeout), ScaledWait(kStopDrain));
        }
        if (stopping && (work.inFlight() == 0 || Clock::now() >= stopDeadline))
            break;
        // New parts go out while the window has room and no throttle pause is running.
        while (!links_.empty() && work.inFlight() < window && Clock::now() >= pauseUntil_) {
            PartRef ref;
            proto::ShortMessage body;
            if (!work.NextPart(&ref, &body))
                break;
            // Counted as in flight before the write, so an answer cannot arrive for a part the
            // batch does not await.
            work.Sent(ref);
            bool unwritable = false;
            if (Request(*slot, proto::kSubmitSm, std::move(body), RequestKind::kSubmit,
                        settings_.responseTimeout, ref, &unwritable) == 0 &&
                unwritable) {
                // A part that cannot be encoded is settled at once as a system error. A failed
                // write leaves it for Finish below.
                work.OnAnswer(ref, proto::kStatusSystemError, std::string());
            }
        }
        if (work.AllSettled() || links_.empty())
            break;
        const auto now = Clock::now();
        // While paused, the slice runs to the pause's end, capped at one slice by ServeOnce.
        const auto until = pauseUntil_ > now ? pauseUntil_ : now + platform::kPumpSlice;
        if (ServeOnce(until, false) == Served::kEnded)
            break;
    }
    batch_ = nullptr;
    // Answers still awaited would reach requests already forgotten, so the link is dropped.
    if (stopping && work.inFlight() > 0)
        Fail({SessionError::kCancelled, 0, "stopped with answers still awaited"});
    // Parts left unsettled are finished with the session's failure text, or with "stopped".
    if (!work.AllSettled())
        work.Finish(links_.empty() ? ended_.detail : std::string("stopped"));
    if (stopping)
        return Cancelled();
    if (links_.empty())
        return ended_;
    return {};
}

SessionStatus SessionCore::Listen(std::chrono::milliseconds wait) {
    if (!isOpen())
        return {SessionError::kNotOpen, 0, "the session is not open"};
    // Receipts reach the handler through HandleDeliver while the links are served until `end`.
    const auto end = Clock::now() + wait;
    for (;;) {
        switch (ServeOnce(end, true)) {
            case Served::kEnded:
                return ended_;
            case Served::kCancelled:
                return Cancelled();
            case Served::kOk:
                break;
        }
        if (Clock::now() >= end)
            return {};
    }
}

SessionStatus SessionCore::Query(const std::string& messageId, QueryResult* result,
                                 std::uint32_t* refusedStatus) {
    *refusedStatus = 0;
    LinkSlot* slot = isOpen() ? SubmitSlot() : nullptr;
    if (slot == nullptr)
        return {SessionError::kNotOpen, 0, "the session is not open"};
    bool unwritable = false;
    const std::uint32_t sequence =
        Request(*slot, proto::kQuerySm, proto::QuerySm{messageId, source_}, RequestKind::kQuery,
                settings_.responseTimeout, {}, &unwritable);
    if (sequence == 0) {
        // A query that cannot be encoded is reported as the SMSC refusing the id, with an OK
        // status, so the caller moves on to the next id.
        if (unwritable) {
            *refusedStatus = proto::kStatusInvalidMessageId;
            return {};
        }
        return ended_;
    }
    proto::Pdu answer;
    const SessionStatus answered = AwaitAnswer(sequence, &answer);
    if (!answered.ok())
        return answered;
    ReadQueryAnswer(answer, result, refusedStatus);
    return {};
}

SessionStatus SessionCore::QueryAll(const std::vector<std::string>& messageIds,
                                    const QueryHandler& onAnswer) {
    // One flag per id, so each id is reported exactly once: answered, refused or unanswered.
    std::vector<bool> reported(messageIds.size(), false);
    const auto report = [&](QueryAnswer answer) {
        reported[answer.index] = true;
        if (onAnswer)
            onAnswer(answer);
    };
    // Whatever was not answered, in the batch's order.
    const auto reportUnanswered = [&] {
        for (std::size_t i = 0; i < messageIds.size(); ++i) {
            // An unanswered id is reported with its answered flag false and no status.
            if (!reported[i])
                report({i, false, 0, {}});
        }
    };
    LinkSlot* slot = isOpen() ? SubmitSlot() : nullptr;
    if (slot == nullptr) {
        reportUnanswered();
        return {SessionError::kNotOpen, 0, "the session is not open"};
    }
    const std::size_t window =
        static_cast<std::size_t>(std::clamp(account_.window, 1, data::kMaxWindow));
    std::map<std::uint32_t, std::size_t> awaited;  // sequence -> index
    std::size_t next = 0;
    bool stopping = false;
    Clock::time_point stopDeadline;
    while (!links_.empty()) {
        if (!stopping && CancelAsked()) {
            stopping = true;
            stopDeadline = Clock::now() +
                           std::min(ScaledWait(settings_.responseTimeout), ScaledWait(kStopDrain));
        }
        // Once stopping, no new query is sent; only those awaited are drained.
        while (!stopping && !links_.empty() && awaited.size() < window &&
               next < messageIds.size()) {
            const std::size_t index = next++;
            bool unwritable = false;
            const std::uint32_t sequence =
                Request(*slot, proto::kQuerySm, proto::QuerySm{messageIds[index], source_},
                        RequestKind::kQuery, settings_.responseTimeout, {}, &unwritable);
            if (sequence != 0)
                awaited[sequence] = index;
            else if (unwritable)
                report({index, true, proto::kStatusInvalidMessageId, {}});
        }
        // Answers filed by ServeOnce are matched back to their ids and reported as they come, not
        // in the batch's order.
        for (auto it = awaited.begin(); it != awaited.end();) {
            const auto found = answers_.find(it->first);
            if (found == answers_.end()) {
                ++it;
                continue;
            }
            QueryAnswer answer{it->second, true, 0, {}};
            ReadQueryAnswer(found->second, &answer.result, &answer.refusedStatus);
            answers_.erase(found);
            it = awaited.erase(it);
            report(std::move(answer));
        }
        // Stops when the links are gone, or nothing is awaited and either a stop was asked or
        // every id has been sent.
        if (links_.empty() || (awaited.empty() && (stopping || next >= messageIds.size())))
            break;
        if (stopping && Clock::now() >= stopDeadline)
            break;
        if (ServeOnce(Clock::now() + platform::kPumpSlice, false) == Served::kEnded)
            break;
    }
    // An answer still awaited would come to a request forgotten: the link goes with it.
    if (stopping && !awaited.empty())
        Fail({SessionError::kCancelled, 0, "stopped with answers still awaited"});
    reportUnanswered();
    if (stopping)
        return Cancelled();
    if (links_.empty())
        return ended_;
    return {};
}

void SessionCore::Close() {
    if (links_.empty()) {
        open_ = false;
        return;
    }
    std::vector<std::uint32_t> unbinds;
    for (std::size_t i = 0; i < links_.size(); ++i) {
        LinkSlot& slot = *links_[i];
        // Only bound links are unbound; a link whose bind failed is just closed.
        if (!slot.bound)
            continue;
        const std::uint32_t sequence = Request(slot, proto::kUnbind, std::monostate{},
                                               RequestKind::kUnbind, settings_.unbindTimeout);
        // A failed unbind write has ended the session and emptied links_.
        if (links_.empty())
            break;
        if (sequence != 0)
            unbinds.push_back(sequence);
    }
    // Waits at most the unbind timeout for every unbind answer, serving without heeding the stop,
    // then closes the links whatever came.
    const auto deadline = Clock::now() + ScaledWait(settings_.unbindTimeout);
    while (!links_.empty() && Clock::now() < deadline &&
           !std::all_of(unbinds.begin(), unbinds.end(),
                        [this](std::uint32_t sequence) { return answers_.count(sequence) != 0; })) {
        ServeOnce(deadline, false);
    }
    if (!links_.empty())
        Log("session closed");
    CloseLinks();
}

// --- ProviderSession

ProviderSession::ProviderSession(SessionSettings settings)
    : core_(std::make_unique<SessionCore>(std::move(settings))) {}

// Destroying the session unbinds and closes every link.
ProviderSession::~ProviderSession() {
    Close();
}

void ProviderSession::SetReceiptHandler(ReceiptHandler handler) {
    core_->receipts_ = std::move(handler);
}

SessionStatus ProviderSession::Open(const data::ProviderAccount& account) {
    return core_->Open(account);
}

bool ProviderSession::isOpen() const {
    return core_->isOpen();
}

SessionStatus ProviderSession::Submit(const std::vector<OutgoingMessage>& batch,
                                      const ResultHandler& onResult) {
    return core_->Submit(batch, onResult);
}

SessionStatus ProviderSession::Listen(std::chrono::milliseconds wait) {
    return core_->Listen(wait);
}

SessionStatus ProviderSession::Query(const std::string& messageId, QueryResult* result,
                                     std::uint32_t* refusedStatus) {
    return core_->Query(messageId, result, refusedStatus);
}

SessionStatus ProviderSession::QueryAll(const std::vector<std::string>& messageIds,
                                        const QueryHandler& onAnswer) {
    return core_->QueryAll(messageIds, onAnswer);
}

void ProviderSession::Close() {
    core_->Close();
}

// Only sets the flag; the running call sees it at its next tick or slice.
void ProviderSession::Cancel() {
    core_->cancel_ = true;
}

}  // namespace ondapost::transport::smpp
