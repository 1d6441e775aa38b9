// The Télétel service's line commands: IDENT, SEND, INQUIRE, GETFILE, MODACC and CREATE, run
// against the shared gateway for one modem call. No line framing here: a command comes in as
// its TAB-separated fields (the closing "A" and CR already removed) and its reply goes out as
// lines without their line ends, so this can be driven directly (and fuzzed).
//
// Replies: the keyword, then "/" and each field. A field never holds "/", CR or LF: a "/" is
// sent as "\" (the client turns it back in the create reply's message text), CR and LF as a
// space. A request that cannot be read (unknown command, wrong field count, a number that is
// not one) gets "ERROR".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gateway-sim/core/gateway.h"

namespace gateway_sim {

// GETFILE numbers run from 0 to this.
inline constexpr unsigned kLastFileNumber = 507;
// A runtime file larger than this is not served (GETFILEERR/48).
inline constexpr std::uintmax_t kMaxServedFileSize = 4u << 20;

struct LineOptions {
    // Where GETFILE finds the runtime files, under their download names (masterfile.sms,
    // network.sms, operators.sms, banners.sms, logos.sms, rings.sms, mbrands.sms, "<n>.sms"),
    // matched without regard to case. Empty: every GETFILE answers 48.
    std::filesystem::path runtime_folder;
    // The create reply's first field carries the new password. Off by default: the password
    // only reaches the account's phone (as on the other sides), and the field carries
    // `create_reply_value` instead.
    bool password_in_create_reply = false;
    std::string create_reply_value = "SMS";
};

// The download name of a runtime file number ("network.sms", "12.sms").
std::string RuntimeFileName(unsigned file_number);

class LineCommands {
  public:
    LineCommands(Gateway& gateway, const LineOptions& options)
        : gateway_(gateway), options_(options) {}

    // Runs one command line; returns the reply lines.
    std::vector<std::string> Run(std::string_view line);
    // The call ended: the login ends with it.
    void Reset() { gateway_.Logout(session_); }

  private:
    using Fields = std::vector<std::string_view>;
    std::vector<std::string> Ident(const Fields& fields);
    std::vector<std::string> Send(const Fields& fields);
    std::vector<std::string> Inquire(const Fields& fields);
    std::vector<std::string> GetFile(const Fields& fields);
    std::vector<std::string> ModifyAccount(const Fields& fields);
    std::vector<std::string> CreateAccount(const Fields& fields);

    Gateway& gateway_;
    const LineOptions& options_;
    Session session_;
};

}  // namespace gateway_sim
