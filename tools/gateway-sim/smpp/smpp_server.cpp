/*
 * Runs the simulated provider's SMPP side: a thread per connection, given by ConnectionThreads,
 * reads framed PDUs in Serve and answers them in HandlePdu, with accepted submit_sm going into the
 * ProviderStore. Receipts wait in receipts_ ordered by when they fall due. ReceiptsLoop, on its
 * own thread, sends each as a deliver_sm on a receiver-capable link bound by the same system.
 * connections_mutex_ guards the connection list and each link's bind state, receipts_mutex_ guards
 * receipts_ and stopping_, and behaviour_mutex_ guards the test controls (drop count, rate limit,
 * queued outcomes, PDU counts). Start opens the listener before the receipts thread starts. Stop
 * ends the receipts thread first, then the connections.
 */
#include "gateway-sim/smpp/smpp_server.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/waits.h"
#include "protocol/smpp/command_status.h"
#include "protocol/smpp/commands.h"
#include "protocol/smpp/receipt.h"

using namespace ondapost::platform;
namespace proto = ondapost::protocol::smpp;

namespace gateway_sim::smpp {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Reads four octets as a big-endian unsigned value, the way SMPP writes every header field.
uint32_t Long(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | at[3];
}

// Appends `value` as four big-endian octets.
void PutLong(std::vector<uint8_t>* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out->push_back(static_cast<uint8_t>(value >> shift));
}

proto::Pdu HeaderOnly(uint32_t command_id, uint32_t status, uint32_t sequence) {
    return proto::Pdu{{0, command_id, status, sequence}, std::monostate{}};
}

// Any of the three bind requests; their responses are not included.
bool IsBind(uint32_t command_id) {
    return command_id == proto::kBindTransmitter || command_id == proto::kBindReceiver ||
           command_id == proto::kBindTransceiver;
}

// Transmitter-only binds are left out: receipts go only to receiver or transceiver binds.
bool ReceivesDeliveries(uint32_t bind_command) {
    return bind_command == proto::kBindReceiver || bind_command == proto::kBindTransceiver;
}

// "YYMMDDhhmm" in UTC, as receipts write their dates.
std::string ReceiptDate(TimePoint when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // Every field is zero-padded to two digits and tm_year % 100 keeps the last two digits of the
    // year.
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d", parts.tm_year % 100, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min);
    return text;
}

// The absolute time format, "YYMMDDhhmmsstnnp", in UTC.
std::string AbsoluteTime(TimePoint when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    // The tenths and the quarter-hour offset are always zero, with a '+' sign, because the time is
    // written in UTC.
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d000+", parts.tm_year % 100,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

const char* NameOf(uint32_t command_id) {
    switch (command_id) {
        case proto::kBindTransmitter:
            return "bind_transmitter";
        case proto::kBindReceiver:
            return "bind_receiver";
        case proto::kBindTransceiver:
            return "bind_transceiver";
        case proto::kSubmitSm:
            return "submit_sm";
        case proto::kQuerySm:
            return "query_sm";
        case proto::kEnquireLink:
            return "enquire_link";
        case proto::kUnbind:
            return "unbind";
        case proto::kUnbindResp:
            return "unbind_resp";
        case proto::kDeliverSmResp:
            return "deliver_sm_resp";
        case proto::kEnquireLinkResp:
            return "enquire_link_resp";
        case proto::kGenericNack:
            return "generic_nack";
        default:
            return "other";
    }
}

// Returns the first fault of that kind, or null when none was taken for this PDU.
const Fault* Find(const std::vector<Fault>& faults, FaultKind kind) {
    for (const Fault& fault : faults) {
        if (fault.kind == kind)
            return &fault;
    }
    return nullptr;
}

}  // namespace

SmppServer::SmppServer(SmppServerOptions options)
    : options_(std::move(options)), store_(options_.clock) {
    for (const ProviderAccount& account : options_.accounts)
        store_.AddAccount(account);
}

SmppServer::~SmppServer() {
    Stop();
}

void SmppServer::Log(const std::string& line) const {
    if (options_.log)
        options_.log(line);
}

bool SmppServer::Start(uint16_t port, std::string* error) {
    // Already started: a second Start does nothing and reports success.
    if (receipts_thread_.joinable())
        return true;
    // TLS is used when either file is named. If the pair fails to load, the server does not start.
    if (!options_.tls_certificate_file.empty() || !options_.tls_key_file.empty()) {
        std::string why;
        tls_ = TlsContext::Load(options_.tls_certificate_file, options_.tls_key_file, &why);
        if (!tls_) {
            if (error != nullptr)
                *error = why;
            return false;
        }
    }
    {
        std::lock_guard lock(receipts_mutex_);
        // Reset under the lock so that a server stopped earlier can start again.
        stopping_ = false;
    }
    ConnectionThreads::Options options;
    options.max_connections = kMaxProviderConnections;
    options.loopback_only = options_.loopback_only;
    options.on_refused = [this] { Log("smpp too many connections, one refused"); };
    const bool listening = threads_.Start(
        port, std::move(options),
        [this](int fd, int id) {
            // Each accepted socket becomes a Connection listed in connections_ before its thread
            // runs, so Bound and SendReceipt can reach it.
            auto connection = std::make_shared<Connection>();
            connection->link = std::make_unique<Link>(fd, tls_.get());
            {
                std::lock_guard lock(connections_mutex_);
                connections_.push_back(connection);
            }
            return ConnectionThreads::Job{[this, connection, id] { Serve(connection, id); },
                                          [this, connection] {
                                              std::lock_guard lock(connections_mutex_);
                                              // The stop hook only wakes the blocked reader. Serve
                                              // then leaves its loop and closes the link itself.
                                              connection->link->Shutdown();
                                          }};
        },
        error);
    if (!listening)
        return false;
    // Started only once the port listens, which is what the joinable() check above relies on.
    receipts_thread_ = std::thread([this] { ReceiptsLoop(); });
    return true;
}

void SmppServer::Stop() {
    // stopping_ is set under receipts_mutex_ before the notify, so the loop cannot miss it between
    // its check and its wait.
    if (receipts_thread_.joinable()) {
        {
            std::lock_guard lock(receipts_mutex_);
            stopping_ = true;
        }
        receipts_changed_.notify_all();
        receipts_thread_.join();
    }
    threads_.Stop();
}

bool SmppServer::SendRaw(Connection& connection, const std::vector<uint8_t>& octets) {
    return connection.link->WriteAll(octets.data(), octets.size());
}

// Returns false when our own PDU cannot be encoded or the link is closed. Callers pass this on as
// "keep the link".
bool SmppServer::Send(Connection& connection, const proto::Pdu& pdu) {
    std::vector<uint8_t> octets;
    if (proto::WritePdu(pdu, &octets) != proto::WriteError::kNone) {
        Log("smpp a PDU of ours could not be written");
        return false;
    }
    return SendRaw(connection, octets);
}

void SmppServer::Serve(const std::shared_ptr<Connection>& connection, int id) {
    char line[200];
    std::snprintf(line, sizeof line, "smpp #%d connected", id);
    Log(line);
    // The same idle time bounds the TLS handshake and each PDU read.
    const auto idle_time = ScaledWait(kProviderIdleTime);
    std::string why;
    const bool open = connection->link->Open(SteadyClock::now() + idle_time, &why);
    if (!open) {
        std::snprintf(line, sizeof line, "smpp #%d %s", id, why.c_str());
        Log(line);
    }
    while (open) {
        // One deadline covers both a PDU's header and its body, so a client that sends half a PDU
        // and stalls is dropped after idle_time.
        const auto deadline = SteadyClock::now() + idle_time;
        std::vector<uint8_t> octets(proto::kHeaderSize);
        if (!connection->link->ReadExact(octets.data(), octets.size(), deadline))
            break;
        proto::Header header;
        const proto::ReadError framing = proto::ReadHeader(octets.data(), octets.size(), &header);
        // A command_length that cannot be framed leaves no way to find the next PDU. The nack uses
        // the sequence from octets 12 to 15 and then the link is closed.
        if (framing == proto::ReadError::kTooShort || framing == proto::ReadError::kTooLong) {
            std::snprintf(line, sizeof line, "smpp #%d command_length %u cannot be framed, closing",
                          id, Long(octets.data()));
            Log(line);
            Send(*connection, HeaderOnly(proto::kGenericNack, proto::kStatusInvalidCmdLength,
                                         Long(octets.data() + 12)));
            break;
        }
        const uint32_t length = Long(octets.data());
        // Keeps the header already read and grows the buffer to the whole PDU.
        octets.resize(length);
        if (!connection->link->ReadExact(octets.data() + proto::kHeaderSize,
                                         length - proto::kHeaderSize, deadline)) {
            break;
        }
        if (!HandlePdu(connection, id, octets))
            break;
    }
    std::snprintf(line, sizeof line, "smpp #%d closed", id);
    Log(line);
    // The bind is cleared and done is set under the lock, so the receipts thread and Bound stop
    // choosing this connection before it leaves the list.
    std::lock_guard lock(connections_mutex_);
    connection->bind_command = 0;
    connection->link->Close();
    connection->done = true;
    connections_.remove(connection);
}

bool SmppServer::HandlePdu(const std::shared_ptr<Connection>& connection, int id,
                           const std::vector<uint8_t>& octets) {
    const uint32_t command_id = Long(octets.data() + 4);
    const uint32_t sequence = Long(octets.data() + 12);
    char line[200];
    {
        std::lock_guard lock(behaviour_mutex_);
        // DropLinkAfter(n) lets n PDUs through and drops the link on the next one. For example n =
        // 2 drops on the third. -1 turns this off.
        if (drop_after_ == 0) {
            drop_after_ = -1;
            std::snprintf(line, sizeof line, "smpp #%d %s seq=%u: dropping the link", id,
                          NameOf(command_id), sequence);
            Log(line);
            return false;
        }
        if (drop_after_ > 0)
            --drop_after_;
        // Counted before any fault, so PdusReceived includes PDUs that got no answer.
        ++received_[command_id];
    }
    const bool is_response = (command_id & proto::kResponseBit) != 0;
    // Faults are taken for requests only, so a response never uses up a queued fault.
    const std::vector<Fault> faults = is_response ? std::vector<Fault>() : faults_.Take(command_id);
    // No answer, but the link stays open and the next PDU is read.
    if (Find(faults, FaultKind::kStaySilent) != nullptr) {
        std::snprintf(line, sizeof line, "smpp #%d %s seq=%u: staying silent", id,
                      NameOf(command_id), sequence);
        Log(line);
        return true;
    }

    proto::Pdu pdu;
    const proto::ReadError error = proto::ReadPdu(octets.data(), octets.size(), &pdu);
    if (error != proto::ReadError::kNone) {
        std::snprintf(line, sizeof line, "smpp #%d command 0x%08x seq=%u refused: %s", id,
                      command_id, sequence, proto::ReadErrorText(error));
        Log(line);
        // Responses are never answered, not even a broken one: two peers would nack forever.
        if (!is_response) {
            return Send(*connection,
                        HeaderOnly(proto::kGenericNack, proto::NackStatusFor(error), sequence));
        }
        return true;
    }
    if (is_response) {
        std::snprintf(line, sizeof line, "smpp #%d %s seq=%u status %u", id, NameOf(command_id),
                      sequence, pdu.header.commandStatus);
        Log(line);
        // nacks_received_ is changed outside behaviour_mutex_.
        if (command_id == proto::kGenericNack)
            ++nacks_received_;
        if (command_id == proto::kUnbindResp) {
            std::lock_guard lock(connections_mutex_);
            // An unbind_resp ends the link only when we asked for the unbind (UnbindAll).
            // Otherwise it is only logged.
            if (connection->unbinding)
                return false;
        }
        return true;
    }

    uint32_t bind_command = 0;
    std::string system_id;
    {
        std::lock_guard lock(connections_mutex_);
        bind_command = connection->bind_command;
        system_id = connection->system_id;
    }
    // Every request gets its response with the same sequence and the response bit set. Its result
    // is Send's, so a failed write ends the link.
    auto answer = [&](uint32_t status, proto::Body body = std::monostate{}) {
        std::snprintf(line, sizeof line, "smpp #%d %s seq=%u -> status 0x%02x", id,
                      NameOf(command_id), sequence, status);
        Log(line);
        return Send(*connection,
                    proto::Pdu{{0, command_id | proto::kResponseBit, status, sequence}, body});
    };
    const Fault* forced = Find(faults, FaultKind::kForceStatus);

    if (IsBind(command_id)) {
        const auto& bind = std::get<proto::Bind>(pdu.body);
        proto::BindResp resp;
        resp.systemId = kProviderSystemId;
        resp.params.scInterfaceVersion = proto::kInterfaceVersion34;
        // A second bind on a bound link is refused and the first bind stays.
        if (bind_command != 0)
            return answer(proto::kStatusAlreadyBound, resp);
        // A forced status takes the place of the credential check, so a test can refuse any bind.
        const uint32_t status =
            forced != nullptr ? forced->value : store_.CheckBind(bind.systemId, bind.password);
        if (status != proto::kStatusOk)
            return answer(status, resp);
        {
            std::lock_guard lock(connections_mutex_);
            connection->bind_command = command_id;
            connection->system_id = bind.systemId;
        }
        // ReceiptsLoop may be waiting with receipts for this system kept for retry.
        receipts_changed_.notify_all();  // receipts kept for this system may go now
        return answer(proto::kStatusOk, resp);
    }
    switch (command_id) {
        case proto::kEnquireLink:
            return answer(forced != nullptr ? forced->value : proto::kStatusOk);
        case proto::kUnbind: {
            answer(proto::kStatusOk);
            // The response is sent first, then false closes the link.
            return false;
        }
        case proto::kSubmitSm: {
            proto::MessageIdResp resp;
            // A link not yet bound, or bound as a receiver, cannot submit.
            if (bind_command != proto::kBindTransmitter && bind_command != proto::kBindTransceiver)
                return answer(proto::kStatusInvalidBindStatus, resp);
            if (forced != nullptr)
                return answer(forced->value, resp);
            // Checked after the forced status, so a throttled submit uses no rate slot.
            if (OverRate())
                return answer(proto::kStatusThrottled, resp);
            const auto& sm = std::get<proto::ShortMessage>(pdu.body);
            // Taken before Accept, so a queued outcome is used up even when the store then refuses
            // the message.
            const ReceiptOutcome outcome = TakeOutcome();
            const auto final_at = SteadyClock::now() + ScaledWait(options_.receipt_delay);
            const uint32_t status =
                store_.Accept(system_id, sm, outcome, final_at, &resp.messageId);
            if (status != proto::kStatusOk)
                return answer(status, resp);
            // The low two bits of registered_delivery: 1 asks for every receipt, 2 only for a
            // failed one. 0x11 gives 1. A delivered message with 2 gets none.
            const uint8_t asked = sm.registeredDelivery & 0x03;
            if (asked == 1 || (asked == 2 && outcome.fate != ReceiptFate::kDelivered)) {
                bool earliest = false;
                {
                    std::lock_guard lock(receipts_mutex_);
                    earliest = receipts_.empty() || final_at < receipts_.begin()->first;
                    receipts_.emplace(final_at, resp.messageId);
                }
                // The receipts thread sleeps until its earliest receipt: only an earlier one
                // needs to wake it.
                if (earliest)
                    receipts_changed_.notify_all();
            }
            return answer(proto::kStatusOk, resp);
        }
        case proto::kQuerySm: {
            const auto& query = std::get<proto::QuerySm>(pdu.body);
            proto::QuerySmResp resp;
            resp.messageId = query.messageId;
            if (bind_command != proto::kBindTransmitter && bind_command != proto::kBindTransceiver)
                return answer(proto::kStatusInvalidBindStatus, resp);
            const std::optional<AcceptedPart> part = store_.Part(query.messageId);
            // A message id of another system is answered as unknown.
            if (!part || part->system_id != system_id)
                return answer(proto::kStatusQueryFailed, resp);
            // Final once its delay has passed, whether a receipt was asked for or not.
            if (part->done || SteadyClock::now() >= part->final_at) {
                // The final date is the receipt's send time, or now if no receipt went out.
                resp.finalDate = AbsoluteTime(part->done.value_or(store_.Now()));
                resp.messageState = MessageStateOf(part->outcome.fate);
                resp.errorCode = static_cast<uint8_t>(part->outcome.error);
            } else {
                resp.messageState = proto::kMessageStateEnroute;
            }
            return answer(proto::kStatusOk, resp);
        }
        default:
            // Known to the reader but not a request an SMSC takes (deliver_sm...).
            answer(proto::kStatusInvalidCmdId);
            return true;
    }
}

// Sliding window of one second. With a limit of 2, submits at 0.0 s and 0.3 s pass, one at 0.6 s
// is throttled, and one at 1.0 s passes because the first has left the window. Refused submits are
// not recorded.
bool SmppServer::OverRate() {
    std::lock_guard lock(behaviour_mutex_);
    if (rate_limit_ <= 0)
        return false;
    const auto now = SteadyClock::now();
    // A provider's rate is its own, in real seconds: not a wait of ours to scale.
    const auto window = std::chrono::seconds(1);
    while (!recent_submits_.empty() && now - recent_submits_.front() >= window)
        recent_submits_.pop_front();
    if (recent_submits_.size() >= static_cast<size_t>(rate_limit_))
        return true;
    recent_submits_.push_back(now);
    return false;
}

ReceiptOutcome SmppServer::TakeOutcome() {
    std::lock_guard lock(behaviour_mutex_);
    if (outcomes_.empty())
        return {};
    const ReceiptOutcome outcome = outcomes_.front().first;
    int& times = outcomes_.front().second;
    // A count of kUntilCleared never runs down. Any other count is used that many times and then
    // removed, so FailReceipts(x, 2) affects the next two accepted submits.
    if (times != kUntilCleared && --times <= 0)
        outcomes_.pop_front();
    return outcome;
}

// Returns a copy, so callers can send without holding connections_mutex_.
std::vector<std::shared_ptr<SmppServer::Connection>> SmppServer::Bound() {
    std::vector<std::shared_ptr<Connection>> bound;
    std::lock_guard lock(connections_mutex_);
    for (const auto& connection : connections_) {
        if (!connection->done && connection->bind_command != 0)
            bound.push_back(connection);
    }
    return bound;
}

size_t SmppServer::BoundSessions() {
    return Bound().size();
}

bool SmppServer::SendReceipt(const AcceptedPart& part) {
    std::shared_ptr<Connection> target;
    {
        std::lock_guard lock(connections_mutex_);
        for (const auto& connection : connections_) {
            // Takes the first live link of the same system that takes deliveries and is not being
            // unbound. If there is none, it returns false and the receipt is kept.
            if (!connection->done && ReceivesDeliveries(connection->bind_command) &&
                connection->system_id == part.system_id && !connection->unbinding) {
                target = connection;
                break;
            }
        }
    }
    if (!target)
        return false;
    // Marked before the text is built, so query_sm and this receipt show the same done date.
    store_.MarkDone(part.message_id);
    const AcceptedPart done = store_.Part(part.message_id).value_or(part);
    const TimePoint done_at = done.done.value_or(store_.Now());
    const bool delivered = part.outcome.fate == ReceiptFate::kDelivered;
    char text[256];
    std::snprintf(text, sizeof text,
                  "id:%s sub:001 dlvrd:%s submit date:%s done date:%s stat:%s err:%03d text:%s",
                  part.message_id.c_str(), delivered ? "001" : "000",
                  ReceiptDate(part.submitted).c_str(), ReceiptDate(done_at).c_str(),
                  StatWordOf(part.outcome.fate), part.outcome.error % 1000,
                  part.receipt_text.c_str());
    proto::ShortMessage deliver;
    // The receipt goes from the handset back to the sender.
    deliver.source = part.destination;
    deliver.destination = part.source;
    deliver.esmClass = proto::kEsmClassReceipt;
    const std::string body = text;
    deliver.shortMessage.assign(body.begin(), body.end());
    // A long text is cut to the short_message limit; receipted_message_id still names the message.
    if (deliver.shortMessage.size() > proto::kMaxShortMessage)
        deliver.shortMessage.resize(proto::kMaxShortMessage);
    deliver.params.receiptedMessageId = part.message_id;
    deliver.params.messageState = MessageStateOf(part.outcome.fate);
    if (!delivered)
        deliver.params.networkErrorCode =
            proto::NetworkErrorCode{3, static_cast<uint16_t>(part.outcome.error)};
    const uint32_t sequence = target->next_sequence++;
    char line[200];
    std::snprintf(line, sizeof line, "smpp deliver_sm seq=%u receipt %s stat:%s", sequence,
                  part.message_id.c_str(), StatWordOf(part.outcome.fate));
    Log(line);
    return Send(*target, proto::Pdu{{0, proto::kDeliverSm, 0, sequence}, deliver});
}

void SmppServer::ReceiptsLoop() {
    std::unique_lock lock(receipts_mutex_);
    while (!stopping_) {
        const auto now = SteadyClock::now();
        std::vector<std::string> due;
        // In the order they fall due: a long group send keeps many waiting, and each wake
        // looks at the due ones alone.
        while (!receipts_.empty() && receipts_.begin()->first <= now) {
            due.push_back(std::move(receipts_.begin()->second));
            receipts_.erase(receipts_.begin());
        }
        const auto next =
            receipts_.empty() ? SteadyClock::time_point::max() : receipts_.begin()->first;
        if (!due.empty()) {
            // Released while sending, so submits can queue receipts and binds can notify during a
            // slow write.
            lock.unlock();
            std::vector<std::string> kept;
            for (const std::string& id : due) {
                const std::optional<AcceptedPart> part = store_.Part(id);
                if (part && !SendReceipt(*part))
                    kept.push_back(id);
            }
            lock.lock();
            // No receiver bound for these yet: tried again when one binds, or a little later.
            const auto retry = SteadyClock::now() + ScaledWait(std::chrono::seconds(1));
            for (std::string& id : kept)
                receipts_.emplace(retry, std::move(id));
            // Checks again at once: receipts may have fallen due while the lock was free.
            continue;
        }
        // With nothing queued it sleeps until notified. Otherwise it wakes at the earliest due
        // time, or earlier when notified by a bind or an earlier receipt.
        if (next == SteadyClock::time_point::max()) {
            receipts_changed_.wait(lock);
        } else {
            receipts_changed_.wait_until(lock, next);
        }
    }
}

void SmppServer::Throttle(uint32_t status, int times) {
    // Forces `status` on the next `times` submit_sm requests, before the bind check's success path
    // and the rate check.
    faults_.Add({FaultKind::kForceStatus, proto::kSubmitSm, status, times});
}

void SmppServer::LimitRate(int submits_per_second) {
    std::lock_guard lock(behaviour_mutex_);
    rate_limit_ = submits_per_second;
    // Timestamps from before the change are dropped.
    recent_submits_.clear();
}

void SmppServer::StaySilent(uint32_t command_id, int times) {
    faults_.Add({FaultKind::kStaySilent, command_id, 0, times});
}

void SmppServer::DropLinkAfter(int pdus) {
    std::lock_guard lock(behaviour_mutex_);
    drop_after_ = pdus;
}

void SmppServer::FailReceipts(ReceiptOutcome outcome, int times) {
    std::lock_guard lock(behaviour_mutex_);
    outcomes_.emplace_back(outcome, times);
}

// Also ends any dropped-link countdown and rate limit. Receipts already queued keep the outcome
// they took.
void SmppServer::ClearFaults() {
    faults_.Clear();
    std::lock_guard lock(behaviour_mutex_);
    outcomes_.clear();
    rate_limit_ = 0;
    drop_after_ = -1;
}

void SmppServer::SendUnknownCommand(uint32_t command_id) {
    for (const auto& connection : Bound()) {
        std::vector<uint8_t> octets;
        // 16 octets: a header and no body.
        PutLong(&octets, 16);
        PutLong(&octets, command_id);
        PutLong(&octets, 0);
        PutLong(&octets, connection->next_sequence++);
        SendRaw(*connection, octets);
    }
}

void SmppServer::SendMalformedPdu(MalformedKind kind) {
    for (const auto& connection : Bound()) {
        std::vector<uint8_t> octets;
        if (kind == MalformedKind::kHugeLength) {
            // A command_length far past anything the reader frames, with no body after it.
            PutLong(&octets, 0xFFFFFFF0);
            PutLong(&octets, proto::kDeliverSm);
            PutLong(&octets, 0);
            PutLong(&octets, connection->next_sequence++);
        } else {
            // service_type "CMT" with no NUL, then the body ends.
            PutLong(&octets, 19);
            PutLong(&octets, proto::kDeliverSm);
            PutLong(&octets, 0);
            PutLong(&octets, connection->next_sequence++);
            octets.insert(octets.end(), {'C', 'M', 'T'});
        }
        SendRaw(*connection, octets);
    }
}

void SmppServer::SendRawPdu(const std::vector<uint8_t>& octets) {
    for (const auto& connection : Bound())
        SendRaw(*connection, octets);
}

size_t SmppServer::PdusReceived(uint32_t command_id) {
    std::lock_guard lock(behaviour_mutex_);
    const auto found = received_.find(command_id);
    return found == received_.end() ? 0 : found->second;
}

void SmppServer::UnbindAll() {
    for (const auto& connection : Bound()) {
        {
            std::lock_guard lock(connections_mutex_);
            // Set before the unbind goes out, so the unbind_resp closes the link and SendReceipt
            // skips it from now on.
            connection->unbinding = true;
        }
        Send(*connection, HeaderOnly(proto::kUnbind, 0, connection->next_sequence++));
    }
}

}  // namespace gateway_sim::smpp
