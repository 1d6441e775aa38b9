/*
 * Runs each command of the web script against the gateway. HandleScriptQuery picks the command by
 * a case-insensitive match on the "command" argument and hands the parsed query to a short-lived
 * Script. Script's methods check their arguments, turn them into gateway requests and turn the
 * outcome into a WebAnswer. Login stores the opened session, with the user's password, in
 * WebSessions under a new SESSIONID, and every later command except CreateAccount finds that
 * session again from the SessionId argument before reaching the gateway. Free-text fields are cut
 * to fixed widths, and integers go through ParseInteger, so an unreadable value gets result code 6
 * without any gateway call.
 */
#include "gateway-sim/web/web_commands.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "gateway-sim/core/account_record.h"
#include "gateway-sim/core/date_text.h"
#include "gateway-sim/core/field_limits.h"

namespace gateway_sim {
namespace {

// Where the client cuts these fields; the gateway keeps no more than the client could send.
constexpr size_t kProposedIdMax = 20;
// The dest_addr_subunit the TCP client sends, so a message reads the same whichever way it
// came: 1 (display) for a flash message, 2 (mobile equipment) otherwise.
constexpr uint8_t kFlashTarget = 1;
constexpr uint8_t kNormalTarget = 2;
// notice_mode bits, as the TCP side stores them.
constexpr uint16_t kNoticeOnError = 1;
constexpr uint16_t kNoticeOnSuccess = 2;

// Compares octet by octet after tolower, so command names and "true" match in any case; texts of
// different lengths never match.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A decimal integer with an optional '-'; nothing for anything else or an overflow.
std::optional<long long> ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // At most twelve digits keeps the value below 10^12, well inside long long, so the loop cannot
    // overflow; a lone "-" leaves the text empty and is refused.
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// A master file version; nothing when the text is not one.
std::optional<uint32_t> ParseFileVersion(std::string_view text) {
    const auto value = ParseInteger(text);
    // Negative values and values above UINT32_MAX are not versions: "4294967296" is read by
    // ParseInteger but refused here.
    if (!value || *value < 0 || *value > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(*value);
}

// Reads "dd/mm/yyyy" and "hh:mm" as local time; nothing when either is not a real date.
std::optional<TimePoint> ParseDeferredTime(const std::string& date, const std::string& time) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    char end = 0;
    // Each sscanf must fill exactly its numeric fields; any character after the year or the
    // minutes is taken by %c, which raises the count by one and refuses the text.
    if (std::sscanf(date.c_str(), "%2d/%2d/%4d%c", &day, &month, &year, &end) != 3 ||
        std::sscanf(time.c_str(), "%2d:%2d%c", &hour, &minute, &end) != 2) {
        return std::nullopt;
    }
    // The length check adds what %2d cannot: a single-digit day, month, hour or minute still
    // scans, but it makes the text shorter than 10 or 5, so only zero-padded forms pass.
    if (date.size() != 10 || time.size() != 5)
        return std::nullopt;
    return LocalTimePoint(year, month, day, hour, minute, 0);
}

// "dd/mm/yyyy - hh:mm" in local time.
std::string FinalDateText(TimePoint when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm fields{};
    // Fills the local fields struct; tm_mon counts from 0 and tm_year from 1900, hence the
    // adjustments below.
    localtime_r(&seconds, &fields);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d - %02d:%02d", fields.tm_mday,
                  fields.tm_mon + 1, fields.tm_year + 1900, fields.tm_hour, fields.tm_min);
    return text;
}

// Binds one query to the gateway and the session table for a single HandleScriptQuery call; it
// holds only references, so it must not outlive them.
struct Script {
    Gateway& gateway;
    WebSessions& sessions;
    const QueryArguments& query;

    // A flag argument: missing, empty or 0 is false, another integer true.
    std::optional<bool> Flag(std::string_view name) const {
        const std::string text = query.Text(name);
        // An absent argument and an empty one both read as false; text such as "yes" gives
        // nothing, which callers answer with kBadArgument.
        if (text.empty())
            return false;
        const auto value = ParseInteger(text);
        if (!value)
            return std::nullopt;
        return *value != 0;
    }

