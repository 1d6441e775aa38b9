#include "data/userdata/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "data/userdata/user_data_path.h"
#include "fixture.h"

using namespace ondapost::data;

namespace {

using fixture::Bytes;
namespace fs = std::filesystem;

class DataFileTest : public fixture::UserDataTest {};

constexpr std::size_t kStride = 840;
constexpr int kRecords = 3000;  // enough to be scanned through a mapping

// Record i (from 0) starts with i + 1; record 2500 is free.
Bytes Records() {
    Bytes image = Bytes::Header(1, 2, "ONDAPOSTSENDREPORT");
    for (int i = 0; i < kRecords; ++i) {
        image.I32(72 + static_cast<std::size_t>(i) * kStride, i == 2500 ? -1 : i + 1);
    }
    image.U8(72 + kRecords * kStride - 1, 0);
    return image;
}

bool IsLive(const std::uint8_t* record) {
    return (record[0] | record[1] << 8 | record[2] << 16 | record[3] << 24) >= 1;
}

int cutFd = -1;

// Cuts the file at the end of its first page (records 0 to 4 stay readable): reading record
// 5 then faults.
bool CutTheFileShort(const std::uint8_t* record) {
    if (cutFd >= 0) {
        EXPECT_EQ(::ftruncate(cutFd, 4096), 0);
        ::close(cutFd);
        cutFd = -1;
    }
    return IsLive(record);
}

// Writes land in the read-ahead cache as well as in the file: reads through the same handle,
// inside the cache, across its end and past the file's former end, see what a fresh handle
// reads from the disk.
TEST_F(DataFileTest, ReadsAfterWritesSeeTheWrittenBytes) {
    MakeDataDir();
    const std::string path = Data("_SendReport.sms").string();
    std::vector<std::uint8_t> image(300 * 1024);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7);
    {
        DataFile file;
        ASSERT_TRUE(file.Create(path));
        ASSERT_TRUE(file.Write(0, image.data(), image.size()));
    }
    DataFile file;
    ASSERT_TRUE(file.Open(path, FileAccess::ReadWrite));
    std::uint8_t byte = 0;
    ASSERT_TRUE(file.ReadExact(100, &byte, 1));  // the cache now starts at 100
    const std::uint8_t inside[] = {1, 2, 3};
    const std::uint8_t across[] = {4, 5, 6, 7, 8, 9};
    const std::uint8_t beyond[] = {10, 11};
    const std::uint64_t acrossAt = 100 + 256 * 1024 - 3;
    ASSERT_TRUE(file.Write(200, inside, sizeof inside));
    ASSERT_TRUE(file.Write(acrossAt, across, sizeof across));
    ASSERT_TRUE(file.Write(image.size() + 10, beyond, sizeof beyond));

    DataFile fresh;
    ASSERT_TRUE(fresh.Open(path, FileAccess::Read));
    const std::size_t total = image.size() + 12;
    ASSERT_EQ(fresh.Size(), static_cast<std::int64_t>(total));
    std::vector<std::uint8_t> onDisk(total);
    std::vector<std::uint8_t> seen(total);
    ASSERT_EQ(fresh.Read(0, onDisk.data(), total), total);
    for (const std::uint64_t at : {std::uint64_t{199}, acrossAt - 1, std::uint64_t{image.size()}}) {
        ASSERT_TRUE(file.ReadExact(at, seen.data(), 12)) << at;
        EXPECT_EQ(std::vector<std::uint8_t>(seen.begin(), seen.begin() + 12),
                  std::vector<std::uint8_t>(onDisk.begin() + static_cast<std::ptrdiff_t>(at),
                                            onDisk.begin() + static_cast<std::ptrdiff_t>(at) + 12))
            << at;
    }
    EXPECT_EQ(onDisk[200], 1);
    EXPECT_EQ(onDisk[acrossAt + 5], 9);
    EXPECT_EQ(onDisk[image.size() + 11], 11);
}

// A pipe in place of a data file (no writer on its other end) is refused at once; opening it
// for reading must not wait for a writer that never comes.
TEST_F(DataFileTest, PipeInPlaceOfAFileIsRefusedWithoutWaiting) {
    MakeDataDir();
    const std::string path = Data("_Ondapost.sms").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    DataFile file;
    EXPECT_FALSE(file.Open(path, FileAccess::Read));
    EXPECT_FALSE(file.Open(path, FileAccess::ReadWrite));
    EXPECT_FALSE(file.IsOpen());
}

// A link in place of a data file is never followed: a dangling one would have the file created
// wherever it points, a live one would have another file read or emptied.
TEST_F(DataFileTest, LinksInPlaceOfADataFileAreRefused) {
    MakeDataDir();
    const fs::path target = root_ / "elsewhere.sms";
    const std::string link = Data("_SendReport.sms").string();
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    DataFile file;
    EXPECT_FALSE(file.Create(link)) << "dangling link";
    EXPECT_FALSE(fs::exists(target));

    Records().WriteTo(target);
    EXPECT_FALSE(file.Create(link)) << "live link";
    EXPECT_FALSE(file.Open(link, FileAccess::Read));
    EXPECT_FALSE(file.Open(link, FileAccess::ReadWrite));
    EXPECT_EQ(fs::file_size(target), Records().size()) << "the target is left untouched";
}

