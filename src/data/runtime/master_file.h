// MasterFile.sms: the downloadable runtime files with their latest versions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/runtime/runtime_paths.h"

namespace ondapost::data {

struct MasterFileEntry {
    int number = 0;       // FILENUMBER: 1 Network, 2 Operators, 3 Banners, others only stored
    char name[100] = {};  // FILENAME
    int lastVersion = 0;  // LASTVERSION
    // FILENAME was longer than `name` holds: `name` keeps its start, and the entry names no
    // file that may be written (a cut name would be another file).
    bool nameTooLong = false;
};

// The "MasterFile/File" entries in file order, without those whose number or last version
// is 0 or less or whose name is empty. Nothing when the file cannot be loaded.
std::optional<std::vector<MasterFileEntry>> ReadMasterFile(const char* path = kMasterFilePath);

// Where a download is stored: a name beginning with a directory separator ("\" or "/") is a
// full path used as it is; any other name lies under RuntimeRes/. "\" reads as "/". At most
// 99 characters.
std::string MasterFileStoragePath(std::string_view name);

}  // namespace ondapost::data
