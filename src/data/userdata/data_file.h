// One open data file: positioned reads and writes with a read-ahead buffer.
//
// The data files are read slot after slot; one system call per 840-byte slot would dominate a
// journal walk, so reads are served from a block read ahead. Writes go straight to the file and
// drop the block when they touch it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ondapost::data {

enum class FileAccess { Read, ReadWrite };

class DataFile {
  public:
    DataFile() = default;
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Opens an existing file. A symbolic link in place of the file is refused.
    bool Open(const std::string& path, FileAccess access);
    // Creates the file, or truncates an existing one, for reading and writing; new files are
    // readable by their owner only (they hold personal data). A symbolic link in place of the
    // file is refused rather than followed, so nothing is created or emptied elsewhere.
    bool Create(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // The file's size in bytes, or -1 on failure.
    std::int64_t Size() const;
    // Reads up to `size` bytes at `offset`; returns the count read (short at the end of file).
    std::size_t Read(std::uint64_t offset, void* buffer, std::size_t size);
    // Reads exactly `size` bytes at `offset`, false when fewer are there.
    bool ReadExact(std::uint64_t offset, void* buffer, std::size_t size) {
        return Read(offset, buffer, size) == size;
    }
    // The `size` bytes at `offset` straight from the read-ahead block (loading it when needed),
    // valid until the next call on this file; null when fewer bytes are there or `size` is
    // larger than the block. Saves a copy when walking records.
    const std::uint8_t* View(std::uint64_t offset, std::size_t size);
    // Calls `visit(bytes)` with the start of each of `count` records of `stride` bytes from
    // `offset` (at least 4 bytes of each are there), until it returns false. Returns how many
    // records it returned true for, or -1 when the records could not be read.
    //
    // Large runs are read through a read-only mapping: looking at one field of every record
    // then costs a fraction of copying the whole file. Should another process cut the file
    // short meanwhile, the scan is abandoned (-1) instead of the process being killed: the
    // first mapped scan installs a bus error handler for the whole process, once, which passes
    // on every bus error that does not come from a scan.
    std::int64_t ScanRecords(std::uint64_t offset, std::size_t stride, std::int64_t count,
                             bool (*visit)(const std::uint8_t* record));
    // Writes all `size` bytes at `offset`.
    bool Write(std::uint64_t offset, const void* buffer, std::size_t size);
    // Cuts the file to `size` bytes (what a failed write left past them goes).
    bool Truncate(std::uint64_t size);
    // Flushes the file's data to the disk.
    bool Sync();
    // Forgets the read-ahead block, so the next read sees changes made through other handles.
    // The next block read is a small one, and blocks grow again as the reads go on: a single
    // slot looked up afresh costs no large read.
    void DropCache();

    // Takes the file's exclusive advisory lock, waiting for other holders (other processes,
    // other handles of this one). Finding a free slot and writing it must not be split by
    // another writer, or two writers take the same slot and one entry is lost.
    bool Lock();
    void Unlock();

  private:
    int fd_ = -1;
    std::string path_;
    std::vector<std::uint8_t> cache_;
    std::uint64_t cacheOffset_ = 0;
    std::size_t cacheLength_ = 0;
    std::size_t readAhead_ = 0;  // the next block's size; 0 until the first read

    // Reads the block at `offset` of at least `size` bytes (when the file has them).
    void FillCache(std::uint64_t offset, std::size_t size);
};

// Holds a data file's exclusive lock for one scope. Should the file system refuse advisory
// locks, the work goes on unguarded, as it did before locks existed.
class DataFileLock {
  public:
    explicit DataFileLock(DataFile& file) : file_(file), held_(file.Lock()) {}
    ~DataFileLock() {
        if (held_)
            file_.Unlock();
    }
    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

  private:
    DataFile& file_;
    bool held_;
};

// Writes `size` bytes as the whole new content of `path`, crash-safe: the bytes go to a
// temporary file in the same folder (mode 0600), reach the disk, and only then replace the
// old file by a rename. On any failure the old file stays as it was. `beforeRename`, when
// given, runs between the flush and the rename (tests use it to stop the process there).
bool ReplaceFileContent(const std::string& path, const void* data, std::size_t size,
                        void (*beforeRename)() = nullptr);

// Renames `from` to `to` unless `to` already exists; false when it does or the rename fails.
bool RenameNoReplace(const std::string& from, const std::string& to);

}  // namespace ondapost::data