// The data folder (and "ORVEL" above it) already there with room for others to write is ours
// to tighten; the documents folder above is not.
TEST_F(DataFileTest, AnOpenDataFolderIsTightened) {
    MakeDataDir();
    for (const fs::path& folder : {root_ / "docs", root_ / "docs/ORVEL", DataDir()}) {
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    }
    EXPECT_EQ(UserDataPath("_Directory.sms"), Data("_Directory.sms").string());
    const auto mode = [](const fs::path& folder) {
        struct stat info {};
        EXPECT_EQ(::stat(folder.c_str(), &info), 0);
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode(DataDir()), 0700u);
    EXPECT_EQ(mode(root_ / "docs/ORVEL"), 0700u);
    EXPECT_EQ(mode(root_ / "docs"), 0777u);
}

TEST_F(DataFileTest, ScanStopsAtTheFirstFreeRecord) {
    MakeDataDir();
    Records().WriteTo(Data("scan.sms"));
    DataFile file;
    ASSERT_TRUE(file.Open(Data("scan.sms").string(), FileAccess::Read));
    EXPECT_EQ(file.ScanRecords(72, kStride, kRecords, IsLive), 2500);  // mapped
    EXPECT_EQ(file.ScanRecords(72 + 2501 * kStride, kStride, kRecords - 2501, IsLive),
              kRecords - 2501);  // read through the block
    // More records than the file holds: the missing ones cannot be read.
    EXPECT_EQ(file.ScanRecords(72 + 2501 * kStride, kStride, kRecords, IsLive), -1);
}

TEST_F(DataFileTest, FileCutShortDuringAScanIsReportedNotFatal) {
    MakeDataDir();
    Records().WriteTo(Data("scan.sms"));
    DataFile file;
    ASSERT_TRUE(file.Open(Data("scan.sms").string(), FileAccess::Read));
    EXPECT_EQ(file.ScanRecords(72, kStride, 2400, IsLive), 2400);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGBUS, nullptr, &before), 0);
    cutFd = ::open(Data("scan.sms").c_str(), O_RDWR);
    ASSERT_GE(cutFd, 0);
    EXPECT_EQ(file.ScanRecords(72, kStride, 2400, CutTheFileShort), -1);
    // The process carries on, and scans leave the process's bus error handling as it was: one
    // handler, installed once, that no scan sets or restores.
    EXPECT_EQ(file.Size(), 4096);
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGBUS, nullptr, &after), 0);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

std::atomic<bool> otherScanning{false};
std::atomic<bool> thisScanning{false};
std::atomic<bool> otherDone{false};

// The other thread's scan: it starts first and ends while this thread's scan runs.
bool OtherVisit(const std::uint8_t* record) {
    otherScanning = true;
    while (!thisScanning) {
        std::this_thread::yield();
    }
    return IsLive(record);
}

// This thread's scan: once the other scan has ended, the file is cut short under it.
bool ThisVisit(const std::uint8_t* record) {
    thisScanning = true;
    while (!otherDone) {
        std::this_thread::yield();
    }
    return CutTheFileShort(record);
}

// Two scans on two threads, the first to start ending first: the later one must still be
// protected when its file is cut short.
TEST_F(DataFileTest, OverlappingScansOnTwoThreadsKeepTheirProtection) {
    MakeDataDir();
    Records().WriteTo(Data("scan.sms"));
    Records().WriteTo(Data("other.sms"));
    EXPECT_EXIT(
        {
            DataFile other;
            DataFile file;
            if (!other.Open(Data("other.sms").string(), FileAccess::Read) ||
                !file.Open(Data("scan.sms").string(), FileAccess::Read)) {
                std::exit(2);
            }
            std::thread first([&] {
                other.ScanRecords(72, kStride, 2400, OtherVisit);
                otherDone = true;
            });
            while (!otherScanning) {
                std::this_thread::yield();
            }
            cutFd = ::open(Data("scan.sms").c_str(), O_RDWR);
            const std::int64_t result = file.ScanRecords(72, kStride, 2400, ThisVisit);
            first.join();
            std::exit(result == -1 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// How a child process ends when it raises a bus error now (killed by SIGBUS, or aborted when a
// sanitizer reports it first).
int StatusOfABusErrorNow() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::raise(SIGBUS);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// A bus error that no scan caused still ends the process as it would have without scans.
TEST_F(DataFileTest, BusErrorsOutsideAScanKeepTheirDefaultAction) {
    const int withoutScans = StatusOfABusErrorNow();
    ASSERT_TRUE(WIFSIGNALED(withoutScans));
    MakeDataDir();
    Records().WriteTo(Data("scan.sms"));
    DataFile file;
    ASSERT_TRUE(file.Open(Data("scan.sms").string(), FileAccess::Read));
    ASSERT_EQ(file.ScanRecords(72, kStride, 2400, IsLive), 2400);  // the handler is in place
    EXPECT_EXIT(
        ::raise(SIGBUS), [withoutScans](int status) { return status == withoutScans; }, "");
}

}  // namespace
