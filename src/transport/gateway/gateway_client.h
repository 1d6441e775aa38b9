// GatewayClient: the one object through which the desktop program runs every gateway
// operation, whatever the transport: over TCP through vostel (the three account requests
// written by the program itself on vostel's connection), or over HTTP to the gateway's
// command script, or over a Teletel modem call carrying the line command protocol.
//
// Every operation returns a result code of result_messages.h and runs on the calling thread;
// TCP waits and the modem's reads, writes and dialling run the pump hook between slices, HTTP
// requests pump nothing. A caller opens a session (connect, login), runs its operations, then
// logs out and disconnects. A Disconnect from the pump hook (the cancel button) makes the
// waiting operation fail and stops a Teletel connect from dialling further numbers.
#pragma once

#include <cstddef>
#include <ctime>
#include <memory>

#include "data/transport_kind.h"
#include "platform/progress.h"
#include "transport/account_details.h"
#include "transport/account_requests.h"
#include "transport/download_failure.h"
#include "transport/gateway/send_options.h"
#include "transport/http/http_gateway.h"
#include "transport/modem/tapi_connection.h"

struct GatewayConnection;

namespace ondapost::transport {

// Program identifier of the TCP login: this prefix and the version in three digits.
inline constexpr char kTcpProgramIdPrefix[] = "ZIROR";

inline constexpr int kMessageTypeSms = 2;
inline constexpr int kMessageTypeFax = 12;

// One message for Send.
struct OutgoingMessage {
    int messageType = kMessageTypeSms;  // kMessageTypeSms or kMessageTypeFax
    const char* destinationNumber = "";
    const char* destinationName = "";
    const char* originatorNumber = "";
    SendOptions options{};
    const char* noticeEmail = "";
    const char* text = "";
    long privateReference = 0;
};

struct SendOutcome {
    int reference = 0;
    int state = 0;
    int errorCode = 0;
    int cost = 0;
};

struct StatusOutcome {
    int state = 0;
    int errorCode = 0;
    std::time_t finalDate = 0;  // 0 when the gateway gives none
};

struct CreatedAccount {
    char password[11] = "";
    char message[81] = "";
    char proposedUserId[21] = "";
};

class GatewayClient {
  public:
    GatewayClient();
    // Logs out, disconnects, hangs up any modem call and frees the work buffers.
    ~GatewayClient();
    GatewayClient(const GatewayClient&) = delete;
    GatewayClient& operator=(const GatewayClient&) = delete;

    // Internet: HTTP first when `*proxyFlag` is true, TCP first otherwise, then the other
    // way; the way that worked is written back into `*proxyFlag` (null: TCP first, nothing
    // written back). Both failing returns the
    // last failure (10 when the HTTP probe came last, vostel's code when TCP did).
    int ConnectInternet(const char* host, int port, bool* proxyFlag);
    // Teletel: dials the access numbers of the network file in turn from `*accessPointIndex`
    // (which then names the one that answered; null: from the first one) and selects the SMS
    // service. 10 when no number led to the service or the user cancelled. Notices go to `progress`
    // (may be empty).
    int ConnectTeletel(const char* modemName, const char* outsideLinePrefix,
                       const char* networkFilePath, int* accessPointIndex,
                       const platform::ProgressSink& progress);
    int Disconnect();

    // `credits` and `details` may be null. Over the Internet the details come back empty;
    // over Teletel the login returns them all.
    int Login(const AccountIdentity& identity, int* credits, AccountDetails* details = nullptr);
    int Logout();

    // Sends one message. All outcomes are set, 0 first; `outcome` may be null. A refusal
    // leaves state 2 when the gateway named none, and its result as the error code when the
    // gateway named no error.
    int Send(const OutgoingMessage& message, const platform::ProgressSink& progress,
             SendOutcome* outcome);
    int ReadStatus(int reference, StatusOutcome* outcome);

