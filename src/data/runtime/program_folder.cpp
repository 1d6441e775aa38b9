/*
 * Prepares the per-user program folder from the files installed with the executable and makes it
 * the working directory. EnterProgramFolder picks the folder from the environment and finds the
 * installed files by walking up from the executable's path. It copies each kItems entry under its
 * Refresh rule through Filler, then changes into the folder. Each file goes through NeedsCopy and
 * CopyAtomically, so a copy is either whole or absent. Failures are gathered as lines of one error
 * string, and the work goes on past them so the remaining items are still tried.
 */
#include "data/runtime/program_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "data/runtime/file_version.h"
#include "platform/system_error.h"

namespace ondapost::data {
namespace {

namespace fs = std::filesystem;

// When a file already in the program folder is replaced by its installed copy.
enum class Refresh {
    kWhenMissing,       // the folder's copy may have been downloaded: keep it
    kWhenNewerVersion,  // the installed copy carries a higher FILEVERSION
    kWhenDifferent,     // the installed program's own file: follow it
};

struct Item {
    const char* name;
    Refresh rule;
};

// Folders are copied with everything below them; the others are single files.
constexpr Item kItems[] = {
    {"RuntimeRes", Refresh::kWhenNewerVersion},  {"RuntimeImg", Refresh::kWhenMissing},
    {"Help_FR", Refresh::kWhenDifferent},        {"Help_EN", Refresh::kWhenDifferent},
    {"Language_FR.qm", Refresh::kWhenDifferent}, {"Language_EN.qm", Refresh::kWhenDifferent},
};

// Buffer size used both for comparing and for copying files.
constexpr size_t kChunk = 64 * 1024;

// A file descriptor closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor out without closing it, so the caller can close it and check the
    // result, as CopyAtomically does.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

// Retries only when a signal interrupts the read; 0 means end of file, and a negative count leaves
// errno as set.
ssize_t ReadSome(int fd, char* buffer, size_t size) {
    ssize_t count;
    do {
        count = ::read(fd, buffer, size);
    } while (count < 0 && errno == EINTR);
    return count;
}

bool WriteAll(int fd, const char* data, size_t size) {
    // write may take fewer bytes than asked, so the loop moves past what was written until all of
    // it is out.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Reads up to `size` bytes, fewer only at the end of the file; -1 on a read error.
ssize_t ReadFull(int fd, char* buffer, size_t size) {
    // SameContent compares the files chunk by chunk, so a short read on one side would shift its
    // bytes against the other; filling each chunk keeps both aligned.
    size_t total = 0;
    while (total < size) {
        const ssize_t count = ReadSome(fd, buffer + total, size - total);
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        total += static_cast<size_t>(count);
    }
    return static_cast<ssize_t>(total);
}

bool SameContent(const fs::path& a, const fs::path& b) {
    // A size or open error counts as different content.
    std::error_code error;
    const auto size_a = fs::file_size(a, error);
    if (error)
        return false;
    const auto size_b = fs::file_size(b, error);
    if (error || size_a != size_b)
        return false;
    Descriptor fd_a(::open(a.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    Descriptor fd_b(::open(b.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd_a.get() < 0 || fd_b.get() < 0)
        return false;
    std::vector<char> chunk_a(kChunk), chunk_b(kChunk);
    while (true) {
        const ssize_t count_a = ReadFull(fd_a.get(), chunk_a.data(), kChunk);
        const ssize_t count_b = ReadFull(fd_b.get(), chunk_b.data(), kChunk);
        // The sizes matched before, so the counts differ only when a read failed or a file changed
        // during the comparison.
        if (count_a < 0 || count_a != count_b)
            return false;
        if (count_a == 0)
            return true;
        if (std::memcmp(chunk_a.data(), chunk_b.data(), static_cast<size_t>(count_a)) != 0)
            return false;
    }
}

// Example under kWhenNewerVersion: an installed FILEVERSION 7 over a local 5 is copied; an
// unloadable installed file reads as 0 and never replaces a local file with a positive version.
bool NeedsCopy(Refresh rule, const fs::path& installed, const fs::path& local) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present; a lookup error
    // gives an unknown status, which counts as missing and lets the copy report its own failure.
    if (!fs::exists(fs::symlink_status(local, error)))
        return true;
    switch (rule) {
        case Refresh::kWhenMissing:
            return false;
        case Refresh::kWhenNewerVersion:
            // The same bytes carry the same version: comparing them is cheaper than parsing
            // both, and it is the case of every start but the one after an update.
            return !SameContent(installed, local) &&
                   FileVersion(installed.c_str()) > FileVersion(local.c_str());
        case Refresh::kWhenDifferent:
            return !SameContent(installed, local);
    }
    return false;
}

// Copies `from` to a temporary file beside `to`, then renames it over `to`. On failure the
// temporary file is removed and `why` holds the system's reason.
bool CopyAtomically(const fs::path& from, const fs::path& to, std::string* why) {
    Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (source.get() < 0) {
        *why = platform::SystemMessageText(errno);
        return false;
    }
    // The temporary file lies in the target's folder, so the rename stays within one file system
    // and replaces `to` in one step; its leading "." keeps it out of Folder's walks, and mkostemp
    // fills in the six X.
    std::string temporary =
        (to.parent_path() / ("." + to.filename().string() + ".XXXXXX")).string();
    Descriptor target(::mkostemp(temporary.data(), O_CLOEXEC));
    if (target.get() < 0) {
        *why = platform::SystemMessageText(errno);
        return false;
    }
    // mkostemp creates the file readable by its owner only; 0644 gives the copy the usual rights.
    bool written = ::fchmod(target.get(), 0644) == 0;
    std::vector<char> chunk(kChunk);
    while (written) {
        const ssize_t count = ReadSome(source.get(), chunk.data(), chunk.size());
        // 0 is the end of the source and a success; a negative count is a read error.
        if (count <= 0) {
            written = count == 0;
            break;
        }
        written = WriteAll(target.get(), chunk.data(), static_cast<size_t>(count));
    }
    // The data reaches the disk before the rename, so the name never points to a file whose bytes
    // are still pending.
    written = written && ::fsync(target.get()) == 0;
    // close runs once, here, and a failing close also fails the copy.
    const int closed = ::close(target.Release());
    written = written && closed == 0 && ::rename(temporary.c_str(), to.c_str()) == 0;
    // On any failure the temporary file is removed and `to` keeps its previous content.
    if (!written) {
        *why = platform::SystemMessageText(errno);
        ::unlink(temporary.c_str());
    }
    return written;
}

// Our own temporary files and hidden files of the installation (".gitattributes") stay out.
bool Hidden(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.empty() || name.front() == '.';
}

// Gathers the outcome of one fill: each failure adds a line to the caller's error string, when
// there is one, and clears ok, while the work goes on.
class Filler {
  public:
    explicit Filler(std::string* error) : error_(error) {}

    void Fail(const std::string& line) {
        ok_ = false;
        if (error_ != nullptr) {
            if (!error_->empty())
                *error_ += '\n';
            *error_ += line;
        }
    }

    void MakeFolder(const fs::path& folder) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error)
            Fail("cannot create the folder " + folder.string() + ": " + error.message());
    }

    void File(Refresh rule, const fs::path& from, const fs::path& to) {
        if (!NeedsCopy(rule, from, to))
            return;
        std::string why;
        if (!CopyAtomically(from, to, &why))
            Fail("cannot copy " + from.string() + " to " + to.string() + ": " + why);
    }

    void Folder(Refresh rule, const fs::path& from, const fs::path& to) {
        MakeFolder(to);
        std::error_code error;
        fs::recursive_directory_iterator walk(from, error), end;
        if (error) {
            Fail("cannot read the folder " + from.string() + ": " + error.message());
            return;
        }
        for (; walk != end; walk.increment(error)) {
            // An error while advancing ends the walk of this folder; files already handled stay.
            if (error) {
                Fail("cannot read the folder " + from.string() + ": " + error.message());
                return;
            }
            const fs::path& source = walk->path();
            // A hidden folder is not entered, so nothing below it is copied.
            if (Hidden(source)) {
                if (walk->is_directory(error))
                    walk.disable_recursion_pending();
                continue;
            }
            // Example: from "inst/RuntimeRes" and source "inst/RuntimeRes/a/b.sms", the target is
            // "to/a/b.sms"; entries that are neither folders nor regular files are skipped.
            const fs::path target = to / source.lexically_relative(from);
            if (walk->is_directory(error)) {
                MakeFolder(target);
            } else if (walk->is_regular_file(error)) {
                File(rule, source, target);
            }
        }
    }

    bool ok() const { return ok_; }

  private:
    std::string* error_;
    bool ok_ = true;
};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

fs::path ProgramFolder() {
    // The variable named kProgramRootVariable wins; a relative value is made absolute against the
    // current directory, or kept as it is when that fails.
    const std::string moved = Environment(kProgramRootVariable);
    if (!moved.empty()) {
        std::error_code error;
        const fs::path folder = fs::absolute(moved, error);
        return error ? fs::path(moved) : folder;
    }
    const std::string data_home = Environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require, and HOME is
    // used instead.
    if (!data_home.empty() && data_home.front() == '/')
        return fs::path(data_home) / "ORVEL" / "Ondapost-PC";
    const std::string home = Environment("HOME");
    if (home.empty())
        return {};
    return fs::path(home) / ".local" / "share" / "ORVEL" / "Ondapost-PC";
}

fs::path FindInstalledFiles(const fs::path& executable) {
    fs::path folder = executable.parent_path();
    // The executable's folder and up to three parents are tried: for "/opt/a/bin/prog" these are
    // "/opt/a/bin", "/opt/a", "/opt" and "/". A candidate counts only if it holds a RuntimeRes
    // folder, and the walk stops at the root, whose parent is itself.
    for (int level = 0; level <= 3 && !folder.empty(); ++level) {
        const fs::path candidate = folder / kInstalledFilesFolder;
        std::error_code error;
        if (fs::is_directory(candidate / "RuntimeRes", error))
            return candidate;
        if (folder == folder.parent_path())
            break;
        folder = folder.parent_path();
    }
    return {};
}

fs::path InstalledFiles() {
    std::error_code error;
    // On Linux "/proc/self/exe" links to the running executable; when it cannot be read, no
    // installed files are found.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : FindInstalledFiles(executable);
}

bool FillProgramFolder(const fs::path& installed, const fs::path& folder, std::string* error) {
    Filler filler(error);
    std::error_code status;
    if (!fs::is_directory(installed, status)) {
        filler.Fail("the installed program files are missing: " + installed.string() +
                    " is not a folder");
        return false;
    }
    filler.MakeFolder(folder);
    if (!filler.ok())
        return false;
    for (const Item& item : kItems) {
        const fs::path from = installed / item.name;
        // An item missing from the installed files is neither a folder nor a file and is skipped
        // without error.
        if (fs::is_directory(from, status)) {
            filler.Folder(item.rule, from, folder / item.name);
        } else if (fs::is_regular_file(from, status)) {
            filler.File(item.rule, from, folder / item.name);
        }
    }
    return filler.ok();
}

ProgramFolderStart EnterProgramFolder() {
    ProgramFolderStart start;
    start.folder = ProgramFolder();
    if (start.folder.empty()) {
        start.error =
            "no program folder: none of ORVEL_PROGRAM_ROOT, XDG_DATA_HOME and HOME is set";
        return start;
    }
    const fs::path installed = InstalledFiles();
    // The folder is still created and entered, so the program can run in it, and the error is
    // returned alongside.
    if (installed.empty()) {
        start.error = std::string("the installed program files (") + kInstalledFilesFolder +
                      ") were not found near the program";
        std::error_code ignored;
        fs::create_directories(start.folder, ignored);
    } else {
        FillProgramFolder(installed, start.folder, &start.error);
    }
    // Entering the folder makes the program's relative paths resolve inside it. `entered` can be
    // true while `error` holds fill failures, so callers check both.
    if (::chdir(start.folder.c_str()) == 0) {
        start.entered = true;
    } else {
        const std::string why = platform::SystemMessageText(errno);
        start.error += (start.error.empty() ? "" : "\n") + std::string("cannot enter ") +
                       start.folder.string() + ": " + why;
    }
    return start;
}

}  // namespace ondapost::data
