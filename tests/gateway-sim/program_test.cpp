// The gateway-sim program: the "tcp <port>" line the run script waits for, serving, and a
// clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "gateway_fixture.h"
#include "support/spawned_program.h"

namespace gateway_sim::testing {
namespace {

TEST(GatewaySimProgram, ReportsItsPortServesAndStopsOnSigterm) {
    SpawnedProgram program(GATEWAY_SIM_PROGRAM, {"--tcp-port", "0"});
    ASSERT_TRUE(program.started());
    const std::string line = program.ReadLine();
    ASSERT_TRUE(line.starts_with("tcp ")) << line;
    const int port = std::stoi(line.substr(4));
    ASSERT_GT(port, 0);

    Client client(static_cast<uint16_t>(port));
    const ReplyPdu reply = client.Exchange(Pdu(0x00000009, 1, LoginBody("demo", "demo")));
    EXPECT_EQ(reply.status, 0u);
    EXPECT_EQ(reply.body, C("CR=100"));

    ASSERT_TRUE(program.Signal(SIGTERM));
    EXPECT_EQ(program.ExitStatus(), 0);
    EXPECT_EQ(program.ReadThrough('\0'), "");  // nothing more than the one line
}

TEST(GatewaySimProgram, HelpAndBadArguments) {
    SpawnedProgram help(GATEWAY_SIM_PROGRAM, {"--help"});
    EXPECT_NE(help.ReadThrough('\0').find("--tcp-port N"), std::string::npos);
    EXPECT_EQ(help.ExitStatus(), 0);
    for (const char* bad : {"--tcp-port=70000", "--frobnicate"}) {
        SpawnedProgram running(GATEWAY_SIM_PROGRAM, {bad});
        EXPECT_EQ(running.ExitStatus(), 2) << bad;
    }
}

}  // namespace
}  // namespace gateway_sim::testing
