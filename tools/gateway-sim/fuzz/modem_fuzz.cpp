// What a caller types at the modem, fed to the Hayes command reading and to the Télétel
// service (handshake and line commands): whatever the octets, nothing may read outside a
// buffer, and every command line gets a bounded answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gateway-sim/core/clock.h"
#include "gateway-sim/core/gateway.h"
#include "gateway-sim/modem/hayes.h"
#include "gateway-sim/modem/teletel_service.h"
#include "gateway-sim/modem/videotex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gateway_sim;
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    HayesSettings settings;
    if (auto commands = AfterAttention(input))
        RunHayesCommands(*commands, settings);
    DialledNumber(input);
    FromVideotex(ToVideotex(input));

    ManualClock clock(std::chrono::system_clock::from_time_t(1700000000));
    GatewayOptions options;
    options.seed = 1;
    Gateway gateway(options, &clock);
    LineOptions line_options;
    ModemFaults faults;
    TeletelService service(gateway, {"3615", "Tapez le code", "ORVELSMS"}, line_options, faults);
    service.Begin();
    // The first octet chooses how far the handshake has gone and who is logged in, so the
    // fuzzer reaches every command.
    if (data[0] % 4 != 0)
        service.Receive("ORVELSMS\x13\x41SMS2\x13\x41");
    if (data[0] % 4 == 2)
        service.Receive("IDENT\t130\t1\tETUJFAOJBCL\tKq4mR2x\tdemo\tdemoA\r");
    if (data[0] % 4 == 3)
        service.Receive("IDENT\t130\t1\tETUJFAOJBCL\tKq4mR2x\tETUJFAOJBCL\tKq4mR2xA\r");
    const std::string reply = service.Receive(input);
    // Replies are made of lines the service built: bounded by what came in, a file aside.
    if (reply.size() > 64 * (input.size() + 1) + 4096)
        std::abort();
    return 0;
}
