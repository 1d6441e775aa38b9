// Tag-tree parsing of a file read line by line through the fixed buffer, and the runtime file
// readers over the same file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/runtime/banners_file.h"
#include "data/runtime/file_version.h"
#include "data/runtime/master_file.h"
#include "data/runtime/network_file.h"
#include "data/xml/xml_tree.h"
#include "platform/report.h"

namespace {

void Quiet(ReportLevel, const char*) {}

// One temporary file for the whole run, rewritten for each input.
const std::string& TemporaryPath() {
    static const std::string path = [] {
        char name[] = "/tmp/fuzz_xml_file_XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
        }
        return std::string(name);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetReportHook(&Quiet);
    const std::string& path = TemporaryPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    CXMLTree tree;
    tree.LoadFile(path.c_str());
    for (const XMLElement* e = tree.Find("*/COUNTRY"); e != nullptr; e = tree.FindNext()) {
        (void)e->value.size();
    }
    // A second load into the same tree must not see anything of the first.
    tree.LoadFile(path.c_str());
    tree.Find("");

    (void)FileVersion(path.c_str());
    NetworkFile network = ReadNetworkFile(path.c_str());
    char host[40] = "";
    int port = 0;
    ApplyNetworkGateway(network, host, sizeof host, port);
    (void)ReadAdvertEntries(path.c_str());
    if (auto entries = ReadMasterFile(path.c_str())) {
        for (const MasterFileEntry& entry : *entries) {
            (void)MasterFileStoragePath(entry.name);
        }
    }
    return 0;
}
