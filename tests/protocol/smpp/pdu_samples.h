// One hand-written sample of every PDU kind we write or read, with the value it stands for.
// The octets follow the PDU tables of SMPP 3.4 field by field; the lengths were counted by
// hand.
#pragma once

#include <string>
#include <vector>

#include "octets.h"
#include "protocol/smpp/pdu.h"

namespace ondapost::protocol::smpp::testing {

// Pairs a PDU value with the exact octets it must be written as, so one list drives both the
// writer test and the reader test.
struct PduSample {
    std::string name;
    Pdu pdu;
    std::vector<std::uint8_t> octets;
};

// commandLength is left at 0 here; the add helper in PduSamples fills it in from the octet count.
inline Pdu MakePdu(std::uint32_t commandId, std::uint32_t status, std::uint32_t sequence,
                   Body body) {
    Pdu pdu;
    pdu.header = Header{0, commandId, status, sequence};
    pdu.body = std::move(body);
    return pdu;
}

inline std::vector<PduSample> PduSamples() {
    std::vector<PduSample> samples;
    // Taking commandLength from the parsed octets makes the expected value agree with the first
    // header field only if the hand-counted length matches the octets given, so a miscount fails
    // both the write and the read test.
    auto add = [&](std::string name, Pdu pdu, const char* octets) {
        PduSample sample{std::move(name), std::move(pdu), Octets(octets)};
        sample.pdu.header.commandLength = static_cast<std::uint32_t>(sample.octets.size());
        samples.push_back(std::move(sample));
    };

    // The fields land in the octets in the order shown, the empty last string as a lone 00; the
    // length is 16 + 10 + 9 + 8 + 3 + 1 = 47 = 0x2F.
    Bind transmitter{"SMPP3TEST", "secret08", "SUBMIT1", 0x34, 0x01, 0x01, ""};
    add("bind_transmitter", MakePdu(kBindTransmitter, 0, 1, transmitter),
        R"(0000002F 00000002 00000000 00000001
           "SMPP3TEST" 00  "secret08" 00  "SUBMIT1" 00  34 01 01  00)");
    // The empty system_type becomes a single 00; the length is 16 + 3 + 3 + 1 + 3 + 5 = 31 = 0x1F.
    Bind receiver{"rx", "pw", "", 0x34, 0x00, 0x00, "^336"};
    add("bind_receiver", MakePdu(kBindReceiver, 0, 2, receiver),
        R"(0000001F 00000001 00000000 00000002  "rx" 00 "pw" 00 00 34 00 00 "^336" 00)");
    Bind transceiver{"ondapost", "pass", "VMA", 0x34, 0x00, 0x00, ""};
    // Uses a sequence with every bit but the top one set.
    add("bind_transceiver", MakePdu(kBindTransceiver, 0, 0x7FFFFFFF, transceiver),
        R"(00000026 00000009 00000000 7FFFFFFF "ondapost" 00 "pass" 00 "VMA" 00 34 00 00 00)");

    // sc_interface_version is written after system_id as TLV 0210, length 0001, value 34: 16 + 5 +
    // 5 = 26 = 0x1A.
    BindResp smsc{"SMSC", {}};
    smsc.params.scInterfaceVersion = 0x34;
    add("bind_transceiver_resp", MakePdu(kBindTransceiverResp, 0, 3, smsc),
        R"(0000001A 80000009 00000000 00000003 "SMSC" 00  0210 0001 34)");
    // With params left empty no TLV follows, so the body is just "GW" and its NUL: 16 + 3 = 19 =
    // 0x13.
    add("bind_transmitter_resp", MakePdu(kBindTransmitterResp, 0, 4, BindResp{"GW", {}}),
        R"(00000013 80000002 00000000 00000004 "GW" 00)");
    add("bind_receiver_resp", MakePdu(kBindReceiverResp, 0, 5, BindResp{"GW", {}}),
        R"(00000013 80000001 00000000 00000005 "GW" 00)");

    // Unset strings are written as a lone NUL and unset numbers as zero, so service_type and both
    // times take one octet each; user_message_reference follows the text as TLV 0204 with a
    // two-octet value.
    ShortMessage submit;
    submit.source = {0x05, 0x00, "ONDAPOST"};
    submit.destination = {0x01, 0x01, "33612345678"};
    submit.registeredDelivery = 0x01;
    submit.shortMessage = {'H', 'e', 'l', 'l', 'o'};
    submit.params.userMessageReference = 7;
    add("submit_sm", MakePdu(kSubmitSm, 0, 6, submit),
        R"(0000003F 00000004 00000000 00000006
           00  05 00 "ONDAPOST" 00  01 01 "33612345678" 00
           00 00 00  00  00  01 00 00 00  05 "Hello"  0204 0002 0007)");

    // The text travels in message_payload (TLV 0424) instead, so sm_length is 00; the validity
    // period is written as its 16 characters plus NUL.
    ShortMessage payload;
    payload.source = {0x01, 0x01, "33611111111"};
    payload.destination = {0x01, 0x01, "33622222222"};
    payload.validityPeriod = "000001000000000R";
    payload.dataCoding = 0x08;
    payload.params.messagePayload = std::vector<std::uint8_t>{0x00, 0xE9, 0x20, 0xAC};
    add("submit_sm_payload", MakePdu(kSubmitSm, 0, 8, payload),
        R"(0000004F 00000004 00000000 00000008
           00  01 01 "33611111111" 00  01 01 "33622222222" 00
           00 00 00  00  "000001000000000R" 00  00 00 08 00  00
           0424 0004 00E9 20AC)");

    add("submit_sm_resp", MakePdu(kSubmitSmResp, 0, 6, MessageIdResp{"5F3A9C01"}),
        R"(00000019 80000004 00000000 00000006 "5F3A9C01" 00)");

    // The three TLVs are written in the order receipted_message_id (001E), network_error_code
    // (0423: one type octet, then a two-octet code) and message_state (0427).
    ShortMessage receipt;
    receipt.source = {0x01, 0x01, "33612345678"};
    receipt.destination = {0x05, 0x00, "ONDAPOST"};
    receipt.esmClass = 0x04;
    receipt.params.receiptedMessageId = "5F3A9C01";
    receipt.params.messageState = 2;
    receipt.params.networkErrorCode = NetworkErrorCode{3, 0};
    // Sequence 77 is 0x4D, which here equals the length as well: 16 header + 36 body + 25 TLV
    // octets = 77.
    add("deliver_sm", MakePdu(kDeliverSm, 0, 77, receipt),
        R"(0000004D 00000005 00000000 0000004D
           00  01 01 "33612345678" 00  05 00 "ONDAPOST" 00
           04 00 00  00  00  00 00 00 00  00
           001E 0009 "5F3A9C01" 00   0423 0003 03 0000   0427 0001 02)");
    // An empty message id is still written as one 00, making the response 17 octets.
    add("deliver_sm_resp", MakePdu(kDeliverSmResp, 0, 77, MessageIdResp{}),
        R"(00000011 80000005 00000000 0000004D 00)");

    add("query_sm", MakePdu(kQuerySm, 0, 9, QuerySm{"5F3A9C01", {0x05, 0x00, "ONDAPOST"}}),
        R"(00000024 00000003 00000000 00000009 "5F3A9C01" 00 05 00 "ONDAPOST" 00)");
    // The body is message_id, final_date, message_state 2 and error_code 0, each string
    // NUL-terminated.
    add("query_sm_resp",
        MakePdu(kQuerySmResp, 0, 9, QuerySmResp{"5F3A9C01", "261213201500000+", 2, 0}),
        R"(0000002C 80000003 00000000 00000009 "5F3A9C01" 00 "261213201500000+" 00 02 00)");

    // Commands without a body take {} and are exactly the 16-octet header.
    add("enquire_link", MakePdu(kEnquireLink, 0, 10, {}), "00000010 00000015 00000000 0000000A");
    add("enquire_link_resp", MakePdu(kEnquireLinkResp, 0, 10, {}),
        "00000010 80000015 00000000 0000000A");
    add("unbind", MakePdu(kUnbind, 0, 11, {}), "00000010 00000006 00000000 0000000B");
    add("unbind_resp", MakePdu(kUnbindResp, 0, 11, {}), "00000010 80000006 00000000 0000000B");
    // The only sample here with a nonzero command_status (3).
    add("generic_nack", MakePdu(kGenericNack, 3, 12, {}), "00000010 80000000 00000003 0000000C");
    return samples;
}

}  // namespace ondapost::protocol::smpp::testing
