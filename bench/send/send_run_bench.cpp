// The send run and the status refresh against the local gateway over TCP, each beside the
// same requests made with bare vostel calls on one connection, in the same run. Each
// iteration runs both sides in turn; the ratio printed is the median of the iterations'
// ratios of rates (run / bare). Each ratio is printed twice: by wall time (target: at least
// 0.8, pinned to one core), and by the processor time the process spent (the program's side
// and the gateway's together; target: at least 0.9), which a busy shared machine disturbs
// much less. Run it pinned to one
// core (taskset -c 1) where other work shares the machine: the two threads otherwise land
// now on one core, now on two, and the ratios swing from run to run.
//
// The send run is "TOUS LES DESTINATAIRES" over a 10,000-entry directory through
// SendToRecipients (resolving, journaling, statistics, the refresh of the run's entries
// included); its bare side is 10,000 SMS_Send calls then 10,000 SMS_ReadStatus calls. The
// refresh alone is RefreshMessageStates over a journal of 10,000 pending entries beside
// 10,000 SMS_ReadStatus calls.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/journal/message_states.h"
#include "app/program.h"
#include "app/send/send_options_form.h"
#include "app/send/send_run.h"
#include "data/userdata/user_data_path.h"
#include "gateway-sim/web/local_web_gateway.h"
#include "platform/registry.h"
#include "platform/waits.h"
#include "vostel.h"

using namespace ondapost::data;
using namespace ondapost::transport;
using namespace ondapost::platform;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRecipients = 10'000;
constexpr char kMessage[] = "Rendez-vous demain 8h30 devant la gare.";
constexpr char kOriginator[] = "+33698765432";

class QuietPerson : public ondapost::app::Person {
  public:
    ondapost::app::BoxAnswer MessageBox(const QString& text, ondapost::app::BoxIcon,
                                        ondapost::app::BoxButtons) override {
        std::fprintf(stderr, "box: %s\n", text.toLocal8Bit().constData());
        return ondapost::app::BoxAnswer::Ok;
    }
    void ShowStatus(const QString&) override {}
    void ShowProgress(int, bool) override {}
    void EnablePages(bool) override {}
    void OpenAddress(const QString&) override {}
    void OpenHelpPage(const QString&) override {}
};

// The processor time of the whole process (the program's side and the gateway's threads), in
// seconds: on a shared machine the wall time of a tenth of a second swings with the other
// work, the processor time spent much less.
double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::map<std::string, std::vector<double>>& Ratios() {
    static std::map<std::string, std::vector<double>> ratios;
    return ratios;
}

