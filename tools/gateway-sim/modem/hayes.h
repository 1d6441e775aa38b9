// The Hayes command set of the gateway's modem, without any terminal: what a command line
// asks for, the settings it changes, and the result texts.
//
// Understood after "AT" (either case, spaces ignored): Z (reset), E0/E1 (echo), V0/V1
// (numeric or verbose results), Q0/Q1 (results shown or not), H/H0 (hang up), D<dial string>
// (T and P choose nothing here; the rest of the line is the number), O (back on line), A
// (answer: no call is ringing), I (identification), Sn=v and Sn? (registers 0 to 37), and
// X, L, M, &C, &D, &F, &K, &W with a digit, taken and ignored. Anything else makes the line
// end with ERROR; the commands before it keep their effect, as on a real modem.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gateway_sim {

struct HayesSettings {
    bool echo = true;
    bool verbose = true;
    bool quiet = false;
    std::array<uint8_t, 38> registers = DefaultRegisters();

    static constexpr std::array<uint8_t, 38> DefaultRegisters() {
        std::array<uint8_t, 38> s{};
        s[2] = 43;  // escape character "+"
        s[3] = 13;  // CR
        s[4] = 10;  // LF
        s[5] = 8;   // backspace
        s[6] = 2;
        s[7] = 50;
        s[8] = 2;
        s[10] = 14;
        s[12] = 50;  // guard time, fiftieths of a second
        return s;
    }
};

// Result codes, with their numeric form as value.
enum class HayesResult {
    kOk = 0,
    kNoCarrier = 3,
    kError = 4,
    kConnect1200 = 5,
    kNoDialtone = 6,
    kBusy = 7,
    kNoAnswer = 8,
};

// A result as the modem sends it: "\r\nOK\r\n" verbose, "0\r" numeric, nothing when quiet.
std::string ResultText(HayesResult result, const HayesSettings& settings);

struct HayesLine {
    enum class Action { kNone, kDial, kOnline, kAnswer };
    bool error = false;
    bool reset = false;    // Z: hang up, settings back to their defaults (already done)
    bool hang_up = false;  // H
    Action action = Action::kNone;
    std::string dial_string;  // for kDial, as typed after D (and T or P)
    std::string info;         // texts to show before the result (I, Sn?), framed
};

// The commands after the "AT" of a line, or nothing when the line has no "AT" (such a line
// is ignored). Characters before the "AT" are line noise and are skipped.
std::optional<std::string_view> AfterAttention(std::string_view line);

// Runs the commands of a line (the "AT" removed); settings change as they are read.
HayesLine RunHayesCommands(std::string_view commands, HayesSettings& settings);

// The Télétel number a dial string reaches: its digits after the last pause ("," or "W"),
// since what comes before a pause is the outside-line prefix.
std::string DialledNumber(std::string_view dial_string);

}  // namespace gateway_sim
