// The gateway's lasting state as text: one record a line, its fields separated by TABs, and
// in each field "\\" "\t" "\n" "\r" and NUL written as two-character escapes, so that any
// octet of a name or a message text comes back as it was.
//
//   ORVEL gateway-sim state 1
//   reference <next message reference>
//   account <identifier> <password> <credits> <activated> <blocked> <master file version or
//           empty> <last name> <first name> <mobile> <e-mail> <country prefix> <referrer>
//           <promotion code> <program id> <language> <option 1> <option 2> <record in hex>
//   message <reference> <owner> <destination> <accepted> <due> <cost> <fails> <state>
//           <error code> <final time or empty> <originator> <destination as sent> <text> <fax>
//           <data coding> <delivery target> <source port> <destination port> <notice mode>
//           <notice e-mail> <private reference> <destination name> <confidential>
//           <deferred time or empty> <validity end or empty>
//   phone <number> <sender> <text>
//
// Times are the system clock's ticks since its epoch.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gateway-sim/core/gateway.h"

namespace gateway_sim {
namespace {

constexpr std::string_view kHeader = "ORVEL gateway-sim state 1";
constexpr size_t kAccountFields = 18;
constexpr size_t kMessageFields = 25;
constexpr size_t kPhoneFields = 3;

// Turns each backslash, TAB, newline, carriage return and NUL into a backslash and a letter, and
// copies every other byte as it is. The result never holds a TAB or a newline, so Split and
// LoadState can use them as separators. For example, "a<TAB>b" becomes the four characters a, \,
// t, b.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Builds one record.
class Line {
  public:
    // The kind is stored without escaping and becomes the record's first field, which LoadState
    // compares as it stands.
    explicit Line(std::string_view kind) : text_(kind) {}
    Line& Text(std::string_view value) {
        text_ += '\t';
        text_ += Escape(value);
        return *this;
    }
    Line& Number(long long value) { return Text(std::to_string(value)); }
    Line& Time(TimePoint value) { return Number(value.time_since_epoch().count()); }
    // A missing time is written as an empty field, which Fields::OptionalTime reads back as
    // missing. A present time is never empty, because to_string always yields digits.
    Line& Time(const std::optional<TimePoint>& value) { return value ? Time(*value) : Text(""); }
    // Every record ends in a newline. LoadState rejects a final line that lacks one.
    std::string Done() { return text_ + '\n'; }

  private:
    std::string text_;
};

// Reads one record's fields in order; any field that does not read fails the whole record.
class Fields {
  public:
    explicit Fields(std::vector<std::string> fields) : fields_(std::move(fields)) {}
    size_t size() const { return fields_.size(); }
    bool ok() const { return ok_; }

    // Past the last field it marks the record failed and returns an empty string. Callers can
    // therefore read every field in turn and check ok() once at the end.
    std::string Text() {
        if (next_ >= fields_.size()) {
            ok_ = false;
            return {};
        }
        return fields_[next_++];
    }
    // The field must be digits, with an optional sign, that fill the whole field and fit Integer.
    // Otherwise the record fails and the result is 0: "300" fails as uint8_t and "-1" fails as
    // uint32_t.
    template <typename Integer>
    Integer Number() {
        const std::string text = Text();
        long long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
            value < static_cast<long long>(std::numeric_limits<Integer>::min()) ||
            value > static_cast<long long>(std::numeric_limits<Integer>::max())) {
            ok_ = false;
            return 0;
        }
        return static_cast<Integer>(value);
    }
    // Any nonzero number reads as true, so "2" gives true.
    bool Flag() { return Number<int>() != 0; }
    TimePoint Time() { return TimePoint(TimePoint::duration(Number<TimePoint::rep>())); }
    // An empty field is consumed and reads as no time. A missing field still fails the record
    // through Text.
    std::optional<TimePoint> OptionalTime() {
        if (next_ < fields_.size() && fields_[next_].empty()) {
            ++next_;
            return std::nullopt;
        }
        return Time();
    }
    template <typename Integer>
    std::optional<Integer> OptionalNumber() {
        if (next_ < fields_.size() && fields_[next_].empty()) {
            ++next_;
            return std::nullopt;
        }
        return Number<Integer>();
    }

  private:
    std::vector<std::string> fields_;
    // Starting at 1 means the first Text call returns the first data field.
    size_t next_ = 1;  // the record's kind comes first
    bool ok_ = true;
};

// Two lowercase hex digits per octet, high nibble first: the octet 0xA5 becomes "a5".
std::string Hex(const AccountRecordBytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t octet : bytes) {
        hex += kDigits[octet >> 4];
        hex += kDigits[octet & 0x0F];
    }
    return hex;
}

