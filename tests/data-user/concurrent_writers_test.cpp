// Two processes writing to the same data files at once: each append finds its free slot and
// writes it under the file's lock, so no entry is lost or written twice.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "data/userdata/directory.h"
#include "data/userdata/groups.h"
#include "data/userdata/send_report.h"
#include "data/userdata/user_data_path.h"
#include "fixture.h"

using namespace ondapost::data;

namespace {

// 2 writers with 1000 appends each: every file must end with 2000 distinct entries.
constexpr int kWriters = 2;
constexpr int kAppendsEach = 1000;

class ConcurrentWritersTest : public fixture::UserDataTest {
  protected:
    // Runs `append(writer, i)` kAppendsEach times in each of kWriters child processes at once;
    // true when every child got true from every call.
    template <typename Append>
    static bool InProcesses(Append append) {
        // All children are forked before any is waited for, so the writers run at the same time.
        pid_t children[kWriters];
        for (int writer = 0; writer < kWriters; ++writer) {
            children[writer] = ::fork();
            if (children[writer] == 0) {
                bool ok = true;
                for (int i = 0; i < kAppendsEach; ++i) {
                    // append is evaluated before && ok, so every call still runs after a failure,
                    // and ok keeps the first false.
                    ok = append(writer, i) && ok;
                }
                ::_exit(ok ? 0 : 1);
            }
            // A fork returning -1 ends the run with false.
            if (children[writer] < 0) {
                return false;
            }
        }
        bool ok = true;
        for (pid_t child : children) {
            int status = 0;
            // A child counts only if waitpid returns it, it exited normally and its status is 0. A
            // crash or a signal fails the run.
            ok = ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                 WEXITSTATUS(status) == 0 && ok;
        }
        return ok;
    }

    // Every (writer, i) pair must have been seen exactly once.
    static void ExpectEachOnce(const std::map<std::pair<int, int>, int>& seen) {
        // 2000 distinct keys, each with count 1, means no entry was lost and none was written
        // twice.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWriters * kAppendsEach));
        for (const auto& [key, count] : seen) {
            EXPECT_EQ(count, 1) << "writer " << key.first << " entry " << key.second;
        }
    }
};

// Each append opens the journal, appends one entry and closes it, as a send run per message.
TEST_F(ConcurrentWritersTest, JournalKeepsEveryEntryOfTwoProcesses) {
    {
        // The empty journal is created in its own scope, so this handle is destroyed before the
        // children open the file.
        SendReportFile journal;
        ASSERT_TRUE(journal.CreateSendReport(kSendReportFileName));
    }
    ASSERT_TRUE(InProcesses([](int writer, int i) {
        SendReportFile journal;
        if (!journal.OpenSendReport(kSendReportFileName)) {
            return false;
        }
        // Starts from a zeroed entry; only the message text carries the writer and the index.
        journal.Current() = SendReportEntry{};
        std::snprintf(journal.Current().messageText, sizeof journal.Current().messageText, "%d %d",
                      writer, i);
        return journal.AppendReport();
    }));
    SendReportFile journal;
    ASSERT_TRUE(journal.OpenSendReport(kSendReportFileName));
    std::map<std::pair<int, int>, int> seen;
    // ReadReport(1) and NextReport return entry numbers, with 0 at the end. Each entry's stored id
    // must equal the number the walk returned.
    for (std::int32_t n = journal.ReadReport(1); n != 0; n = journal.NextReport()) {
        EXPECT_EQ(journal.Current().id, n);
        int writer = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(journal.Current().messageText, "%d %d", &writer, &i), 2);
        ++seen[{writer, i}];
    }
    ExpectEachOnce(seen);
}

TEST_F(ConcurrentWritersTest, DirectoryKeepsEveryEntryOfTwoProcesses) {
    {
        DirectoryFile directory;
        ASSERT_TRUE(directory.CreateDirectoryFile(kDirectoryFileName));
    }
    ASSERT_TRUE(InProcesses([](int writer, int i) {
        DirectoryFile directory;
        if (!directory.OpenDirectory(kDirectoryFileName)) {
            return false;
        }
        directory.Current() = DirectoryEntry{};
        std::snprintf(directory.Current().lastName, sizeof directory.Current().lastName, "W%d",
                      writer);
        std::snprintf(directory.Current().firstName, sizeof directory.Current().firstName, "%d", i);
        return directory.AppendEntry();
    }));
    DirectoryFile directory;
    ASSERT_TRUE(directory.OpenDirectory(kDirectoryFileName));
    std::map<std::pair<int, int>, int> seen;
    for (std::int32_t n = directory.ReadEntry(1); n != 0; n = directory.NextEntry()) {
        // lastName is "W" followed by the writer, so skipping its first character leaves the
        // writer number; firstName holds the index.
        ++seen[{std::atoi(directory.Current().lastName + 1),
                std::atoi(directory.Current().firstName)}];
    }
    ExpectEachOnce(seen);
}

