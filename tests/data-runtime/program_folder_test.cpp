/*
 * Checks how the per-user program folder is filled from the installed files and how that folder
 * and the installed files are located. The fixture builds a fake installation under a fresh
 * temporary root, with resource files, a picture, help pages, a translation and a hidden file, and
 * picks a target folder that does not exist yet. Each test calls FillProgramFolder,
 * FindInstalledFiles, ProgramFolder or EnterProgramFolder and compares the resulting tree, file
 * contents or paths. Read, Write and Network are byte-exact helpers. Listing turns a folder into
 * one sorted text, so a stray or missing entry shows up in a single comparison.
 */
#include "data/runtime/program_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace ondapost::data {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode through rdbuf, so zero bytes and line endings come back unchanged. A
// missing file yields an empty string, not an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first, so a test can write at any depth, even under a target that
// does not exist yet. The temporary ofstream writes and is closed within the statement.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Builds a Network.sms text whose FILEVERSION is the given number. The later-start test compares
// versions through it: Network(3, ...) is installed and Network(2, ...) is downloaded.
std::string Network(int version, const std::string& host) {
    return "<NETWORKFILE>\n<FILEVERSION>" + std::to_string(version) +
           "</FILEVERSION>\n<IPADDRESS>" + host + "</IPADDRESS>\n</NETWORKFILE>\n";
}

// Everything the folder holds, as relative paths, to see that nothing else was written.
std::string Listing(const fs::path& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.push_back(entry.path().lexically_relative(folder).string());
    // recursive_directory_iterator gives no set order, so the paths are sorted to make the listing
    // comparable. Folders appear as their own lines, as Help_EN does before Help_EN/Index.html.
    std::sort(paths.begin(), paths.end());
    std::string names;
    for (const std::string& path : paths)
        names += path + "\n";
    return names;
}

// Each test gets its own root from MakeTemporaryFolder, with the installation under
// usr/share/ondapost and the target under home/.local/share. TearDown removes the root again.
class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = MakeTemporaryFolder("program-folder");
        // An empty root would make every later path relative to the current directory, so the test
        // stops here.
        ASSERT_FALSE(root_.empty());
        installed_ = root_ / "usr" / "share" / "ondapost";
        // The target is not created here. FillProgramFolder must make it, and the
        // missing-installation test checks that it stays absent.
        folder_ = root_ / "home" / ".local" / "share" / "ORVEL" / "Ondapost-PC";
        Write(installed_ / "RuntimeRes" / "Network.sms", Network(3, "gateway.example"));
        Write(installed_ / "RuntimeRes" / "Operators.sms",
              "<NETWORKFILE>\n<FILEVERSION>2</FILEVERSION>\n</NETWORKFILE>\n");
        Write(installed_ / "RuntimeRes" / "MasterFile.sms", "<MASTERFILE>\n</MASTERFILE>\n");
        // A hidden file of the installation, which the first test expects not to be copied.
        Write(installed_ / "RuntimeRes" / ".gitattributes", "*.sms -text\n");
        // Binary content with a zero byte inside. The explicit length of 5 keeps std::string from
        // stopping at the zero.
        Write(installed_ / "RuntimeImg" / "Advert_FR_1.bmp", std::string("BM\0\x01\xFF", 5));
        Write(installed_ / "Help_FR" / "Index.html", "<p>Aide</p>\n");
        Write(installed_ / "Help_EN" / "Index.html", "<p>Help</p>\n");
        Write(installed_ / "Help_EN" / "AccountCreated.html", "<p>Welcome</p>\n");
        // No Language_FR.qm is written. The first test expects that absent item to be passed over.
        Write(installed_ / "Language_EN.qm", std::string("\x3C\xB8\x64\x18\0\0", 6));
    }
    // remove_all also clears a target left half-written by a failing test.
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_, installed_, folder_;
};

TEST_F(ProgramFolderTest, FirstStartCopiesEveryInstalledFile) {
    std::string error;
    // The error text is streamed into the failure message, so a failed fill shows its reason.
    ASSERT_TRUE(FillProgramFolder(installed_, folder_, &error)) << error;
    EXPECT_EQ(error, "");
    // Byte for byte; hidden files of the installation and absent items (Language_FR.qm) are
    // passed over, and no temporary file is left behind.
    EXPECT_EQ(Listing(folder_),
              "Help_EN\nHelp_EN/AccountCreated.html\nHelp_EN/Index.html\nHelp_FR\n"
              "Help_FR/Index.html\nLanguage_EN.qm\nRuntimeImg\nRuntimeImg/Advert_FR_1.bmp\n"
              "RuntimeRes\nRuntimeRes/MasterFile.sms\nRuntimeRes/Network.sms\n"
              "RuntimeRes/Operators.sms\n")
        << Listing(folder_);
    EXPECT_EQ(Read(folder_ / "RuntimeRes" / "Network.sms"), Network(3, "gateway.example"));
    EXPECT_EQ(Read(folder_ / "RuntimeImg" / "Advert_FR_1.bmp"), std::string("BM\0\x01\xFF", 5));
    EXPECT_EQ(Read(folder_ / "Language_EN.qm"), std::string("\x3C\xB8\x64\x18\0\0", 6));
    // Runtime updates replace these files later: the copies are the user's to write.
    const auto permissions = fs::status(folder_ / "RuntimeRes" / "Network.sms").permissions();
    // Checks only the owner write bit: a copy whose owner write bit is cleared would fail here.
    EXPECT_NE(permissions & fs::perms::owner_write, fs::perms::none);
}

