// The recipient lists with 10,000 directory entries: what the directory page's reload and the
// group editor's opening cost over the bare walk of the directory file that both start with.
// Each iteration times the walk and the list in turn; the ratio reported is the median of the
// iterations' ratios, so a slower stretch of the machine lands on both alike ("ratio": wall
// time, "cpu_ratio": this thread's processor time, which other programs' turns leave out).
// Target: at most 3 for both lists.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/program.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/group_editor_flow.h"
#include "data/userdata/directory.h"
#include "data/userdata/groups.h"
#include "data/userdata/user_data_path.h"
#include "platform/registry.h"

using namespace ondapost::data;
using namespace ondapost::platform;

namespace {

using namespace ondapost::app;

constexpr int kEntries = 10'000;
constexpr int kGroups = 200;
constexpr int kGroupMembers = 200;

class SilentPerson : public Person {
  public:
    BoxAnswer MessageBox(const QString&, BoxIcon, BoxButtons) override { return BoxAnswer::Ok; }
    void ShowStatus(const QString&) override {}
    void ShowProgress(int, bool) override {}
    void EnablePages(bool) override {}
    void OpenAddress(const QString&) override {}
    void OpenHelpPage(const QString&) override {}
};

class ListForm : public GroupEditorForm {
  public:
    QString Name() const override { return name; }
    void SetName(const QString& text) override { name = text; }
    void ShowLists(const GroupLineList& m, const GroupLineList& r) override {
        shown = m.size() + r.size();
        // The first screenful of each list converted, as the editor's lists show them.
        for (const GroupLineList* list : {&m, &r}) {
            for (std::size_t row = 0; row < 20 && row < list->size(); ++row) {
                benchmark::DoNotOptimize(list->Line(row));
            }
        }
    }
    std::vector<int> SelectedMembers() const override { return {}; }
    std::vector<int> SelectedRecipients() const override { return {}; }
    void EnableControls(const GroupEditorControls&) override {}
    void Focus(GroupEditorField) override {}
    void Close(bool) override {}

    QString name;
    std::size_t shown = 0;
};

// A data folder of its own with the directory and the groups, made once.
Program& BenchProgram() {
    static SilentPerson person;
    static Program* program = [] {
        char folder[] = "/tmp/recipients-bench-XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        ::setenv("ORVEL_REGISTRY_ROOT", (std::string(folder) + "/registry").c_str(), 1);
        const std::string documents = std::string(folder) + "/documents";
        std::filesystem::create_directories(documents);
        WriteRegistryString(HKEY_CURRENT_USER, kShellFoldersKey, kPersonalValue, documents.c_str());
        CreateDataFolder();
        DirectoryFile directory;
        directory.CreateDirectoryFile(kDirectoryFileName);
        for (int i = 0; i < kEntries; ++i) {
            DirectoryEntry& entry = directory.Current();
            entry = DirectoryEntry{};
            std::snprintf(entry.lastName, sizeof entry.lastName, "Nom%05d", (i * 7919) % kEntries);
            std::snprintf(entry.firstName, sizeof entry.firstName, "Pr\xE9nom%d", i);
            std::snprintf(entry.mobileNumber, sizeof entry.mobileNumber, "+336%08d", i);
            directory.AppendEntry();
        }
        for (int g = 0; g < kGroups; ++g) {
            GroupFile group;
            group.OpenGroup("Groupe" + std::to_string(g), true);
            for (int m = 0; m < kGroupMembers; ++m) {
                group.AddMember(1 + (g * 37 + m * 41) % kEntries);
            }
        }
        RuntimeFiles files;
        files.operators = SHIPPED_RUNTIME_FOLDER "/Operators.sms";
        auto* made = new Program(person, files);
        if (!made->Create()) {
            std::exit(1);
        }
        return made;
    }();
    return *program;
}

double Seconds(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of this thread, in seconds: on a busy machine the wall time of the longer
// part takes the other programs' turns too.
double ThreadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The baseline: the directory file walked entry by entry.
int Walk(Program& program) {
    DirectoryFile directory;
    OpenUserDirectory(program.Files(), directory);
    int count = 0;
    for (std::int32_t n = directory.ReadEntry(1); n != 0; n = directory.NextEntry()) {
        ++count;
    }
    return count;
}

template <typename List>
void RatioOverWalk(benchmark::State& state, List list) {
    Program& program = BenchProgram();
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    for (auto _ : state) {
        double cpu = ThreadSeconds();
        auto start = std::chrono::steady_clock::now();
        const int walked = Walk(program);
        const double walk = Seconds(start);
        const double walkCpu = ThreadSeconds() - cpu;
        cpu = ThreadSeconds();
        start = std::chrono::steady_clock::now();
        const std::size_t listed = list(program);
        const double listing = Seconds(start);
        const double listingCpu = ThreadSeconds() - cpu;
        if (walked != kEntries || listed != static_cast<std::size_t>(kEntries)) {
            state.SkipWithError("wrong entry count");
            return;
        }
        ratios.push_back(listing / walk);
        cpuRatios.push_back(listingCpu / walkCpu);
        state.SetIterationTime(walk + listing);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    std::sort(cpuRatios.begin(), cpuRatios.end());
    state.counters["cpu_ratio"] = cpuRatios[cpuRatios.size() / 2];
}

// The directory page's reload: the lines read and sorted, and the first screenful of them
// converted, as the page's model does.
void BM_DirectoryLinesOverWalk(benchmark::State& state) {
    RatioOverWalk(state, [](Program& program) {
        DirectoryLineList lines;
        ReadDirectoryLines(program.Records(), false, &lines);
        lines.Sort();
        for (std::size_t row = 0; row < 40 && row < lines.size(); ++row) {
            benchmark::DoNotOptimize(lines.Line(row));
        }
        return lines.size();
    });
}

// The group editor opened on a group of 200 members among 10,000 entries.
void BM_GroupEditorOverWalk(benchmark::State& state) {
    RatioOverWalk(state, [](Program& program) {
        ListForm form;
        GroupEditorFlow editor(program.Records(), form, QStringLiteral("Groupe7"));
        editor.Initialise();
        return form.shown;
    });
}

BENCHMARK(BM_DirectoryLinesOverWalk)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupEditorOverWalk)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
