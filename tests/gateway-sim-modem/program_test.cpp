// The gateway-sim program with --modem: its "modem <path>" line, a call through it to the
// service on the shipped runtime files, its registry record, and a clean stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gateway-sim/modem/pty_modem.h"
#include "modem_client.h"
#include "platform/registry.h"

using namespace ondapost::platform;

extern char** environ;

namespace gateway_sim::testing {
namespace {

// One line of the program's standard output (10 s at most).
std::string ReadLine(int fd) {
    std::string text;
    char octet;
    while (text.empty() || text.back() != '\n') {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 10000) != 1 || read(fd, &octet, 1) != 1)
            break;
        text.push_back(octet);
    }
    return text;
}

TEST(GatewaySimModemProgram, ServesTheModemAndRecordsIt) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = GATEWAY_SIM_PROGRAM;
    std::string flag = "--modem";
    char* argv[] = {program.data(), flag.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    EXPECT_TRUE(ReadLine(out[0]).starts_with("tcp "));
    const std::string line = ReadLine(out[0]);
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

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(out[0]);
    EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, kModemsKey, kDefaultModemName, recorded,
                                    sizeof recorded));
}

}  // namespace
}  // namespace gateway_sim::testing
