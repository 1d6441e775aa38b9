/*
 * Encodes and decodes PDUs of the SMPP 3.4 provider protocol. A Pdu is a 16-octet big-endian
 * header plus a Body variant. BodyIndexOf ties each command id to the alternative of Body it
 * carries, and both directions use it. PduWriter appends fields to an output vector. When a field
 * fails, the writer records an error and keeps appending, and WritePdu then empties the whole
 * output, so a PDU comes out whole or not at all. BodyReader reads through a FieldReader over the
 * body. After its first error every further read fails without consuming anything, so ReadBody can
 * issue the reads in sequence and check once. Reading errors map onto nack statuses and texts at
 * the end.
 */
#include "protocol/smpp/pdu.h"

#include <cstring>
#include <string_view>

#include "protocol/field_reader.h"
#include "protocol/smpp/command_status.h"

namespace ondapost::protocol::smpp {

namespace {

// ---- Writing ----

class PduWriter {
  public:
    // The writer does not own the vector. The multi-octet fields below go out big-endian, as the
    // protocol's header and parameters require.
    explicit PduWriter(std::vector<std::uint8_t>* out) : out_(out) {}

    void Byte(std::uint8_t value) { out_->push_back(value); }
    void Short(std::uint16_t value) {
        out_->push_back(static_cast<std::uint8_t>(value >> 8));
        out_->push_back(static_cast<std::uint8_t>(value));
    }
    void Long(std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out_->push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void Bytes(const std::uint8_t* data, std::size_t count) {
        out_->insert(out_->end(), data, data + count);
    }
    // A C-octet string of at most `size` octets, its NUL included.
    bool String(const std::string& text, std::size_t size) {
        // `size` counts the NUL, so text.size() must be at most size - 1. An embedded NUL is
        // refused because it would end the string early on the wire. Each failure sets error_,
        // which replaces any earlier code.
        if (text.size() >= size || text.find('\0') != std::string::npos) {
            error_ = WriteError::kFieldTooLong;
            return false;
        }
        Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        Byte(0);
        return true;
    }
    // An absolute or relative time: empty, or the 16 characters "YYMMDDhhmmsstnnp".
    bool Time(const std::string& text) {
        // The 16 characters plus the NUL exactly fill kTimeSize (17), so String's own check passes
        // for any valid time.
        if (!text.empty() && text.size() != kTimeSize - 1) {
            error_ = WriteError::kBadTime;
            return false;
        }
        return String(text, kTimeSize);
    }
    bool Param(std::uint16_t tag, const std::uint8_t* value, std::size_t length) {
        // The length field is 16 bits, so a longer value cannot be announced. On refusal nothing
        // at all is written.
        if (length > 0xFFFF) {
            error_ = WriteError::kValueTooLong;
            return false;
        }
        Short(tag);
        Short(static_cast<std::uint16_t>(length));
        Bytes(value, length);
        return true;
    }
    // These helpers ignore Param's result, because a 1- or 2-octet value can never exceed the
    // limit.
    void ParamByte(std::uint16_t tag, std::uint8_t value) { Param(tag, &value, 1); }
    void ParamShort(std::uint16_t tag, std::uint16_t value) {
        const std::uint8_t octets[2] = {static_cast<std::uint8_t>(value >> 8),
                                        static_cast<std::uint8_t>(value)};
        Param(tag, octets, 2);
    }

    // Records a failure found outside the field methods. Like them, it overwrites any earlier
    // error.
    void Fail(WriteError error) { error_ = error; }
    WriteError error() const { return error_; }

  private:
    std::vector<std::uint8_t>* out_;
    WriteError error_ = WriteError::kNone;
};

// The destination address goes out as TON, NPI, and then the address as a string of at most 20
// characters.
void WriteAddress(PduWriter* writer, const Address& address) {
    writer->Byte(address.ton);
    writer->Byte(address.npi);
    writer->String(address.address, kAddressSize);
}

// Parameters are written in this fixed order, each only when its optional holds a value.
void WriteParams(PduWriter* writer, const OptionalParams& params) {
    if (params.userMessageReference)
        writer->ParamShort(kTagUserMessageReference, *params.userMessageReference);
    if (params.sarMsgRefNum)
        writer->ParamShort(kTagSarMsgRefNum, *params.sarMsgRefNum);
    if (params.sarTotalSegments)
        writer->ParamByte(kTagSarTotalSegments, *params.sarTotalSegments);
    if (params.sarSegmentSeqnum)
        writer->ParamByte(kTagSarSegmentSeqnum, *params.sarSegmentSeqnum);
    if (params.scInterfaceVersion)
        writer->ParamByte(kTagScInterfaceVersion, *params.scInterfaceVersion);
    if (params.receiptedMessageId) {
        const std::string& id = *params.receiptedMessageId;
        // Up to 64 characters are allowed, plus the NUL, for 65 octets. A failure returns before
        // the remaining parameters are written, and WritePdu discards the output anyway.
        if (id.size() >= kMessageIdSize || id.find('\0') != std::string::npos) {
            writer->Fail(WriteError::kValueTooLong);
            return;
        }
        // A C-octet string: the NUL travels inside the value.
        writer->Param(kTagReceiptedMessageId, reinterpret_cast<const std::uint8_t*>(id.c_str()),
                      id.size() + 1);
    }
    // Three octets: the network type, then the error code high byte first.
    if (params.networkErrorCode) {
        const std::uint8_t octets[3] = {
            params.networkErrorCode->networkType,
            static_cast<std::uint8_t>(params.networkErrorCode->errorCode >> 8),
            static_cast<std::uint8_t>(params.networkErrorCode->errorCode)};
        writer->Param(kTagNetworkErrorCode, octets, 3);
    }
    if (params.messageState)
        writer->ParamByte(kTagMessageState, *params.messageState);
    if (params.messagePayload)
        writer->Param(kTagMessagePayload, params.messagePayload->data(),
                      params.messagePayload->size());
}

void WriteShortMessage(PduWriter* writer, const ShortMessage& message) {
    // The length must fit in the one-octet sm_length and stay at or below 254.
    if (message.shortMessage.size() > kMaxShortMessage) {
        writer->Fail(WriteError::kShortMessageTooLong);
        return;
    }
    // A text may travel either in short_message or in message_payload, not in both. An empty
    // short_message with a payload is accepted.
    if (!message.shortMessage.empty() && message.params.messagePayload) {
        writer->Fail(WriteError::kBothPayloads);
        return;
    }
    writer->String(message.serviceType, kServiceTypeSize);
    WriteAddress(writer, message.source);
    WriteAddress(writer, message.destination);
    writer->Byte(message.esmClass);
    writer->Byte(message.protocolId);
    writer->Byte(message.priorityFlag);
    writer->Time(message.scheduleDeliveryTime);
    writer->Time(message.validityPeriod);
    writer->Byte(message.registeredDelivery);
    writer->Byte(message.replaceIfPresentFlag);
    writer->Byte(message.dataCoding);
    writer->Byte(message.smDefaultMsgId);
    // The cast is safe because the size was checked against 254 above.
    writer->Byte(static_cast<std::uint8_t>(message.shortMessage.size()));
    writer->Bytes(message.shortMessage.data(), message.shortMessage.size());
    WriteParams(writer, message.params);
}

// The body kind each command carries, as the index of its alternative in Body.
int BodyIndexOf(std::uint32_t commandId) {
    // 1 Bind, 2 BindResp, 3 ShortMessage, 4 MessageIdResp, 5 QuerySm, 6 QuerySmResp, and 0 the
    // empty monostate. These numbers must follow the order of Body's alternatives, because
    // WritePdu compares them with body.index() and ReadBody switches on them. Ids not listed give
    // -1.
    switch (commandId) {
        case kBindReceiver:
        case kBindTransmitter:
        case kBindTransceiver:
            return 1;
        case kBindReceiverResp:
        case kBindTransmitterResp:
        case kBindTransceiverResp:
            return 2;
        case kSubmitSm:
        case kDeliverSm:
            return 3;
        case kSubmitSmResp:
        case kDeliverSmResp:
            return 4;
        case kQuerySm:
            return 5;
        case kQuerySmResp:
            return 6;
        case kEnquireLink:
        case kEnquireLinkResp:
        case kUnbind:
        case kUnbindResp:
        case kGenericNack:
            return 0;
        default:
            return -1;
    }
}

// A refused bind or message is answered with the header alone: the standard returns no body
// for these responses when command_status is not ESME_ROK.
bool AnswersWithHeaderOnly(const Header& header) {
    if (header.commandStatus == kStatusOk)
        return false;
    switch (header.commandId) {
        case kBindReceiverResp:
        case kBindTransmitterResp:
        case kBindTransceiverResp:
        case kSubmitSmResp:
        case kDeliverSmResp:
            return true;
        default:
            return false;
    }
}

// Writes the fields of the alternative that is held. A monostate, which commands with no body
// hold, writes nothing.
void WriteBody(PduWriter* writer, const Body& body) {
    if (const auto* bind = std::get_if<Bind>(&body)) {
        writer->String(bind->systemId, kSystemIdSize);
        writer->String(bind->password, kPasswordSize);
        writer->String(bind->systemType, kSystemTypeSize);
        writer->Byte(bind->interfaceVersion);
        writer->Byte(bind->addrTon);
        writer->Byte(bind->addrNpi);
        writer->String(bind->addressRange, kAddressRangeSize);
    } else if (const auto* bindResp = std::get_if<BindResp>(&body)) {
        writer->String(bindResp->systemId, kSystemIdSize);
        WriteParams(writer, bindResp->params);
    } else if (const auto* message = std::get_if<ShortMessage>(&body)) {
        WriteShortMessage(writer, *message);
    } else if (const auto* idResp = std::get_if<MessageIdResp>(&body)) {
        writer->String(idResp->messageId, kMessageIdSize);
    } else if (const auto* query = std::get_if<QuerySm>(&body)) {
        writer->String(query->messageId, kMessageIdSize);
        WriteAddress(writer, query->source);
    } else if (const auto* queryResp = std::get_if<QuerySmResp>(&body)) {
        writer->String(queryResp->messageId, kMessageIdSize);
        writer->Time(queryResp->finalDate);
        writer->Byte(queryResp->messageState);
        writer->Byte(queryResp->errorCode);
    }
}

// ---- Reading ----

std::uint32_t Big32(const std::uint8_t* at) {
    // Assembles a big-endian 32-bit value from four octets. The caller must make sure four octets
    // are there.
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

// Reads fields from a body, keeping the first error. Once error_ is set, every read returns false
// and leaves the position where the failure happened.
class BodyReader {
  public:
    BodyReader(const std::uint8_t* begin, const std::uint8_t* end) : fields_(begin, end) {}

    bool AtEnd() const { return fields_.AtEnd(); }

    bool Byte(std::uint8_t* value) { return Check(fields_.Byte(value)); }
    // A C-octet string of at most `size` octets, its NUL included.
    bool String(std::string* text, std::size_t size) {
        // Reads through a copy of the reader, so that a missing NUL or a too-long string leaves
        // fields_ unmoved. The octet count is the drop in Remaining(), NUL included. For example,
        // "abc" takes 4 octets, which fits kSystemIdSize (16). A 16-character system id takes 17
        // and is refused.
        if (error_ != ReadError::kNone)
            return false;
        const std::size_t remaining = fields_.Remaining();
        const char* start = nullptr;
        FieldReader probe = fields_;
        if (!probe.StringInPlace(&start)) {
            error_ = ReadError::kUnterminatedString;
            return false;
        }
        const std::size_t octets = remaining - probe.Remaining();  // NUL included
        if (octets > size) {
            error_ = ReadError::kStringTooLong;
            return false;
        }
        // octets - 1 drops the NUL, so the text never contains it.
        text->assign(start, octets - 1);
        fields_ = probe;
        return true;
    }
    bool Address(smpp::Address* address) {
        return Byte(&address->ton) && Byte(&address->npi) &&
               String(&address->address, kAddressSize);
    }
    // The remaining octets are checked before the resize, so a count past the body fails without
    // growing the vector.
    bool Octets(std::vector<std::uint8_t>* out, std::size_t count) {
        if (error_ != ReadError::kNone)
            return false;
        if (fields_.Remaining() < count) {
            error_ = ReadError::kShortMessageLength;
            return false;
        }
        out->resize(count);
        return fields_.Bytes(out->data(), count);
    }
    bool Params(OptionalParams* params);

    ReadError error() const { return error_; }

  private:
    // Used by Byte. A read that failed because the body ran out becomes kTruncatedField, unless an
    // earlier error is already held.
    bool Check(bool read) {
        if (error_ != ReadError::kNone)
            return false;
        if (!read)
            error_ = ReadError::kTruncatedField;
        return read;
    }
    bool Param(std::uint16_t tag, FieldReader value, OptionalParams* params);

    FieldReader fields_;
    ReadError error_ = ReadError::kNone;
};

// Reads tag-length-value parameters until the body ends or an error is set. A tag or length cut
// off, or a value running past the end, gives kParamPastEnd. A known tag with the wrong length
// gives kParamBadLength and ends the loop.
bool BodyReader::Params(OptionalParams* params) {
    while (error_ == ReadError::kNone && !fields_.AtEnd()) {
        std::uint16_t tag = 0;
        std::uint16_t length = 0;
        FieldReader value(nullptr, nullptr);
        // Take splits the value off into its own reader and advances past it, so the loop moves on
        // whatever Param does with the value.
        if (!fields_.Short(&tag) || !fields_.Short(&length) || !fields_.Take(length, &value)) {
            error_ = ReadError::kParamPastEnd;
            return false;
        }
        if (!Param(tag, value, params))
            error_ = ReadError::kParamBadLength;
    }
    return error_ == ReadError::kNone;
}

// A tag that appears twice keeps the value from its later occurrence. `value` covers exactly the
// parameter's octets, so its Remaining() is the length that was announced.
bool BodyReader::Param(std::uint16_t tag, FieldReader value, OptionalParams* params) {
    const std::size_t length = value.Remaining();
    switch (tag) {
        // The payload may have any length, including 0.
        case kTagMessagePayload: {
            std::vector<std::uint8_t> payload(length);
            value.Bytes(payload.data(), length);
            params->messagePayload = std::move(payload);
            return true;
        }
        case kTagReceiptedMessageId: {
            // 1 to 65 octets are allowed. Copying into a string of that length and then cutting at
            // the first NUL handles both a NUL sent inside the value and one that was left out.
            if (length == 0 || length > kMessageIdSize)
                return false;
            std::string id(length, '\0');
            value.Bytes(id.data(), length);
            // A C-octet string: the NUL is part of the value, but some SMSCs leave it out.
            id.resize(std::strlen(id.c_str()));
            params->receiptedMessageId = std::move(id);
            return true;
        }
        case kTagMessageState:
        case kTagSarTotalSegments:
        case kTagSarSegmentSeqnum:
        case kTagScInterfaceVersion: {
            std::uint8_t octet = 0;
            // Each of these tags must be exactly one octet, and the tag then selects which field
            // receives it.
            if (length != 1 || !value.Byte(&octet))
                return false;
            if (tag == kTagMessageState)
                params->messageState = octet;
            else if (tag == kTagSarTotalSegments)
                params->sarTotalSegments = octet;
            else if (tag == kTagSarSegmentSeqnum)
                params->sarSegmentSeqnum = octet;
            else
                params->scInterfaceVersion = octet;
            return true;
        }
        case kTagSarMsgRefNum:
        case kTagUserMessageReference: {
            // Each is exactly two octets, read high byte first.
            std::uint16_t number = 0;
            if (length != 2 || !value.Short(&number))
                return false;
            if (tag == kTagSarMsgRefNum)
                params->sarMsgRefNum = number;
            else
                params->userMessageReference = number;
            return true;
        }
        case kTagNetworkErrorCode: {
            // Three octets: the network type, then a 16-bit error code.
            NetworkErrorCode code;
            if (length != 3 || !value.Byte(&code.networkType) || !value.Short(&code.errorCode))
                return false;
            params->networkErrorCode = code;
            return true;
        }
        default:
            return true;  // a parameter we do not use: its length already skipped it
    }
}

// Reads the fixed fields of the body kind chosen by the command id, one after another. The
// reader's sticky error means only the first failure is reported. Cases 2 and 3 read their own
// parameters and return early. The others fall through to the trailing parameter scan below.
ReadError ReadBody(std::uint32_t commandId, std::uint32_t status, BodyReader* reader, Body* body) {
    switch (BodyIndexOf(commandId)) {
        case 1: {
            Bind bind;
            reader->String(&bind.systemId, kSystemIdSize);
            reader->String(&bind.password, kPasswordSize);
            reader->String(&bind.systemType, kSystemTypeSize);
            reader->Byte(&bind.interfaceVersion);
            reader->Byte(&bind.addrTon);
            reader->Byte(&bind.addrNpi);
            reader->String(&bind.addressRange, kAddressRangeSize);
            *body = std::move(bind);
            break;
        }
        case 2: {
            // The body is read unless the status is an error and nothing follows the header. An
            // error answer that does carry a body is still read.
            BindResp resp;
            // A refused bind may come back with a header only.
            if (!(status != kStatusOk && reader->AtEnd())) {
                reader->String(&resp.systemId, kSystemIdSize);
                reader->Params(&resp.params);
            }
            *body = std::move(resp);
            return reader->error();
        }
        case 3: {
            ShortMessage message;
            std::uint8_t smLength = 0;
            reader->String(&message.serviceType, kServiceTypeSize);
            reader->Address(&message.source);
            reader->Address(&message.destination);
            reader->Byte(&message.esmClass);
            reader->Byte(&message.protocolId);
            reader->Byte(&message.priorityFlag);
            reader->String(&message.scheduleDeliveryTime, kTimeSize);
            reader->String(&message.validityPeriod, kTimeSize);
            reader->Byte(&message.registeredDelivery);
            reader->Byte(&message.replaceIfPresentFlag);
            reader->Byte(&message.dataCoding);
            reader->Byte(&message.smDefaultMsgId);
            // sm_length is checked against 254 only when no earlier field failed, so an earlier
            // error is the one reported. Octets then checks that the body holds that many octets.
            reader->Byte(&smLength);
            if (reader->error() == ReadError::kNone && smLength > kMaxShortMessage)
                return ReadError::kShortMessageLength;
            reader->Octets(&message.shortMessage, smLength);
            reader->Params(&message.params);
            *body = std::move(message);
            return reader->error();
        }
        case 4: {
            // The id is read only when octets follow the header, whatever the status. An empty
            // body leaves messageId empty.
            MessageIdResp resp;
            // An error answer may have no body; deliver_sm_resp's id is often left out too.
            if (!reader->AtEnd())
                reader->String(&resp.messageId, kMessageIdSize);
            *body = std::move(resp);
            break;
        }
        case 5: {
            QuerySm query;
            reader->String(&query.messageId, kMessageIdSize);
            reader->Address(&query.source);
            *body = std::move(query);
            break;
        }
        case 6: {
            QuerySmResp resp;
            // Same rule as the bind response: the fields are skipped only for an error status with
            // an empty body.
            if (!(status != kStatusOk && reader->AtEnd())) {
                reader->String(&resp.messageId, kMessageIdSize);
                reader->String(&resp.finalDate, kTimeSize);
                reader->Byte(&resp.messageState);
                reader->Byte(&resp.errorCode);
            }
            *body = std::move(resp);
            break;
        }
        // enquire_link, unbind, their responses and generic_nack carry no fixed fields.
        case 0:
            *body = std::monostate{};
            break;
        default:
            return ReadError::kUnknownCommand;
    }
    // What follows the fixed fields is read as optional parameters (later versions of the
    // protocol add some to every PDU), so that a stray length still gets caught.
    OptionalParams ignored;
    // Any octets left over must parse as whole parameters. For example, two stray octets after an
    // enquire_link read as a tag with no length and give kParamPastEnd.
    reader->Params(&ignored);
    return reader->error();
}

}  // namespace

// Checks the command, the body alternative and the sequence number before writing anything, then
// writes the header with a zero length and the body. The real length is filled in last. On any
// error the output is left empty.
WriteError WritePdu(const Pdu& pdu, std::vector<std::uint8_t>* out) {
    // Cleared first, so every early return also leaves the output empty.
    out->clear();
    const int expected = BodyIndexOf(pdu.header.commandId);
    if (expected < 0)
        return WriteError::kUnknownCommand;
    if (static_cast<int>(pdu.body.index()) != expected)
        return WriteError::kBodyMismatch;
    // Sequence number 0 is allowed only for generic_nack, matching the check in ReadHeader.
    if (pdu.header.sequenceNumber == 0 && pdu.header.commandId != kGenericNack)
        return WriteError::kSequenceZero;
    PduWriter writer(out);
    writer.Long(0);  // command_length, filled below
    writer.Long(pdu.header.commandId);
    writer.Long(pdu.header.commandStatus);
    writer.Long(pdu.header.sequenceNumber);
    // A non-OK bind, submit_sm or deliver_sm response sends the header alone, even when the Body
    // holds fields.
    if (!AnswersWithHeaderOnly(pdu.header))
        WriteBody(&writer, pdu.body);
    WriteError error = writer.error();
    // The size limit is checked only after a clean write, so a field error keeps its own code.
    if (error == WriteError::kNone && out->size() > kMaxPduLength)
        error = WriteError::kPduTooLong;
    if (error != WriteError::kNone) {
        out->clear();
        return error;
    }
    const auto length = static_cast<std::uint32_t>(out->size());
    // command_length counts the whole PDU, header included, written big-endian into the first four
    // octets. For example, an enquire_link of 16 octets gives 00 00 00 10.
    for (std::size_t i = 0; i < 4; ++i)
        (*out)[i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    return WriteError::kNone;
}

// Needs only the first 16 octets, so it can be used on the start of a stream to learn how long the
// PDU is. *header is left untouched when the length is below 16 or above kMaxPduLength. On
// kSequenceZero it has already been filled, so the caller still sees the id and sequence number
// that were read.
ReadError ReadHeader(const std::uint8_t* data, std::size_t size, Header* header) {
    if (size < kHeaderSize)
        return ReadError::kTooShort;
    Header read;
    read.commandLength = Big32(data);
    read.commandId = Big32(data + 4);
    read.commandStatus = Big32(data + 8);
    read.sequenceNumber = Big32(data + 12);
    if (read.commandLength < kHeaderSize)
        return ReadError::kTooShort;
    if (read.commandLength > kMaxPduLength)
        return ReadError::kTooLong;
    *header = read;
    // generic_nack answers a PDU it could not read with sequence 0; nothing else may.
    if (read.sequenceNumber == 0 && read.commandId != kGenericNack)
        return ReadError::kSequenceZero;
    return ReadError::kNone;
}

// The Pdu is reset first, so a failed read leaves a default header and an empty body, apart from
// what ReadHeader stored. `size` must be exactly the announced command_length, with no bytes short
// or extra.
ReadError ReadPdu(const std::uint8_t* data, std::size_t size, Pdu* pdu) {
    pdu->header = Header{};
    pdu->body = std::monostate{};
    const ReadError headerError = ReadHeader(data, size, &pdu->header);
    if (headerError != ReadError::kNone)
        return headerError;
    if (size != pdu->header.commandLength)
        return ReadError::kLengthMismatch;
    BodyReader reader(data + kHeaderSize, data + size);
    return ReadBody(pdu->header.commandId, pdu->header.commandStatus, &reader, &pdu->body);
}

// Maps each read error to the command_status of the nack that answers it. Failures of length and
// string framing share ESME_RINVCMDLEN.
std::uint32_t NackStatusFor(ReadError error) {
    switch (error) {
        case ReadError::kNone:
            return kStatusOk;
        case ReadError::kUnknownCommand:
            return kStatusInvalidCmdId;
        case ReadError::kTooShort:
        case ReadError::kTooLong:
        case ReadError::kLengthMismatch:
        case ReadError::kTruncatedField:
        case ReadError::kUnterminatedString:
        case ReadError::kStringTooLong:
            return kStatusInvalidCmdLength;
        case ReadError::kShortMessageLength:
            return kStatusInvalidMsgLength;
        case ReadError::kParamPastEnd:
            return kStatusInvalidOptionalParams;
        case ReadError::kParamBadLength:
            return kStatusInvalidParamLength;
        case ReadError::kSequenceZero:
            return kStatusSystemError;
    }
    // Reached only by a value outside the enumerators, since every enumerator returns inside the
    // switch.
    return kStatusSystemError;
}

// Gives a fixed English text for each read error, for logs. A value outside the enumerators gets
// the generic text at the end.
const char* ReadErrorText(ReadError error) {
    switch (error) {
        case ReadError::kNone:
            return "no error";
        case ReadError::kTooShort:
            return "PDU shorter than its 16-octet header";
        case ReadError::kTooLong:
            return "command_length above the largest PDU taken";
        case ReadError::kLengthMismatch:
            return "command_length does not match the octets received";
        case ReadError::kSequenceZero:
            return "sequence number 0";
        case ReadError::kUnknownCommand:
            return "unknown command id";
        case ReadError::kTruncatedField:
            return "body ends inside a field";
        case ReadError::kUnterminatedString:
            return "string without its terminating NUL";
        case ReadError::kStringTooLong:
            return "string over its maximum length";
        case ReadError::kShortMessageLength:
            return "sm_length past the body or over 254";
        case ReadError::kParamPastEnd:
            return "optional parameter running past the end of the PDU";
        case ReadError::kParamBadLength:
            return "optional parameter with a wrong length";
    }
    return "unknown read error";
}

}  // namespace ondapost::protocol::smpp
