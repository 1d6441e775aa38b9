/*
 * Builds each command's query for the language's web site, sends it through HttpGet into the
 * caller's reply buffer, and hands the reply text to the matching reader of answers.h. Login
 * stores the session identifier that later commands put into their queries; every command draws a
 * fresh random argument and records its query in lastQuery_. Download fetches a runtime file from
 * the site root straight into the caller's buffer and sorts a failure into lasting or passing.
 */
#include "transport/http/http_gateway.h"

#include <cstring>

#include "protocol/result_codes.h"
#include "transport/http/http_get.h"
#include "transport/http/web_site.h"

using namespace ondapost::protocol;

namespace ondapost::transport {

std::string HttpGateway::Script() const {
    return GatewayWebSite(languageId_) + kCommandScriptPath;
}

const char* HttpGateway::NextRandomArg() {
    // Each call advances the source and overwrites randomArg_, so each query carries a new
    // argument and randomArg() shows the last one sent.
    random_.Next(randomArg_);
    return randomArg_;
}

const char* HttpGateway::Exchange(std::string query) {
    lastQuery_ = std::move(query);
    // A reply that could not be had reads as an empty text: no SMSRESULT, result 10.
    aborted_ = false;
    // HttpGet's result is not needed: a failed or refused request leaves the reply buffer starting
    // with a NUL.
    HttpGet(lastQuery_.c_str(), reply_, kReplyBufferSize, &aborted_);
    return reply_;
}

int HttpGateway::Probe() {
    const std::string script = Script();
    return ReadProbeAnswer(Exchange(ProbeQuery(script.c_str(), NextRandomArg())));
}

int HttpGateway::Login(const AccountIdentity& identity, int* credits) {
    // A failed login leaves no session identifier, so later commands send an empty one rather than
    // the previous session's.
    sessionId_[0] = '\0';
    const std::string script = Script();
    LoginAnswer answer;
    const int result =
        ReadLoginAnswer(Exchange(LoginQuery(script.c_str(), identity, NextRandomArg())), &answer);
    if (IsLoggedIn(result)) {
        // Both arrays are kSessionIdSize octets, so the whole one is copied; credits is written
        // only on a successful login.
        std::memcpy(sessionId_, answer.sessionId, sizeof sessionId_);
        if (credits != nullptr)
            *credits = answer.credits;
    }
    return result;
}

int HttpGateway::Logout() {
    const std::string script = Script();
    return ReadResultAnswer(Exchange(LogoutQuery(script.c_str(), sessionId_, NextRandomArg())));
}

int HttpGateway::Send(const SendQueryArgs& args, SendAnswer* answer) {
    const std::string script = Script();
    return ReadSendAnswer(Exchange(SendQuery(script.c_str(), sessionId_, args, NextRandomArg())),
                          answer);
}

int HttpGateway::ReadStatus(int reference, StatusAnswer* answer) {
    const std::string script = Script();
    return ReadStatusAnswer(
        Exchange(ReadStatusQuery(script.c_str(), sessionId_, reference, NextRandomArg())), answer);
}

int HttpGateway::CreateAccount(const NewAccount& account,
                               char (&proposedUserId)[kProposedUserIdSize]) {
    const std::string script = Script();
    return ReadCreateAccountAnswer(
        Exchange(CreateAccountQuery(script.c_str(), account, NextRandomArg())), proposedUserId);
}

int HttpGateway::GetAccountInfo(AccountDetails* details) {
    const std::string script = Script();
    return ReadAccountInfoAnswer(
        Exchange(GetAccountInfoQuery(script.c_str(), sessionId_, NextRandomArg())), details);
}

int HttpGateway::ModifyAccount(const AccountChanges& changes) {
    const std::string script = Script();
    return ReadResultAnswer(
        Exchange(ModifyAccountQuery(script.c_str(), sessionId_, changes, NextRandomArg())));
}

int HttpGateway::Download(int fileNumber, char* buffer, std::size_t size, std::size_t* length,
                          DownloadFailure* failure) {
    DownloadFailure ignored;
    // `why` refers to a local when the caller passes no failure, so the steps below write it
    // without checking for null.
    DownloadFailure& why = failure != nullptr ? *failure : ignored;
    why = DownloadFailure::Passing;
    if (length != nullptr)
        *length = 0;
    // A missing or empty buffer fails as passing, with no request made.
    if (buffer == nullptr || size == 0)
        return kResultFailed;
    // Files are fetched from the site root, not through the command script.
    const std::string root = GatewayWebSite(languageId_);
    lastQuery_ = DownloadUrl(root.c_str(), fileNumber);
    aborted_ = false;
    const HttpBody body = HttpGet(lastQuery_.c_str(), buffer, size, &aborted_);
    if (!body.opened || !body.complete) {
        // A cut file must never pass for the whole one.
        buffer[0] = '\0';
        // The site said that it has no such file for us, or sent one larger than the program
        // takes: asking again would hear the same. Anything else may pass.
        const bool refused = body.status >= 400 && body.status < 500;
        // Examples: a 404 or 403 answer is lasting; a 2xx body too large for the buffer (opened
        // but not complete) is lasting; a refused redirect is lasting; a 503, a timeout, a cancel
        // or a failed connection (status 0) stays passing.
        if (body.opened || body.redirectRefused || refused)
            why = DownloadFailure::Lasting;
        return kResultFailed;
    }
    if (length != nullptr)
        *length = body.length;
    why = DownloadFailure::None;
    return kResultOk;
}

}  // namespace ondapost::transport
