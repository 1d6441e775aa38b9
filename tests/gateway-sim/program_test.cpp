// The gateway-sim program: the "tcp <port>" line the run script waits for, serving, and a
// clean stop on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gateway_fixture.h"

extern char** environ;

namespace gateway_sim::testing {
namespace {

struct Running {
    pid_t pid = -1;
    int out = -1;  // the program's standard output
};

Running Spawn(std::vector<std::string> arguments) {
    int pipe_fds[2];
    EXPECT_EQ(pipe(pipe_fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    arguments.insert(arguments.begin(), GATEWAY_SIM_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    Running running;
    EXPECT_EQ(
        posix_spawn(&running.pid, GATEWAY_SIM_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    running.out = pipe_fds[0];
    return running;
}

// Everything the program writes until it closes its output or stays quiet for 10 s.
std::string ReadUntil(int fd, char stop) {
    std::string text;
    char octet;
    while (text.empty() || text.back() != stop) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 10000) != 1 || read(fd, &octet, 1) != 1)
            break;
        text.push_back(octet);
    }
    return text;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GatewaySimProgram, ReportsItsPortServesAndStopsOnSigterm) {
    Running program = Spawn({"--tcp-port", "0"});
    const std::string line = ReadUntil(program.out, '\n');
    ASSERT_TRUE(line.starts_with("tcp ")) << line;
    const int port = std::stoi(line.substr(4));
    ASSERT_GT(port, 0);

    Client client(static_cast<uint16_t>(port));
    const ReplyPdu reply = client.Exchange(Pdu(0x00000009, 1, LoginBody("demo", "demo")));
    EXPECT_EQ(reply.status, 0u);
    EXPECT_EQ(reply.body, C("CR=100"));

    ASSERT_EQ(kill(program.pid, SIGTERM), 0);
    EXPECT_EQ(ExitStatus(program.pid), 0);
    EXPECT_EQ(ReadUntil(program.out, '\0'), "");  // nothing more than the one line
    close(program.out);
}

TEST(GatewaySimProgram, HelpAndBadArguments) {
    Running help = Spawn({"--help"});
    EXPECT_NE(ReadUntil(help.out, '\0').find("--tcp-port N"), std::string::npos);
    EXPECT_EQ(ExitStatus(help.pid), 0);
    close(help.out);
    for (const char* bad : {"--tcp-port=70000", "--frobnicate"}) {
        Running running = Spawn({bad});
        EXPECT_EQ(ExitStatus(running.pid), 2) << bad;
        close(running.out);
    }
}

}  // namespace
}  // namespace gateway_sim::testing
