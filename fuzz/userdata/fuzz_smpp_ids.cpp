// The provider's message-id file as a damaged disk or a hand edit could leave it: reading it
// never crashes or reads past its bounds, every record read writes back as a line that reads
// the same, and a record appended after any content reads back whole.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/userdata/smpp_ids.h"

using namespace ondapost::data;

namespace {

namespace fs = std::filesystem;

struct RunFolder {
    RunFolder() {
        char pattern[] = "/tmp/fuzz-smpp-ids-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        root = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RunFolder run;
    const fs::path path = run.root / kSmppIdsFileName;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    SmppIdFile file;
    if (file.Load(path.string()) != SmppIdsLoad::Ok)
        return 0;
    for (const auto& [key, record] : file.Records()) {
        std::string line;
        if (!FormatSmppIdRecord(record, &line))
            std::abort();  // a record read must be one that can be written
        line.pop_back();
        SmppIdRecord again;
        if (!ParseSmppIdRecord(line, &again) || !(again == record))
            std::abort();
    }
    const SmppIdRecord appended{{7, 42}, {{"id 1%", SmppPartState::Pending, "000"}}};
    if (!file.Put(appended))
        return 0;
    SmppIdFile reread;
    if (reread.Load(path.string()) != SmppIdsLoad::Ok)
        std::abort();
    const SmppIdRecord* found = reread.Find({7, 42});
    if (found == nullptr || !(*found == appended))
        std::abort();
    return 0;
}
