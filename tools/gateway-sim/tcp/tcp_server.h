// The TCP side of the local gateway: a listener, one thread per connection, strictly one
// request then one reply. Each reply PDU goes out in a single write with TCP_NODELAY on.
//
// A connection whose request header is garbage (command_length below 16 or above 64 KiB)
// is closed at once: the stream can no longer be framed. A session that sends no whole
// request within kSessionIdleTime (nominal, scaled with ScaledWait) is closed, however
// slowly its octets trickle in. With kMaxConnections open, a new client takes the place of
// the session idle for longest; only when every session is busy is it refused, so idle
// clients cannot lock the gateway out.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "gateway-sim/core/connection_threads.h"
#include "gateway-sim/core/gateway.h"
#include "gateway-sim/tcp/commands.h"
#include "gateway-sim/tcp/faults.h"

namespace gateway_sim {

inline constexpr size_t kMaxConnections = 128;
// Three of the client's 60 s socket steps: a client that timed out once still finds its
// session when it asks again.
inline constexpr std::chrono::milliseconds kSessionIdleTime{180000};

struct TcpServerOptions {
    TcpOptions commands;
    bool loopback_only = true;  // listen on 127.0.0.1 (false: every address)
    // Receives one short line per request; none by default.
    std::function<void(const std::string&)> log;
};

class TcpServer {
  public:
    explicit TcpServer(Gateway& gateway, TcpServerOptions options = {});
    ~TcpServer();

    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // Listens on the port (0: an ephemeral one) and starts serving. False, with the reason
    // in `error`, when the port cannot be had.
    bool Start(uint16_t port, std::string* error = nullptr);
    // The port listened on (0 before Start).
    uint16_t port() const { return threads_.port(); }
    // Closes the listener and every connection, and waits for their threads.
    void Stop();

    // Misbehaviours (see faults.h). `times` is a count of replies or kUntilCleared.
    void Inject(const Fault& fault) { faults_.Add(fault); }
    void ForceStatus(uint32_t command_id, uint32_t command_status, int times = 1);
    void StaySilent(uint32_t command_id, int times = 1);
    void ResetMidReply(uint32_t command_id, int times = 1);
    void GarbageLength(uint32_t command_id, uint32_t command_length = 0xFFFFFFF0, int times = 1);
    void ShortField(uint32_t command_id, int times = 1);
    void AddUnknownTlvs(bool on);
    void ClearFaults() { faults_.Clear(); }

  private:
    struct Connection {
        int fd = -1;  // -1 once closed; guarded by connections_mutex_
        // When the session began waiting for its next request; 0 while one is being served.
        std::atomic<std::int64_t> idle_since{0};
    };

    void Serve(const std::shared_ptr<Connection>& connection, int id);
    // Closes the session idle for longest; false when none is.
    bool EvictIdlest();
    void Log(const std::string& line) const;

    Gateway& gateway_;
    const TcpServerOptions options_;
    FaultPlan faults_;
    // The sessions open now, for the eviction at the connection limit.
    std::mutex connections_mutex_;
    std::list<std::shared_ptr<Connection>> connections_;
    ConnectionThreads threads_;
};

}  // namespace gateway_sim
