// The command line's send of one message over TCP, as a whole process (start, lock, country
// list, configuration, connect, identify, send, journal, refresh, end), beside the program's send
// run of one message (its "Envoyer": the same steps after the start), against the same local
// gateway and the same data, in turn, in one run. Target: at most 1.2 times the program's.
//
// Each pair prints nothing; the end prints the median of each side and the median of the pairs'
// ratios, by wall time and by processor time (the command's process and the gateway's threads,
// or the program's side and the gateway's threads), which a busy machine disturbs less.
//
//   cli_send_bench [pairs]            (20 by default; ORVEL_TIME_SCALE scales the waits of both)
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/send/send_options_form.h"
#include "app/send/send_run.h"
#include "data/userdata/user_data_path.h"
#include "gateway-sim/web/local_web_gateway.h"
#include "platform/registry.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace ondapost;

constexpr char kMessage[] = "Rendez-vous demain 8h30 devant la gare.";

class QuietPerson : public app::Person {
  public:
    app::BoxAnswer MessageBox(const QString& text, app::BoxIcon icon, app::BoxButtons) override {
        if (icon != app::BoxIcon::Information)
            std::fprintf(stderr, "box: %s\n", text.toLocal8Bit().constData());
        return app::BoxAnswer::Ok;
    }
    void ShowStatus(const QString&) override {}
    void ShowProgress(int, bool) override {}
    void EnablePages(bool) override {}
    void OpenAddress(const QString&) override {}
    void OpenHelpPage(const QString&) override {}
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double CpuSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Times {
    double wall = 0;
    double cpu = 0;
};

// One "ondapost-cli send" to one number, waited for; its processor time and the gateway's.
Times CliSend(const fs::path& folder) {
    std::vector<std::string> arguments = {CLI_PROGRAM, "send",   "--to",   "0611111111",
                                          "--text",    kMessage, "--quiet"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "cli.err").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    const double ownCpu = CpuSeconds(RUSAGE_SELF);
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, CLI_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage child{};
    ::wait4(pid, &status, 0, &child);
    Times times;
    times.wall = std::chrono::duration<double>(Clock::now() - start).count();
    times.cpu =
        Seconds(child.ru_utime) + Seconds(child.ru_stime) + (CpuSeconds(RUSAGE_SELF) - ownCpu);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "ondapost-cli ended with %d (see %s)\n", WEXITSTATUS(status),
                     (folder / "cli.err").c_str());
        std::exit(1);
    }
    return times;
}

// The send page's "Envoyer" for one number, in the running program.
Times ProgramSend(app::SendService& send) {
    app::SendRunRequest request;
    request.recipient = QStringLiteral("0611111111");
    request.message = QString::fromLatin1(kMessage);
    const double cpu = CpuSeconds(RUSAGE_SELF);
    const Clock::time_point start = Clock::now();
    const auto refused =
        send.SendFromPage(request, QString(), app::FreshSendOptions(std::time(nullptr)));
    Times times;
    times.wall = std::chrono::duration<double>(Clock::now() - start).count();
    times.cpu = CpuSeconds(RUSAGE_SELF) - cpu;
    if (refused.has_value()) {
        std::fprintf(stderr, "the program's send failed\n");
        std::exit(1);
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    char pattern[] = "/tmp/cli-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    ::setenv("ORVEL_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
    ::setenv("ORVEL_PROGRAM_ROOT", (folder / "program").c_str(), 1);
    fs::create_directories(folder / "documents");
    fs::create_directories(folder / "program/RuntimeRes");
    platform::WriteRegistryString(platform::HKEY_CURRENT_USER, platform::kShellFoldersKey,
                                  platform::kPersonalValue, (folder / "documents").c_str());
    gateway_sim::LocalWebGateway gateway;
    if (!gateway.Start()) {
        std::fprintf(stderr, "the local gateway does not start\n");
        return 1;
    }
    gateway.state().SetCredits("demo", 1'000'000);
    std::ofstream(folder / "program/RuntimeRes/Network.sms")
        << "<NETWORKFILE>\n<FILEVERSION>1</FILEVERSION>\n<IPADDRESS>127.0.0.1</IPADDRESS>\n"
           "<IPPORT>"
        << gateway.tcp().port() << "</IPPORT>\n</NETWORKFILE>\n";

    QuietPerson person;
    app::RuntimeFiles files;
    files.operators = ONDAPOST_RUNTIME_DIR "/Operators.sms";
    files.network = (folder / "program/RuntimeRes/Network.sms").string();
    files.master = (folder / "program/RuntimeRes/MasterFile.sms").string();
    {
        // The program releases the lock for the command between the two sides: the account
        // is saved first, as the program would have it.
        app::Program setup(person, files);
        if (!setup.Create())
            return 1;
        setup.Files().Configuration().ResetConfig(0);
        data::AppConfig& config = setup.Files().Config();
        std::snprintf(config.userId, sizeof config.userId, "demo");
        std::snprintf(config.password, sizeof config.password, "demo");
        config.transport = 1;
        if (!setup.Files().SaveConfig())
            return 1;
    }
    app::Program program(person, files);
    if (!program.Create())
        return 1;
    data::OpenOutcome outcome;
    program.Files().LoadConfig(&outcome);
    app::SendService send(program.Exchange());

    // A first run of each fills the program folder and opens the files.
    CliSend(folder);
    ProgramSend(send);
    std::vector<double> cliWall, cliCpu, programWall, programCpu, ratios, cpuRatios;
    for (int i = 0; i < pairs; ++i) {
        const Times cli = CliSend(folder);
        const Times own = ProgramSend(send);
        cliWall.push_back(cli.wall);
        cliCpu.push_back(cli.cpu);
        programWall.push_back(own.wall);
        programCpu.push_back(own.cpu);
        ratios.push_back(cli.wall / own.wall);
        cpuRatios.push_back(cli.cpu / own.cpu);
    }
    const char* scale = std::getenv("ORVEL_TIME_SCALE");
    std::printf("pairs %d, ORVEL_TIME_SCALE %s\n", pairs, scale != nullptr ? scale : "1");
    std::printf("program send run   wall %8.1f ms   cpu %7.1f ms\n", Median(programWall) * 1e3,
                Median(programCpu) * 1e3);
    std::printf("ondapost-cli send  wall %8.1f ms   cpu %7.1f ms\n", Median(cliWall) * 1e3,
                Median(cliCpu) * 1e3);
    std::printf("ratio (median of pairs)  wall %.3f   cpu %.3f   (target: at most 1.2)\n",
                Median(ratios), Median(cpuRatios));

    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
