// The gateway client over Teletel: a modem call to the gateway's SMS service, then one line
// command for each operation (IDENT, SEND, INQUIRE, GETFILE, CREATE, MODACC). The line has no
// logout: the service's session ends with the call.
#include <cstring>
#include <string_view>

#include "platform/bounded_text.h"
#include "transport/gateway/gateway_client.h"
#include "transport/gateway/result_messages.h"
#include "transport/line/line_commands.h"
#include "transport/modem/connect_teletel.h"

using namespace ondapost::platform;
using namespace ondapost::data;
using namespace ondapost::protocol;

namespace ondapost::transport {

namespace {

// Turns a null pointer into an empty view, so no request field ever holds a null text.
std::string_view Text(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// The holder's details into a CREATE or MODACC request.
template <class Request>
void LineRequestHolder(const AccountHolder& holder, Request* request) {
    request->lastName = Text(holder.lastName);
    request->firstName = Text(holder.firstName);
    request->email = Text(holder.email);
    request->mobileNumber = Text(holder.mobileNumber);
    request->countryPrefix = Text(holder.countryPrefix);
    request->language = static_cast<unsigned>(holder.language);
}

}  // namespace

int GatewayClient::ConnectTeletel(const char* modemName, const char* outsideLinePrefix,
                                  const char* networkFilePath, int* accessPointIndex,
                                  const ProgressSink& progress) {
    // An unusable client refuses at once; an already open connection makes a second connect return
    // kResultNotConnected without dialling.
    if (unusable_)
        return kResultFailed;
    if (connected_)
        return kResultNotConnected;
    busy_ = true;
    // The transport is set to Teletel before dialling, so it stays Teletel even when no number
    // answers.
    transport_ = kTransportTeletel;
    // busy_ is handed to the link, which can see it cleared while it dials, and it is read again
    // once the link returns.
    const int result = ConnectTeletelLink(modem_, networkFilePath, modemName, outsideLinePrefix,
                                          accessPointIndex, progress, busy_);
    if (result == kTeletelLinkConnected && !busy_) {
        // Cancelled as the handshake ended: nothing stays open.
        modem_.HangUp();
        // In this case busy_ stays false and connected_ is untouched, and the caller sees
        // kResultUnreachable, the same as when no number answers.
        return kResultUnreachable;
    }
    busy_ = false;
    if (result != kTeletelLinkConnected)
        return kResultUnreachable;
    connected_ = true;
    // A fresh call carries no service session, so any earlier login no longer holds.
    loggedIn_ = false;
    return kResultOk;
}

int GatewayClient::TeletelLogin(const AccountIdentity& identity, int* credits,
                                AccountDetails* details) {
    IdentRequest request;
    request.programVersion = static_cast<unsigned>(identity.programVersion);
    request.masterFileVersion = identity.masterFileVersion;
    request.companyId = Text(identity.companyId);
    request.companyPassword = Text(identity.companyPassword);
    request.userId = Text(identity.userId);
    request.userPassword = Text(identity.userPassword);
    IdentReply reply;
    const int result = LineIdent(modem_, request, &reply);
    // On failure neither credits nor details are touched. On success both pointers are written
    // without a null check, so both must point somewhere.
    if (result != kResultOk)
        return result;
    *credits = reply.credits;
    *details = AccountDetails{};
    // The details were reset first, so fields missing from the reply keep their defaults; the
    // reply's two account numbers become the two account options.
    CopyBounded(details->lastName, reply.lastName);
    CopyBounded(details->firstName, reply.firstName);
    CopyBounded(details->email, reply.email);
    CopyBounded(details->mobileNumber, reply.mobileNumber);
    CopyBounded(details->countryPrefix, reply.countryPrefix);
    details->language = reply.language;
    details->accountOption1 = reply.accountNumber1;
    details->accountOption2 = reply.accountNumber2;
    return result;
}

int GatewayClient::TeletelSend(const OutgoingMessage& message, const ProgressSink& progress,
                               SendOutcome* outcome) {
    const SendOptions& options = message.options;
    // The line request carries no originator number and no destination name.
    SendRequest request;
    request.messageType = message.messageType;
    request.privateReference = message.privateReference;
    request.destination = Text(message.destinationNumber);
    request.text = Text(message.text);
    request.deferred = options.deferred;
    request.deferredTime = options.deferredTime;
    request.flash = options.flash;
    request.noticeOnError = options.emailOnFailure;
    request.noticeOnSuccess = options.emailOnSuccess;
    request.confidential = options.confidential;
    request.noticeEmail = Text(message.noticeEmail);
    SendReply reply;
    const int result = LineSend(modem_, request, &reply, progress);
    // The line carries no cost.
    outcome->reference = reply.messageRef;
    // Reference, state and error code are copied whatever LineSend returned; the cost is left as
    // the caller set it.
    outcome->state = reply.state;
    outcome->errorCode = reply.errorCode;
    return result;
}

int GatewayClient::TeletelReadStatus(int reference, StatusOutcome* outcome) {
    if (reference < 0)
        return kResultBadArgument;  // "%u" would ask for another message
    InquireReply reply;
    const int result = LineInquire(modem_, static_cast<std::uint32_t>(reference), &reply);
    // The outcome is written only on success, and the reply's final date is taken as it is, with
    // no parsing here.
    if (result == kResultOk) {
        outcome->state = reply.state;
        outcome->errorCode = reply.errorCode;
        outcome->finalDate = reply.finalDate;
    }
    return result;
}

int GatewayClient::TeletelGetFile(int fileNumber, char* buffer, std::size_t size,
                                  std::size_t* length, DownloadFailure* failure) {
    std::size_t received = 0;
    // LineGetFile fills the buffer, the received count and the failure reason; this method only
    // makes sure that a failed download leaves an empty text and a length of 0.
    const int result = LineGetFile(modem_, fileNumber, buffer, size, &received, failure);
    if (result != kResultOk) {
        // A file cut short is no file: nothing is kept, as over the Internet.
        if (buffer != nullptr && size > 0)
            buffer[0] = '\0';
        received = 0;
    }
    // length may be null; otherwise it gets the received count, which is 0 after any failure.
    if (length != nullptr)
        *length = received;
    return result;
}

int GatewayClient::TeletelCreateAccount(const NewAccount& account, CreatedAccount* created) {
    // The line request carries the company id but no company password, unlike the TCP request.
    CreateAccountRequest request;
    request.programVersion = static_cast<unsigned>(account.programVersion);
    request.masterFileVersion = account.masterFileVersion;
    LineRequestHolder(account.holder, &request);
    request.userId = Text(account.userId);
    request.number1 = account.accountOption1;
    request.number2 = account.accountOption2;
    request.companyId = Text(account.companyId);
    request.referrerCode = Text(account.referrerCode);
    request.promotionCode = Text(account.promotionCode);
    LineCreateAccountReply reply;
    const int result = LineCreateAccount(modem_, request, &reply);
    // Password, message and proposed id are copied from the reply whether or not the request
    // succeeded.
    CopyBounded(created->password, reply.password);
    CopyBounded(created->message, reply.message);
    CopyBounded(created->proposedUserId, reply.proposedUserId);
    return result;
}

int GatewayClient::TeletelModifyAccount(const AccountChanges& changes) {
    // Of the identity, only the user password goes into the request, together with the holder's
    // details and the two account options.
    ModifyAccountRequest request;
    LineRequestHolder(changes.holder, &request);
    request.userPassword = Text(changes.identity.userPassword);
    request.accountOption1 = changes.accountOption1;
    request.accountOption2 = changes.accountOption2;
    return LineModifyAccount(modem_, request);
}

}  // namespace ondapost::transport
