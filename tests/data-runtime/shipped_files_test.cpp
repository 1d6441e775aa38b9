// The runtime files shipped with the program load from the resources folder, as the program
// finds them beside itself, and hold consistent data.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/runtime/banners_file.h"
#include "data/runtime/file_version.h"
#include "data/runtime/master_file.h"
#include "data/runtime/network_file.h"
#include "data/runtime/operators_file.h"

using namespace ondapost::data;

namespace {

// Makes the staged resources folder current for each test, since the readers take paths relative
// to the current directory. TearDown restores the previous directory.
class ShippedFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(ONDAPOST_RESOURCES_DIR);
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    std::filesystem::path previous_;
};

// True only for a non-empty run of ASCII digits. The empty check keeps an absent code from
// passing.
bool IsDigits(const char* text) {
    if (*text == '\0') {
        return false;
    }
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') {
            return false;
        }
    }
    return true;
}

TEST_F(ShippedFilesTest, NetworkFileNamesTheGatewayAndTwoAccessPoints) {
    NetworkFile file = ReadNetworkFile();
    ASSERT_TRUE(file.loaded);
    EXPECT_TRUE(file.hasAddress);
    EXPECT_STRNE(file.address, "");
    EXPECT_TRUE(file.hasPort);
    EXPECT_GT(file.port, 0);
    // Exactly two access points, each with a numeric number and a non-empty prompt and code.
    ASSERT_EQ(file.accessPointCount, 2);
    for (int i = 0; i < file.accessPointCount; ++i) {
        EXPECT_TRUE(IsDigits(file.accessPoints[i].number)) << i;
        EXPECT_STRNE(file.accessPoints[i].prompt, "") << i;
        EXPECT_STRNE(file.accessPoints[i].code, "") << i;
    }
}

TEST_F(ShippedFilesTest, OperatorsFileHoldsUsableCountryRules) {
    CXMLTree tree;
    ASSERT_TRUE(LoadOperatorsFile(tree, kOperatorsFilePath));
    std::vector<CountryRule> rules;
    // Find starts at the first COUNTRY, and FindNext gives each following one until it returns
    // null.
    for (const XMLElement* c = tree.Find(kCountryPath); c != nullptr; c = tree.FindNext()) {
        rules.push_back(ReadCountryRule(*c));
    }
    ASSERT_GE(rules.size(), 40u);
    EXPECT_STREQ(rules[0].name, "France");
    EXPECT_STREQ(rules[0].callingCode, "33");
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const CountryRule& rule = rules[i];
        SCOPED_TRACE(rule.name);
        EXPECT_STRNE(rule.name, "");
        EXPECT_TRUE(IsDigits(rule.callingCode));
        for (const std::string& prefix : rule.mobilePrefixes) {
            EXPECT_TRUE(IsDigits(prefix.c_str())) << prefix;
        }
        EXPECT_TRUE(rule.trunkPrefix[0] == '\0' || IsDigits(rule.trunkPrefix));
        // Subscriber number sizes must lie between 4 and 13, with the minimum not above the
        // maximum.
        EXPECT_GE(rule.minSize, 4);
        EXPECT_LE(rule.minSize, rule.maxSize);
        EXPECT_LE(rule.maxSize, 13);
        EXPECT_GT(rule.smsPrice, 0);
        // The first country whose code begins a number wins: no code may hide a later,
        // different one.
        for (std::size_t j = i + 1; j < rules.size(); ++j) {
            std::string earlier = rule.callingCode;
            std::string later = rules[j].callingCode;
            // The compare call is true when the later code starts with the earlier one. For
            // example, 1 listed before 1242 fails, while equal codes pass.
            EXPECT_FALSE(earlier != later && later.compare(0, earlier.size(), earlier) == 0)
                << earlier << " hides " << rules[j].name;
        }
    }
    // The shipped operators list must carry FILEVERSION 2.
    EXPECT_EQ(FileVersion(kOperatorsFilePath), 2);
}

TEST_F(ShippedFilesTest, BannersHaveFrenchAndEnglishAdvertsWithTheirPictures) {
    std::vector<AdvertEntry> entries = ReadAdvertEntries();
    int french = 0;
    int english = 0;
    for (const AdvertEntry& entry : entries) {
        SCOPED_TRACE(entry.picture);
        // Each comparison adds 1 when true and 0 otherwise. Entries with other language values are
        // checked but not counted.
        french += entry.language == 12;
        english += entry.language == 9;
        EXPECT_GT(entry.weight, 0);
        EXPECT_EQ(std::strncmp(entry.link, "http://", 7), 0);
        // The picture path is built by plain string concatenation onto kRuntimeImgFolder, relative
        // to the resources folder.
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::string(kRuntimeImgFolder) + entry.picture));
    }
    EXPECT_GE(french, 2);
    EXPECT_GE(english, 2);
}

TEST_F(ShippedFilesTest, MasterFileListsTheOtherThreeUpToDate) {
    std::optional<std::vector<MasterFileEntry>> entries = ReadMasterFile();
    ASSERT_TRUE(entries.has_value());
    // Exactly three entries, numbered 1 to 3, that map through MasterFileStoragePath onto the
    // network, operators and banners paths.
    ASSERT_EQ(entries->size(), 3u);
    const char* expected[] = {kNetworkFilePath, kOperatorsFilePath, kBannersFilePath};
    for (std::size_t i = 0; i < 3; ++i) {
        const MasterFileEntry& entry = (*entries)[i];
        EXPECT_EQ(entry.number, static_cast<int>(i) + 1);
        std::string path = MasterFileStoragePath(entry.name);
        EXPECT_EQ(path, expected[i]);
        // The stored copy's FILEVERSION must be at least the LASTVERSION the master file announces
        // for it.
        EXPECT_GE(FileVersion(path.c_str()), entry.lastVersion) << path;
    }
}

}  // namespace