    std::optional<WebSession> LoggedIn() const {
        const auto id = query.Get("SessionId");
        if (!id)
            return std::nullopt;
        // A SessionId that WebSessions does not know gives nothing, the same as a missing one, and
        // callers answer kNotLoggedIn.
        return sessions.Find(*id);
    }

    // An account detail, cut to the width the account record gives it, so that an account
    // reads the same over every side (and its answers stay within the client's buffer).
    std::string Detail(std::string_view name, RecordField field) const {
        return Cut(query.Text(name), field.width);
    }

    WebAnswer Login() {
        // All four identifiers must be present, though any of them may be empty; ProgramId and
        // MasterFileVersion are optional.
        for (std::string_view name : {"CompanyId", "CompanyPwd", "UserId", "UserPwd"}) {
            if (!query.Has(name))
                return ResultAnswer(web_result::kMissingArgument);
        }
        LoginRequest request;
        request.company_id = query.Text("CompanyId");
        request.company_password = query.Text("CompanyPwd");
        request.user_id = query.Text("UserId");
        request.user_password = query.Text("UserPwd");
        request.program_id = query.Text("ProgramId");
        std::optional<uint32_t> master_file_version;
        if (query.Has("MasterFileVersion"))
            master_file_version = ParseFileVersion(query.Text("MasterFileVersion"));
        WebSession web;
        // The gateway fills web.session. Only on success is the password kept beside it, because
        // GetAccountInfo later passes it back to the gateway, and only then is a SESSIONID handed
        // out.
        const LoginResult result = gateway.Login(web.session, request, master_file_version);
        WebAnswer answer = ResultAnswer(ResultCode(result.outcome));
        if (Succeeded(result.outcome)) {
            web.user_password = request.user_password;
            answer.Add("SESSIONID", sessions.Open(web));
            answer.Add("CREDITS", result.credits);
        }
        return answer;
    }

    WebAnswer Logout() {
        const auto id = query.Get("SessionId");
        // Closing an unknown or already closed id answers kNotLoggedIn, so a second Logout with
        // the same id fails.
        if (!id || !sessions.Close(*id))
            return ResultAnswer(ResultCode(Outcome::kNotLoggedIn));
        return ResultAnswer(ResultCode(Outcome::kOk));
    }

    WebAnswer Send() {
        const auto web = LoggedIn();
        if (!web)
            return ResultAnswer(ResultCode(Outcome::kNotLoggedIn));
        if (!query.Has("DestNum") || !query.Has("MsgContent"))
            return ResultAnswer(web_result::kMissingArgument);
        // Every option is read before any is used, so one unreadable option refuses the whole
        // message.
        const auto deferred = Flag("OptDeferred");
        const auto on_success = Flag("OptEmailOnSuccess");
        const auto on_error = Flag("OptEmailOnError");
        const auto flash = Flag("OptFlash");
        const auto confidential = Flag("OptConfidential");
        if (!deferred || !on_success || !on_error || !flash || !confidential)
            return ResultAnswer(web_result::kBadArgument);

        SendRequest request;
        request.destination = query.Text("DestNum");
        request.destination_name = Cut(query.Text("DestName"), kDestinationNameMax);
        request.text = Cut(query.Text("MsgContent"), kTextMax);
        request.delivery_target = *flash ? kFlashTarget : kNormalTarget;
        // Asking for both email notices gives 1 | 2 = 3; asking for neither gives 0.
        request.notice_mode = static_cast<uint16_t>((*on_error ? kNoticeOnError : 0) |
                                                    (*on_success ? kNoticeOnSuccess : 0));
        request.notice_email = Cut(query.Text("OptEmailAddress"), kEmailMax);
        request.confidential = *confidential;
        request.private_reference = Cut(query.Text("PrivateReference"), kPrivateReferenceMax);

        SendResult result;
        // The checks run in order: an over-long destination is reported before a bad date, and the
        // date is read only when OptDeferred is set. The assignment inside the condition stores
        // the parsed time in the request as it is tested.
        if (request.destination.size() > kNumberMax) {
            result.outcome = Outcome::kInvalidDestination;
        } else if (*deferred && !(request.deferred = ParseDeferredTime(query.Text("OptDefDate"),
                                                                       query.Text("OptDefTime")))) {
            result.outcome = Outcome::kInvalidDate;
        } else {
            result = gateway.Send(web->session, request);
        }
        WebAnswer answer = ResultAnswer(ResultCode(result.outcome));
        const bool sent = Succeeded(result.outcome);
        if (sent)
            answer.Add("MSGREF", result.reference);
        // A refused message is failed for good; the client itself puts the result into the
        // error code where it means one (no route, no credit).
        answer.Add("MSGSTATE", sent ? result.state : state::kFailed);
        answer.Add("MSGERROR", 0);
        answer.Add("MSGCOST", sent ? result.cost : 0);
        return answer;
    }

