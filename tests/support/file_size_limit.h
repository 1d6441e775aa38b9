// A full disk for the files this process writes: the soft RLIMIT_FSIZE caps how far a write may
// extend a regular file, and SIGXFSZ is ignored, so a write past the cap stops there (the
// bytes below it are written) and the next one fails with EFBIG, as on a full file system.
// It takes no privilege and mounts nothing; sockets and terminals are not concerned. Everything
// is put back when it goes out of scope.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::uint64_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0)
            return;
        rlimit limit = previous_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        if (previous_.rlim_max != RLIM_INFINITY && limit.rlim_cur > previous_.rlim_max)
            limit.rlim_cur = previous_.rlim_max;
        armed_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        if (armed_)
            ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the cap could not be set: the test cannot stand for a full disk.
    bool armed() const { return armed_; }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool armed_ = false;
};
