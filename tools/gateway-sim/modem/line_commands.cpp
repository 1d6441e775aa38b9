/*
 * Turns one TAB-separated line command into reply lines. It splits the line into fields,
 * dispatches on the first field, and turns the rest into requests to the shared gateway under this
 * call's session. Each handler first checks the field count and every numeric field, and answers
 * "ERROR" when one fails. Gateway failures become "<KEYWORD>ERR/<code>" and successes become
 * "<KEYWORD>OK" followed by "/"-joined fields built by Reply. Text fields are cut to fixed
 * lengths, and names pass through the videotex conversions both ways. IDENT is the one command
 * that logs the session in; the others hand that same session to the gateway, and GETFILE reads
 * the runtime folder without it.
 */
#include "gateway-sim/modem/line_commands.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>

#include "gateway-sim/core/date_text.h"
#include "gateway-sim/core/field_limits.h"
#include "gateway-sim/core/outcome.h"
#include "gateway-sim/modem/videotex.h"

namespace gateway_sim {
namespace {

// Field counts of the requests.
constexpr size_t kIdentFields = 6;
// The text sits between two leading and four trailing fields, so seven is the count when it holds
// no TAB, and each TAB in it adds one.
constexpr size_t kSendFields = 7;  // more when the text itself holds TABs
constexpr size_t kModifyFields = 18;
constexpr size_t kCreateFields = 24;

// Bounds the client keeps to; longer values are cut as the TCP side cuts them.
constexpr size_t kNameMax = 20;
constexpr size_t kMobileMax = 16;
constexpr size_t kCountryPrefixMax = 4;
constexpr size_t kCodeMax = 20;  // referrer and promotion codes
constexpr size_t kCreateMessageMax = 80;

// SEND option bits.
constexpr long kFlashBit = 1;
constexpr long kNoticeOnErrorBit = 8;
constexpr long kNoticeOnSuccessBit = 16;
constexpr long kConfidentialBit = 64;

// Result when a runtime file cannot be served ("Fichier introuvable").
constexpr int kFileNotFound = 48;
// Sent as SENDERR or GETFILEERR when a value is readable but outside what the command takes (an
// unknown SEND type, a file number above kLastFileNumber), unlike the gateway outcome codes of
// ErrorReply.
constexpr int kBadParameter = 6;

// The reply to a line that cannot be read: the single line "ERROR", with no keyword and no fields.
const std::vector<std::string> kError{"ERROR"};

// Always yields at least one field: an empty line gives one empty field and a trailing TAB gives
// an empty last field, so Run can read the first field without a check. Example: "A\t\tB" gives
// "A", "", "B". The views point into `line`, which must outlive them.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// A decimal number with an optional sign, within `min`..`max`; the whole text must be read.
std::optional<int64_t> ParseNumber(std::string_view text, int64_t min, int64_t max) {
    // At most 12 digits are taken, so the value (below 10^12) cannot overflow int64_t before the
    // range check. A lone sign, an empty text, spaces or any other non-digit give nothing, and
    // "-0" gives 0. Example: "+42" with 0..9999 gives 42, while "12345" with 0..9999 gives
    // nothing.
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

// Used for versions, references and file numbers: 0 to 4294967295, so a negative text such as "-1"
// is refused rather than wrapped.
std::optional<uint32_t> ParseUnsigned(std::string_view text) {
    auto value = ParseNumber(text, 0, UINT32_MAX);
    if (!value)
        return std::nullopt;
    return static_cast<uint32_t>(*value);
}

// The range of a signed 32-bit value; used for option numbers and for fields that must only be
// well-formed numbers.
std::optional<int32_t> ParseLong(std::string_view text) {
    auto value = ParseNumber(text, INT32_MIN, INT32_MAX);
    if (!value)
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

// A reply field: "/" would split it, CR and LF would end the line.
std::string Field(std::string_view text) {
    // Works on a copy one character at a time, so the length never changes: "a/b\r" becomes "a\b
    // ".
    std::string field(text);
    for (char& c : field) {
        if (c == '/')
            c = '\\';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return field;
}

// Each field goes through Field but the keyword does not: Reply("SENDOK", {"12", "3"}) gives
// "SENDOK/12/3", and no fields give the bare keyword.
std::string Reply(std::string_view keyword, const std::vector<std::string>& fields) {
    std::string line(keyword);
    for (const std::string& field : fields) {
        line.push_back('/');
        line += Field(field);
    }
    return line;
}

// The numeric code ResultCode gives the gateway outcome, as in "SENDERR/<code>"; no other field
// follows it.
std::string ErrorReply(std::string_view keyword, Outcome outcome) {
    return std::string(keyword) + "/" + std::to_string(ResultCode(outcome));
}

// "YYYYMMDDhhmmss" in local time; nothing when it is not one.
std::optional<TimePoint> ParseLocalDate(std::string_view text) {
    // The six parts are 4, 2, 2, 2, 2 and 2 digits wide. ParseNumber alone would accept a sign, so
    // a part starting with '-' or '+' (such as "+5") is refused here. Whether month, day and time
    // are in range is left to LocalTimePoint.
    if (text.size() != 14)
        return std::nullopt;
    int parts[6];
    const size_t widths[6] = {4, 2, 2, 2, 2, 2};
    size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        auto value = ParseNumber(text.substr(at, widths[i]), 0, 9999);
        if (!value || text[at] == '-' || text[at] == '+')
            return std::nullopt;
        parts[i] = static_cast<int>(*value);
        at += widths[i];
    }
    return LocalTimePoint(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

// The inverse of ParseLocalDate: 14 digits in the local time zone, with the year padded to four.
std::string FormatLocalDate(TimePoint when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Lowers letters one byte at a time; the cast to unsigned char keeps std::tolower defined for
// bytes above 127.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The file of the runtime folder whose name matches, whatever its case.
std::optional<std::filesystem::path> FindRuntimeFile(const std::filesystem::path& folder,
                                                     const std::string& name) {
    // An empty folder answers nothing without touching the file system, and `name` must already be
    // lower case, as RuntimeFileName gives it. A folder that cannot be opened leaves the iterator
    // at its end, so the loop runs zero times. Otherwise the first matching regular file is taken,
    // in the directory's own order.
    if (folder.empty())
        return std::nullopt;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (Lower(entry.path().filename().string()) == name && entry.is_regular_file(error))
            return entry.path();
    }
    return std::nullopt;
}

// The size is checked before any read, so a file above kMaxServedFileSize is never loaded. The
// buffer is then cut to what the read really got, which covers a file shortened between the size
// check and the read.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxServedFileSize)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content(static_cast<size_t>(size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<size_t>(in.gcount()));
    return content;
}

}  // namespace

// Numbers 0 to 6 have fixed names; any other number gives itself plus ".sms", so 12 gives
// "12.sms". GetFile only asks for 0..kLastFileNumber.
std::string RuntimeFileName(unsigned file_number) {
    static constexpr const char* kNames[] = {"masterfile.sms", "network.sms", "operators.sms",
                                             "banners.sms",    "logos.sms",   "rings.sms",
                                             "mbrands.sms"};
    if (file_number < std::size(kNames))
        return kNames[file_number];
    return std::to_string(file_number) + ".sms";
}

// Dispatches on the exact, case-sensitive command word, and the handlers see only the fields after
// it. An empty line or an unknown word gives "ERROR".
std::vector<std::string> LineCommands::Run(std::string_view line) {
    const Fields all = SplitTabs(line);
    const std::string_view command = all[0];
    const Fields fields(all.begin() + 1, all.end());
    if (command == "IDENT")
        return Ident(fields);
    if (command == "SEND")
        return Send(fields);
    if (command == "INQUIRE")
        return Inquire(fields);
    if (command == "GETFILE")
        return GetFile(fields);
    if (command == "MODACC")
        return ModifyAccount(fields);
    if (command == "CREATE")
        return CreateAccount(fields);
    return kError;
}

// The six fields are version, master file version, company id, company password, user id and user
// password. Both versions must be unsigned numbers, and the version becomes the program id, so 5
// gives "VTX5". Login runs on this call's session, so a success leaves session_ logged in for the
// later commands.
std::vector<std::string> LineCommands::Ident(const Fields& fields) {
    if (fields.size() != kIdentFields)
        return kError;
    const auto version = ParseUnsigned(fields[0]);
    const auto master_file_version = ParseUnsigned(fields[1]);
    if (!version || !master_file_version)
        return kError;
    LoginRequest request;
    request.program_id = "VTX" + std::to_string(*version);
    request.company_id = fields[2];
    request.company_password = fields[3];
    request.user_id = fields[4];
    request.user_password = fields[5];
    const LoginResult result = gateway_.Login(session_, request, *master_file_version);
    if (!Succeeded(result.outcome))
        return {ErrorReply("IDENTERR", result.outcome)};
    const AccountDetails& d = result.details;
    std::vector<std::string> reply{std::to_string(result.credits),
                                   "0",
                                   "0",
                                   ToVideotex(d.last_name),
                                   ToVideotex(d.first_name),
                                   d.email,
                                   d.mobile_number,
                                   d.country_prefix,
                                   std::to_string(d.language),
                                   std::to_string(d.option1),
                                   std::to_string(d.option2)};
    // Eleven fields come first, so resizing to 21 adds ten "0" fields; the OK line always has 21
    // fields after "IDENTOK".
    reply.resize(21, "0");  // ten fields the client does not use
    return {Reply("IDENTOK", reply)};
}

std::vector<std::string> LineCommands::Send(const Fields& fields) {
    // The text is the one field that may hold TABs: it is whatever lies between the two
    // fields before it and the four after it.
    if (fields.size() < kSendFields)
        return kError;
    // The four trailing fields are counted from the end, so extra TABs in the text move only the
    // end of the text. With 7 fields last is 6 and the text is field 2 alone; with 9 fields it is
    // fields 2 to 4, joined by TABs.
    const size_t last = fields.size() - 1;
    const std::string_view type = fields[last];
    const std::string_view notice_email = fields[last - 1];
    const auto option_bits = ParseLong(fields[last - 2]);
    const std::string_view deferred = fields[last - 3];
    // The checks run in this order: a malformed option number gives "ERROR"; a type other than "S"
    // or "F" gives SENDERR/6; then come the gateway outcomes for a too-long destination or a bad
    // deferred date.
    if (!option_bits)
        return kError;
    if (type != "S" && type != "F")
        return {"SENDERR/" + std::to_string(kBadParameter)};
    // The TABs removed by SplitTabs are put back, so the text reaches the videotex conversion and
    // the kTextMax cut as the client sent it.
    std::string text(fields[2]);
    for (size_t i = 3; i < last - 3; ++i) {
        text.push_back('\t');
        text.append(fields[i]);
    }

    SendRequest request;
    request.private_reference = Cut(fields[0], kPrivateReferenceMax);
    // A too-long destination is refused rather than cut, unlike the reference, the text and the
    // notice email.
    if (fields[1].size() > kNumberMax)
        return {ErrorReply("SENDERR", Outcome::kInvalidDestination)};
    request.destination = fields[1];
    request.text = Cut(FromVideotex(text), kTextMax);
    request.fax = type == "F";
    // An empty deferred field means no deferral; any other value must be a full 14-digit local
    // date.
    if (!deferred.empty()) {
        request.deferred = ParseLocalDate(deferred);
        if (!request.deferred)
            return {ErrorReply("SENDERR", Outcome::kInvalidDate)};
    }
    // Example: option bits 89 (64 + 16 + 8 + 1) give delivery target 1, notice mode 3 and a
    // confidential message, while 0 gives target 2, mode 0 and not confidential. Any other bits
    // are ignored.
    request.delivery_target = (*option_bits & kFlashBit) != 0 ? 1 : 2;
    request.notice_mode = static_cast<uint16_t>(((*option_bits & kNoticeOnErrorBit) ? 1 : 0) |
                                                ((*option_bits & kNoticeOnSuccessBit) ? 2 : 0));
    request.notice_email = Cut(notice_email, kEmailMax);
    request.confidential = (*option_bits & kConfidentialBit) != 0;
    request.paid_by_line = true;
    const SendResult result = gateway_.Send(session_, request);
    if (!Succeeded(result.outcome))
        return {ErrorReply("SENDERR", result.outcome)};
    // The reply carries the gateway's message reference, which INQUIRE takes back, and its state.
    return {Reply("SENDOK", {std::to_string(result.reference), std::to_string(result.state)})};
}

// Takes one field, the reference SEND returned. The reply has six fields: reference, state, error
// code, the final time as 14 digits (empty when the message has none), cost and a fixed "0".
std::vector<std::string> LineCommands::Inquire(const Fields& fields) {
    if (fields.size() != 1)
        return kError;
    const auto reference = ParseUnsigned(fields[0]);
    if (!reference)
        return kError;
    const MessageResult result = gateway_.ReadStatus(session_, *reference);
    if (!Succeeded(result.outcome))
        return {ErrorReply("INQUIREERR", result.outcome)};
    const Message& message = result.message;
    return {Reply("INQUIREOK", {std::to_string(message.reference), std::to_string(message.state),
                                std::to_string(message.error_code),
                                message.final_time ? FormatLocalDate(*message.final_time) : "",
                                std::to_string(message.cost), "0"})};
}

// A file number above kLastFileNumber is answered GETFILEERR/6 without looking at the folder; a
// missing, unreadable or oversized file gives GETFILEERR/48. The bare "GETFILEOK" line comes
// first, then one reply line per non-empty line of the content.
std::vector<std::string> LineCommands::GetFile(const Fields& fields) {
    if (fields.size() != 1)
        return kError;
    const auto number = ParseUnsigned(fields[0]);
    if (!number)
        return kError;
    if (*number > kLastFileNumber)
        return {"GETFILEERR/" + std::to_string(kBadParameter)};
    const auto path = FindRuntimeFile(options_.runtime_folder, RuntimeFileName(*number));
    const auto content = path ? ReadSmallFile(*path) : std::nullopt;
    if (!content)
        return {"GETFILEERR/" + std::to_string(kFileNotFound)};
    // The client joins the lines again without separators and takes an empty line for a
    // failed read, so blank lines are left out.
    std::vector<std::string> reply{"GETFILEOK"};
    // CR, LF and CR LF all end a line. CR LF leaves an empty piece between them, which is dropped
    // like any blank line. Example: "a\r\nb\n\nc" gives "a", "b", "c".
    size_t start = 0;
    while (start < content->size()) {
        size_t end = content->find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = content->size();
        if (end > start)
            reply.push_back(content->substr(start, end - start));
        start = end + 1;
    }
    return reply;
}

// Takes eighteen fields. They are last name, first name, field 2 (handed to GetAccountInfo as a
// check), email, mobile number, country prefix, language and two option numbers. Fields 9 to 16
// are not read, and field 17 must still be a number. Only user sessions run the account check.
std::vector<std::string> LineCommands::ModifyAccount(const Fields& fields) {
    if (fields.size() != kModifyFields)
        return kError;
    const auto language = ParseUnsigned(fields[6]);
    const auto option1 = ParseLong(fields[7]);
    // The ninth field is the second account number with the first unused text glued to it.
    std::string_view joined = fields[8];
    // The leading sign and digits are taken and the rest ignored: "12abc" gives 12 and "-7x" gives
    // -7. A field with no digit, such as "-" or "abc", fails ParseLong and the command gets
    // "ERROR".
    size_t digits = (!joined.empty() && joined[0] == '-') ? 1 : 0;
    while (digits < joined.size() && std::isdigit(static_cast<unsigned char>(joined[digits])))
        ++digits;
    const auto option2 = ParseLong(joined.substr(0, digits));
    if (!language || !option1 || !option2 || !ParseLong(fields[17]))
        return kError;

    if (session_.kind == Session::Kind::kUser) {
        const AccountResult check = gateway_.GetAccountInfo(session_, session_.user_id, fields[2]);
        if (!Succeeded(check.outcome))
            return {ErrorReply("MODACCERR", check.outcome)};
    }
    AccountChange change;
    // The change starts from the stored details when the account is found, so fields this command
    // does not set keep their values. Otherwise those fields start at their defaults.
    if (auto current = gateway_.FindAccount(session_.user_id))
        change.details = current->details;  // codes and the TCP record stay as they are
    AccountDetails& d = change.details;
    d.last_name = Cut(FromVideotex(fields[0]), kNameMax);
    d.first_name = Cut(FromVideotex(fields[1]), kNameMax);
    d.email = Cut(fields[3], kEmailMax);
    d.mobile_number = Cut(fields[4], kMobileMax);
    d.country_prefix = Cut(fields[5], kCountryPrefixMax);
    d.language = static_cast<int32_t>(*language);
    d.option1 = *option1;
    d.option2 = *option2;
    change.has_options = true;
    const Outcome outcome = gateway_.ModifyAccount(session_, session_.user_id, change);
    if (!Succeeded(outcome))
        return {ErrorReply("MODACCERR", outcome)};
    return {"MODACCOK"};
}

// Takes twenty-four fields. They are version, a number at field 1, last name, first name, user id,
// email, mobile number, country prefix, language, two option numbers, company id (21), referrer
// code (22) and promotion code (23). Fields 11 to 19 are not read, and field 20 must be a number.
// The user id is passed uncut.
std::vector<std::string> LineCommands::CreateAccount(const Fields& fields) {
    if (fields.size() != kCreateFields)
        return kError;
    const auto version = ParseUnsigned(fields[0]);
    const auto language = ParseUnsigned(fields[8]);
    const auto number1 = ParseLong(fields[9]);
    const auto number2 = ParseLong(fields[10]);
    if (!version || !ParseUnsigned(fields[1]) || !language || !number1 || !number2 ||
        !ParseLong(fields[20])) {
        return kError;
    }
    CreateRequest request;
    request.company_id = fields[21];
    // The command carries no company password: the company session opened by IDENT vouches
    // for it.
    if (session_.kind == Session::Kind::kCompany)
        request.company_password = kCompanyPassword;
    // Other session kinds leave the company password at its default.
    request.user_id = fields[4];
    AccountDetails& d = request.details;
    d.last_name = Cut(FromVideotex(fields[2]), kNameMax);
    d.first_name = Cut(FromVideotex(fields[3]), kNameMax);
    d.email = Cut(fields[5], kEmailMax);
    d.mobile_number = Cut(fields[6], kMobileMax);
    d.country_prefix = Cut(fields[7], kCountryPrefixMax);
    d.language = static_cast<int32_t>(*language);
    d.option1 = *number1;
    d.option2 = *number2;
    d.referrer_code = Cut(fields[22], kCodeMax);
    d.promotion_code = Cut(fields[23], kCodeMax);
    d.program_id = "VTX" + std::to_string(*version);
    const CreateResult result = gateway_.CreateAccount(session_, request);
    // The gateway's message is cut to 80 characters for both replies, and Reply then turns each
    // "/" in it into "\".
    const std::string message = Cut(result.message, kCreateMessageMax);
    // A failure carries the numeric code, the user id the gateway proposes (cut to 20) and the
    // message, instead of the bare code that ErrorReply gives.
    if (!Succeeded(result.outcome)) {
        return {Reply("CREATEERR", {std::to_string(ResultCode(result.outcome)),
                                    Cut(result.proposed_user_id, kNameMax), message})};
    }
    // The new password only appears when password_in_create_reply is set; otherwise the first
    // field is create_reply_value ("SMS" by default).
    const std::string first =
        options_.password_in_create_reply ? result.password : options_.create_reply_value;
    return {Reply("CREATEOK", {first, "0", message})};
}

}  // namespace gateway_sim
