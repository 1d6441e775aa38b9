// The gateway-sim program with its web side: the "tcp" and "http" lines, and the files of
// the folder it is given.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/spawned_program.h"

namespace {

// The program starts with port 0 and a folder holding only Network.sms. It prints a tcp line and
// then an http line, and the port is read after the five characters of "http ".
TEST(GatewaySimProgramHttp, ReportsBothPortsAndServesTheGivenFolder) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "gateway-sim-program-runtime";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Network.sms", std::ios::binary)
        << "<NETWORKFILE>\r\n</NETWORKFILE>\r\n";

    SpawnedProgram program(GATEWAY_SIM_PROGRAM,
                           {"--http-port", "0", "--runtime-dir", folder.string()});
    ASSERT_TRUE(program.started());

    const std::string tcp_line = program.ReadLine();
    const std::string http_line = program.ReadLine();
    EXPECT_TRUE(tcp_line.starts_with("tcp ")) << tcp_line;
    ASSERT_TRUE(http_line.starts_with("http ")) << http_line;
    const int port = std::stoi(http_line.substr(5));
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    // A request with no command is answered with result 6, as a complete answer page.
    auto probe = client.Get("/cgi-bin/sendsms.cgi?RandomArg=p0Q9r8S7t");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->body,
              "<HTML>\r\n<BODY>\r\n<SMSRESULT>6</SMSRESULT>\r\n</BODY>\r\n</HTML>\r\n");
    auto file = client.Get("/download/network.sms");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, "<NETWORKFILE>\r\n</NETWORKFILE>\r\n");
    EXPECT_EQ(client.Get("/download/operators.sms")->status, 404);  // not in that folder

    // SIGTERM ends the program with exit status 0.
    ASSERT_TRUE(program.Signal(SIGTERM));
    EXPECT_EQ(program.ExitStatus(), 0);
    std::filesystem::remove_all(folder);
}

TEST(GatewaySimProgramHttp, BadHttpPortIsRefused) {
    // A port above 65535 stops the program with exit status 2.
    SpawnedProgram program(GATEWAY_SIM_PROGRAM, {"--http-port", "70000"});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.ExitStatus(), 2);
}

}  // namespace
