// The gateway's Télétel service for one modem call: the videotex handshake, then the line
// commands.
//
// Once the call connects the service shows its page with the access number's prompt and
// waits for the code typed with the Envoi key (0x13 0x41). A right code (any case) brings the
// service banner, ESC "!  0"; a wrong one shows the prompt again. The service selection
// "SMS2" + Envoi is answered "OK\r" (any other selection "ERROR\r", and the service waits for
// another). From then on each command line ends with "A" and CR; LF is ignored; each reply
// line ends with a single CR. A line that does not end with "A", or is longer than
// kMaxCommandLine, is answered "ERROR".
//
// An access number without prompt shows no page and waits for the code at once; one without
// code shows the banner as soon as the call connects.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "gateway-sim/core/gateway.h"
#include "gateway-sim/modem/line_commands.h"
#include "gateway-sim/modem/modem_faults.h"

namespace gateway_sim {

inline constexpr size_t kMaxCommandLine = 16384;

// One Télétel number the modem answers, and its handshake texts.
struct TeletelAccess {
    std::string number;  // digits, as dialled after any outside-line prefix
    std::string prompt;  // shown once the call connects; empty: none
    std::string code;    // awaited in answer; empty: none
};

class TeletelService {
  public:
    using Log = std::function<void(const std::string&)>;

    TeletelService(Gateway& gateway, TeletelAccess access, const LineOptions& options,
                   ModemFaults& faults, Log log = {});
    ~TeletelService();

    TeletelService(const TeletelService&) = delete;
    TeletelService& operator=(const TeletelService&) = delete;

    // What the service shows once the call connects.
    std::string Begin();
    // Takes octets from the caller; returns the octets to send back.
    std::string Receive(std::string_view octets);

  private:
    enum class Stage { kCode, kSelection, kCommands };

    void TypedKey(char key, std::string& out);
    void Envoi(std::string& out);
    void CommandLine(std::string& out);
    std::string PromptPage() const;
    void ShowBanner(std::string& out);
    void LogLine(const std::string& line) const;

    TeletelAccess access_;
    ModemFaults& faults_;
    Log log_;
    LineCommands commands_;
    Stage stage_ = Stage::kCode;
    std::string typed_;          // handshake text typed so far
    bool function_key_ = false;  // the previous octet was 0x13
    std::string line_;           // command line received so far
    bool line_too_long_ = false;
};

}  // namespace gateway_sim
