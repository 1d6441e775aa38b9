/*
 * Carries each gateway operation over one of three ways: a modem call, a TCP connection or HTTP.
 * ConnectInternet tries TCP and HTTP in turn and remembers the way that worked in useHttp_; the
 * other operations dispatch on OnTeletel() and useHttp_, while connected_ and loggedIn_ hold them
 * to the order connect, log in, operate, log out. TcpCall counts the TCP calls in progress, so a
 * release that comes from inside one (a cancel) only shuts the socket down and leaves freeing the
 * handle to the outermost call when it returns. busy_ lets Disconnect cancel a connect that is
 * still waiting.
 */
#include "transport/gateway/gateway_client.h"

#include <sys/socket.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "protocol/gateway_connection.h"
#include "protocol/gateway_requests.h"
#include "protocol/message_states.h"
#include "transport/gateway/result_messages.h"
#include "vostel.h"

using namespace ondapost::platform;
using namespace ondapost::data;
using namespace ondapost::protocol;

namespace ondapost::transport {

GatewayClient::GatewayClient()
    : replyBuffer_(new (std::nothrow) char[kReplyBufferSize]()),
      requestBuffer_(new (std::nothrow) char[kReplyBufferSize]()),
      http_(replyBuffer_.get()) {
    // nothrow new gives a null pointer on failure; unusable_ then makes ConnectInternet fail
    // before it tries anything.
    unusable_ = !replyBuffer_ || !requestBuffer_;
}

GatewayClient::~GatewayClient() {
    // Logging out comes first, while the connection still exists to carry it.
    if (loggedIn_)
        Logout();
    // A modem call ends with the modem member, without the hang-up's wait for the modem to see
    // DTR down: that wait would run the pump inside a dying client.
    if (connected_ && !OnTeletel())
        Disconnect();
}

GatewayClient::TcpCall::~TcpCall() {
    // Only the outermost TcpCall frees a handle whose release was put off while calls were
    // running.
    if (--client_.tcpCallDepth_ == 0 && client_.releaseAfterCall_ != nullptr) {
        SMS_DisconnectGateway(client_.releaseAfterCall_);
        client_.releaseAfterCall_ = nullptr;
    }
}

void GatewayClient::ReleaseConnection() {
    if (connection_ == nullptr)
        return;
    // A positive depth means a TCP call further down this stack still uses the handle: shutdown
    // wakes its blocked socket call, and freeing the handle now would leave that call holding a
    // freed one.
    if (tcpCallDepth_ > 0) {
        // A call below us still holds the handle: wake it, release it once it returns.
        ::shutdown(connection_->socket, SHUT_RDWR);
        releaseAfterCall_ = connection_;
    } else {
        SMS_DisconnectGateway(connection_);
    }
    // Cleared in both cases, so no later call reaches the released handle.
    connection_ = nullptr;
}

int GatewayClient::ConnectInternet(const char* host, int port, bool* proxyFlag) {
    if (unusable_)
        return kResultFailed;
    if (connected_)
        return kResultNotConnected;
    busy_ = true;
    transport_ = kTransportInternet;
    const bool httpFirst = proxyFlag != nullptr && *proxyFlag;
    useHttp_ = httpFirst;
    // At most two tries: with httpFirst false, a failed TCP attempt switches to HTTP; if that
    // fails too, useHttp_ is back at httpFirst and the HTTP result is returned.
    for (;;) {
        int result;
        if (useHttp_) {
            result = http_.Probe();
        } else {
            // Scoped to the connect attempt, so a Disconnect during it puts off the release of the
            // new handle.
            TcpCall call(*this);
            GatewayConnection* opened = nullptr;
            const int hostLength = host != nullptr ? static_cast<int>(std::strlen(host)) : 0;
            result = SMS_ConnectGateway(&opened, host, hostLength, port);
            if (result == kResultOk)
                connection_ = opened;
        }
        // Disconnect clears busy_; a connect that succeeded meanwhile is released and reported as
        // kResultFailed.
        if (!busy_) {
            // Cancelled meanwhile: nothing more is tried and nothing stays open.
            ReleaseConnection();
            return result == kResultOk ? kResultFailed : result;
        }
        if (result == kResultOk)
            break;
        useHttp_ = !useHttp_;
        if (useHttp_ == httpFirst) {
            busy_ = false;
            return result;
        }
    }
    // Tells the caller which way worked.
    if (proxyFlag != nullptr)
        *proxyFlag = useHttp_;
    connected_ = true;
    loggedIn_ = false;
    busy_ = false;
    return kResultOk;
}

int GatewayClient::Disconnect() {
    // Clearing busy_ is what a waiting ConnectInternet sees as a cancel.
    busy_ = false;
    if (OnTeletel()) {
        modem_.HangUp();
    } else {
        // A request waiting below us (the cancel button), the probe of a connect included,
        // ends now; so does a download, which goes over HTTP whatever the Internet way.
        http_.Abort();
        // Checked after the abort, so a connect still probing is ended even though connected_ is
        // not yet set.
        if (!connected_)
            return kResultFailed;
        // Over HTTP no handle is held, so there is nothing to release.
        if (!useHttp_)
            ReleaseConnection();
    }
    connected_ = false;
    loggedIn_ = false;
    return kResultOk;
}

int GatewayClient::Login(const AccountIdentity& identity, int* credits, AccountDetails* details) {
    if (!connected_)
        return kResultNotConnected;
    if (loggedIn_)
        return kResultFailed;
    // The spare members take the results when the caller passes null.
    int* creditsOut = credits != nullptr ? credits : &spareCredits_;
    AccountDetails* detailsOut = details != nullptr ? details : &spareDetails_;
    if (OnTeletel()) {
        const int result = TeletelLogin(identity, creditsOut, detailsOut);
        // loggedIn_ follows IsLoggedIn, not a comparison with kResultOk.
        if (IsLoggedIn(result))
            loggedIn_ = true;
        return result;
    }
    int received = 0;
    int result;
    if (useHttp_) {
        result = http_.Login(identity, &received);
    } else {
        // vostel's login: the bind and the two user strings, nothing after them (a gateway
        // would read more octets as a broken optional parameter and refuse the login). It
        // carries no master file version.
        char programId[32];
        // The prefix followed by the version in three digits: version 7 gives the prefix and
        // "007".
        std::snprintf(programId, sizeof programId, "%s%03d", kTcpProgramIdPrefix,
                      identity.programVersion);
        LoginRequest request;
        request.companyId = identity.companyId;
        request.companyPassword = identity.companyPassword;
        request.programId = programId;
        request.userId = identity.userId;
        request.userPassword = identity.userPassword;
        LoginReply reply;
        TcpCall call(*this);
        result = GatewayLogin(connection_, request, &reply);
        received = reply.credits;
    }
    if (IsLoggedIn(result)) {
        *creditsOut = received;
        *detailsOut = AccountDetails{};
        loggedIn_ = true;
    }
    return result;
}

int GatewayClient::Logout() {
    if (!connected_)
        return kResultNotConnected;
    if (!loggedIn_)
        return kResultFailed;
    int result = kResultOk;
    if (OnTeletel()) {
        // Nothing is sent; only the flag below is cleared.
        result = kResultOk;  // the line has no logout
    } else if (useHttp_) {
        result = http_.Logout();
    } else {
        TcpCall call(*this);
        result = SMS_LogoutGateway(connection_);
    }
    // Cleared whatever the request returned.
    loggedIn_ = false;
    return result;
}

int GatewayClient::Send(const OutgoingMessage& message, const ProgressSink& progress,
                        SendOutcome* outcome) {
    SendOutcome local;
    SendOutcome& out = outcome != nullptr ? *outcome : local;
    out = SendOutcome{};
    if (!connected_)
        return kResultNotConnected;
    int result;
    if (OnTeletel()) {
        result = TeletelSend(message, progress, &out);
    } else if (useHttp_) {
        result = HttpSend(message, &out);
    } else {
        result = TcpSend(message, &out);
    }
    // A state left at 0 by the branch is taken from the result.
    if (out.state == 0)
        out.state = result == kResultOk ? kStateHandedOver : kStateFailed;
    // A refusal that names no error of its own is recorded with its result: an error code of
    // 0 would read "Opération réussie." in the journal.
    if (out.errorCode == 0 && result != kResultOk)
        out.errorCode = result;
    return result;
}

int GatewayClient::ReadStatus(int reference, StatusOutcome* outcome) {
    StatusOutcome local;
    StatusOutcome& out = outcome != nullptr ? *outcome : local;
    out = StatusOutcome{};
    if (!connected_)
        return kResultNotConnected;
    if (OnTeletel())
        return TeletelReadStatus(reference, &out);
    if (!useHttp_)
        return TcpReadStatus(reference, &out);
    return HttpReadStatus(reference, &out);
}

int GatewayClient::GetFile(int fileNumber, char* buffer, std::size_t size, std::size_t* length,
                           DownloadFailure* failure) {
    if (length != nullptr)
        *length = 0;
    // Set before any check, so every early return reports a failure that asking again may change.
    if (failure != nullptr)
        *failure = DownloadFailure::Passing;
    if (!connected_)
        return 0;
    if (OnTeletel())
        return TeletelGetFile(fileNumber, buffer, size, length, failure);
    // Downloads go over HTTP whether the session uses TCP or HTTP.
    return http_.Download(fileNumber, buffer, size, length, failure);
}

int GatewayClient::CreateAccount(const NewAccount& account, CreatedAccount* created) {
    CreatedAccount local;
    CreatedAccount& out = created != nullptr ? *created : local;
    if (!connected_)
        return kResultNotConnected;
    // The account is created inside a login of its own, so a session already logged in is refused.
    if (loggedIn_)
        return kResultFailed;
    AccountIdentity company;
    company.companyId = account.companyId;
    company.companyPassword = account.companyPassword;
    // The company's id and password also serve as the user's for this login.
    company.userId = account.companyId;
    company.userPassword = account.companyPassword;
    company.programVersion = account.programVersion;
    company.masterFileVersion = account.masterFileVersion;
    const int login = Login(company, &spareCredits_, &spareDetails_);
    if (!IsLoggedIn(login))
        return login;

    int result;
    if (OnTeletel()) {
        result = TeletelCreateAccount(account, &out);
    } else if (useHttp_) {
        result = HttpCreateAccount(account, &out);
    } else {
        result = TcpCreateAccount(account, &out);
    }
    // Logs out whatever the creation returned.
    Logout();
    return result;
}

int GatewayClient::GetAccountInfo(const AccountIdentity& identity, int* credits,
                                  AccountDetails* details) {
    AccountDetails local;
    AccountDetails& out = details != nullptr ? *details : local;
    if (!connected_)
        return kResultNotConnected;
    const int login = Login(identity, credits, &out);
    if (!IsLoggedIn(login))
        return login;
    if (OnTeletel()) {
        // The login itself brought the details back.
        Logout();
        return login;
    }
    const int result = useHttp_ ? http_.GetAccountInfo(&out) : TcpGetAccountInfo(identity, &out);
    if (result != kResultOk)
        return result;  // still logged in: the caller's Disconnect ends the session
    Logout();
    // Returns the login's result rather than kResultOk, so a logged-in value other than kResultOk
    // reaches the caller.
    return login;
}

int GatewayClient::ModifyAccount(const AccountChanges& changes) {
    if (!connected_)
        return kResultNotConnected;
    if (!loggedIn_)
        return kResultFailed;
    if (OnTeletel())
        return TeletelModifyAccount(changes);
    return useHttp_ ? http_.ModifyAccount(changes) : TcpModifyAccount(changes);
}

}  // namespace ondapost::transport
