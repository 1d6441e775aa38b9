/*
 * Decodes one client request of the gateway's TCP protocol, runs it against the Gateway and builds
 * the reply PDU. HandleRequest makes a Handler holding the reply's id and sequence number, then
 * dispatches on the command id to one Handler method. That method reads the body with a
 * BodyReader, calls the matching Gateway operation for the session and writes the answer through
 * the PduWriter. A body that does not parse sets status::kMalformed without reaching the gateway,
 * and gateway outcomes become status codes through StatusFor. The writer's octets become the reply
 * body whatever path the method took.
 */
#include "gateway-sim/tcp/commands.h"

#include <cstdio>

#include "gateway-sim/core/account_record.h"
#include "gateway-sim/core/date_text.h"
#include "gateway-sim/core/field_limits.h"

namespace gateway_sim {
namespace {

// Generous bounds for request strings: they only stop a hostile request from making the
// gateway keep megabytes; the fields themselves are cut where the client cuts them.
constexpr size_t kStringCap = 255;
// What the client keeps of the create reply's texts (proposed identifier, message, password).
constexpr size_t kProposedIdMax = 19;
constexpr size_t kCreateMessageMax = 79;
constexpr size_t kCreatePasswordMax = 9;
// The protocol_id octet that marks a fax: Send reads it into request.fax and GetProcessedMessage
// writes it back.
constexpr uint8_t kProtocolIdFax = 2;

// The message_state octet of a read-status reply for one of our states.
uint8_t ReadStatusState(const Message& message) {
    // Any state not named here, that is any final failure, falls to the default, which tells
    // expired (3) from undeliverable (5) only by the error code.
    switch (message.state) {
        case state::kInTransit:
            return 0;
        case state::kHandedToGateway:
            return 1;
        case state::kDelivered:
            return 2;
        default:
            return message.error_code == kExpiredErrorCode ? 3 : 5;  // expired, else undeliverable
    }
}

// The state long of a processed-message reply for one of our states.
uint32_t ProcessedState(const Message& message) {
    // A numbering of its own, unlike the read-status octet: handed to gateway 2, delivered 3, in
    // transit 4, anything else 5.
    switch (message.state) {
        case state::kHandedToGateway:
            return 2;
        case state::kDelivered:
            return 3;
        case state::kInTransit:
            return 4;
        default:
            return 5;
    }
}

// The message-info value: a zero short, a zero long, then the cost and the reference as longs, all
// big-endian.
std::string MessageInfo(const Message& message) {
    return BigEndianShort(0) + BigEndianLong(0) +
           BigEndianLong(static_cast<uint32_t>(message.cost)) + BigEndianLong(message.reference);
}

// Two NUL-terminated strings; empty ones still keep their terminator, so the value is at least two
// octets.
std::string ReferenceAndName(const Message& message) {
    return message.request.private_reference + '\0' + message.request.destination_name + '\0';
}

// Accepts 1 to 12 decimal digits, with no sign or space. Twelve digits always fit in 64 bits, so
// the range check comes after the loop. For example, "000000000042" gives 42, the form ReadStatus
// writes, and "4294967296" is refused.
std::optional<uint32_t> ParseReference(std::string_view text) {
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

// Empty is "no date"; anything else must read as one.
bool ReadDate(const std::string& text, std::optional<TimePoint>& out) {
    // Leaves out untouched, so a caller's empty optional stays "no date".
    if (text.empty())
        return true;
    // A text that does not parse also resets out, and the false makes the caller answer
    // kInvalidDate.
    out = ParseDateText(text);
    return out.has_value();
}

// Optional parameters until the body ends, each skipped by its length; false when the octets
// left do not form whole ones (the bind has none of its own, so anything else is broken).
bool SkipOptionalParameters(BodyReader& in) {
    // Each parameter is a tag short (ignored), a length short and that many octets; a body ending
    // after a lone tag fails on the length.
    while (!in.AtEnd()) {
        in.Short();
        const auto length = in.Short();
        if (!length || !in.Bytes(*length))
            return false;
    }
    return !in.failed();
}

// One Handler per request. It borrows the gateway, session and options, collects status and
// first_tlv_end in reply, and builds the body in writer, which HandleRequest copies into
// reply.body at the end.
struct Handler {
    Gateway& gateway;
    Session& session;
    const TcpOptions& options;
    Reply reply;
    PduWriter writer;

    // Only the status is set; every caller returns right after, before writing anything to the
    // body.
    void Fail(Outcome outcome) { reply.status = StatusFor(outcome); }
    void Malformed() { reply.status = status::kMalformed; }
    // Only the first call counts: each reply calls it right after its first optional parameter, so
    // first_tlv_end is the body length where that parameter ends.
    void MarkTlv() {
        if (!reply.first_tlv_end)
            reply.first_tlv_end = writer.size();
    }

    // The standard bind fields come first (system id, password, system type, then three octets and
    // address_range), and their strings become company id, company password and program id.
    void Login(BodyReader& in) {
        LoginRequest request;
        auto company_id = in.CString(kStringCap);
        auto company_password = in.CString(kStringCap);
        auto program_id = in.CString(kStringCap);
        in.Octet();              // interface_version
        in.Octet();              // addr_ton
        in.Octet();              // addr_npi
        in.CString(kStringCap);  // address_range
        if (in.failed())
            return Malformed();
        // The user's identifiers follow; a plain bind without them names no account. Then only
        // optional parameters may come, and none is read: the bind carries no master file
        // version, so a TCP login is never told that the runtime files are obsolete.
        auto user_id = in.AtEnd() ? std::optional<std::string>("") : in.CString(kStringCap);
        // A body that ends after the user id gives an empty password; one that ends before it
        // gives empty values for both.
        auto user_password = in.AtEnd() ? std::optional<std::string>("") : in.CString(kStringCap);
        if (in.failed() || !SkipOptionalParameters(in))
            return Malformed();
        request.company_id = *company_id;
        request.company_password = *company_password;
        request.program_id = *program_id;
        request.user_id = *user_id;
        request.user_password = *user_password;
        // Only a successful login writes a body: one C string "CR=" followed by the credits in
        // decimal.
        const LoginResult result = gateway.Login(session, request);
        reply.status = StatusFor(result.outcome);
        if (Succeeded(result.outcome))
            writer.CString("CR=" + std::to_string(result.credits));
    }

    // Always answers kOk, whatever the gateway did with the session.
    void Logout() {
        gateway.Logout(session);
        reply.status = status::kOk;
    }

    // Reads submit_sm in field order. The unnamed octets are the TON and NPI of the source and
    // destination addresses, and sm_length gives how many text octets follow.
    void Send(BodyReader& in) {
        SendRequest request;
        in.CString(kStringCap);  // service_type
        in.Octet();
        in.Octet();
        auto originator = in.CString(kStringCap);
        in.Octet();
        in.Octet();
        auto destination = in.CString(kStringCap);
        in.Octet();  // esm_class
        auto protocol_id = in.Octet();
        in.Octet();  // priority_flag
        auto schedule = in.CString(kStringCap);
        auto validity = in.CString(kStringCap);
        in.Octet();  // registered_delivery
        in.Octet();  // replace_if_present_flag
        auto data_coding = in.Octet();
        in.Octet();  // sm_default_msg_id
        auto sm_length = in.Octet();
        if (in.failed())
            return Malformed();
        // Read only after the check above, because its length comes from the sm_length octet.
        auto short_message = in.Bytes(*sm_length);
        if (!short_message)
            return Malformed();
        request.text = *short_message;
        // A message_payload parameter replaces the short message text. For a repeated tag the last
        // one wins, and tags not listed are skipped by their length.
        while (!in.AtEnd()) {
            auto tlv_tag = in.Short();
            auto length = in.Short();
            if (!length)
                return Malformed();
            auto value = in.Bytes(*length);
            if (!value)
                return Malformed();
            // A reader bounded by this parameter's value, so no field can read past its own
            // length.
            BodyReader field({reinterpret_cast<const uint8_t*>(value->data()), value->size()});
            switch (*tlv_tag) {
                case tag::kMessagePayload:
                    request.text = *value;
                    break;
                case tag::kDestAddrSubunit:
                    // An empty subunit value gives 0 rather than a malformed request.
                    request.delivery_target = field.Octet().value_or(0);
                    break;
                case tag::kSourcePort:
                case tag::kDestinationPort: {
                    // Ports must be exactly two octets; a value of one or three octets is
                    // malformed.
                    auto port = field.Short();
                    if (!port || !field.AtEnd())
                        return Malformed();
                    (*tlv_tag == tag::kSourcePort ? request.source_port
                                                  : request.destination_port) = *port;
                    break;
                }
                case tag::kEmailNotice: {
                    // A two-octet mode, then the remaining octets as the address, cut to
                    // kEmailMax; the substr is safe because the mode read proved two octets exist.
                    auto mode = field.Short();
                    if (!mode)
                        return Malformed();
                    request.notice_mode = *mode;
                    request.notice_email = Cut(value->substr(2), kEmailMax);
                    break;
                }
                case tag::kReferenceAndName: {
                    // Two C strings; any octets after the second are not checked.
                    auto reference = field.CString(kStringCap);
                    auto name = field.CString(kStringCap);
                    if (field.failed())
                        return Malformed();
                    request.private_reference = Cut(*reference, kPrivateReferenceMax);
                    request.destination_name = Cut(*name, kDestinationNameMax);
                    break;
                }
                default:
                    break;  // an optional parameter we do not use
            }
        }
        // Over-long numbers, the originator's included, are refused as kInvalidDestination before
        // the gateway sees them, while the text is cut silently.
        if (originator->size() > kNumberMax)
            return Fail(Outcome::kInvalidDestination);
        if (destination->size() > kNumberMax)
            return Fail(Outcome::kInvalidDestination);
        request.originator = *originator;
        request.destination = *destination;
        request.text = Cut(request.text, kTextMax);
        request.fax = *protocol_id == kProtocolIdFax;
        request.data_coding = *data_coding;
        if (!ReadDate(*schedule, request.deferred) || !ReadDate(*validity, request.validity_end)) {
            return Fail(Outcome::kInvalidDate);
        }
        // On success the body is the reference as a decimal C string, then either the 14-octet
        // message-info or the cost as a long under kCostOrAccount, as send_cost_in_1602 chooses.
        const SendResult result = gateway.Send(session, request);
        reply.status = StatusFor(result.outcome);
        if (!Succeeded(result.outcome))
            return;
        writer.CString(std::to_string(result.reference));
        if (options.send_cost_in_1602) {
            // A Message made only so MessageInfo can be reused; only its reference and cost are
            // set.
            Message sent;
            sent.reference = result.reference;
            sent.cost = result.cost;
            writer.Tlv(tag::kMessageInfo, MessageInfo(sent));
        } else {
            writer.Tlv(tag::kCostOrAccount, BigEndianLong(static_cast<uint32_t>(result.cost)));
        }
        MarkTlv();
    }

    // The message_id is the decimal reference. A text that is not one answers kNoMessage, not
    // kMalformed.
    void ReadStatus(BodyReader& in) {
        auto message_id = in.CString(kStringCap);
        in.Octet();
        in.Octet();
        in.CString(kStringCap);  // source_addr
        if (in.failed())
            return Malformed();
        const auto reference = ParseReference(*message_id);
        if (!reference)
            return Fail(Outcome::kNoMessage);
        const MessageResult result = gateway.ReadStatus(session, *reference);
        reply.status = StatusFor(result.outcome);
        if (!Succeeded(result.outcome))
            return;
        const Message& message = result.message;
        // Zero-padded to twelve digits (42 gives "000000000042"); a uint32 has at most ten digits,
        // so 16 bytes always hold it with its NUL.
        char id[16];
        std::snprintf(id, sizeof id, "%012u", message.reference);
        writer.CString(id);
        // An empty date while the message has no final time.
        writer.CString(message.final_time ? FormatDateText(*message.final_time) : "");
        writer.Octet(ReadStatusState(message));
        // The error code is narrowed to one octet, so only its low eight bits travel.
        writer.Octet(static_cast<uint8_t>(message.error_code));
        writer.Tlv(tag::kMessageInfo, MessageInfo(message));
        MarkTlv();
        // Sent only when either text is set, unlike GetProcessedMessage's fixed parameters.
        if (!message.request.private_reference.empty() ||
            !message.request.destination_name.empty()) {
            writer.Tlv(tag::kReferenceAndName, ReferenceAndName(message));
        }
    }

    // The account record of an account request; nothing when it is missing or the wrong size.
    std::optional<AccountRecordBytes> RecordParameter(BodyReader& in) {
        // Only kCostOrAccount parameters are taken; other tags are skipped. A broken parameter or
        // a record not exactly kAccountRecordSize octets gives nothing, as does a body with no
        // record, and with several records the last wins.
        std::optional<AccountRecordBytes> record;
        while (!in.AtEnd()) {
            auto tlv_tag = in.Short();
            auto length = in.Short();
            if (!length)
                return std::nullopt;
            auto value = in.Bytes(*length);
            if (!value)
                return std::nullopt;
            if (*tlv_tag != tag::kCostOrAccount)
                continue;
            if (value->size() != kAccountRecordSize)
                return std::nullopt;
            record.emplace();
            for (size_t i = 0; i < kAccountRecordSize; ++i) {
                (*record)[i] = static_cast<uint8_t>((*value)[i]);
            }
        }
        return record;
    }

    // Keeps the raw record too, so WriteRecord can start from it and carry the octets it does not
    // rewrite.
    static AccountDetails DetailsFrom(const AccountRecordBytes& record) {
        AccountDetails details;
        details.last_name = ReadField(record, account_field::kLastName);
        details.first_name = ReadField(record, account_field::kFirstName);
        details.mobile_number = ReadField(record, account_field::kMobileNumber);
        details.email = ReadField(record, account_field::kEmail);
        details.country_prefix = ReadField(record, account_field::kCountryPrefix);
        details.referrer_code = ReadField(record, account_field::kReferrerCode);
        details.program_id = ReadField(record, account_field::kProgramId);
        details.promotion_code = ReadField(record, account_field::kPromotionCode);
        details.language = ReadLanguage(record);
        details.record = record;
        return details;
    }

    // The record as the gateway sends it: character fields padded with spaces as the
    // client expects to trim them, the rest carried as last received.
    void WriteRecord(const Account& account) {
        // Starts from the stored octets and overwrites every field named below. The company id and
        // password come from the constants, not the account; the first nine fields are padded with
        // spaces, and the referrer, program and promotion fields with NULs.
        AccountRecordBytes record = account.details.record;
        const AccountDetails& d = account.details;
        namespace field = account_field;
        WriteField(record, field::kCompanyId, kCompanyId, ' ');
        WriteField(record, field::kUserId, account.user_id, ' ');
        WriteField(record, field::kCompanyPassword, kCompanyPassword, ' ');
        WriteField(record, field::kUserPassword, account.password, ' ');
        WriteField(record, field::kLastName, d.last_name, ' ');
        WriteField(record, field::kFirstName, d.first_name, ' ');
        WriteField(record, field::kMobileNumber, d.mobile_number, ' ');
        WriteField(record, field::kEmail, d.email, ' ');
        WriteField(record, field::kCountryPrefix, d.country_prefix, ' ');
        WriteField(record, field::kReferrerCode, d.referrer_code, '\0');
        WriteField(record, field::kProgramId, d.program_id, '\0');
        WriteField(record, field::kPromotionCode, d.promotion_code, '\0');
        WriteLanguage(record, d.language);
        writer.Tlv(tag::kCostOrAccount,
                   {reinterpret_cast<const char*>(record.data()), record.size()});
        MarkTlv();
    }

    // A length short, then three NUL-terminated strings cut to 19, 79 and 9 characters. For
    // example, proposed "ab", message "ok" and no password make "ab\0ok\0\0", seven octets,
    // preceded by a short holding 7.
    void WriteCreateReply(const CreateResult& result) {
        std::string strings;
        strings += Cut(result.proposed_user_id, kProposedIdMax) + '\0';
        strings += Cut(result.message, kCreateMessageMax) + '\0';
        // The password is sent only when options.password_in_create_reply is set; otherwise its
        // string is empty, keeping only its NUL.
        const std::string password = options.password_in_create_reply ? result.password : "";
        strings += Cut(password, kCreatePasswordMax) + '\0';
        writer.Tlv(tag::kCreateReply,
                   BigEndianShort(static_cast<uint16_t>(strings.size())) + strings);
        MarkTlv();
    }

    // The identity fields come from the record itself. Success answers with the record and then
    // the create reply; kIdentifierTaken gets the create reply alone, and other failures get an
    // empty body.
    void CreateAccount(BodyReader& in) {
        const auto record = RecordParameter(in);
        if (!record)
            return Malformed();
        CreateRequest request;
        request.company_id = ReadField(*record, account_field::kCompanyId);
        request.company_password = ReadField(*record, account_field::kCompanyPassword);
        request.user_id = ReadField(*record, account_field::kUserId);
        request.details = DetailsFrom(*record);
        const CreateResult result = gateway.CreateAccount(session, request);
        reply.status = StatusFor(result.outcome);
        if (Succeeded(result.outcome)) {
            WriteRecord(result.account);
            WriteCreateReply(result);
        } else if (result.outcome == Outcome::kIdentifierTaken) {
            WriteCreateReply(result);
        }
    }

    // Only the user id and password are read from the record; its other fields play no part.
    void GetAccountInfo(BodyReader& in) {
        const auto record = RecordParameter(in);
        if (!record)
            return Malformed();
        const AccountResult result =
            gateway.GetAccountInfo(session, ReadField(*record, account_field::kUserId),
                                   ReadField(*record, account_field::kUserPassword));
        reply.status = StatusFor(result.outcome);
        if (Succeeded(result.outcome))
            WriteRecord(result.account);
    }

    // has_record tells the gateway the whole record is being replaced. On success the account is
    // read back by user id; if it is not found, the reply stays successful with an empty body.
    void ModifyAccount(BodyReader& in) {
        const auto record = RecordParameter(in);
        if (!record)
            return Malformed();
        const std::string user_id = ReadField(*record, account_field::kUserId);
        AccountChange change;
        change.details = DetailsFrom(*record);
        change.has_record = true;
        const Outcome outcome = gateway.ModifyAccount(session, user_id, change);
        reply.status = StatusFor(outcome);
        if (!Succeeded(outcome))
            return;
        // Reads back what the gateway now holds.
        if (auto account = gateway.FindAccount(user_id))
            WriteRecord(*account);
    }

    // The kind and key longs go to the gateway unread here; an empty since text means no lower
    // bound.
    void GetProcessedMessage(BodyReader& in) {
        auto kind = in.Long();
        auto key = in.Long();
        auto since_text = in.CString(kStringCap);
        if (in.failed())
            return Malformed();
        std::optional<TimePoint> since;
        if (!ReadDate(*since_text, since))
            return Fail(Outcome::kInvalidDate);
        const MessageResult result = gateway.GetProcessedMessage(session, *kind, *key, since);
        reply.status = StatusFor(result.outcome);
        if (!Succeeded(result.outcome))
            return;
        const Message& message = result.message;
        const SendRequest& sent = message.request;
        // Mirrors the submit_sm layout, with zeros where nothing is stored, then the final time,
        // the reference, a zero long, the state and the error code.
        writer.CString("");  // service_type
        writer.Octet(0);
        writer.Octet(0);
        writer.CString(sent.originator);
        writer.Octet(0);
        writer.Octet(0);
        writer.CString(sent.destination);
        writer.Octet(0);  // esm_class
        writer.Octet(sent.fax ? kProtocolIdFax : 0);
        writer.Octet(0);  // priority_flag
        writer.CString(sent.deferred ? FormatDateText(*sent.deferred) : "");
        writer.CString(sent.validity_end ? FormatDateText(*sent.validity_end) : "");
        writer.CString(message.final_time ? FormatDateText(*message.final_time) : "");
        writer.Long(message.reference);
        writer.Long(0);
        writer.Long(ProcessedState(message));
        writer.Long(static_cast<uint32_t>(message.error_code));
        writer.Octet(0);  // registered_delivery
        writer.Octet(sent.data_coding);
        // Always written, as one octet, and first, so first_tlv_end in this reply is the end of
        // this one-octet parameter.
        writer.Tlv(tag::kDestAddrSubunit, std::string(1, static_cast<char>(sent.delivery_target)));
        MarkTlv();
        // Ports and the e-mail notice go only when non-zero, while the payload and message-info
        // always go, even for an empty text.
        if (sent.source_port != 0)
            writer.Tlv(tag::kSourcePort, BigEndianShort(sent.source_port));
        if (sent.destination_port != 0) {
            writer.Tlv(tag::kDestinationPort, BigEndianShort(sent.destination_port));
        }
        writer.Tlv(tag::kMessagePayload, sent.text);
        writer.Tlv(tag::kMessageInfo, MessageInfo(message));
        if (sent.notice_mode != 0) {
            writer.Tlv(tag::kEmailNotice, BigEndianShort(sent.notice_mode) + sent.notice_email);
        }
        if (!sent.private_reference.empty() || !sent.destination_name.empty()) {
            writer.Tlv(tag::kReferenceAndName, ReferenceAndName(message));
        }
    }
};

}  // namespace

// Each outcome gets its protocol status. kFilesObsolete and kSystemError share 8, so a client
// cannot tell them apart.
uint32_t StatusFor(Outcome outcome) {
    switch (outcome) {
        case Outcome::kOk:
            return status::kOk;
        case Outcome::kNewerProgram:
            return status::kActivated;
        case Outcome::kFilesObsolete:  // no TCP command says it: a failure without a code
            return 8;
        case Outcome::kNotLoggedIn:
            return 4;
        case Outcome::kSystemError:
            return 8;
        case Outcome::kBadCredentials:
            return 13;
        case Outcome::kObsoleteProgram:
            return 1032;
        case Outcome::kAccountBlocked:
            return 1040;
        case Outcome::kCompanyBlocked:
            return 1041;
        case Outcome::kInvalidDestination:
            return 11;
        case Outcome::kTooManyMessages:
            return 88;
        case Outcome::kInvalidDate:
            return 97;
        case Outcome::kNoOperator:
            return 1024;
        case Outcome::kSendNotAllowed:
            return 1025;
        case Outcome::kNotEnoughCredits:
            return 1026;
        case Outcome::kNoRights:
            return 257;
        case Outcome::kIdentifierTaken:
            return 1029;
        case Outcome::kMobileInUse:
            return 1042;
        case Outcome::kInvalidAccountData:
            return 1046;
        case Outcome::kUnknownAccount:
            return 1031;
        case Outcome::kNoMessage:
            return 1027;
        case Outcome::kMalformedRequest:
            return status::kMalformed;
    }
    // Reached only for a value not named in the switch, which is answered as malformed.
    return status::kMalformed;
}

// The reply id is the request id with the reply bit set, and the sequence number is echoed, so the
// client can pair answer and request.
Reply HandleRequest(Gateway& gateway, Session& session, const PduHeader& header,
                    std::span<const uint8_t> body, const TcpOptions& options) {
    Handler handler{gateway, session, options, {}, {}};
    handler.reply.command_id = header.command_id | command::kReplyBit;
    handler.reply.sequence_number = header.sequence_number;
    BodyReader in(body);
    switch (header.command_id) {
        case command::kLogin:
            handler.Login(in);
            break;
        case command::kLogout:
            handler.Logout();
            break;
        case command::kSend:
            handler.Send(in);
            break;
        case command::kReadStatus:
            handler.ReadStatus(in);
            break;
        case command::kCreateAccount:
            handler.CreateAccount(in);
            break;
        case command::kGetAccountInfo:
            handler.GetAccountInfo(in);
            break;
        case command::kModifyAccount:
            handler.ModifyAccount(in);
            break;
        case command::kGetProcessedMessage:
            handler.GetProcessedMessage(in);
            break;
        default:
            // A generic_nack is the reply bit alone as its id, with kUnknownCommand and an empty
            // body, since no handler ran.
            handler.reply.command_id = command::kReplyBit;  // generic_nack
            handler.reply.status = status::kUnknownCommand;
            break;
    }
    handler.reply.body = handler.writer.body();
    return handler.reply;
}

}  // namespace gateway_sim
