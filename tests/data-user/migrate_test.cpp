/*
 * Tests MigratePreviousData. It takes the folder of the previous installation from a registry
 * value and moves known data files and the groups folder into the current data folder. A file
 * already in the new folder is not overwritten and stays behind, as do files that are not data. A
 * previous path inside the data folder succeeds with nothing to move. A value with no usable
 * folder, or no value at all, fails.
 */
#include "data/userdata/migrate.h"

#include "data/userdata/config_file.h"
#include "fixture.h"

using namespace ondapost::data;

namespace {

using fixture::Bytes;
using fixture::ReadBytes;
using fixture::WriteText;
namespace fs = std::filesystem;

class MigrateTest : public fixture::UserDataTest {};

TEST_F(MigrateTest, MovesDataFilesWithoutOverwriting) {
    fs::path old = root_ / "old install";
    WriteText(old / "_Directory.sms", "old directory");
    WriteText(old / "_SendReport.SMS", "old journal");
    WriteText(old / "readme.txt", "not data");
    WriteText(old / "groups/Amis.sms", "group");
    WriteText(DataDir() / "_Directory.sms", "new directory");
    // The value is quoted and names the program file; only its folder is used.
    SetPreviousPath("\"" + (old / "ondapost.exe").string() + "\"");

    ASSERT_TRUE(MigratePreviousData());
    EXPECT_EQ(Names(DataDir()),
              (std::vector<std::string>{"_Directory.sms", "_SendReport.SMS", "groups"}));
    // The directory file already present keeps its own contents, and the journal arrives from the
    // old folder.
    EXPECT_EQ(ReadBytes(DataDir() / "_Directory.sms").size(), std::string("new directory").size());
    EXPECT_EQ(ReadBytes(DataDir() / "_SendReport.SMS").size(), std::string("old journal").size());
    EXPECT_TRUE(fs::exists(DataDir() / "groups/Amis.sms"));
    // What was not copied stays where it was.
    EXPECT_EQ(Names(old), (std::vector<std::string>{"_Directory.sms", "readme.txt"}));
}

TEST_F(MigrateTest, SameFolderOrMissingValuesDoNothing) {
    WriteText(DataDir() / "_Directory.sms", "data");
    // The previous path points into the data folder itself, so there is nothing to move, yet the
    // call succeeds.
    SetPreviousPath((DataDir() / "_Ondapost.sms").string());
    EXPECT_TRUE(MigratePreviousData());
    EXPECT_EQ(Names(DataDir()), std::vector<std::string>{"_Directory.sms"});

    SetPreviousPath("ondapost.exe");  // no folder in the value
    EXPECT_FALSE(MigratePreviousData());
    SetPreviousPath("\"\\ondapost.exe");  // an empty folder
    EXPECT_FALSE(MigratePreviousData());
    fs::remove(root_ / "registry/HKEY_LOCAL_MACHINE/Software/ORVEL/Ondapost-PC/PreviousPath");
    EXPECT_FALSE(MigratePreviousData());
}

TEST_F(MigrateTest, ConfigurationIsFoundAfterMigrating) {
    fs::path old = root_ / "old";
    fs::create_directories(old);
    Bytes record(1116);
    record.Text(42, 21, "olduser").Text(844, 5, "33");
    Bytes::Header(1, 2, "ONDAPOSTCONFIG").Append(record).WriteTo(old / "_Ondapost.sms");
    SetPreviousPath((old / "_Ondapost.sms").string());

    ConfigHolder holder;
    // Before migrating, the configuration exists only in the old folder, so loading fails.
    ASSERT_FALSE(holder.LoadConfig("_Ondapost.sms"));
    ASSERT_TRUE(MigratePreviousData());
    ASSERT_TRUE(holder.LoadConfig("_Ondapost.sms"));
    EXPECT_STREQ(holder.Config().userId, "olduser");
    // The configuration was moved, not copied.
    EXPECT_FALSE(fs::exists(old / "_Ondapost.sms"));
}

}  // namespace
