/*
 * Wraps a POSIX descriptor for positioned reads and writes, serving short reads from one cached
 * block whose offset and length live in the object. Read and View call FillCache when a request
 * leaves the block; the block size follows readAhead_, which DropCache cuts to 4 KiB and each fill
 * doubles up to 256 KiB. Write goes straight to the file and patches the cached bytes it overlaps,
 * while Truncate and a failed write empty the block. Free functions replace a file's content
 * through a temporary file, and rename without replacing.
 */
#include "data/userdata/data_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ondapost::data {

namespace {

// Large enough that a journal walk costs few system calls, small enough to stay in the cache.
constexpr std::size_t kReadAhead = 256 * 1024;
constexpr std::size_t kFirstReadAhead = 4 * 1024;

// Retries calls interrupted by a signal and loops over short transfers; end of file and errors
// both just stop the loop, leaving a count below `size`.
std::size_t PositionedRead(int fd, std::uint64_t offset, std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// Unlike the read, a zero-byte or failed transfer fails the whole write; bytes already written
// stay in the file.
bool PositionedWrite(int fd, std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t put = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Makes a rename durable: the folder's entry must reach the disk too.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

DataFile::~DataFile() {
    Close();
}

bool DataFile::Open(const std::string& path, FileAccess access) {
    Close();
    // Opened without blocking: a pipe or device in place of the file would otherwise hold the
    // open until another process came along. Only regular files are kept.
    int flags =
        (access == FileAccess::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    fd_ = ::open(path.c_str(), flags);
    if (fd_ < 0) {
        return false;
    }
    struct stat info {};
    // Clearing the status flags turns blocking back on for later reads and writes, once the
    // descriptor is known to name a regular file.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd_, F_SETFL, 0) != 0) {
        Close();
        return false;
    }
    path_ = path;
    return true;
}

bool DataFile::Create(const std::string& path) {
    Close();
    // Not truncated at open: a pipe or device in place of the file must be refused untouched.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        return false;
    }
    struct stat info {};
    // Emptied only after the regular-file check; the 0600 mode applies only when open creates the
    // file.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd_, F_SETFL, 0) != 0 ||
        ::ftruncate(fd_, 0) != 0) {
        Close();
        return false;
    }
    path_ = path;
    return true;
}

void DataFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
    path_.clear();
    cacheLength_ = 0;
    readAhead_ = 0;
}

std::int64_t DataFile::Size() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        return -1;
    }
    return info.st_size;
}

std::size_t DataFile::Read(std::uint64_t offset, void* buffer, std::size_t size) {
    if (fd_ < 0) {
        return 0;
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        std::uint64_t at = offset + done;
        // With the block at [0, 4096), 100 bytes at 4000 take 96 from it, then the block is
        // refilled at 4096 for the last 4.
        if (at >= cacheOffset_ && at < cacheOffset_ + cacheLength_) {
            auto skip = static_cast<std::size_t>(at - cacheOffset_);
            std::size_t take = std::min(size - done, cacheLength_ - skip);
            std::memcpy(out + done, cache_.data() + skip, take);
            done += take;
            continue;
        }
        // A remainder of a whole block or more is read straight into the caller's buffer, leaving
        // the cache as it was.
        if (size - done >= kReadAhead) {
            return done + PositionedRead(fd_, at, out + done, size - done);
        }
        FillCache(at, size - done);
        if (cacheLength_ == 0) {
            break;
        }
    }
    return done;
}

const std::uint8_t* DataFile::View(std::uint64_t offset, std::size_t size) {
    if (fd_ < 0 || size > kReadAhead) {
        return nullptr;
    }
    // Any requested byte outside the block refills it at `offset` itself, so after a refill the
    // returned pointer is the block's start.
    if (offset < cacheOffset_ || offset + size > cacheOffset_ + cacheLength_) {
        FillCache(offset, size);
        if (cacheLength_ < size) {
            return nullptr;
        }
    }
    return cache_.data() + (offset - cacheOffset_);
}

void DataFile::DropCache() {
    cacheLength_ = 0;
    readAhead_ = kFirstReadAhead;
}

void DataFile::FillCache(std::uint64_t offset, std::size_t size) {
    if (readAhead_ == 0)
        readAhead_ = kReadAhead;
    // After DropCache the fills read 4, 8, 16, 32, 64, 128 and then 256 KiB, unless a request asks
    // for more than the current size; the first fill after opening reads 256 KiB.
    const std::size_t block = std::min(std::max(readAhead_, size), kReadAhead);
    cache_.resize(kReadAhead);
    cacheOffset_ = offset;
    cacheLength_ = PositionedRead(fd_, offset, cache_.data(), block);
    readAhead_ = std::min(readAhead_ * 2, kReadAhead);
}

bool DataFile::Write(std::uint64_t offset, const void* buffer, std::size_t size) {
    if (fd_ < 0) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    if (!PositionedWrite(fd_, offset, bytes, size)) {
        // A failed write may have changed part of the range, so the block is no longer trusted.
        cacheLength_ = 0;
        return false;
    }
    // The cached bytes take what was written over them, so that a walk that reads a slot and
    // writes it back goes on from the cache instead of reading ahead again after every write.
    // Bytes written past the cached length are read from the file when asked for.
    const std::uint64_t cacheEnd = cacheOffset_ + cacheLength_;
    const std::uint64_t from = std::max(offset, cacheOffset_);
    // Only the overlap is patched: with the block at [4096, 8192), 200 bytes written at 8100 give
    // from 8100 and to 8192, so 92 bytes are copied.
    const std::uint64_t to = std::min(offset + size, cacheEnd);
    if (from < to) {
        std::memcpy(cache_.data() + (from - cacheOffset_), bytes + (from - offset),
                    static_cast<std::size_t>(to - from));
    }
    return true;
}

bool DataFile::Lock() {
    if (fd_ < 0) {
        return false;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

void DataFile::Unlock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
    }
}

bool DataFile::Truncate(std::uint64_t size) {
    if (fd_ < 0) {
        return false;
    }
    cacheLength_ = 0;
    while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool DataFile::Sync() {
    return fd_ >= 0 && ::fsync(fd_) == 0;
}

bool ReplaceFileContent(const std::string& path, const void* data, std::size_t size,
                        void (*beforeRename)()) {
    std::string temp = path + ".XXXXXX";
    // The six X characters become a unique name in the same folder as `path`, so the later rename
    // stays within one file system.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0 &&
              PositionedWrite(fd, 0, static_cast<const std::uint8_t*>(data), size) &&
              ::fsync(fd) == 0;
    // Closing happens even after a failed write, and its result counts too, since a close can
    // report a delayed write error.
    ok = ::close(fd) == 0 && ok;
    if (ok && beforeRename != nullptr) {
        beforeRename();
    }
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // EINVAL and ENOSYS mean the flag or the call is not supported; any other failure, EEXIST
    // among them, is final.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // File systems without the flag: a hard link fails when the target exists.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

}  // namespace ondapost::data
