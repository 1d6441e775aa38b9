// Data files as an attacker or a damaged disk could leave them: the first byte picks the kind
// (configuration, directory, journal, group), the rest is the file. Every operation must
// refuse or read within bounds; none may crash or write outside the data folder. Opening a
// file loses nothing: its bytes stay in place, or in the backup an upgrade keeps.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/userdata/config_file.h"
#include "data/userdata/directory.h"
#include "data/userdata/groups.h"
#include "data/userdata/send_report.h"

using namespace ondapost::data;

namespace {

namespace fs = std::filesystem;

// The run's private documents folder and registry, removed when the run ends.
struct RunFolder {
    RunFolder() {
        char pattern[] = "/tmp/fuzz-userdata-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        root = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
};

const fs::path& DataFolderForRun() {
    static RunFolder run;
    static const fs::path folder = [] {
        const fs::path& root = run.root;
        setenv("ORVEL_REGISTRY_ROOT", (root / "registry").c_str(), 1);
        fs::path key = root /
                       "registry/HKEY_CURRENT_USER/Software/Microsoft/Windows/"
                       "CurrentVersion/Explorer/Shell Folders";
        fs::create_directories(key);
        std::ofstream(key / "Personal") << (root / "docs").string();
        return root / "docs/ORVEL/Ondapost-PC";
    }();
    return folder;
}

void Write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string Content(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The file's first bytes are still at `path`, or in a backup beside it.
void CheckNothingLost(const fs::path& path, const std::string& original) {
    std::error_code error;
    if (fs::is_regular_file(path, error) && Content(path) == original)
        return;
    const std::string backup = path.filename().string() + "-backup";
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(backup) &&
            Content(entry.path()) == original)
            return;
    }
    __builtin_trap();
}

// What the file held before the operations under test.
std::string original;

void Directory() {
    DirectoryFile directory;
    directory.SetNumberNormalizer([](char* number, std::size_t size) {
        return std::strlen(number) + 1 < size;  // leaves the text as it is
    });
    const bool opened = directory.OpenDirectory("_Directory.sms");
    CheckNothingLost(DataFolderForRun() / "_Directory.sms", original);
    if (!opened) {
        return;
    }
    for (std::int32_t n = directory.ReadEntry(1); n != 0; n = directory.NextEntry()) {
    }
    directory.FindEntryByName("DUPONT");
    directory.FindEntryByMobile("+33612345678");
    if (directory.ReadEntry(1) != 0) {
        directory.DeleteEntry();
    }
    directory.AppendEntry();
    directory.UpdateEntry();
}

void Journal() {
    SendReportFile journal;
    const bool opened = journal.OpenSendReport("_SendReport.sms");
    CheckNothingLost(DataFolderForRun() / "_SendReport.sms", original);
    if (!opened) {
        return;
    }
    for (std::int32_t n = journal.ReadReport(1); n != 0; n = journal.NextReport()) {
    }
    journal.NextBatchNumber();
    journal.Current().batchNumber = journal.NextBatchNumber();
    journal.AppendReport();
    journal.NextBatchNumber();
    journal.UpdateReport();
}

void Group() {
    GroupFile group;
    const bool opened = group.OpenGroup("Fuzz", false);
    CheckNothingLost(DataFolderForRun() / "groups/Fuzz.sms", original);
    if (opened) {
        for (std::int32_t n = group.FirstMember(); n != 0; n = group.NextMember()) {
        }
        group.RemoveMember(3);
        group.AddMember(5);
        group.CloseGroup();
    }
    std::string name;
    for (bool more = group.FirstGroup(&name); more; more = group.NextGroup(&name)) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const fs::path& folder = DataFolderForRun();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    original.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            Write(folder / "_Ondapost.sms", data + 1, size - 1);
            ConfigHolder holder([] { return NetworkAddress{}; });
            const bool loaded = holder.LoadConfig();
            CheckNothingLost(folder / "_Ondapost.sms", original);
            if (loaded) {
                holder.SaveConfig();
            }
            break;
        }
        case 1:
            Write(folder / "_Directory.sms", data + 1, size - 1);
            Directory();
            break;
        case 2:
            Write(folder / "_SendReport.sms", data + 1, size - 1);
            Journal();
            break;
        default:
            Write(folder / "groups/Fuzz.sms", data + 1, size - 1);
            Group();
            break;
    }
    return 0;
}
