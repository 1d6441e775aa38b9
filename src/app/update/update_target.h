// Where a runtime file that the gateway's master file names is stored.
//
// The master file comes from the network, so its FILENAME values are not trusted: a file may
// only land directly in the program folder's runtime folders ("RuntimeRes/", "RuntimeImg/").
// A plain name goes under "RuntimeRes/"; a name that begins with a separator ("\" or "/") is
// a full path, taken only when it lies in one of those folders. A name holding "..", "." or
// an empty part, or reaching anywhere else, is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ondapost::app {

// The target relative to `programFolder` ("RuntimeRes/Banners.sms"), or nothing when the name
// is refused. An existing file of the same name in another case is the target (the operator's
// names were written for a file system that ignores case).
std::optional<std::string> UpdateTarget(std::string_view fileName,
                                        const std::filesystem::path& programFolder);

}  // namespace ondapost::app
