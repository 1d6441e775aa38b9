// The gateway-sim program: the "tcp <port>" line the run script waits for, serving, and a
// clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gateway_fixture.h"
#include "support/spawned_program.h"
#include "support/temporary_folder.h"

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

// With --state, what the gateway holds outlives it: a second gateway started on the same file
// knows the account the first one created. A file that does not read stops the start and
// stays as it was.
TEST(GatewaySimProgram, TheStateFileKeepsTheAccountsFromOneRunToTheNext) {
    const std::filesystem::path folder = MakeTemporaryFolder("gateway-state");
    ASSERT_FALSE(folder.empty());
    const std::string file = (folder / "state").string();
    {
        SpawnedProgram program(GATEWAY_SIM_PROGRAM, {"--tcp-port", "0", "--state", file});
        const std::string line = program.ReadLine();
        ASSERT_TRUE(line.starts_with("tcp ")) << line;
        Client client(static_cast<uint16_t>(std::stoi(line.substr(4))));
        // The demo account spends a credit: 99 left, kept in the file at the stop.
        EXPECT_EQ(client.Exchange(Pdu(0x00000009, 1, LoginBody("demo", "demo"))).status, 0u);
        const std::string send = C("") + O({0, 0}) + C("+33600000001") + O({0, 0}) +
                                 C("+33611223344") + O({0, 0, 0}) + C("") + C("") +
                                 O({0, 0, 1, 0, 0}) + Tlv(0x0424, "x") + Tlv(0x0005, O({2}));
        EXPECT_EQ(client.Exchange(Pdu(0x00000004, 2, send)).status, 0u);
        ASSERT_TRUE(program.Signal(SIGTERM));
        EXPECT_EQ(program.ExitStatus(), 0);
    }
    {
        SpawnedProgram program(GATEWAY_SIM_PROGRAM, {"--tcp-port", "0", "--state", file});
        const std::string line = program.ReadLine();
        ASSERT_TRUE(line.starts_with("tcp ")) << line;
        Client client(static_cast<uint16_t>(std::stoi(line.substr(4))));
        const ReplyPdu reply = client.Exchange(Pdu(0x00000009, 1, LoginBody("demo", "demo")));
        EXPECT_EQ(reply.body, C("CR=99"));
        ASSERT_TRUE(program.Signal(SIGTERM));
        EXPECT_EQ(program.ExitStatus(), 0);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a state";
    SpawnedProgram refused(GATEWAY_SIM_PROGRAM, {"--tcp-port", "0", "--state", file});
    EXPECT_EQ(refused.ReadThrough('\0'), "") << "it never listened";
    EXPECT_EQ(refused.ExitStatus(), 1);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a state");
    std::filesystem::remove_all(folder);
}

// The standard-provider side on a port of its own, reported after the TCP side's, with the
// accounts it is given.
TEST(GatewaySimProgram, ServesTheProviderSideOnItsOwnPort) {
    SpawnedProgram program(GATEWAY_SIM_PROGRAM, {"--tcp-port", "0", "--smpp-port", "0",
                                                 "--smpp-account", "acme:secret1"});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.ReadLine().starts_with("tcp "));
    const std::string line = program.ReadLine();
    ASSERT_TRUE(line.starts_with("smpp ")) << line;
    Client client(static_cast<uint16_t>(std::stoi(line.substr(5))));
    // bind_transceiver "acme"/"secret1", interface 0x34.
    const std::string bind = C("acme") + C("secret1") + C("") + O({0x34, 0, 0}) + C("");
    const ReplyPdu reply = client.Exchange(Pdu(0x00000009, 1, bind));
    EXPECT_EQ(reply.command_id, 0x80000009u);
    EXPECT_EQ(reply.status, 0u);
    // The default account is replaced by the one given.
    Client demo(static_cast<uint16_t>(std::stoi(line.substr(5))));
    const std::string demo_bind = C("demo") + C("demo") + C("") + O({0x34, 0, 0}) + C("");
    EXPECT_EQ(demo.Exchange(Pdu(0x00000009, 1, demo_bind)).status, 0x0Fu);
    ASSERT_TRUE(program.Signal(SIGTERM));
    EXPECT_EQ(program.ExitStatus(), 0);
}

TEST(GatewaySimProgram, HelpAndBadArguments) {
    SpawnedProgram help(GATEWAY_SIM_PROGRAM, {"--help"});
    const std::string usage = help.ReadThrough('\0');
    EXPECT_NE(usage.find("--tcp-port N"), std::string::npos);
    EXPECT_NE(usage.find("--smpp-port N"), std::string::npos);
    EXPECT_EQ(help.ExitStatus(), 0);
    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--tcp-port=70000"},
                                               {"--frobnicate"},
                                               {"--smpp-account", "no-password"},
                                               {"--smpp-account", "acme:muchtoolong"}}) {
        SpawnedProgram running(GATEWAY_SIM_PROGRAM, bad);
        EXPECT_EQ(running.ExitStatus(), 2) << bad[0];
    }
}

}  // namespace
}  // namespace gateway_sim::testing