// A send run writes each entry back (its state, later its final state) while another
// process appends: write-backs take no lock, yet land in their own slot only.
TEST_F(ConcurrentWritersTest, JournalWriteBacksBesideAppendsOfAnotherProcess) {
    {
        SendReportFile journal;
        ASSERT_TRUE(journal.CreateSendReport(kSendReportFileName));
    }
    ASSERT_TRUE(InProcesses([](int writer, int i) {
        // static makes the handle live for the whole child process, so the file is opened on the
        // first call only.
        static SendReportFile journal;  // one handle per process for the whole run
        if (!journal.IsOpen() && !journal.OpenSendReport(kSendReportFileName)) {
            return false;
        }
        SendReportEntry& entry = journal.Current();
        entry = SendReportEntry{};
        entry.state = 12;
        std::snprintf(entry.messageText, sizeof entry.messageText, "%d %d", writer, i);
        if (!journal.AppendReport()) {
            return false;
        }
        // Relies on Current() still holding the entry just appended. UpdateReport writes it back
        // with its final state and flags.
        journal.Current().state = 1;
        journal.Current().flags = kReportFinal;
        return journal.UpdateReport();
    }));
    SendReportFile journal;
    ASSERT_TRUE(journal.OpenSendReport(kSendReportFileName));
    std::map<std::pair<int, int>, int> seen;
    for (std::int32_t n = journal.ReadReport(1); n != 0; n = journal.NextReport()) {
        EXPECT_EQ(journal.Current().id, n);
        // Every entry must show state 1 and kReportFinal. A write-back that landed in another slot
        // would leave some entry at 12 or without the flag.
        EXPECT_EQ(journal.Current().state, 1) << "entry " << n;
        EXPECT_EQ(journal.Current().flags, kReportFinal) << "entry " << n;
        int writer = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(journal.Current().messageText, "%d %d", &writer, &i), 2);
        ++seen[{writer, i}];
    }
    ExpectEachOnce(seen);
}

// The statistics of a send run are counted into existing entries while another process adds
// entries: every entry is there once, with the counts written back.
TEST_F(ConcurrentWritersTest, DirectoryStatisticsBesideAppendsOfAnotherProcess) {
    {
        DirectoryFile directory;
        ASSERT_TRUE(directory.CreateDirectoryFile(kDirectoryFileName));
    }
    ASSERT_TRUE(InProcesses([](int writer, int i) {
        static DirectoryFile directory;
        if (!directory.IsOpen() && !directory.OpenDirectory(kDirectoryFileName)) {
            return false;
        }
        directory.Current() = DirectoryEntry{};
        std::snprintf(directory.Current().lastName, sizeof directory.Current().lastName, "W%d",
                      writer);
        std::snprintf(directory.Current().firstName, sizeof directory.Current().firstName, "%d", i);
        if (!directory.AppendEntry()) {
            return false;
        }
        // AppendEntry leaves the new id in Current(). Reading by that id must return the same
        // number before the counts are added.
        const std::int32_t n = directory.Current().id;
        if (directory.ReadEntry(n) != n) {
            return false;
        }
        // Counts start at 0 in the zeroed entry, so each must end at exactly 2 and 1.
        directory.Current().sentCount += 2;
        directory.Current().acceptedCount += 1;
        return directory.UpdateEntry();
    }));
    DirectoryFile directory;
    ASSERT_TRUE(directory.OpenDirectory(kDirectoryFileName));
    std::map<std::pair<int, int>, int> seen;
    for (std::int32_t n = directory.ReadEntry(1); n != 0; n = directory.NextEntry()) {
        EXPECT_EQ(directory.Current().sentCount, 2) << "entry " << n;
        EXPECT_EQ(directory.Current().acceptedCount, 1) << "entry " << n;
        ++seen[{std::atoi(directory.Current().lastName + 1),
                std::atoi(directory.Current().firstName)}];
    }
    ExpectEachOnce(seen);
}

TEST_F(ConcurrentWritersTest, GroupKeepsEveryMemberOfTwoProcesses) {
    {
        GroupFile group;
        // true creates the group here; the children then open it with false.
        ASSERT_TRUE(group.OpenGroup("Amis", true));
    }
    ASSERT_TRUE(InProcesses([](int writer, int i) {
        GroupFile group;
        // Members 1 + writer × 1000 + i run from 1 to 2000 without overlap. For example, writer 1
        // with i 5 gives 1006.
        return group.OpenGroup("Amis", false) && group.AddMember(1 + writer * kAppendsEach + i);
    }));
    RecipientGroup group;
    ASSERT_TRUE(ReadRecipientGroup("Amis", &group));
    std::map<std::pair<int, int>, int> seen;
    for (std::int32_t member : group.members) {
        // Reverses the numbering: member 1006 gives (1005 / 1000, 1005 % 1000) = (1, 5).
        ++seen[{(member - 1) / kAppendsEach, (member - 1) % kAppendsEach}];
    }
    ExpectEachOnce(seen);
}

}  // namespace