    WebAnswer ReadStatus() {
        const auto web = LoggedIn();
        if (!web)
            return ResultAnswer(ResultCode(Outcome::kNotLoggedIn));
        if (!query.Has("MsgRef"))
            return ResultAnswer(web_result::kMissingArgument);
        const auto reference = ParseInteger(query.Text("MsgRef"));
        // References run from 1 to UINT32_MAX; 0, negative numbers and text answer kBadReference
        // (18).
        if (!reference || *reference <= 0 || *reference > UINT32_MAX)
            return ResultAnswer(web_result::kBadReference);
        const MessageResult result =
            gateway.ReadStatus(web->session, static_cast<uint32_t>(*reference));
        WebAnswer answer = ResultAnswer(ResultCode(result.outcome));
        if (Succeeded(result.outcome)) {
            const Message& message = result.message;
            answer.Add("MSGSTATE", message.state);
            answer.Add("MSGERROR", message.error_code);
            // MSGFINALDATE is sent empty while the message has no final time.
            answer.Add("MSGFINALDATE",
                       message.final_time ? FinalDateText(*message.final_time) : "");
        }
        return answer;
    }

    WebAnswer CreateAccount() {
        for (std::string_view name : {"CompanyId", "CompanyPwd", "UserId", "MobileNumber"}) {
            if (!query.Has(name))
                return ResultAnswer(web_result::kMissingArgument);
        }
        // A missing Language counts as 0; a Language that is present must be an integer in int32
        // range.
        const auto language = query.Has("Language") ? ParseInteger(query.Text("Language"))
                                                    : std::optional<long long>(0);
        // AcceptConditions must be "true" in any case; a missing value or anything else is
        // kBadArgument.
        if (!language || *language < INT32_MIN || *language > INT32_MAX ||
            !SameText(query.Text("AcceptConditions"), "true")) {
            return ResultAnswer(web_result::kBadArgument);
        }
        // The request carries the company's identifiers itself: they open the company
        // session that may create accounts.
        CreateRequest request;
        request.company_id = query.Text("CompanyId");
        request.company_password = query.Text("CompanyPwd");
        request.user_id = query.Text("UserId");
        AccountDetails& details = request.details;
        namespace field = account_field;
        details.first_name = Detail("FirstName", field::kFirstName);
        details.last_name = Detail("LastName", field::kLastName);
        details.mobile_number = Detail("MobileNumber", field::kMobileNumber);
        details.email = Detail("EmailAddress", field::kEmail);
        details.country_prefix = Detail("CountryPrefix", field::kCountryPrefix);
        details.language = static_cast<int32_t>(*language);
        details.referrer_code = Detail("Referrer", field::kReferrerCode);
        details.promotion_code = Detail("PromoCode", field::kPromotionCode);
        details.program_id = Detail("ProgramId", field::kProgramId);

        // A fresh company session, separate from WebSessions, is opened from the request's company
        // identifiers and program id. If that login fails, its outcome is the answer and no
        // account is created.
        Session company;
        const LoginResult login = gateway.Login(
            company, {request.company_id, request.company_password, request.company_id,
                      request.company_password, details.program_id});
        if (!Succeeded(login.outcome))
            return ResultAnswer(ResultCode(login.outcome));
        const CreateResult result = gateway.CreateAccount(company, request);
        WebAnswer answer = ResultAnswer(ResultCode(result.outcome));
        // Only when the identifier is taken does the answer carry the gateway's proposed
        // identifier, cut to kProposedIdMax.
        if (result.outcome == Outcome::kIdentifierTaken)
            answer.Add("PROPOSEDUSERID", Cut(result.proposed_user_id, kProposedIdMax));
        return answer;
    }

