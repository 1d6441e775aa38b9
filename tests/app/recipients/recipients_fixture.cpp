/*
 * Gives each test a fresh temporary folder with its own user folders and data folder, and a
 * created Program whose configuration is reset and whose contacts automation is the in-memory
 * Outlook. TearDown destroys the program before removing the folder. The directory helpers open a
 * new DirectoryFile on each call, so they read and write exactly what the code under test sees.
 * Group files are instead built and parsed as raw bytes: a 72-byte header, then one little-endian
 * int32 per member.
 */
#include "app/recipients/recipients_fixture.h"

#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "data/userdata/directory.h"
#include "data/userdata/user_data_path.h"
#include "platform/registry.h"
#include "support/own_user_folders.h"
#include "support/temporary_folder.h"

using namespace ondapost::data;
using namespace ondapost::platform;

namespace ondapost::app {

void RecipientsFixture::SetUp() {
    folder_ = MakeTemporaryFolder("ondapost-recipients");
    // A fatal failure here ends SetUp early, and gtest then skips the test body.
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(UseOwnUserFolders(folder_));
    data_ = CreateDataFolder();
    ASSERT_FALSE(data_.empty());

    RuntimeFiles files;
    files.operators = SHIPPED_RUNTIME_FOLDER "/Operators.sms";
    // The network and master files live in the temporary folder, so they are removed along with
    // it.
    files.network = (folder_ / "Network.sms").string();
    files.master = (folder_ / "MasterFile.sms").string();
    program_ = std::make_unique<Program>(person_, files);
    ASSERT_TRUE(program_->Create());
    program_->Files().Configuration().ResetConfig(0);
    program_->Files().SetAutomation(&outlook_);
}

void RecipientsFixture::TearDown() {
    // The program is destroyed first so nothing it holds outlives the folder; errors from
    // remove_all are ignored so teardown never fails a test.
    program_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::int32_t RecipientsFixture::AddEntry(const char* lastName, const char* firstName,
                                         const char* mobile, std::int16_t sent,
                                         std::int16_t accepted) {
    DirectoryFile directory;
    if (!directory.OpenDirectory(kDirectoryFileName)) {
        // The first AddEntry of a test creates the directory file when none exists yet.
        EXPECT_TRUE(directory.CreateDirectoryFile(kDirectoryFileName));
    }
    DirectoryEntry& entry = directory.Current();
    // Zeroing the entry leaves every unnamed field at 0. Because strncpy copies at most size-1
    // characters into that zeroed buffer, the last byte always stays a terminator, even for long
    // names.
    entry = DirectoryEntry{};
    std::strncpy(entry.lastName, lastName, sizeof entry.lastName - 1);
    std::strncpy(entry.firstName, firstName, sizeof entry.firstName - 1);
    std::strncpy(entry.mobileNumber, mobile, sizeof entry.mobileNumber - 1);
    entry.sentCount = sent;
    entry.acceptedCount = accepted;
    EXPECT_TRUE(directory.AppendEntry());
    // The slot number the file gave the appended entry, as later passed to Entry and FreeEntry.
    return directory.CurrentNumber();
}

void RecipientsFixture::FreeEntry(std::int32_t number) {
    DirectoryFile directory;
    ASSERT_TRUE(directory.OpenDirectory(kDirectoryFileName));
    // ReadEntry returns the slot it read; any other value means there is no entry at that number
    // to free.
    ASSERT_EQ(directory.ReadEntry(number), number);
    ASSERT_TRUE(directory.DeleteEntry());
}

DirectoryEntry RecipientsFixture::Entry(std::int32_t number) {
    DirectoryFile directory;
    // A missing file and a slot that cannot be read both give a zeroed entry, so callers can read
    // id 0 as "free".
    if (!directory.OpenDirectory(kDirectoryFileName) || directory.ReadEntry(number) != number) {
        return DirectoryEntry{};
    }
    return directory.Current();
}

std::filesystem::path RecipientsFixture::GroupPath(const std::string& name) const {
    return data_ / "groups" / (name + ".sms");
}

void RecipientsFixture::WriteGroupFile(const std::string& name,
                                       const std::vector<std::int32_t>& members) {
    std::filesystem::create_directories(data_ / "groups");
    // Header bytes 0 and 1 hold version 1.0, bytes 2 to 14 hold the 13-character name, and the
    // rest stays zero.
    std::string bytes(72, '\0');
    bytes[0] = 1;  // major
    bytes[1] = 0;  // minor
    std::memcpy(&bytes[2], "ONDAPOSTGROUP", 13);
    for (const std::int32_t member : members) {
        const auto value = static_cast<std::uint32_t>(member);
        // Low byte first: member 5 becomes 05 00 00 00, and -1 becomes FF FF FF FF.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    std::ofstream(GroupPath(name), std::ios::binary) << bytes;
}

std::vector<std::int32_t> RecipientsFixture::GroupFileMembers(const std::string& name) {
    const std::string bytes = FileBytes(GroupPath(name));
    std::vector<std::int32_t> members;
    // Only complete 4-byte groups after the header are read, so a missing file, or one of 72 bytes
    // or fewer, gives an empty list.
    for (std::size_t at = 72; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The cast through unsigned char keeps bytes of 0x80 and above from being
            // sign-extended into the higher bits.
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]))
                     << (8 * i);
        }
        members.push_back(static_cast<std::int32_t>(value));
    }
    return members;
}

std::string RecipientsFixture::FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file opens no stream, so this returns an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace ondapost::app
