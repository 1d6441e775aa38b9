// The gateway-sim program with its web side: the "tcp" and "http" lines, and the files of
// the folder it is given.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One line of the program's output, waiting at most 10 s.
std::string ReadLine(int fd) {
    std::string line;
    char octet;
    while (line.empty() || line.back() != '\n') {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 10000) != 1 || read(fd, &octet, 1) != 1)
            break;
        line.push_back(octet);
    }
    return line;
}

TEST(GatewaySimProgramHttp, ReportsBothPortsAndServesTheGivenFolder) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "gateway-sim-program-runtime";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Network.sms", std::ios::binary)
        << "<NETWORKFILE>\r\n</NETWORKFILE>\r\n";

    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = {GATEWAY_SIM_PROGRAM, "--http-port", "0", "--runtime-dir",
                                          folder.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, GATEWAY_SIM_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);

    const std::string tcp_line = ReadLine(pipe_fds[0]);
    const std::string http_line = ReadLine(pipe_fds[0]);
    EXPECT_TRUE(tcp_line.starts_with("tcp ")) << tcp_line;
    ASSERT_TRUE(http_line.starts_with("http ")) << http_line;
    const int port = std::stoi(http_line.substr(5));
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    auto probe = client.Get("/cgi-bin/sendsms.cgi?RandomArg=p0Q9r8S7t");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->body,
              "<HTML>\r\n<BODY>\r\n<SMSRESULT>6</SMSRESULT>\r\n</BODY>\r\n</HTML>\r\n");
    auto file = client.Get("/download/network.sms");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, "<NETWORKFILE>\r\n</NETWORKFILE>\r\n");
    EXPECT_EQ(client.Get("/download/operators.sms")->status, 404);  // not in that folder

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(pipe_fds[0]);
    std::filesystem::remove_all(folder);
}

TEST(GatewaySimProgramHttp, BadHttpPortIsRefused) {
    std::vector<std::string> arguments = {GATEWAY_SIM_PROGRAM, "--http-port", "70000"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, GATEWAY_SIM_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

}  // namespace
