#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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
    InstanceLockFailure failure = InstanceLockFailure::kNone;
    const std::string missing = folder_ + "/no-such-folder/" + kInstanceLockName;
    EXPECT_EQ(lock.Acquire(missing, &error, &failure), InstanceLockResult::kFailed);
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_EQ(failure, InstanceLockFailure::kSystem);
    EXPECT_FALSE(lock.held());
}

// Whatever stands in the lock file's place, a lock is taken only on a regular file of the
// user's own: two programs could otherwise each take one and write the same data, and the
// holder's id would be written into someone's file.
TEST_F(InstanceLockTest, NothingButARegularFileOfOurOwnIsLocked) {
    const std::string target = folder_ + "/letter.txt";
    const std::string letter = "Dear reader";
    struct Case {
        const char* what;
        std::function<bool()> place;  // puts the thing in the lock's place
        InstanceLockFailure failure;
    };
    const auto writeTarget = [&] { std::ofstream(target, std::ios::trunc) << letter; };
    const Case cases[] = {
        {"a folder", [&] { return ::mkdir(path_.c_str(), 0700) == 0; },
         InstanceLockFailure::kNotRegularFile},
        {"a pipe", [&] { return ::mkfifo(path_.c_str(), 0600) == 0; },
         InstanceLockFailure::kNotRegularFile},
        {"a link to a file of ours", [&] { return ::symlink(target.c_str(), path_.c_str()) == 0; },
         InstanceLockFailure::kNotRegularFile},
        {"a link to nothing",
         [&] { return ::symlink((folder_ + "/nothing").c_str(), path_.c_str()) == 0; },
         InstanceLockFailure::kNotRegularFile},
        {"another name of a file of ours",
         [&] { return ::link(target.c_str(), path_.c_str()) == 0; },
         InstanceLockFailure::kNotRegularFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeTarget();
        ASSERT_TRUE(c.place());
        InstanceLock lock;
        InstanceLockFailure failure = InstanceLockFailure::kNone;
        std::string error;
        EXPECT_EQ(lock.Acquire(path_, &error, &failure), InstanceLockResult::kFailed);
        EXPECT_EQ(failure, c.failure);
        EXPECT_NE(error.find(path_), std::string::npos) << error;
        EXPECT_FALSE(lock.held());
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), letter);
        EXPECT_FALSE(std::filesystem::exists(folder_ + "/nothing"));
        std::filesystem::remove(path_);
    }
    // A regular file of our own, even one left by an earlier run, is taken.
    writeTarget();
    std::filesystem::copy_file(target, path_);
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(path_), InstanceLockResult::kAcquired);
}

TEST_F(InstanceLockTest, AnotherUsersFileIsNotLocked) {
    std::ofstream(path_) << "123\n";
    if (::chown(path_.c_str(), 65534, 65534) != 0 || ::chmod(path_.c_str(), 0666) != 0)
        GTEST_SKIP() << "giving a file away needs the right to";
    InstanceLock lock;
    InstanceLockFailure failure = InstanceLockFailure::kNone;
    EXPECT_EQ(lock.Acquire(path_, nullptr, &failure), InstanceLockResult::kFailed);
    EXPECT_EQ(failure, InstanceLockFailure::kOtherOwner);
    std::ifstream in(path_);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "123\n");
}

}  // namespace
}  // namespace ondapost::platform
