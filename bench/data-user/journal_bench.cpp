// Journal speed: appending to a long journal must cost about what appending to an empty one
// costs (nothing rescans the file per message), and walking the journal must stay close to a
// plain read of the same bytes. The two append cases run in turn, pair by pair, and their
// ratio is the median of the pairs' ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/userdata/send_report.h"

using namespace ondapost::data;

namespace {

namespace fs = std::filesystem;

constexpr int kExistingEntries = 100'000;
constexpr int kAppends = 10'000;

struct Paths {
    fs::path folder;
    fs::path full;  // 100,000 entries, built once
    fs::path work;  // the journal an iteration appends to
};

Paths& BenchPaths() {
    static Paths paths = [] {
        char pattern[] = "/tmp/journal-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        Paths p{pattern, fs::path(pattern) / "full.sms", fs::path(pattern) / "work.sms"};
        return p;
    }();
    return paths;
}

void FillEntry(SendReportEntry& e, int i) {
    e = SendReportEntry{};
    e.journalNumber = i;
    e.batchNumber = i % 3 == 0 ? 0 : 1 + i / 50;
    e.messageRef = 100000 + i;
    e.sentTime = 127395594152500000ULL + static_cast<std::uint64_t>(i) * 10'000'000ULL;
    e.state = 12;
    e.cost = 1;
    std::snprintf(e.recipientLabel, sizeof e.recipientLabel, "Destinataire %d", i);
    std::snprintf(e.recipientNumber, sizeof e.recipientNumber, "+336%08d", i);
    std::snprintf(e.messageText, sizeof e.messageText,
                  "Message %d : rendez-vous demain \xE0 8h30 devant la gare.", i);
}

void BuildFullJournal() {
    Paths& p = BenchPaths();
    if (fs::exists(p.full)) {
        return;
    }
    SendReportFile journal;
    if (!journal.CreateSendReport(p.full.string())) {
        std::exit(1);
    }
    for (int i = 1; i <= kExistingEntries; ++i) {
        FillEntry(journal.Current(), i);
        journal.AppendReport();
    }
}

// One send run: for each message a batch number, a slot, an entry.
void AppendMessages(const fs::path& path) {
    SendReportFile journal;
    if (!journal.OpenSendReport(path.string())) {
        std::exit(1);
    }
    for (int i = 0; i < kAppends; ++i) {
        std::int32_t batch = journal.NextBatchNumber();
        std::int32_t slot = journal.ReserveSlot();
        FillEntry(journal.Current(), slot);
        journal.Current().batchNumber = batch;
        journal.AppendReport();
    }
    journal.CloseSendReport();
}

void FlushToDisk(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
}

void PrepareEmpty(const Paths& p) {
    {
        SendReportFile journal;
        journal.CreateSendReport(p.work.string());
    }
    FlushToDisk(p.work);
}

void PrepareLong(const Paths& p) {
    fs::copy_file(p.full, p.work, fs::copy_options::overwrite_existing);
    FlushToDisk(p.work);  // the copy's write-back must not run inside the timing
}

// Wall and processor time of one call.
struct Times {
    double real = 0;
    double cpu = 0;
};

double ProcessSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Times Timed(const fs::path& path) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessSeconds();
    AppendMessages(path);
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start;
    return {real.count(), ProcessSeconds() - cpuStart};
}

// The long journal's append cost over the empty one's, pair by pair.
struct AppendPairs {
    std::vector<double> realRatios;
    std::vector<double> cpuRatios;
};

AppendPairs& Pairs() {
    static AppendPairs pairs;
    return pairs;
}

// One send run on an empty journal and one on a journal of 100,000 entries, back to back, in
// alternating order: a slower or faster stretch of the machine lands on both alike.
void BM_AppendEmptyAndLongInTurn(benchmark::State& state) {
    Paths& p = BenchPaths();
    BuildFullJournal();
    bool emptyFirst = true;
    for (auto _ : state) {
        Times empty;
        Times full;
        for (int turn = 0; turn < 2; ++turn) {
            const bool doEmpty = (turn == 0) == emptyFirst;
            if (doEmpty) {
                PrepareEmpty(p);
                empty = Timed(p.work);
            } else {
                PrepareLong(p);
                full = Timed(p.work);
            }
        }
        emptyFirst = !emptyFirst;
        Pairs().realRatios.push_back(full.real / empty.real);
        Pairs().cpuRatios.push_back(full.cpu / empty.cpu);
        state.SetIterationTime(empty.real + full.real);
    }
}

void BM_PlainSequentialRead(benchmark::State& state) {
    Paths& p = BenchPaths();
    BuildFullJournal();
    std::vector<unsigned char> buffer(256 * 1024);
    for (auto _ : state) {
        int fd = ::open(p.full.c_str(), O_RDONLY);
        unsigned sum = 0;
        ssize_t got;
        while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) {
            for (ssize_t i = 0; i < got; i += 840) {
                sum += buffer[static_cast<std::size_t>(i)];
            }
        }
        ::close(fd);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_JournalWalk(benchmark::State& state) {
    Paths& p = BenchPaths();
    BuildFullJournal();
    for (auto _ : state) {
        SendReportFile journal;
        journal.OpenSendReport(p.full.string());
        int count = 0;
        for (std::int32_t n = journal.ReadReport(1); n != 0; n = journal.NextReport()) {
            ++count;
        }
        if (count != kExistingEntries) {
            state.SkipWithError("wrong entry count");
        }
        benchmark::DoNotOptimize(count);
    }
}

// The one scan a long journal costs when it is opened: first free slot and last batch.
void BM_OpenAndFirstReserve(benchmark::State& state) {
    Paths& p = BenchPaths();
    BuildFullJournal();
    for (auto _ : state) {
        SendReportFile journal;
        journal.OpenSendReport(p.full.string());
        benchmark::DoNotOptimize(journal.ReserveSlot());
        benchmark::DoNotOptimize(journal.NextBatchNumber());
    }
}
BENCHMARK(BM_OpenAndFirstReserve)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_AppendEmptyAndLongInTurn)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(1);
BENCHMARK(BM_PlainSequentialRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_JournalWalk)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            real[run.benchmark_name()] = run.GetAdjustedRealTime();
            cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> real;
    std::map<std::string, double> cpu;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Real time is what the user waits; processor time is steadier on a shared machine.
    for (auto* times : {&reporter.real, &reporter.cpu}) {
        const char* kind = times == &reporter.real ? "real time" : "processor time";
        // The median of the repetitions: one slow run on a busy machine does not decide.
        auto find = [times](const char* prefix) {
            for (const auto& [name, time] : *times) {
                if (name.rfind(prefix, 0) == 0 && name.find("_median") != std::string::npos) {
                    return time;
                }
            }
            return 0.0;
        };
        const std::vector<double>& ratios =
            times == &reporter.real ? Pairs().realRatios : Pairs().cpuRatios;
        double plain = find("BM_PlainSequentialRead");
        double walk = find("BM_JournalWalk");
        if (!ratios.empty()) {
            std::printf(
                "%s: 10,000 appends, journal of 100,000 / empty journal: %.2f, median of %zu "
                "pairs run in turn (target at most 1.5)\n",
                kind, Median(ratios), ratios.size());
        }
        if (plain > 0 && walk > 0) {
            std::printf(
                "%s: ReadReport/NextReport walk speed as a share of a plain read: %.0f%% "
                "(target at least 50%%)\n",
                kind, 100.0 * plain / walk);
        }
    }
    fs::remove_all(BenchPaths().folder);
    return 0;
}
