// A scripted stand-in for the gateway: a thread with a listening socket on the loopback that
// accepts one connection, records every request PDU and answers each with the next step of
// its script (a canned reply, or a misbehaviour).
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "support/wire.h"

class ScriptedGateway {
  public:
    enum class Action {
        Reply,            // send the canned bytes
        Silence,          // send nothing
        ResetMidReply,    // send the first half of the canned bytes, then reset the connection
        ReplyWhenHooked,  // send the canned bytes once ReleaseHeldReply() was called
        Drip              // send the canned bytes one octet at a time, kDripInterval apart
    };
    // Far enough apart that a reply of a few dozen octets outlasts one scaled socket wait.
    static constexpr std::chrono::milliseconds kDripInterval{50};
    struct Step {
        Action action;
        Bytes reply;
    };

    explicit ScriptedGateway(std::vector<Step> script);
    ~ScriptedGateway();
    ScriptedGateway(const ScriptedGateway&) = delete;
    ScriptedGateway& operator=(const ScriptedGateway&) = delete;

    int port() const { return port_; }
    // The request PDUs received so far, whole.
    std::vector<Bytes> Requests();
    // Lets a ReplyWhenHooked step answer.
    void ReleaseHeldReply() { released_ = true; }
    // Octets a Drip step has sent so far.
    std::size_t Dripped() const { return dripped_; }

  private:
    void Serve();
    bool ReadRequest(int fd, Bytes& request);

    std::vector<Step> script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> released_{false};
    std::atomic<std::size_t> dripped_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<Bytes> requests_;
    std::thread thread_;
};

// Bytes of the record at `offset` (the record is read as the caller's memory).
template <typename Record>
Bytes RecordBytes(const Record& record, std::size_t offset, std::size_t count) {
    const auto* base = reinterpret_cast<const unsigned char*>(&record);
    return Bytes(base + offset, base + offset + count);
}
