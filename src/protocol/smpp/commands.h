// Command ids, optional parameter tags and field sizes of the standard SMPP 3.4 provider
// protocol, as its tables give them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ondapost::protocol::smpp {

inline constexpr std::uint32_t kGenericNack = 0x80000000;
inline constexpr std::uint32_t kBindReceiver = 0x00000001;
inline constexpr std::uint32_t kBindReceiverResp = 0x80000001;
inline constexpr std::uint32_t kBindTransmitter = 0x00000002;
inline constexpr std::uint32_t kBindTransmitterResp = 0x80000002;
inline constexpr std::uint32_t kQuerySm = 0x00000003;
inline constexpr std::uint32_t kQuerySmResp = 0x80000003;
inline constexpr std::uint32_t kSubmitSm = 0x00000004;
inline constexpr std::uint32_t kSubmitSmResp = 0x80000004;
inline constexpr std::uint32_t kDeliverSm = 0x00000005;
inline constexpr std::uint32_t kDeliverSmResp = 0x80000005;
inline constexpr std::uint32_t kUnbind = 0x00000006;
inline constexpr std::uint32_t kUnbindResp = 0x80000006;
inline constexpr std::uint32_t kBindTransceiver = 0x00000009;
inline constexpr std::uint32_t kBindTransceiverResp = 0x80000009;
inline constexpr std::uint32_t kEnquireLink = 0x00000015;
inline constexpr std::uint32_t kEnquireLinkResp = 0x80000015;

inline constexpr std::uint32_t kResponseBit = 0x80000000;

// Optional parameter tags.
inline constexpr std::uint16_t kTagReceiptedMessageId = 0x001E;
inline constexpr std::uint16_t kTagUserMessageReference = 0x0204;
inline constexpr std::uint16_t kTagSarMsgRefNum = 0x020C;
inline constexpr std::uint16_t kTagSarTotalSegments = 0x020E;
inline constexpr std::uint16_t kTagSarSegmentSeqnum = 0x020F;
inline constexpr std::uint16_t kTagScInterfaceVersion = 0x0210;
inline constexpr std::uint16_t kTagNetworkErrorCode = 0x0423;
inline constexpr std::uint16_t kTagMessagePayload = 0x0424;
inline constexpr std::uint16_t kTagMessageState = 0x0427;

inline constexpr std::size_t kHeaderSize = 16;
// The largest PDU we take: a message_payload of 64 KiB and the fields around it. A length
// announced above this is garbage or hostile, and is refused before anything is read.
inline constexpr std::uint32_t kMaxPduLength = 0x10000 + 1024;
inline constexpr std::uint8_t kInterfaceVersion34 = 0x34;

// Largest sizes of the C-octet strings, their NUL included.
inline constexpr std::size_t kSystemIdSize = 16;
inline constexpr std::size_t kPasswordSize = 9;
inline constexpr std::size_t kSystemTypeSize = 13;
inline constexpr std::size_t kAddressRangeSize = 41;
inline constexpr std::size_t kServiceTypeSize = 6;
inline constexpr std::size_t kAddressSize = 21;
inline constexpr std::size_t kTimeSize = 17;
inline constexpr std::size_t kMessageIdSize = 65;
inline constexpr std::size_t kMaxShortMessage = 254;

// esm_class bits.
inline constexpr std::uint8_t kEsmClassReceipt = 0x04;  // deliver_sm: a delivery receipt
inline constexpr std::uint8_t kEsmClassUdhi = 0x40;     // short_message starts with a UDH

// data_coding values.
inline constexpr std::uint8_t kDataCodingDefault = 0x00;  // GSM 03.38 for our purposes
inline constexpr std::uint8_t kDataCodingIa5 = 0x01;
inline constexpr std::uint8_t kDataCodingLatin1 = 0x03;
inline constexpr std::uint8_t kDataCodingUcs2 = 0x08;

}  // namespace ondapost::protocol::smpp