// One gateway, one data folder with the directory, one program for the whole run.
struct World {
    World() {
        char pattern[] = "/tmp/send-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        folder = pattern;
        ::setenv("ORVEL_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
        fs::create_directories(folder / "documents");
        WriteRegistryString(HKEY_CURRENT_USER, kShellFoldersKey, kPersonalValue,
                            (folder / "documents").c_str());
        CreateDataFolder();
        if (!gateway.Start()) {
            std::fprintf(stderr, "the local gateway does not start\n");
            std::exit(1);
        }
        std::FILE* network = std::fopen((folder / "Network.sms").c_str(), "w");
        std::fprintf(network,
                     "<NETWORKFILE>\n<FILEVERSION>1</FILEVERSION>\n<IPADDRESS>127.0.0.1"
                     "</IPADDRESS>\n<IPPORT>%d</IPPORT>\n</NETWORKFILE>\n",
                     gateway.tcp().port());
        std::fclose(network);

        ondapost::app::RuntimeFiles files;
        files.operators = ONDAPOST_RUNTIME_DIR "/Operators.sms";
        files.network = (folder / "Network.sms").string();
        files.master = (folder / "MasterFile.sms").string();
        program = std::make_unique<ondapost::app::Program>(person, files);
        if (!program->Create()) {
            std::exit(1);
        }
        program->Files().Configuration().ResetConfig(0);
        AppConfig& config = program->Files().Config();
        std::snprintf(config.userId, sizeof config.userId, "demo");
        std::snprintf(config.password, sizeof config.password, "demo");
        std::snprintf(config.mobileNumber, sizeof config.mobileNumber, "%s", kOriginator);
        config.transport = 1;

        DirectoryFile directory;
        directory.CreateDirectoryFile(kDirectoryFileName);
        for (int i = 0; i < kRecipients; ++i) {
            DirectoryEntry& entry = directory.Current();
            entry = DirectoryEntry{};
            std::snprintf(entry.lastName, sizeof entry.lastName, "Nom%05d", i);
            std::snprintf(entry.firstName, sizeof entry.firstName, "Prenom");
            std::snprintf(entry.mobileNumber, sizeof entry.mobileNumber, "+336%08d", i + 1);
            directory.AppendEntry();
        }
    }
    ~World() {
        program.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void Refill() { gateway.state().SetCredits("demo", 1'000'000); }

    fs::path folder;
    gateway_sim::LocalWebGateway gateway;
    QuietPerson person;
    std::unique_ptr<ondapost::app::Program> program;
};

World& TheWorld() {
    static World world;
    return world;
}

// The bare side: one connection, `count` sends, then a status read of each.
struct BareTimes {
    double send = 0;
    double status = 0;
    double sendCpu = 0;
    double statusCpu = 0;
};

BareTimes BareVostel(int count, std::vector<std::int32_t>* references) {
    World& world = TheWorld();
    GatewayConnection* connection = nullptr;
    BareTimes times;
    const int connected =
        SMS_ConnectGateway(&connection, "127.0.0.1", 0, world.gateway.tcp().port());
    // The credit balance is a required out value: without it the login is refused (6).
    int credits = 0;
    const int login = connected != 1 ? connected
                                     : SMS_LoginGateway(connection, "ETUJFAOJBCL", "Kq4mR2x",
                                                        "demo", "demo", "ZIROR130", &credits);
    if (login != 1) {
        std::fprintf(stderr, "bare connection failed: %d\n", login);
        std::exit(1);
    }
    std::vector<std::int32_t> refs;
    refs.reserve(static_cast<std::size_t>(count));
    SmsMessageRecord record{};
    const Clock::time_point start = Clock::now();
    const double startCpu = CpuSeconds();
    for (int i = 0; i < count; ++i) {
        std::memset(&record, 0, sizeof record);
        // The record the program's send makes: the same originator, target and label length.
        record.messageType = SMS_TYPE_SMS;
        record.deliveryTarget = SMS_TARGET_MOBILE;
        std::snprintf(record.originator, sizeof record.originator, "%s", kOriginator);
        std::snprintf(record.destination, sizeof record.destination, "+336%08d", i + 1);
        std::snprintf(record.text, sizeof record.text, "%s", kMessage);
        record.textLength = static_cast<int32_t>(std::strlen(record.text));
        char reference[16];
        std::snprintf(reference, sizeof reference, "%d", i + 1);
        char label[SMS_DESTINATION_NAME_SIZE];
        std::snprintf(label, sizeof label, "TOUS LES DESTINATAIRES (Nom%05d Prenom)", i);
        if (const int sent = SMS_Send(connection, &record, reference, label); sent != 1) {
            std::fprintf(stderr, "bare send %d failed: %d\n", i, sent);
            std::exit(1);
        }
        refs.push_back(record.messageReference);
    }
    const Clock::time_point sent = Clock::now();
    const double sentCpu = CpuSeconds();
    char privateReference[SMS_PRIVATE_REFERENCE_SIZE];
    char destinationName[SMS_DESTINATION_NAME_SIZE];
    for (const std::int32_t ref : refs) {
        std::memset(&record, 0, sizeof record);
        record.messageReference = ref;
        SMS_ReadStatus(connection, &record, privateReference, destinationName);
    }
    times.send = Seconds(sent - start);
    times.status = Seconds(Clock::now() - sent);
    times.sendCpu = sentCpu - startCpu;
    times.statusCpu = CpuSeconds() - sentCpu;
    SMS_LogoutGateway(connection);
    SMS_DisconnectGateway(connection);
    if (references != nullptr)
        *references = std::move(refs);
    return times;
}

void BM_SendRunBesideBareSends(benchmark::State& state) {
    World& world = TheWorld();
    ondapost::app::SendService service(world.program->Exchange());
    for (auto _ : state) {
        world.Refill();
        std::filesystem::remove(UserDataPath(kSendReportFileName));
        const BareTimes bare = BareVostel(kRecipients, nullptr);

        world.Refill();
        ondapost::app::SendRunRequest request;
        request.recipient = QStringLiteral("TOUS LES DESTINATAIRES");
        request.message = QString::fromLatin1(kMessage);
        request.groupPage = true;
        const Clock::time_point start = Clock::now();
        const double startCpu = CpuSeconds();
        ondapost::app::RecipientPlan plan;
        ondapost::app::SendField focus{};
        ondapost::app::SendTotals totals;
        if (!service.ResolveRecipients(request, &plan, &focus) ||
            !service.SendToRecipients(plan, {}, ondapost::app::FreshSendOptions(0), true,
                                      &totals) ||
            totals.accepted != kRecipients) {
            state.SkipWithError("the send run failed");
            return;
        }
        const double run = Seconds(Clock::now() - start);
        const double runCpu = CpuSeconds() - startCpu;
        const double bareTotal = bare.send + bare.status;
        Ratios()["send run / bare sends and status reads"].push_back(bareTotal / run);
        Ratios()["send run / bare sends and status reads, processor time"].push_back(
            (bare.sendCpu + bare.statusCpu) / runCpu);
        state.SetIterationTime(run);
        state.counters["bare_s"] = bareTotal;
        state.counters["run_s"] = run;
    }
}

void BM_RefreshBesideBareStatusReads(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        world.Refill();
        std::vector<std::int32_t> references;
        const BareTimes bare = BareVostel(kRecipients, &references);

        // A journal of 10,000 pending entries for the messages just sent.
        std::filesystem::remove(UserDataPath(kSendReportFileName));
        {
            SendReportFile report;
            report.CreateSendReport(kSendReportFileName);
            for (std::size_t i = 0; i < references.size(); ++i) {
                SendReportEntry& entry = report.Current();
                entry = SendReportEntry{};
                entry.journalNumber = static_cast<std::int32_t>(i + 1);
                entry.messageRef = references[i];
                entry.state = 12;
                std::snprintf(entry.recipientNumber, sizeof entry.recipientNumber, "+336%08d",
                              static_cast<int>(i + 1) % 100000000);
                std::snprintf(entry.messageText, sizeof entry.messageText, "%s", kMessage);
                report.AppendReport();
            }
        }
        // The gateway moves its messages to their final state (and delivers them) when it is
        // next asked after their time: let that time pass, so that the login pays for it and
        // the refresh reads settled messages, as the bare reads read fresh ones at no extra
        // cost.
        std::this_thread::sleep_for(ondapost::platform::ScaledWait(std::chrono::seconds(8)));
        if (world.program->Session().ConnectAndLogin(nullptr) != 1) {
            state.SkipWithError("login failed");
            return;
        }
        SendReportFile report;
        report.OpenSendReport(kSendReportFileName);
        const Clock::time_point start = Clock::now();
        const double startCpu = CpuSeconds();
        int refund = 0;
        ondapost::app::RefreshMessageStates(report, world.program->Session().Gateway(),
                                            world.program->Status(),
                                            ondapost::app::kNoRunJournalNumber, &refund);
        const double refresh = Seconds(Clock::now() - start);
        const double refreshCpu = CpuSeconds() - startCpu;
        report.CloseSendReport();
        world.program->Session().Gateway().Logout();
        world.program->Session().Gateway().Disconnect();
        Ratios()["status refresh / bare status reads"].push_back(bare.status / refresh);
        Ratios()["status refresh / bare status reads, processor time"].push_back(bare.statusCpu /
                                                                                 refreshCpu);
        state.SetIterationTime(refresh);
        state.counters["bare_s"] = bare.status;
        state.counters["refresh_s"] = refresh;
    }
}

BENCHMARK(BM_SendRunBesideBareSends)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_RefreshBesideBareStatusReads)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    // The 2-second wait before the refresh shrinks to 40 ms; the 60-second reply wait stays
    // above a second, so that a busy machine's pause is no failed send.
    ::setenv("ORVEL_TIME_SCALE", "0.02", 0);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [name, ratios] : Ratios()) {
        const bool processorTime = name.find("processor time") != std::string::npos;
        std::printf("ratio %s: %.2f (median of %zu; target >= %.1f)\n", name.c_str(),
                    Median(ratios), ratios.size(), processorTime ? 0.9 : 0.8);
    }
    benchmark::Shutdown();
    return 0;
}
