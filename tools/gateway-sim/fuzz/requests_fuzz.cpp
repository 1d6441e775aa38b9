// Request PDUs from the network, fed to the TCP side's command handling: whatever the bytes,
// every reply must be a well-formed PDU and nothing may read outside a buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gateway-sim/core/clock.h"
#include "gateway-sim/core/gateway.h"
#include "gateway-sim/tcp/commands.h"
#include "gateway-sim/tcp/pdu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gateway_sim;
    if (size == 0)
        return 0;
    ManualClock clock(std::chrono::system_clock::from_time_t(1700000000));
    GatewayOptions options;
    options.seed = 1;
    Gateway gateway(options, &clock);
    // The first octet picks who is logged in, so the fuzzer reaches every command's body.
    Session session;
    LoginRequest login{std::string(kCompanyId), std::string(kCompanyPassword), "demo", "demo", ""};
    if (data[0] % 3 == 1) {
        login.user_id = kCompanyId;
        login.user_password = kCompanyPassword;
    }
    if (data[0] % 3 != 0)
        gateway.Login(session, login);
    TcpOptions tcp_options;
    tcp_options.send_cost_in_1602 = (data[0] & 0x80) != 0;

    std::span<const uint8_t> stream(data + 1, size - 1);
    while (stream.size() >= kHeaderSize) {
        const PduHeader header = DecodeHeader(stream.first<kHeaderSize>());
        if (header.command_length < kHeaderSize || header.command_length > kMaxPduLength)
            break;
        const size_t body_size =
            std::min<size_t>(header.command_length, stream.size()) - kHeaderSize;
        const Reply reply = HandleRequest(gateway, session, header,
                                          stream.subspan(kHeaderSize, body_size), tcp_options);
        if (reply.body.size() + kHeaderSize > kMaxPduLength)
            std::abort();
        if (reply.first_tlv_end && *reply.first_tlv_end > reply.body.size())
            std::abort();
        stream = stream.subspan(kHeaderSize + body_size);
        clock.Advance(std::chrono::milliseconds(100));
    }
    return 0;
}
