#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system_error.h"

namespace ondapost::platform {
namespace {

std::string Reason(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + SystemMessageText(error);
}

// The holder's process id, for a person looking at the file; nobody relies on it.
void WriteOwner(int fd) {
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

}  // namespace

InstanceLockResult InstanceLock::Acquire(const std::string& path, std::string* error) {
    Release();
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (error != nullptr)
            *error = Reason("cannot open the lock file", path, errno);
        return InstanceLockResult::kFailed;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        if (error != nullptr)
            *error = "the lock file " + path + " is not a plain file";
        return InstanceLockResult::kFailed;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK)
            return InstanceLockResult::kHeldElsewhere;
        if (error != nullptr)
            *error = Reason("cannot lock", path, reason);
        return InstanceLockResult::kFailed;
    }
    fd_ = fd;
    WriteOwner(fd_);
    return InstanceLockResult::kAcquired;
}

void InstanceLock::Release() {
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace ondapost::platform
