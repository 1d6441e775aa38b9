/*
 * Builds the query strings the gateway's command script receives, and the addresses of its runtime
 * files. Each builder starts a Query with the script path and command word, which adds the command
 * and its version. It then chains the arguments in a fixed order and finishes with End, which
 * appends the random argument and moves the accumulated string out. Text arguments are escaped and
 * bounded by AppendEncodedArgument with a limit per field. Session and program identifiers,
 * numbers and fixed values are appended as they are.
 */
#include "transport/http/queries.h"

#include <cstdio>
#include <string_view>

#include "transport/http/url_encoding.h"

namespace ondapost::transport {

namespace {

// Argument limits of the command script.
constexpr std::size_t kIdentifierLimit = 21;
// The encoder stops before a source octet once limit - 1 characters are written. With 11, a
// password keeps at most 10 letters or digits, and an escape written at 9 characters takes it to
// 12.
constexpr std::size_t kPasswordLimit = 11;
constexpr std::size_t kNumberLimit = 17;
constexpr std::size_t kNameLimit = 51;
constexpr std::size_t kTextLimit = 501;
constexpr std::size_t kEmailLimit = 51;
constexpr std::size_t kCountryPrefixLimit = 5;
constexpr std::size_t kPersonNameLimit = 21;
constexpr std::size_t kDeferredPartLimit = 20;

// Limits count characters as written, so the escape of the leading "+" of an international
// number would take two of its digits: it counts as the one character it stands for, and a
// number that fits its field is never cut.
std::size_t PhoneLimit(const char* text, std::size_t limit) {
    // "%2B" takes three characters for one. With kNumberLimit 17, "+" and 15 digits stop at 18
    // written, so the number keeps 16 source characters, the same as one without "+". A null text
    // keeps the plain limit, and the encoder appends nothing for it.
    return text != nullptr && text[0] == '+' ? limit + 2 : limit;
}

// Builds a query piece by piece: literal parts, encoded texts and numbers.
class Query {
  public:
    // An empty command leaves only the script and "?", so the first argument must come without
    // "&"; End(..., true) writes it that way.
    Query(const char* script, std::string_view command) {
        Raw(script);
        out_ += "?";
        if (!command.empty()) {
            out_ += "command=";
            out_ += command;
            out_ += "&Version=";
            out_ += kCommandVersion;
        }
    }
    // A null text appends nothing, so a null session id leaves its name followed by an empty
    // value.
    Query& Raw(const char* text) {
        if (text != nullptr)
            out_ += text;
        return *this;
    }
    // The value goes in unescaped, unlike Encoded.
    Query& Arg(const char* name, const char* rawValue) {
        out_ += name;
        return Raw(rawValue);
    }
    Query& Encoded(const char* name, const char* text, std::size_t limit) {
        out_ += name;
        AppendEncodedArgument(&out_, text, limit);
        return *this;
    }
    // std::to_string writes the value in decimal, with a leading "-" when it is negative.
    Query& Number(const char* name, long value) {
        out_ += name;
        out_ += std::to_string(value);
        return *this;
    }
    // true goes as 1 and false as 0.
    Query& Flag(const char* name, bool value) { return Number(name, value ? 1 : 0); }
    // The holder's details, as a creation and a change of the account send them.
    Query& Holder(const AccountHolder& holder) {
        // Creation and modification share these six fields in this order. Each phone field gets
        // the "+" allowance from PhoneLimit.
        return Encoded("&FirstName=", holder.firstName, kPersonNameLimit)
            .Encoded("&LastName=", holder.lastName, kPersonNameLimit)
            .Encoded("&MobileNumber=", holder.mobileNumber,
                     PhoneLimit(holder.mobileNumber, kNumberLimit))
            .Encoded("&EmailAddress=", holder.email, kEmailLimit)
            .Encoded("&CountryPrefix=", holder.countryPrefix,
                     PhoneLimit(holder.countryPrefix, kCountryPrefixLimit))
            .Number("&Language=", holder.language);
    }
    // The string is moved out, so a Query is finished after End. `first` drops the "&" when
    // RandomArg is the only argument.
    std::string End(const char* randomArg, bool first = false) {
        Arg(first ? "RandomArg=" : "&RandomArg=", randomArg);
        return std::move(out_);
    }