    // Downloads runtime file `fileNumber` into `buffer` (NUL-terminated). 1 with the length
    // when the whole file fitted in size - 1 octets; otherwise a failure code (2 over the
    // Internet), nothing kept, and `*failure` (may be null) says whether asking again later
    // may help; 0 when not connected. Over the Internet the file always comes over HTTP;
    // over Teletel the text between the file's tags comes without its line ends.
    int GetFile(int fileNumber, char* buffer, std::size_t size, std::size_t* length,
                DownloadFailure* failure = nullptr);

    // Logs in with the company account, creates the account, logs out.
    int CreateAccount(const NewAccount& account, CreatedAccount* created);
    // Logs in with the identity, reads the account's details, logs out.
    int GetAccountInfo(const AccountIdentity& identity, int* credits, AccountDetails* details);
    // Needs a login; replaces the account's personal details.
    int ModifyAccount(const AccountChanges& changes);

    // The language id that picks the gateway's web site (12 French, else international).
    void SetLanguage(int languageId) { http_.SetLanguage(languageId); }

    // data::kTransportInternet or data::kTransportTeletel.
    int transport() const { return transport_; }
    bool connected() const { return connected_; }
    bool busy() const { return busy_; }
    bool loggedIn() const { return loggedIn_; }
    bool unusable() const { return unusable_; }
    bool useHttp() const { return useHttp_; }
    const char* sessionId() const { return http_.sessionId(); }
    const char* randomArg() const { return http_.randomArg(); }
    // The HTTP query of the last command sent over HTTP.
    const std::string& lastHttpQuery() const { return http_.lastQuery(); }
    // The Teletel link: its modem list for the settings, its trace sink.
    CTapiConnection& modem() { return modem_; }

  private:
    // Marks a call on the TCP connection in progress: a Disconnect that arrives meanwhile
    // (from the pump hook: the cancel button) only shuts the socket down, so the waiting call
    // fails at once, and the connection is released when the call has returned.
    class TcpCall {
      public:
        explicit TcpCall(GatewayClient& client) : client_(client) { ++client_.tcpCallDepth_; }
        ~TcpCall();
        TcpCall(const TcpCall&) = delete;
        TcpCall& operator=(const TcpCall&) = delete;

      private:
        GatewayClient& client_;
    };

    bool OnTeletel() const { return transport_ == data::kTransportTeletel; }
    void ReleaseConnection();
    int HttpSend(const OutgoingMessage& message, SendOutcome* outcome);
    int HttpReadStatus(int reference, StatusOutcome* outcome);
    int HttpCreateAccount(const NewAccount& account, CreatedAccount* created);
    int TcpSend(const OutgoingMessage& message, SendOutcome* outcome);
    int TcpReadStatus(int reference, StatusOutcome* outcome);
    int TcpCreateAccount(const NewAccount& account, CreatedAccount* created);
    int TcpGetAccountInfo(const AccountIdentity& identity, AccountDetails* details);
    int TcpModifyAccount(const AccountChanges& changes);
    int TeletelLogin(const AccountIdentity& identity, int* credits, AccountDetails* details);
    int TeletelSend(const OutgoingMessage& message, const platform::ProgressSink& progress,
                    SendOutcome* outcome);
    int TeletelReadStatus(int reference, StatusOutcome* outcome);
    int TeletelGetFile(int fileNumber, char* buffer, std::size_t size, std::size_t* length,
                       DownloadFailure* failure);
    int TeletelCreateAccount(const NewAccount& account, CreatedAccount* created);
    int TeletelModifyAccount(const AccountChanges& changes);

    int transport_ = data::kTransportInternet;
    bool connected_ = false;
    bool busy_ = false;
    bool loggedIn_ = false;
    bool unusable_ = false;
    bool useHttp_ = false;
    GatewayConnection* connection_ = nullptr;
    int tcpCallDepth_ = 0;
    GatewayConnection* releaseAfterCall_ = nullptr;
    // Work areas of 3000 octets: the HTTP reply text; the modem line's command and reply.
    std::unique_ptr<char[]> replyBuffer_;
    std::unique_ptr<char[]> requestBuffer_;
    // Receive what a login returns when the caller does not want it.
    AccountDetails spareDetails_;
    int spareCredits_ = 0;
    HttpGateway http_;
    CTapiConnection modem_;
};

}  // namespace ondapost::transport
