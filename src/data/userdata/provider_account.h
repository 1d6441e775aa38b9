// The SMPP provider account: a second kind of account beside the operator's, kept in a file of
// its own in the data folder ("_SmppProvider.txt") so that the operator's configuration file
// keeps its layout and older versions read it as before.
//
// The file is UTF-8 text, one "key=value" a line; blank lines and lines starting with "#" are
// skipped, and so are keys this version does not know (a newer one may add some):
//
//     kind=provider                 which account sends: "operator" or "provider"
//     host=smpp.example.net         the provider's SMPP server
//     port=2775                     1 to 65535
//     tls=on                        "on" or "off"; the certificate is checked against the system's
//     system_id=ondapost            at most 15 characters (SMPP's limit), printable ASCII
//     password=secret               at most 8 characters (SMPP's limit), printable ASCII
//     system_type=                  optional, at most 12 characters
//     sender=+33612345678           an international number, a short code or a name (see below)
//     bind=transceiver              "transceiver" or "transmitter-receiver"
//     window=10                     1 to 100 submit_sm awaiting their response
//     long_text=udh                 "udh" (concatenated parts) or "payload" (message_payload)
//
// The file is read as untrusted: a size bound, no NUL byte, each value checked; a fault names
// its line and leaves the caller's account untouched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ondapost::data {

inline constexpr const char kProviderFileName[] = "_SmppProvider.txt";

// SMPP 3.4's limits on the bind's fields (C-octet strings, their NUL excluded).
inline constexpr std::size_t kSystemIdMaxLength = 15;
inline constexpr std::size_t kSmppPasswordMaxLength = 8;
inline constexpr std::size_t kSystemTypeMaxLength = 12;
inline constexpr std::size_t kHostMaxLength = 253;
inline constexpr std::size_t kAlphanumericSenderMaxLength = 11;
inline constexpr int kDefaultSmppPort = 2775;
inline constexpr int kDefaultWindow = 10;
inline constexpr int kMaxWindow = 100;

enum class AccountKind { Operator, Provider };
enum class BindKind { Transceiver, TransmitterReceiver };
enum class LongTextMode { Udh, MessagePayload };

struct ProviderAccount {
    std::string host;
    int port = kDefaultSmppPort;
    bool tls = false;
    std::string systemId;
    std::string password;
    std::string systemType;
    std::string sender;
    BindKind bind = BindKind::Transceiver;
    int window = kDefaultWindow;
    LongTextMode longText = LongTextMode::Udh;
    bool operator==(const ProviderAccount&) const = default;
};

// The file's whole content: the account and which kind of account is active.
struct ProviderSettings {
    AccountKind active = AccountKind::Operator;
    ProviderAccount account;
    bool operator==(const ProviderSettings&) const = default;
};

// --- The sender and the TON/NPI that go with it.

enum class SenderKind {
    International,  // "+" then 2 to 15 digits, the first not 0: TON 1, NPI 1
    ShortCode,      // 3 to 8 digits: TON 3, NPI 0
    Alphanumeric,   // 1 to 11 letters, digits, blanks or "-._&", not digits alone: TON 5, NPI 0
};

struct SenderAddress {
    SenderKind kind = SenderKind::International;
    std::uint8_t ton = 1;
    std::uint8_t npi = 1;
    std::string address;  // as source_addr carries it: the international number without "+"
};

// False when `sender` is none of the three forms (an empty one included).
bool SenderAddressOf(std::string_view sender, SenderAddress* out);

// --- Checks of an account before it is stored or used; the first fault found.

enum class ProviderFault {
    None,
    EmptyHost,
    BadHost,  // blanks, control characters or longer than 253
    BadPort,  // outside 1..65535
    EmptySystemId,
    SystemIdTooLong,
    SystemIdNotAscii,
    PasswordTooLong,
    PasswordNotAscii,
    SystemTypeTooLong,
    SystemTypeNotAscii,
    BadSender,
    BadWindow,  // outside 1..100
};

ProviderFault CheckProviderAccount(const ProviderAccount& account);

// --- The file.

enum class ProviderRead {
    Ok,
    Missing,     // no file: the operator account alone, the defaults
    Unreadable,  // it could not be opened or read
    Malformed,   // too large, a NUL byte, a line without "=", a bad value (see `line`)
};

struct ProviderReadResult {
    ProviderRead outcome = ProviderRead::Ok;
    int line = 0;     // the faulty line, from 1, for Malformed (0: the file as a whole)
    std::string key;  // its key, when there is one
};

// The file's text, parsed; `settings` is written only when the result is Ok.
ProviderReadResult ParseProviderSettings(std::string_view text, ProviderSettings* settings);
std::string FormatProviderSettings(const ProviderSettings& settings);

// Reads `path`; `settings` is written only when the result is Ok.
ProviderReadResult ReadProviderSettings(const std::string& path, ProviderSettings* settings);
// Writes `path` whole through a temporary file (mode 0600) renamed over it: a crash leaves the
// old file or the new one, never half of one.
bool WriteProviderSettings(const std::string& path, const ProviderSettings& settings);

}  // namespace ondapost::data