  private:
    std::string out_;
};

std::string ProgramId(int version) {
    char text[32];
    // %03d only pads, so version 7 becomes the prefix followed by "007", while a version of four
    // digits is written in full.
    std::snprintf(text, sizeof text, "%s%03d", kHttpProgramIdPrefix, version);
    return text;
}

}  // namespace

std::string ProbeQuery(const char* script, const char* randomArg) {
    return Query(script, "").End(randomArg, true);
}

std::string LoginQuery(const char* script, const AccountIdentity& identity, const char* randomArg) {
    // The named string keeps c_str() valid while Arg appends it.
    const std::string programId = ProgramId(identity.programVersion);
    return Query(script, "Login")
        .Arg("&ProgramId=", programId.c_str())
        .Encoded("&CompanyId=", identity.companyId, kIdentifierLimit)
        .Encoded("&CompanyPwd=", identity.companyPassword, kPasswordLimit)
        .Encoded("&UserId=", identity.userId, kIdentifierLimit)
        .Encoded("&UserPwd=", identity.userPassword, kPasswordLimit)
        .Number("&MasterFileVersion=", static_cast<long>(identity.masterFileVersion))
        .End(randomArg);
}

std::string LogoutQuery(const char* script, const char* sessionId, const char* randomArg) {
    return Query(script, "Logout").Arg("&SessionId=", sessionId).End(randomArg);
}

std::string SendQuery(const char* script, const char* sessionId, const SendQueryArgs& args,
                      const char* randomArg) {
    // These stay empty unless the message is deferred and localtime_r converts its time. Otherwise
    // OptDefDate and OptDefTime go with no value.
    char date[32] = "";
    char time[16] = "";
    std::tm local{};
    const std::time_t when = args.deferredTime;
    if (args.deferred && localtime_r(&when, &local) != nullptr) {
        // Day first, then month, then year. tm_mon counts from 0, so tm_mon 2 is written "03";
        // tm_year counts from 1900.
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1,
                      local.tm_year + 1900);
        std::snprintf(time, sizeof time, "%02d:%02d", local.tm_hour, local.tm_min);
    }
    // The message type always goes as "S". Each option follows as 0 or 1 through Flag.
    return Query(script, "SendSMS2")
        .Arg("&SessionId=", sessionId)
        .Encoded("&DestNum=", args.destinationNumber,
                 PhoneLimit(args.destinationNumber, kNumberLimit))
        .Encoded("&DestName=", args.destinationName, kNameLimit)
        .Encoded("&MsgContent=", args.text, kTextLimit)
        .Arg("&MsgType=", "S")
        .Flag("&OptDeferred=", args.deferred)
        .Encoded("&OptDefDate=", date, kDeferredPartLimit)
        .Encoded("&OptDefTime=", time, kDeferredPartLimit)
        .Flag("&OptEmailOnSuccess=", args.emailOnSuccess)
        .Flag("&OptEmailOnError=", args.emailOnError)
        .Encoded("&OptEmailAddress=", args.noticeEmail, kEmailLimit)
        .Flag("&OptFlash=", args.flash)
        .Flag("&OptConfidential=", args.confidential)
        .Number("&PrivateReference=", args.privateReference)
        .End(randomArg);
}

std::string ReadStatusQuery(const char* script, const char* sessionId, int reference,
                            const char* randomArg) {
    return Query(script, "ReadStatus2")
        .Arg("&SessionId=", sessionId)
        .Number("&MsgRef=", reference)
        .End(randomArg);
}

std::string CreateAccountQuery(const char* script, const NewAccount& account,
                               const char* randomArg) {
    const std::string programId = ProgramId(account.programVersion);
    return Query(script, "CreateAccount")
        .Arg("&ProgramId=", programId.c_str())
        .Encoded("&CompanyId=", account.companyId, kIdentifierLimit)
        .Encoded("&CompanyPwd=", account.companyPassword, kPasswordLimit)
        .Encoded("&UserId=", account.userId, kIdentifierLimit)
        .Holder(account.holder)
        .Encoded("&Referrer=", account.referrerCode, kIdentifierLimit)
        .Encoded("&PromoCode=", account.promotionCode, kIdentifierLimit)
        .Arg("&AcceptConditions=", "true")
        .End(randomArg);
}

std::string GetAccountInfoQuery(const char* script, const char* sessionId, const char* randomArg) {
    return Query(script, "GetAccountInfo").Arg("&SessionId=", sessionId).End(randomArg);
}

std::string ModifyAccountQuery(const char* script, const char* sessionId,
                               const AccountChanges& changes, const char* randomArg) {
    return Query(script, "ModifyAccount")
        .Arg("&SessionId=", sessionId)
        .Holder(changes.holder)
        .End(randomArg);
}

const char* DownloadFileName(int fileNumber) {
    static constexpr const char* kNames[] = {"masterfile.sms", "network.sms", "operators.sms",
                                             "banners.sms",    "logos.sms",   "rings.sms",
                                             "mbrands.sms"};
    // The bound comes from the table itself, so a name added to kNames widens the accepted range.
    if (fileNumber < 0 || fileNumber >= static_cast<int>(std::size(kNames)))
        return nullptr;
    return kNames[fileNumber];
}

std::string DownloadUrl(const char* webSiteRoot, int fileNumber) {
    // A null root gives an address that starts at "/download/".
    std::string url = webSiteRoot != nullptr ? webSiteRoot : "";
    url += "/download/";
    // For example, file 2 gives ".../download/operators.sms" and file 9 gives
    // ".../download/9.sms".
    if (const char* name = DownloadFileName(fileNumber))
        url += name;
    else
        url += std::to_string(fileNumber) + ".sms";
    return url;
}

}  // namespace ondapost::transport