    WebAnswer GetAccountInfo() {
        const auto web = LoggedIn();
        if (!web)
            return ResultAnswer(ResultCode(Outcome::kNotLoggedIn));
        // Reads the logged-in user's own account, passing the password kept at Login.
        const AccountResult result =
            gateway.GetAccountInfo(web->session, web->session.user_id, web->user_password);
        WebAnswer answer = ResultAnswer(ResultCode(result.outcome));
        if (Succeeded(result.outcome)) {
            const AccountDetails& details = result.account.details;
            answer.Add("CLIENTNAME", details.last_name);
            answer.Add("CLIENTSURNAME", details.first_name);
            answer.Add("CLIENTMOBILENUMBER", details.mobile_number);
            answer.Add("CLIENTEMAILADDRESS", details.email);
            answer.Add("CLIENTCOUNTRYPREFIX", details.country_prefix);
            answer.Add("LANGUAGE", details.language);
            answer.Add("CREDITS", result.account.credits);
        }
        return answer;
    }

    WebAnswer ModifyAccount() {
        const auto web = LoggedIn();
        if (!web)
            return ResultAnswer(ResultCode(Outcome::kNotLoggedIn));
        // An argument left out keeps the detail the gateway holds.
        AccountChange change;
        // If the gateway has no such account, the change starts from default details and only the
        // arguments given fill it.
        if (auto account = gateway.FindAccount(web->session.user_id))
            change.details = account->details;
        AccountDetails& details = change.details;
        const auto replace = [this](std::string_view name, RecordField width, std::string& detail) {
            if (query.Has(name))
                detail = Detail(name, width);
        };
        namespace field = account_field;
        replace("FirstName", field::kFirstName, details.first_name);
        replace("LastName", field::kLastName, details.last_name);
        replace("MobileNumber", field::kMobileNumber, details.mobile_number);
        replace("EmailAddress", field::kEmail, details.email);
        replace("CountryPrefix", field::kCountryPrefix, details.country_prefix);
        // A bad Language refuses the whole change before the gateway is asked, so no detail is
        // modified.
        if (query.Has("Language")) {
            const auto language = ParseInteger(query.Text("Language"));
            if (!language || *language < INT32_MIN || *language > INT32_MAX)
                return ResultAnswer(web_result::kBadArgument);
            details.language = static_cast<int32_t>(*language);
        }
        return ResultAnswer(
            ResultCode(gateway.ModifyAccount(web->session, web->session.user_id, change)));
    }
};

}  // namespace

std::string CommandOf(const QueryArguments& query) {
    return query.Text("command");
}

WebAnswer HandleScriptQuery(Gateway& gateway, WebSessions& sessions, const QueryArguments& query) {
    Script script{gateway, sessions, query};
    const std::string command = CommandOf(query);
    // Commands compare without regard to case, so "login" also selects Login.
    if (SameText(command, web_command::kLogin))
        return script.Login();
    if (SameText(command, web_command::kLogout))
        return script.Logout();
    if (SameText(command, web_command::kSend))
        return script.Send();
    if (SameText(command, web_command::kReadStatus))
        return script.ReadStatus();
    if (SameText(command, web_command::kCreateAccount))
        return script.CreateAccount();
    if (SameText(command, web_command::kGetAccountInfo))
        return script.GetAccountInfo();
    if (SameText(command, web_command::kModifyAccount))
        return script.ModifyAccount();
    // The probe, or a command this script does not know.
    return ResultAnswer(web_result::kBadArgument);
}

}  // namespace gateway_sim
