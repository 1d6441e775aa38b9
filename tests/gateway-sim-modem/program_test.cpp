// The gateway-sim program with --modem: its "modem <path>" line, a call through it to the
// service on the shipped runtime files, its registry record, and a clean stop.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "gateway-sim/modem/pty_modem.h"
#include "modem_client.h"
#include "platform/registry.h"
#include "support/spawned_program.h"

using namespace ondapost::platform;

namespace gateway_sim::testing {
namespace {

TEST(GatewaySimModemProgram, ServesTheModemAndRecordsIt) {
    SpawnedProgram program(GATEWAY_SIM_PROGRAM, {"--modem"});
    ASSERT_TRUE(program.started());

    EXPECT_TRUE(program.ReadLine().starts_with("tcp "));
    const std::string line = program.ReadLine();
    ASSERT_TRUE(line.starts_with("modem /dev/pts/")) << line;
    const std::string path = line.substr(6, line.size() - 7);
    char recorded[256] = {};
    ASSERT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, kModemsKey, kDefaultModemName, recorded,
                                   sizeof recorded));
    EXPECT_EQ(recorded, path);

    {
        ModemClient client;
        ASSERT_TRUE(client.Open(path));
        ASSERT_TRUE(client.Send("ATE0\r"));
        EXPECT_EQ(client.Read(11), "ATE0\r\r\nOK\r\n");
        ASSERT_TRUE(client.Send("ATDT3617\r"));
        EXPECT_EQ(client.ReadThrough(':'),
                  "\r\nCONNECT 1200\r\n\x0c"
                  "ORVEL - service SMS\r\nTapez le code puis ENVOI :");
        ASSERT_TRUE(client.Send("ORVELSMS\x13\x41SMS2\x13\x41"));
        EXPECT_EQ(client.ReadThrough('\r'),
                  " \x0c"
                  "ORVEL SMS\x1b!  0OK\r");
        // The shipped network file, from the default runtime folder.
        ASSERT_TRUE(client.Send("GETFILE\t1A\r"));
        EXPECT_EQ(client.ReadThrough('\r'), "GETFILEOK\r");
        EXPECT_EQ(client.ReadThrough('\r'), "<NETWORKFILE>\r");
    }

    ASSERT_TRUE(program.Signal(SIGTERM));
    EXPECT_EQ(program.ExitStatus(), 0);
    EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, kModemsKey, kDefaultModemName, recorded,
                                    sizeof recorded));
}

}  // namespace
}  // namespace gateway_sim::testing
