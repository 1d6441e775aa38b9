/*
 * Turns a FILENAME from the master file into a path relative to the program folder, or refuses it.
 * UpdateTarget turns backslashes into slashes and rejects control bytes. It then removes the
 * program folder's prefix from a full path, or puts kRuntimeResFolder before a plain name. The
 * result must have exactly two parts, the first a known runtime folder. ExistingSpelling then
 * picks an existing file whose name differs only in case, so that file is replaced rather than
 * joined by a second one.
 */
#include "app/update/update_target.h"

#include <cctype>
#include <system_error>
#include <vector>

#include "data/runtime/runtime_paths.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRuntimeFolders[] = {"RuntimeRes", "RuntimeImg"};

// Bytes are compared through tolower; the cast to unsigned char keeps bytes above 0x7F from
// reaching tolower as negative values, which is undefined.
bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Every slash ends a part, so "a//b" gives "a", "", "b", a trailing slash gives an empty last part
// and an empty path gives one empty part; UpdateTarget refuses empty parts.
std::vector<std::string_view> Parts(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

// The name of an existing entry of `folder` that equals `name` but for case; `name` otherwise.
std::string ExistingSpelling(const fs::path& folder, std::string_view name) {
    // An exact match avoids scanning the folder; any error from exists or from the scan falls back
    // to the name as given.
    std::error_code error;
    if (fs::exists(folder / std::string(name), error))
        return std::string(name);
    // The first entry that matches ignoring case wins; the directory's order decides between
    // several.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string existing = entry->path().filename().string();
        if (SameTextIgnoringCase(existing, name))
            return existing;
    }
    return std::string(name);
}

}  // namespace

std::optional<std::string> UpdateTarget(std::string_view fileName, const fs::path& programFolder) {
    std::string name(fileName);
    // Any byte below 0x20 refuses the whole name, not just that character.
    for (char& c : name) {
        if (c == '\\')
            c = '/';
        if (static_cast<unsigned char>(c) < 0x20)
            return std::nullopt;
    }
    if (name.empty())
        return std::nullopt;

    std::string relative;
    if (name.front() == '/') {
        // A full path: only one inside the program folder.
        std::error_code error;
        // Made absolute and normalized so that a relative program folder such as "." can be
        // compared with an absolute name; the prefix is forced to end in '/' so "/opt/app" does
        // not accept "/opt/app2/x".
        const fs::path root = fs::absolute(programFolder, error).lexically_normal();
        if (error)
            return std::nullopt;
        std::string prefix = root.string();
        if (prefix.empty() || prefix.back() != '/')
            prefix += '/';
        if (name.compare(0, prefix.size(), prefix) != 0)
            return std::nullopt;
        relative = name.substr(prefix.size());
    } else {
        relative = std::string(kRuntimeResFolder) + name;
    }

    // Two parts means a file directly inside a runtime folder, e.g. "RuntimeImg/logo.png";
    // "RuntimeRes/sub/x" has three and is refused.
    const std::vector<std::string_view> parts = Parts(relative);
    if (parts.size() != 2)
        return std::nullopt;
    for (std::string_view part : parts) {
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
    }
    // The folder must match in case exactly; only the file name is matched ignoring case.
    for (std::string_view folder : kRuntimeFolders) {
        if (parts[0] == folder) {
            const std::string file =
                ExistingSpelling(programFolder / std::string(folder), parts[1]);
            return std::string(folder) + "/" + file;
        }
    }
    return std::nullopt;
}

}  // namespace ondapost::app