// The text must be exactly twice the array's length, and each pair must be two hex digits in
// either case. The octets are written as they are read, so on failure the array may already be
// partly changed.
bool FromHex(std::string_view hex, AccountRecordBytes* bytes) {
    if (hex.size() != bytes->size() * 2)
        return false;
    for (size_t i = 0; i < bytes->size(); ++i) {
        uint8_t octet = 0;
        const auto [end, error] =
            std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, octet, 16);
        if (error != std::errc() || end != hex.data() + 2 * i + 2)
            return false;
        (*bytes)[i] = octet;
    }
    return true;
}

// Splits a line at its TABs and unescapes each field; nothing when a field does not read.
std::optional<std::vector<std::string>> Split(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        auto field =
            Unescape(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (!field)
            return std::nullopt;
        fields.push_back(std::move(*field));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

}  // namespace

std::string Gateway::SaveState() {
    // The lock is held for the whole write, and the gateway is advanced to the clock's present
    // first. The snapshot then reflects the state as of now.
    std::lock_guard lock(mutex_);
    AdvanceLocked(clock_->Now());
    std::string text(kHeader);
    text += '\n';
    text += Line("reference").Number(next_reference_).Done();
    // Accounts are written in key order. The map's key is not written; LoadState rebuilds it from
    // the user identifier.
    for (const auto& [key, account] : accounts_) {
        const AccountDetails& d = account.details;
        Line line("account");
        line.Text(account.user_id)
            .Text(account.password)
            .Number(account.credits)
            .Number(account.activated)
            .Number(account.blocked);
        // A missing master file version becomes an empty field, which OptionalNumber reads back as
        // missing.
        if (account.master_file_version)
            line.Number(*account.master_file_version);
        else
            line.Text("");
        line.Text(d.last_name)
            .Text(d.first_name)
            .Text(d.mobile_number)
            .Text(d.email)
            .Text(d.country_prefix)
            .Text(d.referrer_code)
            .Text(d.promotion_code)
            .Text(d.program_id)
            .Number(d.language)
            .Number(d.option1)
            .Number(d.option2)
            .Text(Hex(d.record));
        text += line.Done();
    }
    for (const auto& [reference, m] : messages_) {
        const SendRequest& r = m.request;
        text += Line("message")
                    .Number(m.reference)
                    .Text(m.owner)
                    .Text(m.destination)
                    .Time(m.accepted)
                    .Time(m.due)
                    .Number(m.cost)
                    .Number(m.fails)
                    .Number(m.state)
                    .Number(m.error_code)
                    .Time(m.final_time)
                    .Text(r.originator)
                    .Text(r.destination)
                    .Text(r.text)
                    .Number(r.fax)
                    .Number(r.data_coding)
                    .Number(r.delivery_target)
                    .Number(r.source_port)
                    .Number(r.destination_port)
                    .Number(r.notice_mode)
                    .Text(r.notice_email)
                    .Text(r.private_reference)
                    .Text(r.destination_name)
                    .Number(r.confidential)
                    .Time(r.deferred)
                    .Time(r.validity_end)
                    .Done();
    }
    // One record is written per inbox message, in inbox order. The push_back in LoadState restores
    // that order.
    for (const auto& [number, inbox] : inboxes_) {
        for (const PhoneMessage& message : inbox)
            text += Line("phone").Text(number).Text(message.sender).Text(message.text).Done();
    }
    return text;
}

// Parses into local maps and replaces the gateway's state only when the whole text reads. On any
// failure it returns false, fills *error when one is given, and leaves the current state
// untouched.
bool Gateway::LoadState(std::string_view text, std::string* error) {
    const auto fail = [error](size_t line_number, std::string_view why) {
        if (error != nullptr)
            *error = "line " + std::to_string(line_number) + ": " + std::string(why);
        return false;
    };
    std::map<std::string, Account> accounts;
    std::map<uint32_t, Message> messages;
    std::map<std::string, std::vector<PhoneMessage>> inboxes;
    std::optional<uint32_t> next_reference;

    size_t line_number = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // Every line, the last included, must end in a newline. A text without a final newline
        // fails here.
        if (end == std::string_view::npos)
            return fail(line_number + 1, "the last line is cut");
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The first line must equal kHeader exactly, with nothing before or after it.
        if (++line_number == 1) {
            if (line != kHeader)
                return fail(line_number, "not a state file of this gateway");
            continue;
        }
        auto split = Split(line);
        if (!split)
            return fail(line_number, "a field does not read");
        const std::string kind = split->front();
        Fields f(std::move(*split));
        // The reference record holds one field. If several appear, the last one wins. It may
        // appear anywhere after the header.
        if (kind == "reference" && f.size() == 2) {
            next_reference = f.Number<uint32_t>();
        } else if (kind == "account" && f.size() == kAccountFields + 1) {
            Account a;
            a.user_id = f.Text();
            a.password = f.Text();
            a.credits = f.Number<int>();
            a.activated = f.Flag();
            a.blocked = f.Flag();
            a.master_file_version = f.OptionalNumber<uint32_t>();
            AccountDetails& d = a.details;
            d.last_name = f.Text();
            d.first_name = f.Text();
            d.mobile_number = f.Text();
            d.email = f.Text();
            d.country_prefix = f.Text();
            d.referrer_code = f.Text();
            d.promotion_code = f.Text();
            d.program_id = f.Text();
            d.language = f.Number<int32_t>();
            d.option1 = f.Number<int32_t>();
            d.option2 = f.Number<int32_t>();
            // FromHex is called before ok() is checked. An account also needs a non-empty user
            // identifier.
            if (!FromHex(f.Text(), &d.record) || !f.ok() || a.user_id.empty())
                return fail(line_number, "an account does not read");
            // The key is the lowercased identifier, so "Ann" and "ANN" share one entry. A later
            // line replaces an earlier one.
            std::string key = a.user_id;
            for (char& c : key)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            accounts[key] = std::move(a);
        } else if (kind == "message" && f.size() == kMessageFields + 1) {
            Message m;
            m.reference = f.Number<uint32_t>();
            m.owner = f.Text();
            m.destination = f.Text();
            m.accepted = f.Time();
            m.due = f.Time();
            m.cost = f.Number<int>();
            m.fails = f.Flag();
            m.state = f.Number<int>();
            m.error_code = f.Number<int>();
            m.final_time = f.OptionalTime();
            SendRequest& r = m.request;
            r.originator = f.Text();
            r.destination = f.Text();
            r.text = f.Text();
            r.fax = f.Flag();
            r.data_coding = f.Number<uint8_t>();
            r.delivery_target = f.Number<uint8_t>();
            r.source_port = f.Number<uint16_t>();
            r.destination_port = f.Number<uint16_t>();
            r.notice_mode = f.Number<uint16_t>();
            r.notice_email = f.Text();
            r.private_reference = f.Text();
            r.destination_name = f.Text();
            r.confidential = f.Flag();
            r.deferred = f.OptionalTime();
            r.validity_end = f.OptionalTime();
            // Reference 0 is refused. A later message with the same reference replaces the earlier
            // one.
            if (!f.ok() || m.reference == 0)
                return fail(line_number, "a message does not read");
            messages[m.reference] = std::move(m);
        } else if (kind == "phone" && f.size() == kPhoneFields + 1) {
            // The field-count check guarantees three fields, so these Text calls cannot fail and
            // no ok() check is needed.
            const std::string number = f.Text();
            PhoneMessage message;
            message.sender = f.Text();
            message.text = f.Text();
            inboxes[number].push_back(std::move(message));
        } else {
            return fail(line_number, "unknown record \"" + kind + "\"");
        }
    }
    // Reached only when the text is empty. A text holding just the header fails on the missing
    // reference below.
    if (line_number == 0)
        return fail(1, "empty");
    if (!next_reference)
        return fail(line_number, "no next message reference");
    // The map is ordered, so rbegin holds the highest reference. With next reference 5, a message
    // numbered 5 fails and one numbered 4 passes.
    if (!messages.empty() && messages.rbegin()->first >= *next_reference)
        return fail(line_number, "a message reference at or past the next one");

    // The lock is taken only for the swap; all parsing above runs without it.
    std::lock_guard lock(mutex_);
    accounts_ = std::move(accounts);
    messages_ = std::move(messages);
    inboxes_ = std::move(inboxes);
    next_reference_ = *next_reference;
    // Every message on its way moves on from its next step, as if the gateway had not
    // stopped.
    changes_.clear();
    for (const auto& [reference, message] : messages_) {
        // Messages that are delivered or failed are left out. Each other message gets one entry,
        // at its due time plus to_transit_.
        if (message.state != state::kDelivered && message.state != state::kFailed)
            changes_.emplace(message.due + to_transit_, reference);
    }
    return true;
}

}  // namespace gateway_sim
