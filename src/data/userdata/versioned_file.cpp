/*
 * Opens data files that begin with a fixed header of a two-byte version and a keyword, and
 * upgrades older versions in place. OpenVersionedFile runs OpenAndUpgrade on a local outcome. On
 * an older version, OpenAndUpgrade closes the file, renames it to a backup name, has the format
 * convert the backup into a temporary file, renames that onto the original path, then reopens and
 * rechecks it. CreateVersionedFile writes the current header into a new or truncated file. Every
 * failure is reported as an OpenFailure.
 */
#include "data/userdata/versioned_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ondapost::data {

namespace {

// Only the unique name is used here. After the rename, the caller's path holds either the complete
// conversion or nothing.
bool ConvertToTemporary(const VersionedFormat& format, FileVersion version, DataFile& backup,
                        const std::string& path) {
    std::string temp = path + ".XXXXXX";
    // mkostemp replaces the six X characters in place and creates the empty file. The descriptor
    // is closed at once, because DataFile reopens the file by name.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    DataFile converted;
    bool ok = converted.Open(temp, FileAccess::ReadWrite) &&
              format.Upgrade(version, backup, converted) && converted.Sync();
    converted.Close();
    // The converted file takes the name only when complete; a failure leaves only the backup,
    // which the caller puts back.
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// outcome->version is set as soon as a header has been read, so a failure after that point still
// reports the version that was found.
bool OpenAndUpgrade(DataFile& file, const std::string& path, FileAccess access, bool allowUpgrade,
                    const VersionedFormat& format, OpenOutcome* outcome) {
    FileVersion version;
    if (!file.Open(path, access)) {
        outcome->failure = OpenFailureAt(path);
        return false;
    }
    if (!ReadFileHeader(file, format.Keyword(), &version)) {
        file.Close();
        outcome->failure = OpenFailure::Damaged;
        return false;
    }
    outcome->version = version;
    if (version == format.Current()) {
        return true;
    }
    // The file is not held open while it is renamed and converted by name. It is reopened only
    // once the current version is in place.
    file.Close();
    if (!allowUpgrade || !format.CanUpgrade(version)) {
        outcome->failure = OpenFailure::UnknownVersion;
        return false;
    }
    // For example, path "mail.dat" at version 1.2 gives "mail.dat-backup v1.2".
    std::string backupPath = BackupPath(path, version);
    // An earlier backup of the same name is never replaced.
    if (!RenameNoReplace(path, backupPath)) {
        // If the backup name does not exist, the rename failed for another reason, which counts as
        // UpgradeFailed. A backup name that exists, or cannot be checked, gives BackupExists.
        outcome->failure = OpenFailureAt(backupPath) == OpenFailure::Missing
                               ? OpenFailure::UpgradeFailed
                               : OpenFailure::BackupExists;
        return false;
    }
    DataFile backup;
    FileVersion backupVersion;
    // The header is read again from the backup itself, so the converter receives the version
    // stored in the file it converts.
    if (!backup.Open(backupPath, FileAccess::Read) ||
        !ReadFileHeader(backup, format.Keyword(), &backupVersion) ||
        !ConvertToTemporary(format, backupVersion, backup, path)) {
        backup.Close();
        // The old file goes back under its name: a journal or directory that could not be
        // converted is never followed by an empty one made in its place.
        RenameNoReplace(backupPath, path);
        outcome->failure = OpenFailure::UpgradeFailed;
        return false;
    }
    backup.Close();
    // The converter wrote the current version; anything else is refused rather than looped on.
    if (!file.Open(path, access)) {
        outcome->failure = OpenFailureAt(path);
        return false;
    }
    // A converted file that carries any other version stays under path, with the backup beside it,
    // and is reported as UpgradeFailed.
    if (!ReadFileHeader(file, format.Keyword(), &version) || !(version == format.Current())) {
        file.Close();
        outcome->failure = OpenFailure::UpgradeFailed;
        return false;
    }
    outcome->version = version;
    return true;
}

}  // namespace

// Major is byte 0 and minor is byte 1. The keyword starts at offset 2, and all other bytes stay
// zero. A keyword is cut to 19 bytes so the 20-byte field always keeps a NUL.
std::array<std::uint8_t, kFileHeaderSize> MakeFileHeader(const char* keyword, FileVersion version) {
    std::array<std::uint8_t, kFileHeaderSize> header{};
    header[0] = version.major;
    header[1] = version.minor;
    std::size_t length = std::strlen(keyword);
    if (length >= kKeywordSize) {
        length = kKeywordSize - 1;
    }
    std::memcpy(header.data() + kKeywordOffset, keyword, length);
    return header;
}

bool ReadFileHeader(DataFile& file, const char* keyword, FileVersion* version) {
    std::uint8_t header[kFileHeaderSize];
    if (!file.ReadExact(0, header, sizeof header)) {
        return false;
    }
    // The keyword's NUL is compared too, so a stored keyword that only begins with the expected
    // one fails. For example, "MAIL" compares 5 bytes. A keyword of 20 or more characters can
    // never match.
    std::size_t length = std::strlen(keyword) + 1;
    if (length > kKeywordSize || std::memcmp(header + kKeywordOffset, keyword, length) != 0) {
        return false;
    }
    *version = {header[0], header[1]};
    return true;
}

std::string BackupPath(const std::string& path, FileVersion version) {
    char suffix[32];
    // For example, version 3.10 gives "-backup v3.10". The longest suffix, "-backup v255.255",
    // fits in 32 bytes.
    std::snprintf(suffix, sizeof suffix, "-backup v%d.%d", version.major, version.minor);
    return path + suffix;
}

OpenFailure OpenFailureAt(const std::string& path) {
    struct stat info {};
    // Only an lstat that fails with ENOENT is Missing. lstat does not follow links, so a dangling
    // link counts as NotAccessible.
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT ? OpenFailure::Missing
                                                                : OpenFailure::NotAccessible;
}

bool OpenVersionedFile(DataFile& file, const std::string& path, FileAccess access,
                       bool allowUpgrade, const VersionedFormat& format, OpenOutcome* outcome) {
    // The steps write into a local outcome without checks, because the caller may pass null.
    OpenOutcome found;
    const bool opened = OpenAndUpgrade(file, path, access, allowUpgrade, format, &found);
    if (outcome != nullptr) {
        *outcome = found;
    }
    return opened;
}

bool CreateVersionedFile(DataFile& file, const std::string& path, const VersionedFormat& format) {
    auto header = MakeFileHeader(format.Keyword(), format.Current());
    // On failure the file is closed, but a file already created at path stays on disk.
    if (!file.Create(path) || !file.Write(0, header.data(), header.size())) {
        file.Close();
        return false;
    }
    return true;
}

}  // namespace ondapost::data
