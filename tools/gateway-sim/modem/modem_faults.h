// Misbehaviours of the modem and its Télétel service, set per test.
//
// A fault spoils the next call, handshake step or reply (one by default), or every one until
// the plan is cleared. Dialling faults (of a call):
//
//   kBusy          the dial answers "BUSY".
//   kNoDialtone    the dial answers "NO DIALTONE".
//   kNoCarrier     the dial answers "NO CARRIER".
//   kNoAnswer      the dial rings for the ring time, then answers "NO ANSWER".
//   kNeverAnswer   the dial rings and never answers; it ends when DTR drops or a character
//                  comes in ("NO CARRIER").
//
// Service faults:
//
//   kSkipBanner    the code is taken but the service banner (ESC "!  0") is left out.
//   kSelectionError the service selection is answered "ERROR\r" instead of "OK\r".
//   kCommandError  a line command is not run and is answered "ERROR".
//   kSilentCommand a line command is not run and gets no answer.
//   kCrLfLineEnds  a line command's reply lines end with CR LF instead of CR alone.
//
// Of several dialling faults the oldest applies.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

namespace gateway_sim {

enum class ModemFaultKind {
    kBusy,
    kNoDialtone,
    kNoCarrier,
    kNoAnswer,
    kNeverAnswer,
    kSkipBanner,
    kSelectionError,
    kCommandError,
    kSilentCommand,
    kCrLfLineEnds,
};

inline constexpr int kModemUntilCleared = -1;

struct ModemFault {
    ModemFaultKind kind = ModemFaultKind::kBusy;
    int times = 1;
};

class ModemFaults {
  public:
    void Add(const ModemFault& fault);
    void Clear();
    void Clear(ModemFaultKind kind);
    // True, counting one use, when a fault of this kind is planned.
    bool Take(ModemFaultKind kind);
    // The oldest dialling fault, counting one use.
    std::optional<ModemFaultKind> TakeDialFault();

  private:
    std::mutex mutex_;
    std::vector<ModemFault> faults_;
};

}  // namespace gateway_sim
