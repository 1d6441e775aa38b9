// The common header of the data files and their upgrade with a backup.
//
// Every data file begins with 72 bytes: major and minor version, a 20-byte ASCII keyword
// (NUL-padded), then zeros. Records follow directly. An older version is upgraded once: the old
// file is kept beside the new one as "<path>-backup v<major>.<minor>".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/userdata/data_file.h"

namespace ondapost::data {

inline constexpr std::size_t kFileHeaderSize = 72;
inline constexpr std::size_t kKeywordOffset = 2;
inline constexpr std::size_t kKeywordSize = 20;

struct FileVersion {
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    friend bool operator==(FileVersion, FileVersion) = default;
};

// One kind of data file: its keyword, its current version and how older versions convert.
class VersionedFormat {
  public:
    virtual ~VersionedFormat() = default;
    virtual const char* Keyword() const = 0;
    virtual FileVersion Current() const = 0;
    // True when `version` can be converted to the current one.
    virtual bool CanUpgrade(FileVersion /*version*/) const { return false; }
    // Converts the records of `from` (an older file, whose header has been checked) into `to`
    // (an empty file): writes the current header and the converted records.
    virtual bool Upgrade(FileVersion /*version*/, DataFile& /*from*/, DataFile& /*to*/) const {
        return false;
    }
};

// The 72 header bytes for a keyword and version.
std::array<std::uint8_t, kFileHeaderSize> MakeFileHeader(const char* keyword, FileVersion version);

// Reads the header at the start of `file`: false when it is shorter than 72 bytes or the
// keyword (with its terminating NUL) differs; `version` receives the file's version.
bool ReadFileHeader(DataFile& file, const char* keyword, FileVersion* version);

// The name of the backup made when upgrading `path` from `version`.
std::string BackupPath(const std::string& path, FileVersion version);

// Why a data file did not open. Only a missing file may be created anew: every other failure
// leaves a file the person owns, which must stay as it is.
enum class OpenFailure {
    None,            // opened
    Missing,         // no file of that name
    NotAccessible,   // the system refuses to open it, or it is not a regular file
    Damaged,         // its header (or the record after it) is cut short or of another file
    UnknownVersion,  // a version this program can neither read nor convert
    BackupExists,    // an older version whose conversion would replace an earlier backup
    UpgradeFailed,   // an older version whose conversion could not be written
};

// What an opening found: the failure, and the file's version when its header was read.
struct OpenOutcome {
    OpenFailure failure = OpenFailure::None;
    FileVersion version{};
};

// Whether a failed opening found a file in place (anything but a missing one).
inline bool ExistsButUnreadable(const OpenOutcome& outcome) {
    return outcome.failure != OpenFailure::None && outcome.failure != OpenFailure::Missing;
}

// Opens a data file and checks its header; an older version that the format can convert is
// upgraded first when `allowUpgrade` is set (the old file becomes the backup, never
// overwritten; the new file appears under `path` only once it is complete, and a conversion
// that fails puts the old file back under `path`). On success the file is open and current.
// A foreign, truncated or unknown file is left untouched. `outcome` (when given) says why the
// opening failed.
bool OpenVersionedFile(DataFile& file, const std::string& path, FileAccess access,
                       bool allowUpgrade, const VersionedFormat& format,
                       OpenOutcome* outcome = nullptr);

// The failure of a file that could not be opened at `path`: missing or not accessible.
OpenFailure OpenFailureAt(const std::string& path);

// Creates or truncates `path` for reading and writing and writes the current header.
bool CreateVersionedFile(DataFile& file, const std::string& path, const VersionedFormat& format);

}  // namespace ondapost::data
