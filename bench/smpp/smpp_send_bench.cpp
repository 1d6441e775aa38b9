// A group send of 10,000 recipients through the local gateway's provider side (in process),
// window 10, three ways in the same run:
//   session: our ProviderSession (open, one batch, close);
//   npm:     the npm package smpp's client (tests/interop-smpp/node/client.js), a node process
//            of its own, its whole run from the spawn to its exit;
//   lean:    a windowed client written for the benchmark straight on a socket with the
//            protocol layer's codec (lean_client.h).
// Every side binds, sends the same 10,000 submit_sm (one GSM text, receipts asked) and unbinds.
// Each iteration runs the three in turn (in a rotating order); the ratios printed are the
// medians of the iterations' ratios. On a machine that other work keeps busy, run it pinned
// to one core (taskset -c 1): the gateway's thread and the client then take turns on it. Targets:
// session/npm rate >= 3, session/lean rate >= 0.8, client processor time per message session/lean
// <= 1.5. The processor time is the client's alone: the sending thread's (getrusage RUSAGE_THREAD)
// for the session and the lean client, the node process's (wait4) for npm; the gateway's threads
// are not counted.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "gateway-sim/smpp/smpp_server.h"
#include "lean_client.h"
#include "protocol/smpp/pdu.h"
#include "transport/smpp/provider_session.h"

extern char** environ;

namespace proto = ondapost::protocol::smpp;
namespace session = ondapost::transport::smpp;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecipients = 10'000;
constexpr int kWindow = 10;
constexpr char kText[] = "Rendez-vous demain 8h30 devant la gare.";
constexpr char kSender[] = "+33698765432";

