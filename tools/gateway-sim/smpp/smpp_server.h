// The standard-provider side of the local gateway: an SMSC speaking SMPP 3.4 on a port of its
// own, for the demo and for the tests of the provider account kind.
//
// One thread per connection reads the client's PDUs and answers them in order; a receipts
// thread sends the delivery receipts (deliver_sm, esm_class 0x04) once their delay has passed,
// to a receiver or transceiver bind of the system that sent the message (kept until one is
// bound). Every write to a connection goes whole under its own lock, so answers and receipts
// never interleave.
//
// A PDU whose header cannot be framed (command_length below 16 or above the reader's bound)
// is answered with generic_nack ESME_RINVCMDLEN and the link closed; one whose body the reader
// refuses gets generic_nack with the reader's status; an unknown command generic_nack
// ESME_RINVCMDID. A session that sends no whole PDU within kProviderIdleTime (nominal, scaled)
// is closed.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gateway-sim/core/connection_threads.h"
#include "gateway-sim/smpp/link.h"
#include "gateway-sim/smpp/provider_store.h"
#include "gateway-sim/tcp/faults.h"

namespace gateway_sim::smpp {

inline constexpr size_t kMaxProviderConnections = 64;
inline constexpr std::chrono::milliseconds kProviderIdleTime{300000};
// The system_id this SMSC gives in its bind responses.
inline constexpr const char* kProviderSystemId = "ondapost-sim";
// A command id the standard does not define, sent by SendUnknownCommand.
inline constexpr uint32_t kUnknownCommandId = 0x00000111;

enum class MalformedKind {
    kUnterminatedString,  // a deliver_sm whose body ends inside its first C-octet string
    kHugeLength,          // a header announcing 0xFFFFFFF0 octets: the stream cannot be framed
};

struct SmppServerOptions {
    // Accounts that may bind; by default the demo's system_id "demo", password "demo".
    std::vector<ProviderAccount> accounts{{"demo", "demo", false}};
    // How long after a submit its receipt goes out (nominal, scaled like every wait).
    std::chrono::milliseconds receipt_delay{2000};
    bool loopback_only = true;
    // Receives one short line per PDU; none by default.
    std::function<void(const std::string&)> log;
    // Serve TLS with this certificate and key (PEM files) when both are given.
    std::string tls_certificate_file;
    std::string tls_key_file;
    // Dates of the receipts and query_sm answers; null: the system clock. Must outlive the
    // server.
    const Clock* clock = nullptr;
};

class SmppServer {
  public:
    explicit SmppServer(SmppServerOptions options = {});
    ~SmppServer();

    SmppServer(const SmppServer&) = delete;
    SmppServer& operator=(const SmppServer&) = delete;

    // Listens on the port (0: an ephemeral one). False, with the reason, when it cannot or
    // when the TLS certificate or key does not load.
    bool Start(uint16_t port, std::string* error = nullptr);
    uint16_t port() const { return threads_.port(); }
    // Closes the listener and every connection, and waits for the threads.
    void Stop();

    ProviderStore& store() { return store_; }
    // Sessions bound now (any kind).
    size_t BoundSessions();
    // generic_nack PDUs the clients sent us (answers to SendUnknownCommand...).
    size_t NacksReceived() const { return nacks_received_; }
    // PDUs of this command id (requests or responses) the clients sent us, the unanswered ones
    // included, the one a dropped link closes on excluded.
    size_t PdusReceived(uint32_t command_id);

    // Behaviours on demand. `times` counts PDUs, or gateway_sim::kUntilCleared.
    // The next submits are refused with this status (ESME_RTHROTTLED, ESME_RMSGQFUL...).
    void Throttle(uint32_t status, int times = 1);
    // Submits beyond this many in any one second (real time) answer ESME_RTHROTTLED; 0: no limit.
    void LimitRate(int submits_per_second);
    // Requests of this command (kAnyCommand: any) get no answer; the link stays open.
    void StaySilent(uint32_t command_id = kAnyCommand, int times = 1);
    // The link serves this many more PDUs, then closes as the next arrives, unanswered.
    void DropLinkAfter(int pdus);
    // The receipts of the next submits tell this fate.
    void FailReceipts(ReceiptOutcome outcome, int times = 1);
    void ClearFaults();

    // Sent at once to every bound session.
    void SendUnknownCommand(uint32_t command_id = kUnknownCommandId);
    void SendMalformedPdu(MalformedKind kind);
    // These octets as they are (a test's own PDU: a receipt for an id we never gave, an answer
    // to nothing, an enquire_link).
    void SendRawPdu(const std::vector<uint8_t>& octets);
    // Unbinds every bound session; each link closes when its unbind_resp arrives.
    void UnbindAll();

  private:
    struct Connection {
        std::unique_ptr<Link> link;
        std::atomic<bool> done{false};
        std::atomic<uint32_t> next_sequence{1};
        // Guarded by the server's connections_mutex_.
        uint32_t bind_command = 0;  // 0 until bound
        std::string system_id;
        bool unbinding = false;
    };

    void Serve(const std::shared_ptr<Connection>& connection, int id);
    void ReceiptsLoop();
    // False when the link should close.
    bool HandlePdu(const std::shared_ptr<Connection>& connection, int id,
                   const std::vector<uint8_t>& octets);
    bool Send(Connection& connection, const ondapost::protocol::smpp::Pdu& pdu);
    bool SendRaw(Connection& connection, const std::vector<uint8_t>& octets);
    bool SendReceipt(const AcceptedPart& part);
    ReceiptOutcome TakeOutcome();
    bool OverRate();
    std::vector<std::shared_ptr<Connection>> Bound();
    void Log(const std::string& line) const;

    const SmppServerOptions options_;
    std::unique_ptr<TlsContext> tls_;
    ProviderStore store_;
    FaultPlan faults_;
    std::atomic<size_t> nacks_received_{0};

    std::mutex behaviour_mutex_;
    std::deque<std::pair<ReceiptOutcome, int>> outcomes_;
    int rate_limit_ = 0;
    std::deque<std::chrono::steady_clock::time_point> recent_submits_;
    int drop_after_ = -1;                  // -1: never
    std::map<uint32_t, size_t> received_;  // by command id

    // The sessions open now; the threads serving them are threads_'s.
    std::mutex connections_mutex_;
    std::list<std::shared_ptr<Connection>> connections_;
    ConnectionThreads threads_;

    std::mutex receipts_mutex_;
    std::condition_variable receipts_changed_;
    // The message ids whose receipts are to go, by when.
    std::multimap<std::chrono::steady_clock::time_point, std::string> receipts_;
    bool stopping_ = false;
    std::thread receipts_thread_;
};

}  // namespace gateway_sim::smpp
