// The gateway client's operations over TCP: vostel's exports for sending and reading states,
// and the three account requests written by the program on vostel's connection.
#include <cstdio>
#include <cstring>

#include "platform/bounded_text.h"
#include "protocol/account_record.h"
#include "protocol/date_text.h"
#include "protocol/gateway_requests.h"
#include "transport/gateway/gateway_client.h"
#include "transport/gateway/result_messages.h"
#include "vostel.h"

using namespace ondapost::protocol;
using namespace ondapost::platform;

namespace ondapost::transport {

namespace {

// Copies the five text fields and the language from the gateway's record; the two account options
// are set to 0 whatever the record holds.
void DetailsFromRecord(const AccountRecord& record, AccountDetails* details) {
    CopyAccountField(details->lastName, record.lastName);
    CopyAccountField(details->firstName, record.firstName);
    CopyAccountField(details->mobileNumber, record.mobileNumber);
    CopyAccountField(details->email, record.email);
    CopyAccountField(details->countryPrefix, record.countryPrefix);
    details->language = record.language;
    details->accountOption1 = 0;
    details->accountOption2 = 0;
}

// Writes only the holder's personal fields, so every other field of the record (identity, program
// id, codes) keeps what it held; TcpModifyAccount relies on this to send back the record it read.
void RecordHolder(const AccountHolder& holder, AccountRecord* record) {
    SetAccountField(record->lastName, holder.lastName);
    SetAccountField(record->firstName, holder.firstName);
    SetAccountField(record->mobileNumber, holder.mobileNumber);
    SetAccountField(record->email, holder.email);
    SetAccountField(record->countryPrefix, holder.countryPrefix);
    record->language = holder.language;
}

}  // namespace

int GatewayClient::TcpSend(const OutgoingMessage& message, SendOutcome* outcome) {
    const SendOptions& options = message.options;
    SmsMessageRecord record{};
    record.messageType = message.messageType;
    CopyBounded(record.destination, message.destinationNumber);
    CopyBounded(record.originator, message.originatorNumber);
    // textLength takes the count that CopyBounded returns, so it matches the text as copied into
    // the bounded field.
    record.textLength = static_cast<std::int32_t>(CopyBounded(record.text, message.text));
    CopyBounded(record.noticeAddress, message.noticeEmail);
    std::uint32_t flags = 0;
    if (options.deferred) {
        flags |= SMS_OPTION_DEFERRED;
        // The record starts zeroed, so without deferral the deferred time stays 0.
        record.deferredTime = static_cast<std::uint32_t>(options.deferredTime);
    }
    if (options.emailOnSuccess)
        flags |= SMS_OPTION_NOTICE_ON_SUCCESS;
    if (options.emailOnFailure)
        flags |= SMS_OPTION_NOTICE_ON_ERROR;
    record.optionFlags = flags;
    // A flash message selects the display target; any other message selects the mobile target.
    record.deliveryTarget = options.flash ? SMS_TARGET_DISPLAY : SMS_TARGET_MOBILE;

    char reference[32];
    // The private reference travels as decimal text: 42 becomes "42", and 32 octets hold any long.
    std::snprintf(reference, sizeof reference, "%ld", message.privateReference);
    int result;
    {
        // The TcpCall lives only in this block, so if a Disconnect arrives during SMS_Send, the
        // connection is released as soon as the call returns, before the outcome is read from the
        // local record.
        TcpCall call(*this);
        result = SMS_Send(connection_, &record, reference,
                          message.destinationName != nullptr ? message.destinationName : "");
    }
    // The outcome is copied from the record whatever SMS_Send returned.
    outcome->reference = record.messageReference;
    outcome->state = record.state;
    outcome->errorCode = record.errorCode;
    outcome->cost = record.cost;
    return result;
}

int GatewayClient::TcpReadStatus(int reference, StatusOutcome* outcome) {
    SmsMessageRecord record{};
    record.messageReference = reference;
    // These two buffers take what the gateway returns along with the state; nothing here reads
    // them.
    char privateReference[SMS_PRIVATE_REFERENCE_SIZE];
    char destinationName[SMS_DESTINATION_NAME_SIZE];
    int result;
    {
        TcpCall call(*this);
        result = SMS_ReadStatus(connection_, &record, privateReference, destinationName);
    }
    if (result != kResultOk)
        return result;
    outcome->state = record.state;
    outcome->errorCode = record.errorCode;
    // The last octet is forced to NUL so parsing stops inside the field; an empty date leaves the
    // outcome's final date as it was.
    record.finalDate[sizeof record.finalDate - 1] = '\0';
    if (record.finalDate[0] != '\0')
        outcome->finalDate = ParseDateText(record.finalDate);
    return result;
}

int GatewayClient::TcpCreateAccount(const NewAccount& account, CreatedAccount* created) {
    AccountRecord record = EmptyAccountRecord();
    SetAccountField(record.companyId, account.companyId);
    SetAccountField(record.companyPassword, account.companyPassword);
    SetAccountField(record.userId, account.userId);
    RecordHolder(account.holder, &record);
    // The program id is the fixed create-account constant, not a value from the caller.
    SetAccountField(record.programId, kCreateAccountProgramId);
    SetAccountField(record.referrerCode, account.referrerCode);
    SetAccountField(record.promotionCode, account.promotionCode);

    CreateAccountReply reply;
    int result;
    {
        TcpCall call(*this);
        result = GatewayCreateAccount(connection_, &record, &reply);
    }
    // The new password is read back from the record's user password field; password, message and
    // proposed id are copied even when the request failed.
    CopyAccountField(created->password, record.userPassword);
    CopyBounded(created->message, reply.message);
    CopyBounded(created->proposedUserId, reply.proposedUserId);
    return result;
}

int GatewayClient::TcpGetAccountInfo(const AccountIdentity& identity, AccountDetails* details) {
    AccountRecord record = EmptyAccountRecord();
    int result;
    {
        TcpCall call(*this);
        result = GatewayGetAccountInfo(connection_, identity.companyId, identity.companyPassword,
                                       identity.userId, identity.userPassword, &record);
    }
    // Details are written only on success.
    if (result == kResultOk)
        DetailsFromRecord(record, details);
    return result;
}

int GatewayClient::TcpModifyAccount(const AccountChanges& changes) {
    // The request carries the whole record: read it, change the personal details, send it.
    AccountRecord record = EmptyAccountRecord();
    // One TcpCall covers both the read and the write, so a cancel during either makes the waiting
    // request fail and defers releasing the connection until this method returns; a failed read
    // sends nothing.
    TcpCall call(*this);
    const AccountIdentity& identity = changes.identity;
    int result = GatewayGetAccountInfo(connection_, identity.companyId, identity.companyPassword,
                                       identity.userId, identity.userPassword, &record);
    if (result != kResultOk)
        return result;
    RecordHolder(changes.holder, &record);
    return GatewayModifyAccount(connection_, &record);
}

}  // namespace ondapost::transport
