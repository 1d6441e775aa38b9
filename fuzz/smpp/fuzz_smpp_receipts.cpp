// Arbitrary receipt texts (and the parameters beside them) through the receipt reader: no
// crash, no read outside the text, and an id within the standard's 64 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "protocol/smpp/receipt.h"

using namespace ondapost::protocol::smpp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReceiptText fields;
    ParseReceiptText(std::string_view(reinterpret_cast<const char*>(data), size), &fields);

    // The first octet chooses the parameters that come with the text.
    ShortMessage deliver;
    deliver.esmClass = 0x04;
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    const std::uint8_t* text = size > 0 ? data + 1 : data;
    const std::size_t textSize = size > 0 ? size - 1 : 0;
    if ((choice & 0x01) != 0)
        deliver.params.messageState = static_cast<std::uint8_t>(choice >> 4);
    if ((choice & 0x02) != 0)
        deliver.params.receiptedMessageId = "4F2A";
    if ((choice & 0x04) != 0)
        deliver.params.networkErrorCode = NetworkErrorCode{3, choice};
    if ((choice & 0x08) != 0)
        deliver.params.messagePayload = std::vector<std::uint8_t>(text, text + textSize);
    else
        deliver.shortMessage.assign(text, text + (textSize > 254 ? 254 : textSize));
    Receipt receipt;
    if (ReadReceipt(deliver, &receipt) == ReceiptError::kNone &&
        (receipt.messageId.empty() || receipt.messageId.size() > 64))
        std::abort();
    return 0;
}
