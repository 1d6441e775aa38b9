/*
 * Reads, checks and writes the SMPP provider account as a text file of key=value lines.
 * ReadProviderSettings loads the file up to just past a size cap and hands the text to
 * ParseProviderSettings. That parser applies each line through ApplyValue into a fresh
 * ProviderSettings and replaces the caller's settings only when every line is accepted.
 * WriteProviderSettings checks values against the limits the reader enforces, formats them with
 * FormatProviderSettings and replaces the file. CheckProviderAccount and SenderAddressOf judge an
 * account for use, apart from what the file may hold.
 */
#include "data/userdata/provider_account.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "data/userdata/data_file.h"

namespace ondapost::data {
namespace {

// Far above any real account: a bigger file is not ours.
constexpr std::size_t kMaxFileSize = 16 * 1024;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsDigit);
}

bool IsPrintableAscii(std::string_view text) {
    // Space through tilde only; any byte of non-ASCII UTF-8 text fails.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool IsSenderNameCharacter(char c) {
    // These are the characters an alphanumeric sender may hold; other punctuation and non-ASCII
    // letters are refused.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == ' ' || c == '-' ||
           c == '.' || c == '_' || c == '&';
}

// A decimal number within [low, high], nothing else.
bool ParseNumber(std::string_view text, int low, int high, int* value) {
    // With at most six digits the value stays within int, so from_chars needs no overflow check.
    // Leading zeros pass: "0080" is 80.
    if (text.empty() || text.size() > 6 || !AllDigits(text))
        return false;
    int parsed = 0;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}

// A value the file may hold as text: printable, no line break (the writer's own guarantee).
bool StorableText(std::string_view text, std::size_t limit) {
    // Only control characters and DEL are refused. Bytes from 0x80 up pass, unlike
    // CheckProviderAccount's printable-ASCII test.
    return text.size() <= limit && std::none_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
           });
}

// Applies one key's value; false when the value is not one the key takes. Unknown keys are
// skipped.
bool ApplyValue(std::string_view key, std::string_view value, ProviderSettings* settings) {
    ProviderAccount& account = settings->account;
    // The raw value is stored without trimming, so spaces around '=' stay part of it.
    const auto text = [&](std::string* field, std::size_t limit) {
        if (!StorableText(value, limit))
            return false;
        field->assign(value);
        return true;
    };
    // Keys and fixed words match exactly, letter case included; "On" is refused for tls.
    if (key == "kind") {
        if (value != "operator" && value != "provider")
            return false;
        settings->active = value == "provider" ? AccountKind::Provider : AccountKind::Operator;
        return true;
    }
    if (key == "host")
        return text(&account.host, kHostMaxLength);
    if (key == "port")
        return ParseNumber(value, 1, 65535, &account.port);
    if (key == "tls") {
        if (value != "on" && value != "off")
            return false;
        account.tls = value == "on";
        return true;
    }
    if (key == "system_id")
        return text(&account.systemId, kSystemIdMaxLength);
    if (key == "password")
        return text(&account.password, kSmppPasswordMaxLength);
    if (key == "system_type")
        return text(&account.systemType, kSystemTypeMaxLength);
    // The sender is stored as text of up to 16 characters; its form is judged later by
    // SenderAddressOf.
    if (key == "sender")
        return text(&account.sender, 16);
    if (key == "bind") {
        if (value != "transceiver" && value != "transmitter-receiver")
            return false;
        account.bind =
            value == "transceiver" ? BindKind::Transceiver : BindKind::TransmitterReceiver;
        return true;
    }
    if (key == "window")
        return ParseNumber(value, 1, kMaxWindow, &account.window);
    if (key == "long_text") {
        if (value != "udh" && value != "payload")
            return false;
        account.longText = value == "udh" ? LongTextMode::Udh : LongTextMode::MessagePayload;
        return true;
    }
    return true;
}

}  // namespace

bool SenderAddressOf(std::string_view sender, SenderAddress* out) {
    SenderAddress address;
    // International form: a plus and 2 to 15 digits, not starting with 0. For example,
    // "+41791234567" gives TON 1, NPI 1 and the digits without the plus.
    if (sender.size() >= 3 && sender.size() <= 16 && sender[0] == '+' && sender[1] != '0' &&
        AllDigits(sender.substr(1))) {
        address.kind = SenderKind::International;
        address.ton = 1;
        address.npi = 1;
        address.address.assign(sender.substr(1));
    } else if (sender.size() >= 3 && sender.size() <= 8 && AllDigits(sender)) {
        address.kind = SenderKind::ShortCode;
        address.ton = 3;
        address.npi = 0;
        address.address.assign(sender);
    } else if (!sender.empty() && sender.size() <= kAlphanumericSenderMaxLength &&
               sender.front() != ' ' && sender.back() != ' ' && !AllDigits(sender) &&
               std::all_of(sender.begin(), sender.end(), IsSenderNameCharacter)) {
        // Alphanumeric: allowed characters only, not all digits, no leading or trailing space; TON
        // 5.
        address.kind = SenderKind::Alphanumeric;
        address.ton = 5;
        address.npi = 0;
        address.address.assign(sender);
    } else {
        return false;
    }
    *out = std::move(address);
    // `out` is written only on success.
    return true;
}