std::string Recipient(int i) {
    char number[16];
    std::snprintf(number, sizeof number, "336%08d", i + 1);
    return number;
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double ThreadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Run {
    double wall = 0;  // seconds
    double cpu = 0;   // the client's processor seconds
    bool ok = false;
};

// The local provider side for the whole benchmark. Receipts come long after the run, so that
// no side spends its time on them.
gateway_sim::smpp::SmppServer& Smsc() {
    static gateway_sim::smpp::SmppServer* smsc = [] {
        gateway_sim::smpp::SmppServerOptions options;
        options.receipt_delay = std::chrono::hours(24);
        auto* server = new gateway_sim::smpp::SmppServer(options);
        std::string error;
        if (!server->Start(0, &error)) {
            std::fprintf(stderr, "the local provider side does not start: %s\n", error.c_str());
            std::exit(1);
        }
        return server;
    }();
    return *smsc;
}

Run SessionSide() {
    ondapost::data::ProviderAccount account;
    account.host = "127.0.0.1";
    account.port = Smsc().port();
    account.systemId = "demo";
    account.password = "demo";
    account.sender = kSender;
    account.window = kWindow;
    std::vector<session::OutgoingMessage> batch(kRecipients);
    const std::u16string text(kText, kText + sizeof kText - 1);
    for (int i = 0; i < kRecipients; ++i) {
        batch[static_cast<std::size_t>(i)].recipient = "+" + Recipient(i);
        batch[static_cast<std::size_t>(i)].text = text;
    }
    session::SessionSettings settings;
    settings.runPumpHook = false;

    Run run;
    const Clock::time_point start = Clock::now();
    const double startCpu = ThreadCpuSeconds();
    session::ProviderSession provider(settings);
    int accepted = 0;
    if (provider.Open(account).ok()) {
        const session::SessionStatus sent =
            provider.Submit(batch, [&](const session::RecipientResult& result) {
                accepted += result.outcome == session::RecipientOutcome::kAccepted;
            });
        provider.Close();
        run.ok = sent.ok() && accepted == kRecipients;
    }
    run.cpu = ThreadCpuSeconds() - startCpu;
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

Run LeanSide() {
    std::vector<proto::ShortMessage> messages(kRecipients);
    for (int i = 0; i < kRecipients; ++i) {
        proto::ShortMessage& sm = messages[static_cast<std::size_t>(i)];
        sm.source = {1, 1, kSender + 1};
        sm.destination = {1, 1, Recipient(i)};
        sm.registeredDelivery = 1;
        sm.shortMessage.assign(kText, kText + sizeof kText - 1);
    }
    Run run;
    const Clock::time_point start = Clock::now();
    const double startCpu = ThreadCpuSeconds();
    smpp_bench::LeanClient client;
    std::string error;
    std::vector<std::string> ids;
    run.ok = client.Bind(Smsc().port(), "demo", "demo", &error) &&
             client.Submit(messages, kWindow, &ids, &error) && client.Unbind(&error);
    run.cpu = ThreadCpuSeconds() - startCpu;
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (!run.ok)
        std::fprintf(stderr, "lean client: %s\n", error.c_str());
    return run;
}

Run NpmSide(double* scriptSeconds) {
    std::vector<std::string> arguments = {"node",
                                          ONDAPOST_INTEROP_NODE_DIR "/client.js",
                                          std::to_string(Smsc().port()),
                                          std::to_string(kRecipients),
                                          std::to_string(kWindow),
                                          kText};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int output[2];
    Run run;
    if (pipe(output) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "node", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return run;
    }
    std::string said;
    char chunk[256];
    ssize_t got = 0;
    while ((got = read(output[0], chunk, sizeof chunk)) > 0)
        said.append(chunk, static_cast<std::size_t>(got));
    close(output[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    run.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    int sent = 0;
    int refused = 0;
    double seconds = 0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
             std::sscanf(said.c_str(), "sent %d refused %d seconds %lf", &sent, &refused,
                         &seconds) == 3 &&
             sent == kRecipients;
    *scriptSeconds = seconds;
    return run;
}

std::map<std::string, std::vector<double>>& Ratios() {
    static std::map<std::string, std::vector<double>> ratios;
    return ratios;
}

void BM_GroupSendSessionBesideNpmAndLean(benchmark::State& state) {
    int iteration = 0;
    for (auto _ : state) {
        // Each side goes first, second and third in turn, so that none always follows the
        // same one on a machine whose load changes.
        Run lean;
        Run npm;
        Run ours;
        double npmScript = 0;
        for (int turn = 0; turn < 3; ++turn) {
            switch ((turn + iteration) % 3) {
                case 0:
                    ours = SessionSide();
                    break;
                case 1:
                    lean = LeanSide();
                    break;
                default:
                    npm = NpmSide(&npmScript);
            }
        }
        ++iteration;
        if (!lean.ok || !npm.ok || !ours.ok) {
            state.SkipWithError(!ours.ok  ? "the session's send failed"
                                : !npm.ok ? "the npm client's send failed (is tests/interop-smpp/"
                                            "node installed? scripts/npm-install.sh)"
                                          : "the lean client's send failed");
            return;
        }
        Ratios()["session/npm rate (npm's whole run)"].push_back(npm.wall / ours.wall);
        Ratios()["session/npm rate (npm's own count, connect to unbind)"].push_back(npmScript /
                                                                                    ours.wall);
        Ratios()["session/lean rate"].push_back(lean.wall / ours.wall);
        Ratios()["session/lean client processor time per message"].push_back(ours.cpu / lean.cpu);
        state.SetIterationTime(ours.wall);
        state.counters["session_msg_per_s"] = kRecipients / ours.wall;
        state.counters["lean_msg_per_s"] = kRecipients / lean.wall;
        state.counters["npm_msg_per_s"] = kRecipients / npm.wall;
        state.counters["session_cpu_us_per_msg"] = ours.cpu * 1e6 / kRecipients;
        state.counters["lean_cpu_us_per_msg"] = lean.cpu * 1e6 / kRecipients;
        state.counters["npm_cpu_us_per_msg"] = npm.cpu * 1e6 / kRecipients;
    }
}

BENCHMARK(BM_GroupSendSessionBesideNpmAndLean)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const std::map<std::string, const char*> targets = {
        {"session/npm rate (npm's whole run)", ">= 3"},
        {"session/npm rate (npm's own count, connect to unbind)", "(for information)"},
        {"session/lean rate", ">= 0.8"},
        {"session/lean client processor time per message", "<= 1.5"},
    };
    for (const auto& [name, ratios] : Ratios()) {
        std::printf("ratio %s: %.2f (median of %zu; target %s)\n", name.c_str(), Median(ratios),
                    ratios.size(), targets.at(name));
    }
    benchmark::Shutdown();
    return 0;
}
