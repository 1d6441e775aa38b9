/*
 * Reads Hayes command lines and builds the texts the modem sends back, with no terminal involved.
 * AfterAttention finds the "AT" in a raw line, then RunHayesCommands walks the rest one command at
 * a time. It changes the caller's HayesSettings in place and gathers what the line asks for in a
 * HayesLine. DialledNumber reduces a dial string to the digits it reaches. Framed and ResultText
 * shape each text according to the verbose and quiet settings, so a result rendered after a line
 * shows that line's V or Q change.
 */
#include "gateway-sim/modem/hayes.h"

#include <cctype>
#include <cstdio>

namespace gateway_sim {
namespace {

constexpr std::string_view kIdentification = "ORVEL V.23 1200";

// The cast to unsigned char keeps octets above 127 from reaching std::toupper as negative values
// where char is signed.
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string Framed(std::string_view text, const HayesSettings& settings) {
    if (!settings.verbose)
        return std::string(text) + "\r\n";
    return "\r\n" + std::string(text) + "\r\n";
}

// Reads an optional decimal number at `at`; `fallback` when none is there.
std::optional<unsigned> Number(std::string_view text, size_t& at, unsigned fallback) {
    // With no digit, `at` stays put and the fallback is returned as given, even one above 255,
    // which is how the S command uses it.
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return fallback;
    unsigned value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + static_cast<unsigned>(text[at] - '0');
        // Checked after each digit, so the value never exceeds 255: "S256" gives no value, and
        // every caller turns that into ERROR.
        if (value > 255)
            return std::nullopt;
        ++at;
    }
    return value;
}

}  // namespace

std::string ResultText(HayesResult result, const HayesSettings& settings) {
    // Q1 silences every result, numeric or verbose.
    if (settings.quiet)
        return {};
    // The numeric form is the enum's value and a lone CR: kError gives "4\r".
    if (!settings.verbose)
        return std::to_string(static_cast<int>(result)) + "\r";
    switch (result) {
        case HayesResult::kOk:
            return Framed("OK", settings);
        case HayesResult::kNoCarrier:
            return Framed("NO CARRIER", settings);
        case HayesResult::kError:
            return Framed("ERROR", settings);
        case HayesResult::kConnect1200:
            return Framed("CONNECT 1200", settings);
        case HayesResult::kNoDialtone:
            return Framed("NO DIALTONE", settings);
        case HayesResult::kBusy:
            return Framed("BUSY", settings);
        case HayesResult::kNoAnswer:
            return Framed("NO ANSWER", settings);
    }
    return Framed("ERROR", settings);
}

std::optional<std::string_view> AfterAttention(std::string_view line) {
    // Pairs are scanned, so "xaTAT5" skips the mixed-case "aT" at index 1 and returns "5" from the
    // "AT" at index 3. A line shorter than two characters returns nothing.
    for (size_t at = 0; at + 1 < line.size(); ++at) {
        if (Upper(line[at]) == 'A' && Upper(line[at + 1]) == 'T' &&
            (line[at] == 'A') == (line[at + 1] == 'T')) {  // "AT" or "at", not "aT"
            return line.substr(at + 2);
        }
    }
    return std::nullopt;
}

