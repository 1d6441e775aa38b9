// The local gateway's modem: a pseudo-terminal that behaves as a Hayes modem whose calls
// reach the gateway's Télétel service.
//
// The client opens the terminal side (path()) as it would open a serial port, speaks Hayes
// commands, dials, and after "CONNECT 1200" talks to the service (teletel_service.h) until
// the call ends:
//
//   - DTR drops. A pty has no modem lines; as POSIX has it, setting the speed to B0 drops DTR.
//     The terminal settings of a pty pair are one, so the modem reads them from its own side
//     at every turn of its loop (at least every kLinePollPeriod): B0 ends any call and the
//     modem ignores what comes in until the speed is set again (DTR raised). Linux tells the
//     controlling side of no settings change in raw mode (packet mode only reports them with
//     EXTPROC), hence the polling; like a real modem's DTR detection, a drop shorter than
//     kLinePollPeriod may go unseen.
//   - The client closes the terminal side. As on a serial port closed with HUPCL this drops
//     DTR: the modem watches the terminal's device node with inotify for closes.
//   - "+++" framed by a guard time of silence (1 s nominal, scaled with ScaledWait) puts the
//     modem in command mode with the call held ("OK"); then "ATH" hangs up, "ATO" goes back
//     on line.
//
// After a hang-up by DTR or close, whatever the client had not read is flushed, so that the
// next call does not start with the last one's leftovers. The modem keeps its own descriptor
// of the terminal side open for its whole life: without it every client close would leave the
// controlling side signalling POLLHUP, and the loop would spin.
//
// At Start the modem records itself in the registry store (HKEY_LOCAL_MACHINE, key
// kModemsKey, value name = its name, text = the terminal path) so that the telephony layer
// lists it; Stop removes that value when it still names this modem's terminal.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gateway-sim/core/gateway.h"
#include "gateway-sim/modem/hayes.h"
#include "gateway-sim/modem/line_commands.h"
#include "gateway-sim/modem/modem_faults.h"
#include "gateway-sim/modem/teletel_service.h"

namespace gateway_sim {

inline constexpr const char kModemsKey[] = "Software\\ORVEL\\Modems";
inline constexpr const char kDefaultModemName[] = "ORVEL Gateway Modem";
// How often the modem looks at the terminal settings for DTR when nothing else wakes it.
inline constexpr std::chrono::milliseconds kLinePollPeriod{10};

// The Télétel numbers the modem answers by default: those of the shipped network file and
// the usual kiosk numbers, each with the prompt and code that file gives.
std::vector<TeletelAccess> DefaultTeletelAccesses();

struct ModemOptions {
    std::string name = kDefaultModemName;
    bool register_in_registry = true;
    std::vector<TeletelAccess> accesses = DefaultTeletelAccesses();
    LineOptions line;
    // Nominal durations, scaled with ScaledWait.
    std::chrono::milliseconds guard_time{1000};   // around "+++"
    std::chrono::milliseconds ring_time{10000};   // until "NO ANSWER" (fault kNoAnswer)
    std::chrono::milliseconds answer_delay{500};  // from CONNECT to the service's first page
    // Receives one short line per event (dial, hang-up, command); none by default.
    std::function<void(const std::string&)> log;
};

enum class ModemState {
    kCommand,        // no call
    kDialling,       // ringing, no answer yet
    kOnline,         // call up, data to the service
    kOnlineCommand,  // call held after "+++"
};

class PtyModem {
  public:
    explicit PtyModem(Gateway& gateway, ModemOptions options = {});
    ~PtyModem();

    PtyModem(const PtyModem&) = delete;
    PtyModem& operator=(const PtyModem&) = delete;

    // Opens the pseudo-terminal, records the modem and starts serving. False, with the reason
    // in `error`, when the terminal cannot be had.
    bool Start(std::string* error = nullptr);
    // Ends any call, stops serving, removes the registry value and closes the terminal.
    void Stop();
    // The terminal side the client opens (empty before Start).
    const std::string& path() const { return path_; }
    const std::string& name() const { return options_.name; }

    ModemState state() const { return state_.load(); }
    // The last dial string, as typed after ATD (and T or P).
    std::string last_dial_string() const;
    // Calls ended by DTR, by the client closing the terminal, or by ATH/ATZ so far.
    int hang_ups() const { return hang_ups_.load(); }

    // Misbehaviours (see modem_faults.h); `times` is a count or kModemUntilCleared.
    void Inject(const ModemFault& fault) { faults_.Add(fault); }
    void Busy(int times = 1) { Inject({ModemFaultKind::kBusy, times}); }
    void NoDialtone(int times = 1) { Inject({ModemFaultKind::kNoDialtone, times}); }
    void NoCarrier(int times = 1) { Inject({ModemFaultKind::kNoCarrier, times}); }
    void NoAnswer(int times = 1) { Inject({ModemFaultKind::kNoAnswer, times}); }
    void NeverAnswer(int times = 1) { Inject({ModemFaultKind::kNeverAnswer, times}); }
    void SkipBanner(int times = 1) { Inject({ModemFaultKind::kSkipBanner, times}); }
    void SelectionError(int times = 1) { Inject({ModemFaultKind::kSelectionError, times}); }
    void CommandError(int times = 1) { Inject({ModemFaultKind::kCommandError, times}); }
    void SilentCommand(int times = 1) { Inject({ModemFaultKind::kSilentCommand, times}); }
    void CrLfLineEnds(bool on);
    void ClearFaults() { faults_.Clear(); }

  private:
    using Clock = std::chrono::steady_clock;

    void Loop();
    void CheckDtr();
    void CheckClosed();
    void Input(std::string_view octets, Clock::time_point now);
    void CommandInput(std::string_view octets);
    void OnlineInput(std::string_view octets, Clock::time_point now);
    void RunCommandLine();
    void Dial(const std::string& dial_string);
    void Connect(const TeletelAccess& access);
    void ToService(std::string_view octets);
    void Timers(Clock::time_point now);
    void Result(HayesResult result);
    void EndCall(const char* why);
    void DropLine(const char* why);
    void FlushOutput();
    void Log(const std::string& line) const;
    int PollTimeout(Clock::time_point now) const;
    void Unregister();

    Gateway& gateway_;
    const ModemOptions options_;
    ModemFaults faults_;
    std::string path_;
    int master_ = -1;
    int own_terminal_ = -1;  // kept open, see above
    int watch_ = -1;         // inotify
    int wake_ = -1;          // eventfd: Stop
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<ModemState> state_{ModemState::kCommand};
    std::atomic<int> hang_ups_{0};
    mutable std::mutex dial_mutex_;
    std::string last_dial_string_;

    // Loop thread only.
    HayesSettings settings_;
    bool dtr_low_ = false;
    std::string command_line_;
    bool command_overflow_ = false;
    bool skip_line_feed_ = false;
    std::unique_ptr<TeletelService> service_;
    bool service_begun_ = false;
    std::string output_;
    Clock::time_point last_input_{};
    int pluses_ = 0;  // escape characters held back
    Clock::time_point plus_time_{};
    std::optional<Clock::time_point> ring_end_;
    std::optional<Clock::time_point> answer_at_;
};

}  // namespace gateway_sim
