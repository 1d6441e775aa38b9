// Scanning one field of every record through a read-only mapping of the file.
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include "data/userdata/data_file.h"

namespace {

// Runs shorter than this are read through the read-ahead block.
constexpr std::int64_t kMapAtLeast = 1024;

// Where a bus error (the mapped file was cut short) returns to, for the scan of this thread.
thread_local sigjmp_buf* scanEscape = nullptr;

void OnBusError(int signal) {
    if (scanEscape != nullptr) {
        siglongjmp(*scanEscape, 1);
    }
    // Not a fault of our scan: let the default action happen.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Visits the records in a mapping; -1 when the file shrank under it.
std::int64_t VisitMapped(const std::uint8_t* bytes, std::size_t stride, std::int64_t count,
                         bool (*visit)(const std::uint8_t*)) {
    struct sigaction handler {};
    struct sigaction previous {};
    handler.sa_handler = OnBusError;
    sigemptyset(&handler.sa_mask);
    if (::sigaction(SIGBUS, &handler, &previous) != 0) {
        return -1;
    }
    sigjmp_buf escape;
    volatile std::int64_t visited = 0;
    volatile bool faulted = false;
    if (sigsetjmp(escape, 1) == 0) {
        scanEscape = &escape;
        for (std::int64_t i = 0; i < count; ++i) {
            if (!visit(bytes + static_cast<std::size_t>(i) * stride)) {
                break;
            }
            visited = i + 1;
        }
    } else {
        faulted = true;
    }
    scanEscape = nullptr;
    ::sigaction(SIGBUS, &previous, nullptr);
    return faulted ? -1 : visited;
}

}  // namespace

std::int64_t DataFile::ScanRecords(std::uint64_t offset, std::size_t stride, std::int64_t count,
                                   bool (*visit)(const std::uint8_t* record)) {
    if (fd_ < 0 || count <= 0) {
        return count == 0 ? 0 : -1;
    }
    std::int64_t fileSize = Size();
    auto total = static_cast<std::uint64_t>(count) * stride;
    if (count >= kMapAtLeast && fileSize >= 0 &&
        offset + total <= static_cast<std::uint64_t>(fileSize)) {
        auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
        std::uint64_t start = offset / page * page;
        auto length = static_cast<std::size_t>(offset - start + total);
        void* base = ::mmap(nullptr, length, PROT_READ, MAP_SHARED | MAP_POPULATE, fd_,
                            static_cast<off_t>(start));
        if (base != MAP_FAILED) {
            std::int64_t visited = VisitMapped(
                static_cast<const std::uint8_t*>(base) + (offset - start), stride, count, visit);
            ::munmap(base, length);
            return visited;
        }
    }
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint8_t* record = View(offset + static_cast<std::uint64_t>(i) * stride, 4);
        if (record == nullptr) {
            return -1;
        }
        if (!visit(record)) {
            return i;
        }
    }
    return count;
}
