// The runtime update's files as the program reads them, from a hostile or damaged gateway:
// the input is one downloaded file, read
// - as it arrives over the Internet: checked in memory as the update checks a new master file,
//   then written to disk and read line by line by every runtime file reader;
// - as it arrives over the modem link: the service sends its lines after "GETFILEOK", GETFILE
//   joins them without their line ends, and that text goes through the same readers.
// Every reader must stay within its fields and hand back values the update can use as they
// are: a master file entry's name never leads outside the runtime folders.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/update/update_target.h"
#include "data/runtime/banners_file.h"
#include "data/runtime/file_version.h"
#include "data/runtime/master_file.h"
#include "data/runtime/network_file.h"
#include "data/runtime/operators_file.h"
#include "data/xml/xml_tree.h"
#include "platform/report.h"
#include "scripted_link.h"
#include "transport/line/line_commands.h"
#include "tree_checks.h"

using namespace ondapost::data;
using namespace ondapost::platform;
using namespace ondapost::transport;

namespace {

namespace fs = std::filesystem;

void Quiet(ReportLevel, const char*, void*) {}

void Check(bool holds) {
    if (!holds)
        __builtin_trap();
}

template <std::size_t N>
void CheckText(const char (&text)[N]) {
    Check(std::memchr(text, '\0', N) != nullptr);
}

// A program folder at a fixed place, so that master file names written as full paths can
// reach it ("\tmp\ondapost-fuzz-update\RuntimeRes\..."), with the files the update replaces.
const fs::path& ProgramFolder() {
    static const fs::path folder = [] {
        const fs::path root = "/tmp/ondapost-fuzz-update";
        std::error_code ignored;
        fs::create_directories(root / "RuntimeRes", ignored);
        fs::create_directories(root / "RuntimeImg", ignored);
        for (const char* name : {"Network.sms", "Operators.sms", "Banners.sms"}) {
            if (FILE* file = std::fopen((root / "RuntimeRes" / name).c_str(), "a"))
                std::fclose(file);
        }
        return root;
    }();
    return folder;
}

// A target the update may write: directly inside one of the two runtime folders.
void CheckTarget(const std::string& target) {
    std::string_view rest;
    if (target.starts_with("RuntimeRes/"))
        rest = std::string_view(target).substr(std::strlen("RuntimeRes/"));
    else if (target.starts_with("RuntimeImg/"))
        rest = std::string_view(target).substr(std::strlen("RuntimeImg/"));
    else
        Check(false);
    Check(!rest.empty() && rest != "." && rest != "..");
    Check(rest.find('/') == std::string_view::npos);
    for (char c : rest)
        Check(static_cast<unsigned char>(c) >= 0x20);
}

void ReadMaster(const char* path) {
    const std::optional<std::vector<MasterFileEntry>> entries = ReadMasterFile(path);
    if (!entries)
        return;
    for (const MasterFileEntry& entry : *entries) {
        CheckText(entry.name);
        Check(entry.number > 0 && entry.lastVersion > 0 && entry.name[0] != '\0');
        Check(MasterFileStoragePath(entry.name).size() <= 99);
        // A name cut to fit would be another file: the update writes nothing for it.
        if (entry.nameTooLong)
            continue;
        if (const std::optional<std::string> target =
                ondapost::app::UpdateTarget(entry.name, ProgramFolder()))
            CheckTarget(*target);
    }
}

void ReadNetwork(const char* path, int version) {
    const NetworkFile network = ReadNetworkFile(path);
    CheckText(network.address);
    Check(network.accessPointCount >= 0 && network.accessPointCount <= kMaxAccessPoints);
    for (const TeletelAccessPoint& point : network.accessPoints) {
        CheckText(point.number);
        CheckText(point.prompt);
        CheckText(point.code);
    }
    Check(!network.loaded || network.fileVersion == version);
    // What a configuration slot takes from the file: a port is one or the slot's own.
    char host[40] = "before";
    int port = 1234;
    ApplyNetworkGateway(network, host, sizeof host, &port);
    CheckText(host);
    Check(port == 1234 || port == kDefaultGatewayPort ||
          (port >= 1 && port <= kMaxGatewayPort && port == network.port));
}

void ReadOperators(const char* path) {
    CXMLTree tree;
    if (!LoadOperatorsFile(tree, path))
        return;
    fuzz_checks::CheckTree(tree);
    for (const XMLElement* country = tree.Find(kCountryPath); country != nullptr;
         country = tree.FindNext()) {
        const CountryRule rule = ReadCountryRule(*country);
        CheckText(rule.name);
        CheckText(rule.callingCode);
        CheckText(rule.trunkPrefix);
        for (const std::string& prefix : rule.mobilePrefixes)
            Check(prefix.size() <= kMobilePrefixLength);
    }
}

void ReadBanners(const char* path) {
    for (const AdvertEntry& advert : ReadAdvertEntries(path)) {
        Check(advert.number >= 1 && advert.number <= kMaxAdvertSlots);
        CheckText(advert.picture);
        CheckText(advert.link);
    }
}

// Every reader over the content written as a file.
void ReadAsFile(std::string_view content) {
    char name[] = "/tmp/fuzz_update_files_XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0)
        return;
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t count = ::write(fd, content.data() + written, content.size() - written);
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    ::close(fd);

    const int version = FileVersion(name);
    ReadMaster(name);
    ReadNetwork(name, version);
    ReadOperators(name);
    ReadBanners(name);
    ::unlink(name);
}

// The check of a new master file before it is read: the text must parse to a MASTERFILE.
void CheckMasterInMemory(const std::string& content) {
    CXMLTree tree;
    Check(tree.LoadText(content.c_str()));
    fuzz_checks::CheckTree(tree);
    if (const XMLElement* master = tree.Find("MasterFile"))
        Check(master->name == "MASTERFILE");
}

// The content as the modem link delivers it: GETFILE of a master, Network or Banners file.
void ReadFromModemLink(std::string_view content) {
    std::string incoming = "GETFILEOK\r";
    incoming.append(content);
    for (const int fileNumber : {0, 1, 3}) {
        ScriptedLink link(incoming);
        std::vector<char> buffer(content.size() + 16);
        std::size_t length = 0;
        DownloadFailure failure = DownloadFailure::None;
        const int result =
            LineGetFile(link, fileNumber, buffer.data(), buffer.size(), &length, &failure);
        // Success and "nothing failed" go together, or the update would keep half a file.
        Check((result == 1) == (failure == DownloadFailure::None));
        if (result != 1)
            continue;
        Check(length < buffer.size() && buffer[length] == '\0');
        const std::string joined(buffer.data(), length);
        Check(joined.find_first_of("\r\n") == std::string::npos);
        CheckMasterInMemory(joined);
        ReadAsFile(joined);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetReportHook(&Quiet);
    const std::string content(reinterpret_cast<const char*>(data), size);
    CheckMasterInMemory(content);
    ReadAsFile(content);
    ReadFromModemLink(content);
    return 0;
}
