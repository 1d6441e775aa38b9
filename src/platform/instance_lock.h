// One program at a time: a lock file in the data folder, held with flock() for as long as the
// program runs. The kernel drops the lock when its holder ends, however it ends, so a crash
// never leaves a stale lock behind. The descriptor is closed on exec, so a browser or helper
// started by the program does not keep the lock after the program is gone.
#pragma once

#include <string>

namespace ondapost::platform {

// The lock file's name in the data folder.
inline constexpr char kInstanceLockName[] = "Ondapost.lock";

enum class InstanceLockResult {
    kAcquired,       // this process now holds the lock
    kHeldElsewhere,  // another running program holds it
    kFailed,         // the lock file could not be opened or locked (see the error text)
};

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Opens (creating it if needed) the lock file at `path` and takes the lock without
    // waiting. On kFailed, `error` (when given) names the file and the system's reason. A lock
    // already held by this object is released first.
    InstanceLockResult Acquire(const std::string& path, std::string* error = nullptr);
    // Gives the lock up; the file stays, so the next holder finds it.
    void Release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace ondapost::platform
