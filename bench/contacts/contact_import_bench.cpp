// Importing a 10,000-card vCard file into an empty directory (the file read, every card checked
// against the number rules, the preview's plan made and every entry added), beside the bare
// read of the same file in the same run. Target: the import in under 2 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program.h"
#include "app/recipients/contact_import.h"
#include "data/userdata/user_data_path.h"
#include "platform/registry.h"

using namespace ondapost::app;
using namespace ondapost::data;
using namespace ondapost::platform;

namespace {

constexpr int kCards = 10'000;

class SilentPerson : public Person {
  public:
    BoxAnswer MessageBox(const QString&, BoxIcon, BoxButtons) override { return BoxAnswer::Ok; }
    void ShowStatus(const QString&) override {}
    void ShowProgress(int, bool) override {}
    void EnablePages(bool) override {}
    void OpenAddress(const QString&) override {}
    void OpenHelpPage(const QString&) override {}
};

struct Bench {
    Program* program = nullptr;
    std::string cards;  // the vCard file
};

// A data folder of its own and a file of 10,000 cards as an address book exports them.
Bench& Setup() {
    static SilentPerson person;
    static Bench bench = [] {
        char folder[] = "/tmp/contact-import-bench-XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        ::setenv("ORVEL_REGISTRY_ROOT", (std::string(folder) + "/registry").c_str(), 1);
        const std::string documents = std::string(folder) + "/documents";
        std::filesystem::create_directories(documents);
        WriteRegistryString(HKEY_CURRENT_USER, kShellFoldersKey, kPersonalValue, documents.c_str());
        CreateDataFolder();
        Bench made;
        made.cards = std::string(folder) + "/contacts.vcf";
        std::ofstream out(made.cards, std::ios::binary);
        for (int i = 0; i < kCards; ++i) {
            char card[512];
            std::snprintf(
                card, sizeof card,
                "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%08d-card\r\nN:Nom%05d;Pr\xC3\xA9nom%d;;;\r\n"
                "FN:Pr\xC3\xA9nom%d Nom%05d\r\nTEL;TYPE=HOME,VOICE:01 44 %02d %02d %02d\r\n"
                "TEL;TYPE=CELL:06 %02d %02d %02d %02d\r\nEMAIL;TYPE=INTERNET:nom%d@exemple.fr\r\n"
                "END:VCARD\r\n",
                i, i, i, i, i, i % 100, i / 100 % 100, i % 97, i / 1000000 % 100, i / 10000 % 100,
                i / 100 % 100, i % 100, i);
            out << card;
        }
        RuntimeFiles files;
        files.operators = SHIPPED_RUNTIME_FOLDER "/Operators.sms";
        made.program = new Program(person, files);
        if (!made.program->Create())
            std::exit(1);
        made.program->Files().Configuration().ResetConfig(0);
        return made;
    }();
    return bench;
}

// The baseline: the file's bytes read.
void BM_ReadFile(benchmark::State& state) {
    Bench& bench = Setup();
    for (auto _ : state) {
        std::string bytes;
        QString error;
        if (!ReadContactFile(bench.cards, &bytes, &error)) {
            state.SkipWithError("unreadable");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}

// The whole import into an empty directory.
void BM_ImportIntoEmptyDirectory(benchmark::State& state) {
    Bench& bench = Setup();
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(UserDataPath(kDirectoryFileName).c_str());
        state.ResumeTiming();
        ImportPlan plan;
        QString error;
        std::size_t added = 0;
        std::size_t skipped = 0;
        if (!PlanContactImport(bench.program->Files(), bench.cards, ContactFileKind::Guess, &plan,
                               &error) ||
            !ApplyContactImport(bench.program->Files(), plan, &added, &skipped, &error) ||
            added != static_cast<std::size_t>(kCards)) {
            state.SkipWithError("import failed");
            return;
        }
    }
}

}  // namespace

BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportIntoEmptyDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
