/*
 * Runs the Télétel dialogue of one call as a three-stage machine. Receive feeds each octet from
 * the modem to TypedKey while the stage is kCode or kSelection, and to the command-line buffer
 * once it is kCommands. Envoi moves kCode to kSelection through ShowBanner, and kSelection to
 * kCommands. CommandLine hands each finished line to LineCommands and formats the reply.
 * Everything one Receive call produces comes back as a single string, and faults are asked of the
 * modem's shared ModemFaults at the points where they apply.
 */
#include "gateway-sim/modem/teletel_service.h"

#include <cctype>

namespace gateway_sim {
namespace {

constexpr char kFunctionKey = 0x13;  // the Minitel's function keys: 0x13 then a letter
constexpr char kEnvoi = 0x41;
constexpr char kCorrection = 0x47;
constexpr char kAnnulation = 0x45;
constexpr char kClearScreen = 0x0C;
constexpr std::string_view kBanner{"\x1b!  0", 5};
constexpr std::string_view kSelection = "SMS2";
constexpr size_t kMaxTyped = 64;

// Compares without regard to case, sizes first. SameText("sms2", "SMS2") is true, while "SMS"
// against "SMS2" fails on size alone; the cast to unsigned char keeps toupper defined for high
// octets.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Strips spaces only, so "  1234 " becomes "1234" but "1234\r" keeps its CR.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace

TeletelService::TeletelService(Gateway& gateway, TeletelAccess access, const LineOptions& options,
                               ModemFaults& faults, Log log)
    : access_(std::move(access)),
      faults_(faults),
      log_(std::move(log)),
      commands_(gateway, options) {}

TeletelService::~TeletelService() {
    commands_.Reset();
}

void TeletelService::LogLine(const std::string& line) const {
    if (log_)
        log_(line);
}

std::string TeletelService::PromptPage() const {
    if (access_.prompt.empty())
        return {};
    return std::string(1, kClearScreen) + "ORVEL - service SMS\r\n" + access_.prompt +
           " puis ENVOI : ";
}

// With a code, the stage stays kCode and only the prompt page goes out. Without a code, the page
// is followed at once by the banner screen; if there is no prompt either, the output is the banner
// screen alone.
std::string TeletelService::Begin() {
    std::string out = PromptPage();
    if (access_.code.empty())
        ShowBanner(out);
    return out;
}

void TeletelService::ShowBanner(std::string& out) {
    // The stage is set before the fault check, so a call whose banner was left out still accepts
    // the selection.
    stage_ = Stage::kSelection;
    out.push_back(kClearScreen);
    out += "ORVEL SMS";
    if (faults_.Take(ModemFaultKind::kSkipBanner)) {
        LogLine("teletel: banner left out");
        return;
    }
    out += kBanner;
}

std::string TeletelService::Receive(std::string_view octets) {
    std::string out;
    for (char octet : octets) {
        // The stage is checked per octet, so octets that follow the selection's Envoi in the same
        // chunk already count as command text.
        if (stage_ != Stage::kCommands) {
            TypedKey(octet, out);
            continue;
        }
        if (octet == '\r') {
            CommandLine(out);
        } else if (octet == '\n') {
            continue;
        } else if (line_.size() < kMaxCommandLine) {
            line_.push_back(octet);
        } else {
            line_too_long_ = true;
        }
    }
    return out;
}

void TeletelService::TypedKey(char key, std::string& out) {
    // Whatever octet follows 0x13 is consumed as the key's letter, even a second 0x13.
    if (function_key_) {
        function_key_ = false;
        if (key == kEnvoi) {
            Envoi(out);
        } else if (key == kCorrection) {
            if (!typed_.empty())
                typed_.pop_back();
        } else if (key == kAnnulation) {
            typed_.clear();
        }
        return;  // other function keys mean nothing here
    }
    if (key == kFunctionKey) {
        function_key_ = true;
    } else if (typed_.size() < kMaxTyped) {
        typed_.push_back(key);
    }
}

void TeletelService::Envoi(std::string& out) {
    const std::string typed(Trim(typed_));
    typed_.clear();
    if (stage_ == Stage::kCode) {
        if (SameText(typed, access_.code)) {
            LogLine("teletel: code accepted");
            ShowBanner(out);
        } else {
            LogLine("teletel: wrong code \"" + typed + "\"");
            // A wrong code leaves the stage at kCode and shows the prompt page again, which is
            // empty for an access without prompt.
            out += PromptPage();
        }
        return;
    }
    if (!SameText(typed, kSelection)) {
        // An unknown selection leaves the stage at kSelection, so the caller may try again.
        LogLine("teletel: unknown service \"" + typed + "\"");
        out += "ERROR\r";
        return;
    }
    if (faults_.Take(ModemFaultKind::kSelectionError)) {
        LogLine("teletel: selection answered ERROR");
        out += "ERROR\r";
        return;
    }
    LogLine("teletel: service SMS2 selected");
    stage_ = Stage::kCommands;
    out += "OK\r";
}

void TeletelService::CommandLine(std::string& out) {
    std::string line;
    line.swap(line_);
    // The flag is cleared together with the line, so the next line starts clean.
    const bool too_long = line_too_long_;
    line_too_long_ = false;
    // The name is the text before the first tab, or the whole line if there is none. It is used
    // only in log lines, cut to 16 octets.
    const std::string_view name = std::string_view(line).substr(0, line.find('\t'));
    if (faults_.Take(ModemFaultKind::kSilentCommand)) {
        LogLine("teletel: " + std::string(name.substr(0, 16)) + " left unanswered");
        return;
    }
    // Taken for every line that gets an answer, before the error check, so a CR LF fault also
    // shapes an ERROR reply.
    const std::string end = faults_.Take(ModemFaultKind::kCrLfLineEnds) ? "\r\n" : "\r";
    // Thanks to short-circuit evaluation, kCommandError is consumed only by a line that would
    // otherwise pass.
    if (too_long || line.empty() || line.back() != 'A' ||
        faults_.Take(ModemFaultKind::kCommandError)) {
        LogLine("teletel: " + std::string(name.substr(0, 16)) + " -> ERROR");
        out += "ERROR" + end;
        return;
    }
    // The trailing A is not part of the command: "SEND\t42A" runs as "SEND\t42".
    line.pop_back();
    const std::vector<std::string> reply = commands_.Run(line);
    // The log shows only the first reply line, up to its first '/'.
    LogLine("teletel: " + std::string(name.substr(0, 16)) + " -> " +
            reply.front().substr(0, reply.front().find('/')));
    for (const std::string& reply_line : reply)
        out += reply_line + end;
}

}  // namespace gateway_sim
