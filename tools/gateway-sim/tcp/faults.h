// Misbehaviours of the TCP side, set per test.
//
// A fault names the request it waits for (its command_id, or any request) and how many
// replies it spoils: one by default, or every matching reply until the plan is cleared.
// Faults of different kinds may spoil the same reply; of one kind, the oldest applies.
//
//   kForceStatus   the request is not run; the reply is the header alone with `value` as
//                  its command_status (e.g. 1040 on a login).
//   kStaySilent    the request is not run and gets no reply; the connection stays open and
//                  serves the next request.
//   kResetMidReply the request is run; half of its reply is written, then the connection
//                  is reset (RST).
//   kGarbageLength the request is run; the reply's command_length is replaced by `value`
//                  (any value, e.g. 0xFFFFFFF0 or 8), the rest is written as it was.
//   kShortField    the request is run; the reply loses the last octet of its body (its
//                  command_length says so), so its last field is cut short.
//   kUnknownTlvs   the request is run; two optional parameters of tags the client does not
//                  know (kUnknownTlvBytes) follow the reply's first optional parameter, or
//                  end the body when it has none.
#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace gateway_sim {

enum class FaultKind {
    kForceStatus,
    kStaySilent,
    kResetMidReply,
    kGarbageLength,
    kShortField,
    kUnknownTlvs,
};

inline constexpr uint32_t kAnyCommand = 0;
inline constexpr int kUntilCleared = -1;

// Tag 0x1700 with the three octets "abc", then tag 0x2001 with no value.
inline constexpr std::string_view kUnknownTlvBytes{
    "\x17\x00\x00\x03"
    "abc"
    "\x20\x01\x00\x00",
    11};

struct Fault {
    FaultKind kind = FaultKind::kForceStatus;
    uint32_t command_id = kAnyCommand;
    uint32_t value = 0;
    int times = 1;
};

class FaultPlan {
  public:
    void Add(const Fault& fault);
    void Clear();
    void Clear(FaultKind kind);
    // The faults that spoil the reply to a request of this command, each counted once.
    std::vector<Fault> Take(uint32_t command_id);

  private:
    std::mutex mutex_;
    std::vector<Fault> faults_;
};

}  // namespace gateway_sim
