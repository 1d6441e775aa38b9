/*
 * Keeps a single-instance lock. Acquire opens or creates the lock file without following links and
 * checks that it is a regular file with one link, owned by the effective user. It then takes a
 * non-blocking exclusive flock and writes the process id into the file. The descriptor stays in
 * fd_ until Release unlocks and closes it, which the destructor also does. Failures fill the
 * optional outputs through one lambda, but kHeldElsewhere leaves them untouched.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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

InstanceLockResult InstanceLock::Acquire(const std::string& path, std::string* error,
                                         InstanceLockFailure* failure, int* systemError) {
    Release();
    const auto fail = [&](InstanceLockFailure why, int number, std::string text) {
        if (error != nullptr)
            *error = std::move(text);
        if (failure != nullptr)
            *failure = why;
        if (systemError != nullptr)
            *systemError = number;
        return InstanceLockResult::kFailed;
    };
    // Not followed, not waited on: a symbolic link or a pipe in the file's place is refused.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int reason = errno;
        // With O_NOFOLLOW a symbolic link fails with ELOOP. A directory opened for writing fails
        // with EISDIR.
        if (reason == ELOOP || reason == EISDIR)
            return fail(InstanceLockFailure::kNotRegularFile, reason,
                        "the lock file " + path + " is not a plain file");
        return fail(InstanceLockFailure::kSystem, reason,
                    Reason("cannot open the lock file", path, reason));
    }
    struct stat status {};
    // fstat checks the file that was actually opened. A link count above one means the file has
    // another name and is refused.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) {
        ::close(fd);
        return fail(InstanceLockFailure::kNotRegularFile, 0,
                    "the lock file " + path + " is not a plain file");
    }
    if (status.st_uid != ::geteuid()) {
        ::close(fd);
        return fail(InstanceLockFailure::kOtherOwner, 0,
                    "the lock file " + path + " belongs to another user");
    }
    int result;
    // A signal that interrupts flock is retried instead of being reported.
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int reason = errno;
        ::close(fd);
        // Another holder means no error text, and the descriptor is already closed.
        if (reason == EWOULDBLOCK)
            return InstanceLockResult::kHeldElsewhere;
        return fail(InstanceLockFailure::kSystem, reason, Reason("cannot lock", path, reason));
    }
    fd_ = fd;
    // The id is written only after the lock is held, so a second program that fails to lock never
    // truncates the holder's text.
    WriteOwner(fd_);
    return InstanceLockResult::kAcquired;
}

void InstanceLock::Release() {
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    // Setting -1 makes a repeated Release do nothing and makes held() false.
    fd_ = -1;
}

}  // namespace ondapost::platform
