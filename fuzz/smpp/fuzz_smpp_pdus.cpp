// Arbitrary bytes through the PDU reader, which dispatches to the reader of every command an
// SMSC sends (bind_*_resp, submit_sm_resp, deliver_sm, query_sm_resp, enquire_link(_resp),
// unbind(_resp), generic_nack and the rest). A deliver_sm goes on through the receipt reader
// and the text decoders. Whatever is read must write back and read again as the same PDU.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>
#include <vector>

#include "protocol/smpp/alphabets.h"
#include "protocol/smpp/pdu.h"
#include "protocol/smpp/receipt.h"
#include "protocol/smpp/text_plan.h"

using namespace ondapost::protocol::smpp;

namespace {

void ReadMessage(const ShortMessage& message) {
    Receipt receipt;
    ReadReceipt(message, &receipt);
    const std::vector<std::uint8_t>& octets =
        message.params.messagePayload ? *message.params.messagePayload : message.shortMessage;
    std::size_t textOffset = 0;
    if ((message.esmClass & kEsmClassUdhi) != 0) {
        ConcatInfo info;
        if (ReadUserDataHeader(octets.data(), octets.size(), &info))
            textOffset = info.textOffset;
        if (textOffset > octets.size())
            std::abort();
    }
    DecodeText(message.dataCoding, octets.data() + textOffset, octets.size() - textOffset);
}

void ReadPduAndCheck(const std::uint8_t* data, std::size_t size) {
    Pdu pdu;
    if (ReadPdu(data, size, &pdu) != ReadError::kNone)
        return;
    if (const auto* message = std::get_if<ShortMessage>(&pdu.body))
        ReadMessage(*message);
    std::vector<std::uint8_t> written;
    if (WritePdu(pdu, &written) != WriteError::kNone)
        return;  // read leniently (a time of odd length, both payloads): not ours to write
    Pdu again;
    if (ReadPdu(written.data(), written.size(), &again) != ReadError::kNone)
        std::abort();
    // A refusal goes back as its header alone, so its body cannot be compared.
    if (written.size() == kHeaderSize && pdu.header.commandStatus != 0)
        return;
    again.header.commandLength = pdu.header.commandLength;
    if (!(again == pdu))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // As received: the announced length is checked against the bytes.
    ReadPduAndCheck(data, size);
    // With the length made right, so that the bodies themselves are explored.
    if (size >= kHeaderSize && size <= kMaxPduLength) {
        std::vector<std::uint8_t> pdu(data, data + size);
        pdu[0] = static_cast<std::uint8_t>(size >> 24);
        pdu[1] = static_cast<std::uint8_t>(size >> 16);
        pdu[2] = static_cast<std::uint8_t>(size >> 8);
        pdu[3] = static_cast<std::uint8_t>(size);
        ReadPduAndCheck(pdu.data(), pdu.size());
    }
    return 0;
}
