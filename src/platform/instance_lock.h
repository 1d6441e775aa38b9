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

// Why a lock could not be taken. A lock is only ever taken on a regular file of the user's own
// with no other name: a lock held on anything else (a folder, a pipe, a link to a file
// elsewhere, a file another user can replace) would not keep a second program away, and
// writing the holder's id into it could damage someone's file.
enum class InstanceLockFailure {
    kNone,
    kNotRegularFile,  // a folder, a pipe, a device, a symbolic link or a file with other names
    kOtherOwner,      // a file that belongs to another user
    kSystem,          // the system refused (the error number says why)
};

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock() { Release(); }

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Opens (creating it if needed) the lock file at `path` and takes the lock without
    // waiting. On kFailed, `error` (when given) names the file and the reason, and `failure`
    // and `systemError` (when given) say which reason and the system's error number. A lock
    // already held by this object is released first.
    InstanceLockResult Acquire(const std::string& path, std::string* error = nullptr,
                               InstanceLockFailure* failure = nullptr, int* systemError = nullptr);
    // Gives the lock up; the file stays, so the next holder finds it.
    void Release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace ondapost::platform
