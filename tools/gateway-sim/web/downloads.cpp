/*
 * Maps file numbers to download names, and finds and reads runtime files by name without regard to
 * case. Locate checks the name's shape, tries the exact name, then scans the folder for a
 * case-insensitive match. Read loads the located file whole, provided it stays within
 * kMaxDownloadSize.
 */
#include "gateway-sim/web/downloads.h"

#include <cctype>
#include <fstream>
#include <system_error>

namespace gateway_sim {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::string DownloadName(int file_number) {
    static constexpr std::string_view kNames[] = {"masterfile.sms", "network.sms", "operators.sms",
                                                  "banners.sms",    "logos.sms",   "rings.sms",
                                                  "mbrands.sms"};
    // Numbers 0 to 6 take a fixed name. Any other number, negative ones included, becomes
    // "<n>.sms", so 12 gives "12.sms" and -1 gives "-1.sms".
    if (file_number >= 0 && file_number < static_cast<int>(std::size(kNames)))
        return std::string(kNames[file_number]);
    return std::to_string(file_number) + ".sms";
}

std::optional<std::filesystem::path> RuntimeFolder::Locate(std::string_view name) const {
    const std::string wanted = Lower(name);
    // Refuses names of four characters or fewer (".sms" alone), names not ending in ".sms" once
    // lowered, and names holding '/', '\\' or NUL. The explicit length 3 keeps the NUL in the
    // searched set.
    if (wanted.size() <= 4 || !wanted.ends_with(".sms") ||
        wanted.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
        return std::nullopt;
    }
    std::error_code error;
    // A file of exactly that name first, so that the choice never depends on listing order.
    const std::filesystem::path exact = folder_ / std::string(name);
    if (std::filesystem::is_regular_file(exact, error))
        return exact;
    // A listing error ends the scan with nothing found. The first case-insensitive match decides
    // the outcome: if it is not a regular file, nothing is served, even when a later entry would
    // also match.
    for (std::filesystem::directory_iterator entry(folder_, error), end; !error && entry != end;
         entry.increment(error)) {
        if (Lower(entry->path().filename().string()) != wanted)
            continue;
        if (!entry->is_regular_file(error))
            return std::nullopt;
        return entry->path();
    }
    return std::nullopt;
}

std::optional<std::string> RuntimeFolder::Read(std::string_view name) const {
    const auto path = Locate(name);
    if (!path)
        return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(*path, error);
    // A file whose size cannot be read, or one above kMaxDownloadSize, is not served.
    if (error || size > kMaxDownloadSize)
        return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string content(static_cast<size_t>(size), '\0');
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A file that changed size meanwhile is not served half read.
    if (static_cast<size_t>(file.gcount()) != content.size() || file.peek() != EOF)
        return std::nullopt;
    return content;
}

}  // namespace gateway_sim
