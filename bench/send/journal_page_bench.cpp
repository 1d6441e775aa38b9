// The journal page's reload: 100,000 and 1,000,000 entries beside 1,000, the page's list model
// filled from the journal file. Targets: at most 1 s and under 300 MB resident for 1,000,000
// entries. The entries alternate between single messages and group sends of three.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/program.h"
#include "data/userdata/user_data_path.h"
#include "platform/registry.h"
#include "ui/journal/journal_page.h"

using namespace ondapost::data;
using namespace ondapost::transport;
using namespace ondapost::platform;

namespace {

namespace fs = std::filesystem;

// Stands in for the user: every message box is answered Ok and status, progress and page changes
// go nowhere, so a reload never waits on a person.
class QuietPerson : public ondapost::app::Person {
  public:
    ondapost::app::BoxAnswer MessageBox(const QString&, ondapost::app::BoxIcon,
                                        ondapost::app::BoxButtons) override {
        return ondapost::app::BoxAnswer::Ok;
    }
    void ShowStatus(const QString&) override {}
    void ShowProgress(int, bool) override {}
    void EnablePages(bool) override {}
    void OpenAddress(const QString&) override {}
    void OpenHelpPage(const QString&) override {}
};

// "VmRSS" or "VmHWM" of this process, in megabytes.
double MemoryMb(const char* field) {
    // Reads the process's status file line by line and takes the first line that begins with the
    // field, colon included; returns 0 if none does.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + std::strlen(field) + 1, nullptr) / 1024.0;
    }
    return 0;
}

void WriteJournal(const std::string& name, int entries) {
    SendReportFile report;
    report.CreateSendReport(name);
    std::int32_t batch = 0;
    for (int i = 0; i < entries; ++i) {
        SendReportEntry& entry = report.Current();
        entry = SendReportEntry{};
        entry.journalNumber = i + 1;
        // Entries go in runs of three, alternating single and grouped: 0–2 single, 3–5 grouped,
        // 6–8 single, 9–11 grouped.
        const bool grouped = (i / 3) % 2 == 1;
        // The batch number rises only on the first entry of a grouped run, so 3, 4 and 5 share
        // batch 1 and 9, 10 and 11 share batch 2, while single entries keep batch 0.
        if (grouped && i % 3 == 0)
            ++batch;
        entry.batchNumber = grouped ? batch : 0;
        entry.messageRef = 1000 + i;
        entry.sentTime = 134416308300000000ULL + static_cast<std::uint64_t>(i) * 10'000'000ULL;
        entry.state = static_cast<std::uint8_t>(i % 7 == 0 ? 12 : 1);
        entry.cost = 1;
        std::snprintf(entry.recipientLabel, sizeof entry.recipientLabel, "AMIS (Nom%06d Prenom)",
                      i);
        std::snprintf(entry.recipientNumber, sizeof entry.recipientNumber, "+336%08d", i);
        std::snprintf(entry.messageText, sizeof entry.messageText,
                      "Message %d : rendez-vous demain \xE0 8h30 devant la gare.", i);
        report.AppendReport();
    }
}

// The median reload time of each journal size.
std::map<int, double>& ReloadSeconds() {
    // Filled by BM_JournalReload with one median per entry count, and read by main once every
    // benchmark has run.
    static std::map<int, double> times;
    return times;
}

ondapost::app::Program& TheProgram() {
    static QuietPerson person;
    // Built on its first call, which comes inside a benchmark, after main has set the registry
    // root, made the data folder and started QApplication.
    static ondapost::app::Program program(person);
    return program;
}

void BM_JournalReload(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const std::string name = "_SendReport.sms";
    // The journal is written before the page is made and before the loop, so only Reload and the
    // row count are timed.
    WriteJournal(name, entries);
    ondapost::ui::JournalPage page(TheProgram(), {}, nullptr);
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        page.Reload();
        benchmark::DoNotOptimize(page.model()->rowCount());
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // With five iterations the sorted middle is index 5 / 2 = 2.
    std::sort(seconds.begin(), seconds.end());
    if (!seconds.empty())
        ReloadSeconds()[entries] = seconds[seconds.size() / 2];
    state.counters["lines"] = page.model()->rowCount();
    state.counters["rss_mb"] = MemoryMb("VmRSS:");
    // The peak is the process's high-water mark, so for a later size it also covers every earlier
    // size's run.
    state.counters["peak_rss_mb"] = MemoryMb("VmHWM:");
}

BENCHMARK(BM_JournalReload)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/journal-page-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return 1;
    const fs::path folder = pattern;
    ::setenv("ORVEL_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fs::create_directories(folder / "documents");
    WriteRegistryString(HKEY_CURRENT_USER, kShellFoldersKey, kPersonalValue,
                        (folder / "documents").c_str());
    CreateDataFolder();
    {
        // The application lives only in this block, so it ends before the folder is removed.
        QApplication application(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        const auto small = ReloadSeconds().find(1'000);
        for (const int entries : {100'000, 1'000'000}) {
            const auto large = ReloadSeconds().find(entries);
            // A size is skipped when either median is missing or the small one is not positive,
            // which would make the division meaningless.
            if (small == ReloadSeconds().end() || large == ReloadSeconds().end() ||
                small->second <= 0)
                continue;
            // Time per entry of the large journal against the small one: 1 means linear.
            std::printf(
                "reload %d entries: %.3f s; per entry %.2f times the 1,000-entry reload's\n",
                entries, large->second, (large->second / (entries / 1'000.0)) / small->second);
        }
    }
    // With an error code, remove_all reports failure there instead of throwing.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