// Checks run in a fixed order and the first fault is reported; an empty host gives EmptyHost even
// when the port is bad too.
ProviderFault CheckProviderAccount(const ProviderAccount& account) {
    if (account.host.empty())
        return ProviderFault::EmptyHost;
    if (account.host.size() > kHostMaxLength || !IsPrintableAscii(account.host) ||
        account.host.find(' ') != std::string::npos)
        return ProviderFault::BadHost;
    if (account.port < 1 || account.port > 65535)
        return ProviderFault::BadPort;
    if (account.systemId.empty())
        return ProviderFault::EmptySystemId;
    if (!IsPrintableAscii(account.systemId))
        return ProviderFault::SystemIdNotAscii;
    if (account.systemId.size() > kSystemIdMaxLength)
        return ProviderFault::SystemIdTooLong;
    // An empty password or system type passes; only their characters and length are checked.
    if (!IsPrintableAscii(account.password))
        return ProviderFault::PasswordNotAscii;
    if (account.password.size() > kSmppPasswordMaxLength)
        return ProviderFault::PasswordTooLong;
    if (!IsPrintableAscii(account.systemType))
        return ProviderFault::SystemTypeNotAscii;
    if (account.systemType.size() > kSystemTypeMaxLength)
        return ProviderFault::SystemTypeTooLong;
    SenderAddress sender;
    if (!SenderAddressOf(account.sender, &sender))
        return ProviderFault::BadSender;
    if (account.window < 1 || account.window > kMaxWindow)
        return ProviderFault::BadWindow;
    return ProviderFault::None;
}

ProviderReadResult ParseProviderSettings(std::string_view text, ProviderSettings* settings) {
    ProviderReadResult result;
    // Text that is too large or holds a null byte is refused whole, with no line number.
    if (text.size() > kMaxFileSize || text.find('\0') != std::string_view::npos) {
        result.outcome = ProviderRead::Malformed;
        return result;
    }
    ProviderSettings parsed;
    int number = 0;
    // Later lines override earlier ones with the same key, and keys never set keep
    // ProviderSettings' defaults.
    while (!text.empty()) {
        // Every line is counted, blank and comment lines included, so the number matches the line
        // in an editor.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may end without a newline.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A trailing carriage return is dropped, so CRLF line ends are accepted.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        // The key runs up to the first '=', so a value may itself hold '='; "password=a=b" stores
        // "a=b".
        const std::string_view key = line.substr(0, std::min(equals, line.size()));
        if (equals == std::string_view::npos ||
            !ApplyValue(key, line.substr(equals + 1), &parsed)) {
            result.outcome = ProviderRead::Malformed;
            result.line = number;
            // The reported key is cut to 32 characters. A line without '=' reports the whole line
            // as its key.
            result.key.assign(key.substr(0, 32));
            return result;
        }
    }
    *settings = std::move(parsed);
    return result;
}

std::string FormatProviderSettings(const ProviderSettings& settings) {
    const ProviderAccount& account = settings.account;
    // The header line starts with '#', so ParseProviderSettings skips it as a comment.
    std::string text = "# Ondapost: the SMPP provider account (UTF-8, one key=value a line)\n";
    const auto put = [&](const char* key, std::string_view value) {
        text.append(key).append("=").append(value).append("\n");
    };
    put("kind", settings.active == AccountKind::Provider ? "provider" : "operator");
    put("host", account.host);
    put("port", std::to_string(account.port));
    put("tls", account.tls ? "on" : "off");
    put("system_id", account.systemId);
    put("password", account.password);
    put("system_type", account.systemType);
    put("sender", account.sender);
    put("bind", account.bind == BindKind::Transceiver ? "transceiver" : "transmitter-receiver");
    put("window", std::to_string(account.window));
    put("long_text", account.longText == LongTextMode::Udh ? "udh" : "payload");
    return text;
}

ProviderReadResult ReadProviderSettings(const std::string& path, ProviderSettings* settings) {
    ProviderReadResult result;
    // O_NONBLOCK keeps the open from waiting when the path is a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only a missing file is told apart; permission and other errors are Unreadable.
        result.outcome = errno == ENOENT ? ProviderRead::Missing : ProviderRead::Unreadable;
        return result;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            result.outcome = ProviderRead::Unreadable;
            return result;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        // Stopping just past the cap bounds memory; the oversized text then makes
        // ParseProviderSettings return Malformed.
        if (text.size() > kMaxFileSize)
            break;  // the parser refuses it: no need to read the rest
    }
    ::close(fd);
    return ParseProviderSettings(text, settings);
}

bool WriteProviderSettings(const std::string& path, const ProviderSettings& settings) {
    const ProviderAccount& account = settings.account;
    // Never write a value the reader would refuse (a line break would even split the line).
    if (!StorableText(account.host, kHostMaxLength) ||
        !StorableText(account.systemId, kSystemIdMaxLength) ||
        !StorableText(account.password, kSmppPasswordMaxLength) ||
        !StorableText(account.systemType, kSystemTypeMaxLength) ||
        !StorableText(account.sender, 16) || account.port < 1 || account.port > 65535 ||
        account.window < 1 || account.window > kMaxWindow)
        return false;
    // Kind, bind and long_text need no check, because each enum value formats to one of the words
    // ApplyValue takes.
    const std::string text = FormatProviderSettings(settings);
    return ReplaceFileContent(path, text.data(), text.size());
}

}  // namespace ondapost::data
