// A stream of PDUs from the network, fed to the provider side's store as its connection does:
// framed by their headers, read by the protocol's reader, each submit_sm kept, its parts
// joined and its text decoded. Whatever the octets, nothing may read outside a buffer, and a
// whole message holds every part it claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gateway-sim/core/clock.h"
#include "gateway-sim/smpp/provider_store.h"
#include "protocol/smpp/command_status.h"
#include "protocol/smpp/pdu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace proto = ondapost::protocol::smpp;
    using namespace gateway_sim;
    ManualClock clock(std::chrono::system_clock::from_time_t(1700000000));
    smpp::ProviderStore store(&clock);
    size_t at = 0;
    while (size - at >= proto::kHeaderSize) {
        proto::Header header;
        if (proto::ReadHeader(data + at, size - at, &header) != proto::ReadError::kNone ||
            header.commandLength > size - at) {
            break;
        }
        proto::Pdu pdu;
        if (proto::ReadPdu(data + at, header.commandLength, &pdu) == proto::ReadError::kNone &&
            header.commandId == proto::kSubmitSm) {
            std::string id;
            const auto& sm = std::get<proto::ShortMessage>(pdu.body);
            smpp::ReceiptOutcome outcome;
            if (store.Accept("fuzz", sm, outcome, std::chrono::steady_clock::now(), &id) ==
                    proto::kStatusOk &&
                (id.empty() || id.size() > 64 || !store.Part(id))) {
                std::abort();
            }
        }
        at += header.commandLength;
    }
    for (const smpp::ReceivedMessage& message : store.Messages()) {
        if (message.message_ids.size() < message.parts)
            std::abort();
    }
    return 0;
}