// Second fill over a used folder. A numbered file takes the higher FILEVERSION of the two. Files
// with no version, files the installation lacks and the downloaded picture stay as they are. Help
// pages follow the installation.
TEST_F(ProgramFolderTest, LaterStartsKeepDownloadsAndFollowTheInstalledProgram) {
    // nullptr as the error pointer: this first fill only prepares the folder, and its message is
    // not looked at.
    ASSERT_TRUE(FillProgramFolder(installed_, folder_, nullptr));
    // Since then: Network.sms was downloaded at version 2 (older than the installed 3),
    // Operators.sms at version 5 (newer than the installed 2), an advert picture and an
    // unnumbered file were downloaded, and the installed program brought new help text.
    Write(folder_ / "RuntimeRes" / "Network.sms", Network(2, "old.example"));
    Write(folder_ / "RuntimeRes" / "Operators.sms",
          "<NETWORKFILE>\n<FILEVERSION>5</FILEVERSION>\n<COUNTRY>France\n</COUNTRY>\n"
          "</NETWORKFILE>\n");
    Write(folder_ / "RuntimeRes" / "MasterFile.sms",
          "<MASTERFILE>\n<FILE>\n</FILE>\n</MASTERFILE>\n");
    Write(folder_ / "RuntimeImg" / "Advert_FR_1.bmp", "downloaded picture");
    Write(folder_ / "RuntimeRes" / "6.sms", "stored download");
    Write(installed_ / "Help_FR" / "Index.html", "<p>Aide, nouvelle version</p>\n");
    Write(folder_ / "Help_EN" / "Index.html", "<p>Help, edited by hand</p>\n");

    std::string error;
    ASSERT_TRUE(FillProgramFolder(installed_, folder_, &error)) << error;
    // The folder's version 2 is below the installed 3, so the installed copy replaces the
    // download.
    EXPECT_EQ(Read(folder_ / "RuntimeRes" / "Network.sms"), Network(3, "gateway.example"));
    // The folder's version 5 is above the installed 2, so the downloaded list with its COUNTRY
    // stays.
    EXPECT_EQ(Read(folder_ / "RuntimeRes" / "Operators.sms"),
              "<NETWORKFILE>\n<FILEVERSION>5</FILEVERSION>\n<COUNTRY>France\n</COUNTRY>\n"
              "</NETWORKFILE>\n");
    // Neither carries a version: the same version, so the folder's copy stays.
    EXPECT_EQ(Read(folder_ / "RuntimeRes" / "MasterFile.sms"),
              "<MASTERFILE>\n<FILE>\n</FILE>\n</MASTERFILE>\n");
    // The picture carries no FILEVERSION and is kept, unlike the help pages below.
    EXPECT_EQ(Read(folder_ / "RuntimeImg" / "Advert_FR_1.bmp"), "downloaded picture");
    // 6.sms exists only in the folder, so the fill leaves it alone.
    EXPECT_EQ(Read(folder_ / "RuntimeRes" / "6.sms"), "stored download");
    // Help pages follow the installed program in both directions: the new French text arrives
    // here.
    EXPECT_EQ(Read(folder_ / "Help_FR" / "Index.html"), "<p>Aide, nouvelle version</p>\n");
    // The hand-edited English page is overwritten by the installed one.
    EXPECT_EQ(Read(folder_ / "Help_EN" / "Index.html"), "<p>Help</p>\n");
}

