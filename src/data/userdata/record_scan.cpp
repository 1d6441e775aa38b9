// Scanning one field of every record through a read-only mapping of the file.
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include "data/userdata/data_file.h"

namespace ondapost::data {

namespace {

// Runs shorter than this are read through the read-ahead block.
constexpr std::int64_t kMapAtLeast = 1024;

// Where a bus error (the mapped file was cut short) returns to, for the scan of this thread.
thread_local sigjmp_buf* scanEscape = nullptr;

// What the process did with bus errors before our handler came.
struct sigaction previousBusAction {};

void OnBusError(int signal, siginfo_t* info, void* context) {
    if (scanEscape != nullptr) {
        siglongjmp(*scanEscape, 1);
    }
    // Not a fault of a scan: it goes where it went before.
    if ((previousBusAction.sa_flags & SA_SIGINFO) != 0 && previousBusAction.sa_sigaction) {
        previousBusAction.sa_sigaction(signal, info, context);
    } else if (previousBusAction.sa_handler == SIG_IGN) {
        return;
    } else if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler) {
        previousBusAction.sa_handler(signal);
    } else {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}

// One handler for the whole process, installed by the first mapped scan and kept. Setting
// and restoring a handler around each scan would change the process's disposition under
// other threads, and two scans at once could restore each other's handler; the handler only
// acts for a thread that is scanning and passes every other bus error on.
bool InstallBusErrorHandler() {
    static const bool installed = [] {
        struct sigaction handler {};
        handler.sa_sigaction = OnBusError;
        handler.sa_flags = SA_SIGINFO;
        sigemptyset(&handler.sa_mask);
        return ::sigaction(SIGBUS, &handler, &previousBusAction) == 0;
    }();
    return installed;
}

// Visits the records in a mapping; -1 when the file shrank under it.
std::int64_t VisitMapped(const std::uint8_t* bytes, std::size_t stride, std::int64_t count,
                         bool (*visit)(const std::uint8_t*)) {
    if (!InstallBusErrorHandler()) {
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

}  // namespace ondapost::data
