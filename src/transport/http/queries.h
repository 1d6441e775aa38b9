// The query strings of the gateway's command script, and the download addresses.
//
// Every builder takes the script's address (the web site's root and kCommandScriptPath) and
// the random argument of the request; text arguments are encoded with their limits here,
// whatever the caller passes; the leading "+" of a telephone number or country prefix counts
// as one character of its limit. The session identifier travels as it was received.
#pragma once

#include <ctime>
#include <string>

#include "transport/account_requests.h"

namespace ondapost::transport {

inline constexpr char kCommandScriptPath[] = "/cgi-bin/sendsms.cgi";
inline constexpr char kCommandVersion[] = "1.0";
// Program identifier of the HTTP requests: this prefix and the version in three digits.
inline constexpr char kHttpProgramIdPrefix[] = "RORED";

// Connection probe: the script answers SMSRESULT 6 to a request without a command.
std::string ProbeQuery(const char* script, const char* randomArg);

// The master file version goes as "&MasterFileVersion=" before RandomArg, so that the gateway
// can answer that newer runtime files exist (50); a gateway that does not know it ignores it.
std::string LoginQuery(const char* script, const AccountIdentity& identity, const char* randomArg);

std::string LogoutQuery(const char* script, const char* sessionId, const char* randomArg);

struct SendQueryArgs {
    const char* destinationNumber = "";
    const char* destinationName = "";
    const char* text = "";
    bool deferred = false;
    std::time_t deferredTime = 0;  // written in local time when deferred
    bool emailOnSuccess = false;
    bool emailOnError = false;
    const char* noticeEmail = "";
    bool flash = false;
    bool confidential = false;
    long privateReference = 0;
};
std::string SendQuery(const char* script, const char* sessionId, const SendQueryArgs& args,
                      const char* randomArg);

std::string ReadStatusQuery(const char* script, const char* sessionId, int reference,
                            const char* randomArg);

std::string CreateAccountQuery(const char* script, const NewAccount& account,
                               const char* randomArg);

std::string GetAccountInfoQuery(const char* script, const char* sessionId, const char* randomArg);

std::string ModifyAccountQuery(const char* script, const char* sessionId,
                               const AccountChanges& changes, const char* randomArg);

// The name a runtime file is served under: "masterfile.sms" ... "mbrands.sms" for 0 to 6,
// null for any other number.
const char* DownloadFileName(int fileNumber);

// The address of a runtime file under the web site's "/download" folder; a number without a
// name is asked for as "<number>.sms".
std::string DownloadUrl(const char* webSiteRoot, int fileNumber);

}  // namespace ondapost::transport
