/*
 * Finds the version a runtime folder's master file declares. It scans the folder for a regular
 * file named MasterFile.sms in any case and no larger than 1 MiB, upper-cases its content, and
 * reads the digits that directly follow "<FILEVERSION>". An unreadable folder, no such file, a
 * missing tag, or no digits after the tag all give 0.
 */
#include "gateway-sim/core/master_version.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace gateway_sim {
namespace {

constexpr std::uintmax_t kMaxMasterFileSize = 1u << 20;

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

uint32_t MasterFileVersionOf(const std::filesystem::path& runtime_folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(runtime_folder, error)) {
        if (Upper(entry.path().filename().string()) != "MASTERFILE.SMS" ||
            !entry.is_regular_file(error) || entry.file_size(error) > kMaxMasterFileSize) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        const std::string text = Upper(content.str());
        const std::string tag = "<FILEVERSION>";
        const size_t at = text.find(tag);
        // The first matching file decides the result; no other file is looked at after it.
        if (at == std::string::npos)
            return 0;
        uint32_t version = 0;
        for (size_t i = at + tag.size();
             i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            // Checking before multiplying keeps the value within uint32_t: at most 100000000 * 10
            // + 9 = 1000000009.
            if (version > 100000000)
                return 0;
            version = version * 10 + static_cast<uint32_t>(text[i] - '0');
        }
        return version;
    }
    return 0;
}

}  // namespace gateway_sim