HayesLine RunHayesCommands(std::string_view commands, HayesSettings& settings) {
    HayesLine line;
    size_t at = 0;
    // Each pass consumes one command letter and its digits. continue moves on to the next command,
    // and break reaches the error below. D, O and A end the line at once, so anything after them
    // is not read.
    while (at < commands.size()) {
        const char command = Upper(commands[at++]);
        if (command == ' ')
            continue;
        std::optional<unsigned> value;
        switch (command) {
            case 'D': {
                // After D, only the leading T or P letters are dropped: "DT0,3615" stores
                // "0,3615".
                std::string_view rest = commands.substr(at);
                while (!rest.empty() && (Upper(rest.front()) == 'T' || Upper(rest.front()) == 'P'))
                    rest.remove_prefix(1);
                line.action = HayesLine::Action::kDial;
                line.dial_string = std::string(rest);
                return line;
            }
            case 'O':
                // O and O0 go back on line; any other number, or one over 255, is an error.
                value = Number(commands, at, 0);
                if (value != 0u)
                    break;
                line.action = HayesLine::Action::kOnline;
                return line;
            case 'A':
                line.action = HayesLine::Action::kAnswer;
                return line;
            case 'Z':
                value = Number(commands, at, 0);
                // Z, Z0 and Z1 reset every setting, registers included. Later commands on the same
                // line still apply, so "ATZE0" ends with echo off.
                if (!value || *value > 1)
                    break;
                settings = HayesSettings{};
                line.reset = true;
                continue;
            case 'E':
            case 'V':
            case 'Q':
                // A bare E or V means 1 and a bare Q means 0, so "ATV" turns verbose on and "ATQ"
                // shows results again.
                value = Number(commands, at, command == 'Q' ? 0 : 1);
                if (!value || *value > 1)
                    break;
                (command == 'E'   ? settings.echo
                 : command == 'V' ? settings.verbose
                                  : settings.quiet) = *value == 1;
                continue;
            case 'H':
                value = Number(commands, at, 0);
                if (value != 0u)
                    break;
                line.hang_up = true;
                continue;
            case 'I':
                value = Number(commands, at, 0);
                if (!value || *value > 9)
                    break;
                // Framed with the settings in force at that point, so "ATV0I" shows it without the
                // leading CR LF.
                line.info += Framed(kIdentification, settings);
                continue;
            case 'X':
            case 'L':
            case 'M':
                value = Number(commands, at, 0);
                if (!value || *value > 4)
                    break;
                continue;
            case '&': {
                // A "&" at the end of the line has no option letter, so it is an error.
                if (at >= commands.size())
                    break;
                const char option = Upper(commands[at++]);
                value = Number(commands, at, 0);
                if (!value || *value > 9 ||
                    std::string_view("CDFKW").find(option) == std::string_view::npos) {
                    value.reset();
                    break;
                }
                if (option == 'F')
                    settings = HayesSettings{};
                continue;
            }
            case 'S': {
                // The fallback 1000 is never a register (0 to 37), so an "S" without a number
                // fails this check. So does a register number with nothing after it.
                value = Number(commands, at, 1000);
                if (!value || *value >= settings.registers.size() || at >= commands.size())
                    break;
                const unsigned reg = *value;
                if (commands[at] == '?') {
                    ++at;
                    char text[8];
                    // Three zero-padded digits: register 12 at its default 50 shows as "050".
                    // Eight bytes hold "255" and the terminator.
                    std::snprintf(text, sizeof text, "%03u", settings.registers[reg]);
                    line.info += Framed(text, settings);
                    continue;
                }
                if (commands[at] != '=')
                    break;
                ++at;
                value = Number(commands, at, 0);
                if (!value)
                    break;
                // Number returns at most 255 here (its fallback is 0), so the cast keeps the
                // value: "S7=60" stores 60.
                settings.registers[reg] = static_cast<uint8_t>(*value);
                continue;
            }
            default:
                break;
        }
        line.error = true;
        return line;
    }
    return line;
}

std::string DialledNumber(std::string_view dial_string) {
    // The last of ",", "W" or "w" counts: "0,W3615" keeps "3615". With no pause, the whole string
    // is kept.
    const size_t pause = dial_string.find_last_of(",Ww");
    if (pause != std::string_view::npos)
        dial_string.remove_prefix(pause + 1);
    std::string number;
    // Non-digits are dropped, so "36 15" and "36-15" both give "3615". A string with no digits
    // gives an empty number.
    for (char c : dial_string) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            number.push_back(c);
    }
    return number;
}

}  // namespace gateway_sim
