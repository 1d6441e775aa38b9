// Unpacks SMPP PDUs with libsmpp34 (an independent implementation of the standard's PDU
// tables) and checks that it finds the same fields as the Pdu given: CheckWithLibsmpp34.
// Only with ONDAPOST_HAVE_LIBSMPP34 (the build found smpp34.h and links libsmpp34).
#pragma once

#ifdef ONDAPOST_HAVE_LIBSMPP34

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/smpp/pdu.h"

extern "C" {
#include <smpp34.h>
#include <smpp34_heap.h>
#include <smpp34_structs.h>
}

namespace libsmpp34_check {

using namespace ondapost::protocol::smpp;

// Reads a libsmpp34 C-string field up to its first NUL. Unpack zeroes the whole struct first, so a
// field the PDU left empty reads as "".
inline std::string Text(const std::uint8_t* field) {
    return reinterpret_cast<const char*>(field);
}

// Walks the linked list of optional parameters that libsmpp34 built while unpacking and releases
// each node. It reads `next` before freeing the node, since the node cannot be touched afterwards.
// A null list does nothing.
inline void FreeTlvs(tlv_t* tlv) {
    while (tlv != nullptr) {
        tlv_t* next = tlv->next;
        smpp34_free(tlv);
        tlv = next;
    }
}

// Linear search through the unpacked TLV list. When a tag occurs twice, only the first node is
// returned. Returns nullptr when the tag is absent or the list is empty.
inline const tlv_t* FindTlv(const tlv_t* tlv, std::uint16_t tag) {
    for (; tlv != nullptr; tlv = tlv->next) {
        if (tlv->tag == tag)
            return tlv;
    }
    return nullptr;
}

// Unpacks `octets` as `type` into a zeroed T and checks the header against `pdu`.
template <typename T>
inline bool Unpack(std::uint32_t type, const std::vector<std::uint8_t>& octets, const Pdu& pdu,
                   T* out) {
    // Zeroing gives the TLV list pointer a null start, which FreeTlvs and FindTlv need when the
    // PDU has no optional parameters. It also ends every string field with a NUL.
    std::memset(out, 0, sizeof(T));
    // libsmpp34 takes the buffer length as an int.
    const int result = smpp34_unpack(type, out, octets.data(), static_cast<int>(octets.size()));
    // The library's error text goes into the failure message. The header checks below still run
    // even when unpacking failed.
    EXPECT_EQ(result, 0) << smpp34_strerror;
    // The length libsmpp34 reads from the header must equal the number of octets given, so a
    // miscounted command_length fails here.
    EXPECT_EQ(out->command_length, octets.size());
    EXPECT_EQ(out->command_id, pdu.header.commandId);
    EXPECT_EQ(out->command_status, pdu.header.commandStatus);
    EXPECT_EQ(out->sequence_number, pdu.header.sequenceNumber);
    // Callers check the body only when unpacking succeeded, because a failed unpack may leave the
    // struct partly filled.
    return result == 0;
}

// T is one of the three bind structs, which share these field names. Every mandatory bind field is
// compared with the Bind alternative of the Pdu's body.
template <typename T>
inline void CheckBind(const std::vector<std::uint8_t>& octets, const Pdu& pdu) {
    T unpacked;
    if (!Unpack(pdu.header.commandId, octets, pdu, &unpacked))
        return;
    // std::get throws std::bad_variant_access when the body holds another alternative, which fails
    // the test.
    const Bind& bind = std::get<Bind>(pdu.body);
    EXPECT_EQ(Text(unpacked.system_id), bind.systemId);
    EXPECT_EQ(Text(unpacked.password), bind.password);
    EXPECT_EQ(Text(unpacked.system_type), bind.systemType);
    EXPECT_EQ(unpacked.interface_version, bind.interfaceVersion);
    EXPECT_EQ(unpacked.addr_ton, bind.addrTon);
    EXPECT_EQ(unpacked.addr_npi, bind.addrNpi);
    EXPECT_EQ(Text(unpacked.address_range), bind.addressRange);
}

// Compares system_id and checks that sc_interface_version is present on both sides or absent on
// both.
template <typename T>
inline void CheckBindResp(const std::vector<std::uint8_t>& octets, const Pdu& pdu) {
    T unpacked;
    if (!Unpack(pdu.header.commandId, octets, pdu, &unpacked))
        return;
    const BindResp& resp = std::get<BindResp>(pdu.body);
    EXPECT_EQ(Text(unpacked.system_id), resp.systemId);
    const tlv_t* version = FindTlv(unpacked.tlv, TLVID_sc_interface_version);
    // Presence is compared first, so a TLV found on only one side fails on its own line.
    EXPECT_EQ(version != nullptr, resp.params.scInterfaceVersion.has_value());
    // The value is read only when both sides have it, which keeps the optional from being
    // dereferenced while empty.
    if (version != nullptr && resp.params.scInterfaceVersion) {
        EXPECT_EQ(version->value.val08, *resp.params.scInterfaceVersion);
    }
    FreeTlvs(unpacked.tlv);
}

// Shared by submit_sm and deliver_sm, whose structs use the same names for these mandatory fields.
template <typename T>
inline void CheckShortMessage(const std::vector<std::uint8_t>& octets, const Pdu& pdu) {
    T unpacked;
    if (!Unpack(pdu.header.commandId, octets, pdu, &unpacked))
        return;
    const ShortMessage& message = std::get<ShortMessage>(pdu.body);
    EXPECT_EQ(Text(unpacked.service_type), message.serviceType);
    EXPECT_EQ(unpacked.source_addr_ton, message.source.ton);
    EXPECT_EQ(unpacked.source_addr_npi, message.source.npi);
    EXPECT_EQ(Text(unpacked.source_addr), message.source.address);
    EXPECT_EQ(unpacked.dest_addr_ton, message.destination.ton);
    EXPECT_EQ(unpacked.dest_addr_npi, message.destination.npi);
    EXPECT_EQ(Text(unpacked.destination_addr), message.destination.address);
    EXPECT_EQ(unpacked.esm_class, message.esmClass);
    EXPECT_EQ(unpacked.protocol_id, message.protocolId);
    EXPECT_EQ(unpacked.priority_flag, message.priorityFlag);
    EXPECT_EQ(Text(unpacked.schedule_delivery_time), message.scheduleDeliveryTime);
    EXPECT_EQ(Text(unpacked.validity_period), message.validityPeriod);
    EXPECT_EQ(unpacked.registered_delivery, message.registeredDelivery);
    EXPECT_EQ(unpacked.replace_if_present_flag, message.replaceIfPresentFlag);
    EXPECT_EQ(unpacked.data_coding, message.dataCoding);
    EXPECT_EQ(unpacked.sm_default_msg_id, message.smDefaultMsgId);
    // A differing length ends the check here. The octet comparison below uses the unpacked length
    // for both bounds.
    ASSERT_EQ(unpacked.sm_length, message.shortMessage.size());
    EXPECT_EQ(std::vector<std::uint8_t>(unpacked.short_message,
                                        unpacked.short_message + unpacked.sm_length),
              message.shortMessage);

    // Each optional parameter is checked only when the Pdu carries it. A TLV that libsmpp34 found
    // but the Pdu lacks is not reported.
    const OptionalParams& params = message.params;
    if (params.messagePayload) {
        const tlv_t* tlv = FindTlv(unpacked.tlv, TLVID_message_payload);
        // ASSERT returns from the function before a missing TLV could be dereferenced.
        ASSERT_NE(tlv, nullptr);
        // message_payload is compared as raw octets over the TLV's own length.
        EXPECT_EQ(std::vector<std::uint8_t>(tlv->value.octet, tlv->value.octet + tlv->length),
                  *params.messagePayload);
    }
    if (params.userMessageReference) {
        const tlv_t* tlv = FindTlv(unpacked.tlv, TLVID_user_message_reference);
        ASSERT_NE(tlv, nullptr);
        EXPECT_EQ(tlv->value.val16, *params.userMessageReference);
    }
    if (params.receiptedMessageId) {
        const tlv_t* tlv = FindTlv(unpacked.tlv, TLVID_receipted_message_id);
        ASSERT_NE(tlv, nullptr);
        // receipted_message_id is a C-string inside the TLV, read up to its NUL.
        EXPECT_EQ(Text(tlv->value.octet), *params.receiptedMessageId);
    }
    if (params.messageState) {
        const tlv_t* tlv = FindTlv(unpacked.tlv, TLVID_message_state);
        ASSERT_NE(tlv, nullptr);
        EXPECT_EQ(tlv->value.val08, *params.messageState);
    }
    if (params.networkErrorCode) {
        const tlv_t* tlv = FindTlv(unpacked.tlv, TLVID_network_error_code);
        ASSERT_NE(tlv, nullptr);
        // network_error_code is three octets: the network type, then a big-endian error code. For
        // example, octets 03 01 02 give type 3 and code 0x0102 = 258.
        EXPECT_EQ(tlv->value.octet[0], params.networkErrorCode->networkType);
        EXPECT_EQ((tlv->value.octet[1] << 8) | tlv->value.octet[2],
                  params.networkErrorCode->errorCode);
    }
    FreeTlvs(unpacked.tlv);
}

// For PDUs with no body. Unpack's header checks are all there is to compare, so its result is not
// needed.
template <typename T>
inline void CheckHeaderOnly(const std::vector<std::uint8_t>& octets, const Pdu& pdu) {
    T unpacked;
    Unpack(pdu.header.commandId, octets, pdu, &unpacked);
}

// Picks the libsmpp34 struct that matches the Pdu's command id and the body alternative it must
// hold. Any command without a case adds a failure, so an unhandled command cannot pass silently.
inline void CheckWithLibsmpp34(const std::vector<std::uint8_t>& octets, const Pdu& pdu) {
    switch (pdu.header.commandId) {
        case kBindTransmitter:
            return CheckBind<bind_transmitter_t>(octets, pdu);
        case kBindReceiver:
            return CheckBind<bind_receiver_t>(octets, pdu);
        case kBindTransceiver:
            return CheckBind<bind_transceiver_t>(octets, pdu);
        case kBindTransmitterResp:
            return CheckBindResp<bind_transmitter_resp_t>(octets, pdu);
        case kBindReceiverResp:
            return CheckBindResp<bind_receiver_resp_t>(octets, pdu);
        case kBindTransceiverResp:
            return CheckBindResp<bind_transceiver_resp_t>(octets, pdu);
        case kSubmitSm:
            return CheckShortMessage<submit_sm_t>(octets, pdu);
        case kDeliverSm:
            return CheckShortMessage<deliver_sm_t>(octets, pdu);
        // submit_sm_resp and deliver_sm_resp both carry a MessageIdResp body and compare only its
        // message_id.
        case kSubmitSmResp: {
            submit_sm_resp_t unpacked;
            if (Unpack(kSubmitSmResp, octets, pdu, &unpacked)) {
                EXPECT_EQ(Text(unpacked.message_id), std::get<MessageIdResp>(pdu.body).messageId);
            }
            return;
        }
        case kDeliverSmResp: {
            deliver_sm_resp_t unpacked;
            if (Unpack(kDeliverSmResp, octets, pdu, &unpacked)) {
                EXPECT_EQ(Text(unpacked.message_id), std::get<MessageIdResp>(pdu.body).messageId);
            }
            return;
        }
        // query_sm compares the message id and the source address with its type of number and
        // numbering plan.
        case kQuerySm: {
            query_sm_t unpacked;
            if (!Unpack(kQuerySm, octets, pdu, &unpacked))
                return;
            const QuerySm& query = std::get<QuerySm>(pdu.body);
            EXPECT_EQ(Text(unpacked.message_id), query.messageId);
            EXPECT_EQ(unpacked.source_addr_ton, query.source.ton);
            EXPECT_EQ(unpacked.source_addr_npi, query.source.npi);
            EXPECT_EQ(Text(unpacked.source_addr), query.source.address);
            return;
        }
        // query_sm_resp compares the final date as text and the message state and error code as
        // numbers.
        case kQuerySmResp: {
            query_sm_resp_t unpacked;
            if (!Unpack(kQuerySmResp, octets, pdu, &unpacked))
                return;
            const QuerySmResp& resp = std::get<QuerySmResp>(pdu.body);
            EXPECT_EQ(Text(unpacked.message_id), resp.messageId);
            EXPECT_EQ(Text(unpacked.final_date), resp.finalDate);
            EXPECT_EQ(unpacked.message_state, resp.messageState);
            EXPECT_EQ(unpacked.error_code, resp.errorCode);
            return;
        }
        case kEnquireLink:
            return CheckHeaderOnly<enquire_link_t>(octets, pdu);
        case kEnquireLinkResp:
            return CheckHeaderOnly<enquire_link_resp_t>(octets, pdu);
        case kUnbind:
            return CheckHeaderOnly<unbind_t>(octets, pdu);
        case kUnbindResp:
            return CheckHeaderOnly<unbind_resp_t>(octets, pdu);
        case kGenericNack:
            return CheckHeaderOnly<generic_nack_t>(octets, pdu);
        // Reached for any command id without a case above.
        default:
            ADD_FAILURE() << "no libsmpp34 check for command " << pdu.header.commandId;
    }
}

}  // namespace libsmpp34_check

#endif