// An absent installation makes the call return false with its path in the message, and the target
// folder is not even created.
TEST_F(ProgramFolderTest, MissingInstalledFolderIsReportedAndNothingIsWritten) {
    std::string error;
    const fs::path missing = root_ / "opt" / "share" / "ondapost";
    EXPECT_FALSE(FillProgramFolder(missing, folder_, &error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(folder_));
}

// A plain file blocks one folder. The call reports that path and returns false, but still copies
// the other items.
TEST_F(ProgramFolderTest, FailedCopySaysWhatFailedAndTheRestIsCopied) {
    // A plain file where the RuntimeRes folder should be.
    Write(folder_ / "RuntimeRes", "not a folder");
    std::string error;
    EXPECT_FALSE(FillProgramFolder(installed_, folder_, &error));
    EXPECT_NE(error.find((folder_ / "RuntimeRes").string()), std::string::npos) << error;
    // The blocking file itself is left as it was, neither removed nor replaced.
    EXPECT_EQ(Read(folder_ / "RuntimeRes"), "not a folder");
    EXPECT_EQ(Read(folder_ / "Help_FR" / "Index.html"), "<p>Aide</p>\n");
    EXPECT_EQ(Read(folder_ / "Language_EN.qm"), std::string("\x3C\xB8\x64\x18\0\0", 6));
}

// FindInstalledFiles climbs from the executable's folder looking for a share/ondapost that holds
// RuntimeRes. The climb has a limit, shown by the deep path at the end.
TEST_F(ProgramFolderTest, InstalledFilesAreFoundFromTheExecutable) {
    // Installed: <prefix>/bin/ondapost. Build tree: <build>/src/ui/ondapost.
    Write(root_ / "usr" / "bin" / "ondapost", "");
    // From usr/bin, one level up is usr, where share/ondapost holds the RuntimeRes written by the
    // fixture.
    EXPECT_EQ(FindInstalledFiles(root_ / "usr" / "bin" / "ondapost"), installed_);
    const fs::path build = root_ / "build" / "default";
    fs::create_directories(build / "share" / "ondapost" / "RuntimeRes");
    // From build/src/ui the match lies two levels up, in build/share/ondapost.
    EXPECT_EQ(FindInstalledFiles(build / "src" / "ui" / "ondapost"), build / "share" / "ondapost");
    // A share/ondapost without RuntimeRes is not ours; too far up is not looked at.
    fs::create_directories(root_ / "other" / "share" / "ondapost");
    // other/share/ondapost exists but has no RuntimeRes, so an empty path comes back.
    EXPECT_EQ(FindInstalledFiles(root_ / "other" / "bin" / "ondapost"), fs::path());
    // build/a/b/c/d is four levels below build, beyond the search, so nothing is found.
    EXPECT_EQ(FindInstalledFiles(build / "a" / "b" / "c" / "d" / "ondapost"), fs::path());
}

// Precedence as checked here: first the variable named by kProgramRootVariable, then an absolute
// XDG_DATA_HOME with ORVEL/Ondapost-PC appended, then HOME/.local/share with the same suffix. With
// none of them set, the result is an empty path.
TEST_F(ProgramFolderTest, FolderFollowsTheEnvironment) {
    ::setenv("HOME", "/home/person", 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv(kProgramRootVariable);
    EXPECT_EQ(ProgramFolder(), fs::path("/home/person/.local/share/ORVEL/Ondapost-PC"));
    ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(ProgramFolder(), fs::path("/home/person/.local/share/ORVEL/Ondapost-PC"));
    ::setenv("XDG_DATA_HOME", "/data/person", 1);
    EXPECT_EQ(ProgramFolder(), fs::path("/data/person/ORVEL/Ondapost-PC"));
    ::setenv(kProgramRootVariable, "/tmp/demo/program", 1);
    // The root variable is taken as the folder itself, with nothing appended, and it outranks
    // XDG_DATA_HOME.
    EXPECT_EQ(ProgramFolder(), fs::path("/tmp/demo/program"));
    ::unsetenv(kProgramRootVariable);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    // Without HOME there is no base left, so the result is empty rather than a relative path.
    EXPECT_EQ(ProgramFolder(), fs::path());
}

// The test program lies in the build tree, whose staged copy of the shipped files it finds as
// the program does.
TEST_F(ProgramFolderTest, ProgramEntersItsFolderFilledFromTheStagedCopy) {
    // The current directory is saved and put back before any expectation runs. A failing check
    // then cannot leave later tests inside the temporary folder.
    const fs::path previous = fs::current_path();
    ::setenv(kProgramRootVariable, folder_.c_str(), 1);
    // EnterProgramFolder both fills the folder named by the variable and makes it current. The
    // result is read only after both changes are undone.
    const ProgramFolderStart start = EnterProgramFolder();
    const fs::path now = fs::current_path();
    fs::current_path(previous);
    ::unsetenv(kProgramRootVariable);

    EXPECT_TRUE(start.entered) << start.error;
    EXPECT_EQ(start.error, "");
    EXPECT_EQ(start.folder, folder_);
    EXPECT_EQ(now, folder_);
    // ONDAPOST_RESOURCES_DIR is a macro naming the staged copy. The filled file must equal it byte
    // for byte.
    EXPECT_EQ(Read(folder_ / "RuntimeRes" / "Operators.sms"),
              Read(fs::path(ONDAPOST_RESOURCES_DIR) / "RuntimeRes" / "Operators.sms"));
    EXPECT_TRUE(fs::exists(folder_ / "Help_FR" / "Index.html"));
    EXPECT_TRUE(fs::exists(folder_ / "Help_EN" / "AccountCreated.html"));
}

}  // namespace
}  // namespace ondapost::data
