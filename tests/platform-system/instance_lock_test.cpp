#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temporary_folder.h"

namespace ondapost::platform {
namespace {

class InstanceLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = MakeTemporaryFolder("instance-lock").string();
        ASSERT_FALSE(folder_.empty());
        path_ = folder_ + "/" + kInstanceLockName;
    }
    void TearDown() override {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        std::filesystem::remove_all(folder_);
    }

    // Starts a process that takes the lock and then waits to be killed; returns once it holds
    // the lock (true) or has failed to take it (false).
    bool StartHolder() {
        int ready[2];
        if (::pipe(ready) != 0)
            return false;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            InstanceLock lock;
            const char answer = lock.Acquire(path_) == InstanceLockResult::kAcquired ? 'y' : 'n';
            [[maybe_unused]] const ssize_t written = ::write(ready[1], &answer, 1);
            while (true)
                ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        const bool read = ::read(ready[0], &answer, 1) == 1;
        ::close(ready[0]);
        return child_ > 0 && read && answer == 'y';
    }

    std::string folder_;
    std::string path_;
    pid_t child_ = -1;
};

TEST_F(InstanceLockTest, SecondProgramIsRefusedUntilTheFirstIsKilled) {
    ASSERT_TRUE(StartHolder());

    InstanceLock second;
    EXPECT_EQ(second.Acquire(path_), InstanceLockResult::kHeldElsewhere);
    EXPECT_FALSE(second.held());

    // A killed program runs no clean-up: the kernel alone gives the lock back.
    ASSERT_EQ(::kill(child_, SIGKILL), 0);
    ASSERT_EQ(::waitpid(child_, nullptr, 0), child_);
    child_ = -1;
    EXPECT_EQ(second.Acquire(path_), InstanceLockResult::kAcquired);
    EXPECT_TRUE(second.held());
}

TEST_F(InstanceLockTest, HeldWithinOneProcessUntilReleased) {
    InstanceLock first;
    ASSERT_EQ(first.Acquire(path_), InstanceLockResult::kAcquired);
    InstanceLock second;
    EXPECT_EQ(second.Acquire(path_), InstanceLockResult::kHeldElsewhere);

    first.Release();
    EXPECT_FALSE(first.held());
    EXPECT_EQ(second.Acquire(path_), InstanceLockResult::kAcquired);
    {
        InstanceLock third;
        EXPECT_EQ(third.Acquire(path_), InstanceLockResult::kHeldElsewhere);
    }
    // Destroying the refused one did not release the holder's lock.
    InstanceLock fourth;
    EXPECT_EQ(fourth.Acquire(path_), InstanceLockResult::kHeldElsewhere);
}

TEST_F(InstanceLockTest, UnusableLockFileSaysWhy) {
    InstanceLock lock;
    std::string error;
    const std::string missing = folder_ + "/no-such-folder/" + kInstanceLockName;
    EXPECT_EQ(lock.Acquire(missing, &error), InstanceLockResult::kFailed);
    EXPECT_NE(error.find(missing), std::string::npos) << error;

    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    error.clear();
    EXPECT_EQ(lock.Acquire(path_, &error), InstanceLockResult::kFailed);
    EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
    EXPECT_FALSE(lock.held());
}

}  // namespace
}  // namespace ondapost::platform
