/*
 * Tests the file-backed registry, where a key path under a root maps to nested folders and each
 * value is one file holding the string. SetUp points ORVEL_REGISTRY_ROOT, HOME and XDG_CONFIG_HOME
 * into a fresh temporary folder, so tests never touch the real user's data and can derive roots
 * from the environment. The tests cover the file layout and its permissions, and files written by
 * an installer with trailing line ends. They also cover the buffer-size rules, refusal of names
 * that could leave the store, the decimal Language value, root selection and the personal-folder
 * lookup order.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/user_folders.h"
#include "support/temporary_folder.h"

using namespace ondapost::platform;

namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes so exact contents can be compared, including non-ASCII octets and
// the absence of a trailing newline.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Creates the parent folders first. Tests can then plant files the way an installer would, without
// going through WriteRegistryString.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every test gets its own registry root, home and configuration folder.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = MakeTemporaryFolder("registry-test");
        ASSERT_FALSE(dir_.empty());
        // All three variables are set with overwrite on in every SetUp, so each test starts from
        // this state even after an earlier test unset some of them.
        setenv("ORVEL_REGISTRY_ROOT", (dir_ / "reg").c_str(), 1);
        setenv("HOME", (dir_ / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(RegistryTest, ValueIsOneFileUnderItsKeyFolder) {
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, "Language", "1036"));
    // kProgramKey becomes the folders Software/ORVEL/Ondapost-PC under the root's folder, and the
    // value name becomes the file name. The file holds the text with no NUL or newline.
    EXPECT_EQ(ReadFile(dir_ / "reg/HKEY_CURRENT_USER/Software/ORVEL/Ondapost-PC/Language"), "1036");
    // Only owner read and write, i.e. mode 0600.
    EXPECT_EQ(fs::status(dir_ / "reg/HKEY_CURRENT_USER/Software/ORVEL/Ondapost-PC/Language")
                      .permissions() &
                  fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Rewriting replaces the text; Windows-1252 bytes pass unchanged.
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, "Language",
                                    "Fran\xE7"
                                    "ais"));
    char buffer[20] = {};
    ASSERT_TRUE(
        ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, "Language", buffer, sizeof buffer));
    EXPECT_STREQ(buffer,
                 "Fran\xE7"
                 "ais");
    // The machine root is a separate tree.
    EXPECT_FALSE(
        ReadRegistryString(HKEY_LOCAL_MACHINE, kProgramKey, "Language", buffer, sizeof buffer));
}

TEST_F(RegistryTest, ReadsValuesWrittenByAnInstaller) {
    WriteFile(dir_ / "reg/HKEY_LOCAL_MACHINE/Software/ORVEL/Ondapost-PC/ReferrerCode",
              "PARTNER7\n");
    WriteFile(dir_ / "reg/HKEY_LOCAL_MACHINE/Software/ORVEL/Ondapost-PC/PreviousPath",
              "\"C:\\Old\\_Ondapost.sms\"\r\n");
    char buffer[21] = {};
    ASSERT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, kProgramKey, kReferrerCodeValue, buffer,
                                   sizeof buffer));
    // The trailing "\n" the installer wrote is dropped on reading.
    EXPECT_STREQ(buffer, "PARTNER7");
    char path[200] = {};
    ASSERT_TRUE(
        ReadRegistryString(HKEY_LOCAL_MACHINE, kProgramKey, kPreviousPathValue, path, sizeof path));
    // A "\r\n" ending is dropped too; quotes and backslashes inside the text stay as written.
    EXPECT_STREQ(path, "\"C:\\Old\\_Ondapost.sms\"");
}

TEST_F(RegistryTest, MissingOrTooLongValuesLeaveTheBufferAlone) {
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, "Language", "12345"));
    char buffer[6] = "xxxxx";
    EXPECT_FALSE(
        ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, "Other", buffer, sizeof buffer));
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Nobody", "Language", buffer,
                                    sizeof buffer));
    // A size of 5 cannot hold "12345" plus its NUL, so the read fails rather than truncating.
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, "Language", buffer, 5));
    // None of the three failures wrote into the buffer.
    EXPECT_STREQ(buffer, "xxxxx");
    // Exactly the text and its NUL fits.
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, "Language", buffer, 6));
    EXPECT_STREQ(buffer, "12345");
}

// A value that is not a plain file (a pipe nobody writes to, a folder) reads as missing, at once.
TEST_F(RegistryTest, ValueThatIsNoFileReadsAsMissing) {
    const fs::path key = dir_ / "reg/HKEY_CURRENT_USER/Software/ORVEL/Ondapost-PC";
    fs::create_directories(key / "Folder");
    // Opening a FIFO with no writer for reading would block, so this also checks that the read
    // returns without hanging the test.
    ASSERT_EQ(::mkfifo((key / "Language").c_str(), 0600), 0);
    char buffer[20] = "unchanged";
    EXPECT_FALSE(
        ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, "Language", buffer, sizeof buffer));
    EXPECT_FALSE(
        ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, "Folder", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "unchanged");
    // The language lookup treats the unreadable value as absent and gives 0.
    EXPECT_EQ(ReadRegistryLanguage(), 0);
}

TEST_F(RegistryTest, NamesThatWouldLeaveTheStoreAreRefused) {
    // In order: empty, climbing with "..", a forward slash inside, and a leading, doubled or
    // trailing backslash, each of which makes an empty component.
    const char* badKeys[] = {"",           "Software\\..\\..", "Software\\a/b",
                             "\\Software", "Software\\\\x",    "Software\\"};
    for (const char* key : badKeys) {
        EXPECT_FALSE(WriteRegistryString(HKEY_CURRENT_USER, key, "Value", "x")) << key;
    }
    const char* badValues[] = {"", "..", "../escape", ".hidden", "a/b"};
    for (const char* value : badValues) {
        EXPECT_FALSE(WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, value, "x")) << value;
    }
    // Checks both the temporary folder and the root itself, the two places "../escape" could have
    // landed.
    EXPECT_FALSE(fs::exists(dir_ / "escape"));
    EXPECT_FALSE(fs::exists(dir_ / "reg/escape"));
}

TEST_F(RegistryTest, LanguageIsADecimalNumber) {
    EXPECT_EQ(ReadRegistryLanguage(), 0);
    ASSERT_TRUE(WriteRegistryLanguage(1036));
    EXPECT_EQ(ReadFile(dir_ / "reg/HKEY_CURRENT_USER/Software/ORVEL/Ondapost-PC/Language"), "1036");
    EXPECT_EQ(ReadRegistryLanguage(), 1036);
    // Text that is not a decimal number reads as 0, the same as a missing value.
    WriteFile(dir_ / "reg/HKEY_CURRENT_USER/Software/ORVEL/Ondapost-PC/Language", "x9");
    EXPECT_EQ(ReadRegistryLanguage(), 0);
}

TEST_F(RegistryTest, RootsFollowTheEnvironment) {
    // With ORVEL_REGISTRY_ROOT set, each root is a folder named after the hive under it.
    EXPECT_EQ(RegistryRootFolder(HKEY_LOCAL_MACHINE), (dir_ / "reg/HKEY_LOCAL_MACHINE").string());
    unsetenv("ORVEL_REGISTRY_ROOT");
    // Without the override, the user root is ORVEL under XDG_CONFIG_HOME and the machine root is
    // the fixed /etc/ORVEL.
    EXPECT_EQ(RegistryRootFolder(HKEY_CURRENT_USER), (dir_ / "config/ORVEL").string());
    EXPECT_EQ(RegistryRootFolder(HKEY_LOCAL_MACHINE), "/etc/ORVEL");
    unsetenv("XDG_CONFIG_HOME");
    // Without XDG_CONFIG_HOME as well, the user root falls back to HOME/.config/ORVEL.
    EXPECT_EQ(RegistryRootFolder(HKEY_CURRENT_USER), (dir_ / "home/.config/ORVEL").string());
}

TEST_F(RegistryTest, PersonalFolderFallsBackToTheDocumentsFolder) {
    char buffer[150] = {};
    // Nothing configured: the home folder's Documents.
    ASSERT_TRUE(ReadPersonalFolder(buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer), (dir_ / "home/Documents").string());

    WriteFile(
        dir_ / "config/user-dirs.dirs",
        "# comment\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n");
    ASSERT_TRUE(ReadPersonalFolder(buffer, sizeof buffer));
    // "$HOME" in the user-dirs file is replaced by the HOME variable; the comment line and the
    // other XDG entries are skipped.
    EXPECT_EQ(std::string(buffer), (dir_ / "home/Mes documents").string());

    WriteFile(dir_ / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    ASSERT_TRUE(ReadPersonalFolder(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "/srv/docs");

    // The store's value wins over everything.
    ASSERT_TRUE(
        WriteRegistryString(HKEY_CURRENT_USER, kShellFoldersKey, kPersonalValue, "/data/me"));
    ASSERT_TRUE(ReadPersonalFolder(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "/data/me");
    // Eight octets cannot hold "/data/me" (8 characters) plus its NUL, so the call fails.
    EXPECT_FALSE(ReadPersonalFolder(buffer, 8));
}

TEST_F(RegistryTest, NoPersonalFolderWithoutAHome) {
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    char buffer[150] = {};
    // With neither variable set there is nothing to derive a Documents folder from, so the call
    // fails.
    EXPECT_FALSE(ReadPersonalFolder(buffer, sizeof buffer));
}

}  // namespace
