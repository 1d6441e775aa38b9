/*
 * Runs the command-line program as a child process inside a temporary profile and captures what it
 * prints. SetUp builds the profile, starts the local gateway and writes the gateway's TCP port
 * into the program folder's Network file before any run. Run spawns the program with its three
 * standard streams redirected to files named after a shared counter, waits at most 60 s, then
 * reads the output files back. SaveAccount reads that Network file when it saves, so BreakInternet
 * must come before SaveAccount for the broken address to reach the configuration.
 */
#include "cli/cli_fixture.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/program_files.h"
#include "app/support/gateway_test_steps.h"
#include "data/userdata/user_data_path.h"
#include "platform/registry.h"
#include "support/own_user_folders.h"
#include "support/temporary_folder.h"

extern char** environ;

namespace ondapost::cli {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A port on which nothing listens: bound, then closed.
int DeadPort() {
    // sin_port stays zero from value-initialisation, so bind lets the system pick a free port;
    // getsockname then reads back which port was picked.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port comes back in network byte order and is turned into a host integer for use in
    // addresses.
    return ntohs(address.sin_port);
}

}  // namespace

void CliTest::SetUp() {
    // The profile folders must exist and be in use before anything writes settings, so this comes
    // first.
    folder_ = MakeTemporaryFolder("ondapost-cli");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(UseOwnUserFolders(folder_));
    const std::filesystem::path program = folder_ / "program";
    std::filesystem::create_directories(program / "RuntimeRes");
    ::setenv("ORVEL_PROGRAM_ROOT", program.c_str(), 1);
    // The gateway must be running before its TCP port can be written into the Network file below.
    ASSERT_TRUE(gateway_.Start());
    app::PointWebSites(gateway_.web().root());
    // The shipped file's version: the program keeps this copy when it fills its folder.
    std::ofstream(program / "RuntimeRes/Network.sms")
        << app::GatewayNetworkFile(1, "127.0.0.1", gateway_.tcp().port());
    ASSERT_TRUE(platform::WriteRegistryString(platform::HKEY_CURRENT_USER, platform::kProgramKey,
                                              "Language", "12"));
}

void CliTest::TearDown() {
    // The modem exists only when the test called StartModem.
    if (modem_ != nullptr)
        modem_->Stop();
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

CliRun CliTest::Run(std::vector<std::string> arguments, const std::string& input) {
    return RunProgram(CLI_PROGRAM, std::move(arguments), input);
}

CliRun CliTest::RunProgram(const std::string& program, std::vector<std::string> arguments,
                           const std::string& input) {
    // Static, so the count runs across every test in the process and each run gets its own run1,
    // run2, … files in the test's folder.
    static int runs = 0;
    const std::string stem = (folder_ / ("run" + std::to_string(++runs))).string();
    // The input file is written even when empty, so the child's standard input reaches end of file
    // at once instead of waiting on a terminal.
    std::ofstream(stem + ".in", std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions open these files as descriptors 0, 1 and 2 in the child only; this
    // process's own streams are untouched.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, (stem + ".in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (stem + ".out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (stem + ".err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The program path becomes argv[0], as a shell would pass it.
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    // Taken by non-const reference so data() yields the char* that argv needs; the strings must
    // not change until the spawn is done.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    CliRun run;
    pid_t pid = -1;
    // posix_spawn, not posix_spawnp, so `program` must be a path; environ carries
    // ORVEL_PROGRAM_ROOT and the profile settings to the child.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn returns exitCode -1 with empty out and err.
    if (spawned != 0)
        return run;
    // A bounded wait: a command that hangs fails the test instead of stopping the suite.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    pid_t waited = 0;
    // Polls every 5 ms; the loop ends once waitpid reports the child ended or fails (-1), or once
    // the deadline passes.
    while ((waited = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Zero means the child was still running at the deadline; the blocking waitpid after SIGKILL
    // reaps it, and exitCode stays -1.
    if (waited == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << program << " did not end within 60 s";
    } else if (waited > 0 && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    // Read only after the child has ended, so the files hold everything it wrote.
    run.out = ReadWhole(stem + ".out");
    run.err = ReadWhole(stem + ".err");
    return run;
}

// The operator list comes from the shipped runtime folder, but the Network file comes from this
// profile. The gateway address it holds at this moment is the one the saved configuration keeps.
void CliTest::SaveAccount(const char* userId, const char* password, int transport, bool http) {
    app::RuntimeFiles files;
    files.operators = SHIPPED_RUNTIME_FOLDER "/Operators.sms";
    files.network = (folder_ / "program/RuntimeRes/Network.sms").string();
    app::ProgramFiles program(files);
    program.Configuration().ResetConfig(0);
    data::AppConfig& config = program.Config();
    // snprintf cuts each value to its fixed-size field and always ends it with a NUL.
    std::snprintf(config.userId, sizeof config.userId, "%s", userId);
    std::snprintf(config.password, sizeof config.password, "%s", password);
    std::snprintf(config.modemName, sizeof config.modemName, "%s", kCliModemName);
    std::snprintf(config.email, sizeof config.email, "%s", "rene@example.fr");
    config.transport = static_cast<std::int16_t>(transport);
    config.proxyMode = http ? 1 : 0;
    ASSERT_TRUE(program.SaveConfig());
}

void CliTest::StartModem() {
    gateway_sim::ModemOptions options;
    options.name = kCliModemName;
    options.register_in_registry = true;
    // The modem shares the gateway's state, so messages sent through it are found by the same
    // FindMessage lookups as TCP ones.
    modem_ = std::make_unique<gateway_sim::PtyModem>(gateway_.state(), options);
    std::string error;
    ASSERT_TRUE(modem_->Start(&error)) << error;
}

void CliTest::BreakInternet() {
    // This only changes the files; the saved configuration keeps the old address until SaveAccount
    // runs again.
    const int port = DeadPort();
    std::ofstream(folder_ / "program/RuntimeRes/Network.sms", std::ios::trunc)
        << app::GatewayNetworkFile(1, "127.0.0.1", port);
    app::PointWebSites("http://127.0.0.1:" + std::to_string(port));
}

// Blank lines are skipped. A line that is not a number makes stoul throw, which fails the test.
// For example, "1001\n\n1002\n" gives {1001, 1002}.
std::vector<std::uint32_t> References(const std::string& out) {
    std::vector<std::uint32_t> references;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty())
            references.push_back(static_cast<std::uint32_t>(std::stoul(line)));
    }
    return references;
}

}  // namespace ondapost::cli
