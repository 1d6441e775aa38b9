// The gateway's command script over HTTP: one GET a command, answered by a small XML
// document. Keeps the session identifier of the last login and the last random argument.
//
// Command answers are read into the caller's reply buffer (kReplyBufferSize octets: a longer
// answer is cut). Downloads go into the caller's own buffer and are whole or refused.
#pragma once

#include <cstddef>
#include <string>

#include "transport/account_details.h"
#include "transport/download_failure.h"
#include "transport/http/answers.h"
#include "transport/http/queries.h"
#include "transport/http/random_argument.h"

namespace ondapost::transport {

inline constexpr std::size_t kReplyBufferSize = 3000;
// Room the program gives a downloaded runtime file; a larger file is refused.
inline constexpr std::size_t kDownloadBufferSize = 1024 * 1024;

class HttpGateway {
  public:
    // `replyBuffer` holds kReplyBufferSize octets and outlives this object.
    explicit HttpGateway(char* replyBuffer) : reply_(replyBuffer) {}

    // The language id that picks the web site (French for 12, international otherwise).
    void SetLanguage(int languageId) { languageId_ = languageId; }
    int language() const { return languageId_; }

    // 1 when the script answers SMSRESULT 6, else 10.
    int Probe();
    // Empties the session identifier first; keeps the new one on 1 or 3.
    int Login(const AccountIdentity& identity, int* credits);
    int Logout();
    int Send(const SendQueryArgs& args, SendAnswer* answer);
    int ReadStatus(int reference, StatusAnswer* answer);
    int CreateAccount(const NewAccount& account, char (&proposedUserId)[kProposedUserIdSize]);
    int GetAccountInfo(AccountDetails* details);
    int ModifyAccount(const AccountChanges& changes);

    // Downloads a runtime file into `buffer`, NUL-terminated. 1 with `*length` when the whole
    // file fitted in size - 1 octets; 2 (length 0) when it could not be fetched or is larger,
    // with the reason in `*failure` (may be null).
    int Download(int fileNumber, char* buffer, std::size_t size, std::size_t* length,
                 DownloadFailure* failure = nullptr);

    // Ends the request under way (called from the pump hook: the cancel button); the request
    // then answers as if the site could not be reached.
    void Abort() { aborted_ = true; }

    const char* sessionId() const { return sessionId_; }
    const char* randomArg() const { return randomArg_; }
    // The query of the last command (for the traces of the callers and the tests).
    const std::string& lastQuery() const { return lastQuery_; }

  private:
    std::string Script() const;
    const char* NextRandomArg();
    // Sends the query; the reply text (empty when the URL could not be opened) is in reply_.
    const char* Exchange(std::string query);

    char* reply_;
    int languageId_ = 12;
    char sessionId_[kSessionIdSize] = "";
    char randomArg_[kRandomArgumentSize] = "";
    RandomArgumentSource random_;
    std::string lastQuery_;
    bool aborted_ = false;
};

}  // namespace ondapost::transport
