// Tag-tree parsing of a file read line by line through the fixed buffer, and the runtime file
// readers over the same file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/runtime/banners_file.h"
#include "data/runtime/file_version.h"
#include "data/runtime/master_file.h"
#include "data/runtime/network_file.h"
#include "data/xml/xml_tree.h"
#include "platform/report.h"
#include "tree_checks.h"

using namespace ondapost::platform;
using namespace ondapost::data;

namespace {

void Quiet(ReportLevel, const char*, void*) {}

// Writes the input to a fresh temporary file; the caller removes it.
bool WriteTemporaryFile(const std::uint8_t* data, std::size_t size, std::string& path) {
    char name[] = "/tmp/fuzz_xml_file_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) {
        return false;
    }
    path = name;
    std::size_t written = 0;
    while (written < size) {
        ssize_t n = write(fd, data + written, size - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    close(fd);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetReportHook(&Quiet);
    std::string path;
    if (!WriteTemporaryFile(data, size, path)) {
        return 0;
    }

    CXMLTree tree;
    tree.LoadFile(path.c_str());
    fuzz_checks::CheckTree(tree);
    for (const XMLElement* e = tree.Find("*/COUNTRY"); e != nullptr; e = tree.FindNext()) {
        (void)e->value.size();
    }
    // A second load into the same tree must not see anything of the first.
    tree.LoadFile(path.c_str());
    fuzz_checks::CheckTree(tree);
    tree.Find("");

    (void)FileVersion(path.c_str());
    NetworkFile network = ReadNetworkFile(path.c_str());
    char host[40] = "";
    int port = 0;
    ApplyNetworkGateway(network, host, sizeof host, &port);
    (void)ReadAdvertEntries(path.c_str());
    if (auto entries = ReadMasterFile(path.c_str())) {
        for (const MasterFileEntry& entry : *entries) {
            (void)MasterFileStoragePath(entry.name);
        }
    }
    unlink(path.c_str());
    return 0;
}
