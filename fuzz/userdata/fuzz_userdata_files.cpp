// Data files as an attacker or a damaged disk could leave them: the first byte picks the kind
// (configuration, directory, journal, group), the rest is the file. Every operation must
// refuse or read within bounds; none may crash or write outside the data folder.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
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

void Directory() {
    DirectoryFile directory;
    directory.SetNumberNormalizer([](char* number, std::size_t size) {
        return std::strlen(number) + 1 < size;  // leaves the text as it is
    });
    if (!directory.OpenDirectory("_Directory.sms")) {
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
    if (!journal.OpenSendReport("_SendReport.sms")) {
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
    if (group.OpenGroup("Fuzz", false)) {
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
    switch (data[0] % 4) {
        case 0: {
            Write(folder / "_Ondapost.sms", data + 1, size - 1);
            ConfigHolder holder([] { return NetworkAddress{}; });
            if (holder.LoadConfig()) {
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
