// A program that still holds the first Operators file, with one mobile prefix per country,
// learns from the local gateway's master file that a newer one exists, downloads it and
// from then on accepts the French mobiles that begin with 7.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/numbers/numbers.h"
#include "data/runtime/file_version.h"
#include "data/runtime/master_file.h"
#include "gateway-sim/web/local_web_gateway.h"
#include "support/temporary_folder.h"
#include "test_web_server.h"
#include "transport/gateway/gateway_client.h"
#include "transport/http/http_gateway.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace {

// France as the first Operators file described it.
constexpr char kFirstOperatorsFile[] =
    "<NETWORKFILE>\r\n<FILEVERSION>1</FILEVERSION>\r\n<COUNTRY>France\r\n<PREFIX>33</PREFIX>\r\n"
    "<DOMESTICPREFIX>0</DOMESTICPREFIX>\r\n<MOBILEPREFIX>6</MOBILEPREFIX>\r\n"
    "<MINSIZE>9</MINSIZE>\r\n<MAXSIZE>9</MAXSIZE>\r\n<SMSPRICE>1</SMSPRICE>\r\n</COUNTRY>\r\n"
    "</NETWORKFILE>\r\n";

// SetUp connects with proxy true, so HTTP is tried first. The web gateway serves the runtime
// files, both the master file and the newer Operators file.
class OperatorsUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = MakeTemporaryFolder("ondapost-update");
        ASSERT_FALSE(folder_.empty());
        ASSERT_TRUE(gateway_.Start());  // serves the shipped runtime files
        PointWebSitesAt(gateway_.web().root());
        bool proxy = true;
        ASSERT_EQ(client_.ConnectInternet("127.0.0.1", gateway_.tcp().port(), &proxy), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a cleanup failure from throwing in TearDown.
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string Write(const char* name, const std::string& content) {
        std::string path = (folder_ / name).string();
        // Binary mode keeps the "\r\n" line ends exactly as written or downloaded.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Downloads one runtime file into the test's folder; its path, empty on failure.
    std::string Download(int fileNumber, const char* name) {
        std::vector<char> buffer(kDownloadBufferSize);
        std::size_t length = 0;
        // Any result other than 1 counts as failure and yields the empty path.
        if (client_.GetFile(fileNumber, buffer.data(), buffer.size(), &length) != 1)
            return "";
        return Write(name, std::string(buffer.data(), length));
    }

    std::filesystem::path folder_;
    gateway_sim::LocalWebGateway gateway_;
    GatewayClient client_;
};

TEST_F(OperatorsUpdateTest, TheGatewaysNewerFileBringsEveryMobileRange) {
    const std::string old = Write("Operators.sms", kFirstOperatorsFile);
    CXMLTree countries;
    ASSERT_TRUE(countries.LoadFile(old.c_str()));
    std::string number = "07 81 23 45 67";
    std::string code;
    // The old file knows only mobile prefix 6 for France, so a number starting 07 is not a mobile.
    EXPECT_EQ(NormalizeNumber(&number, &code, &countries, "33", true), kNumberNotMobile);

    // File 0 is the master file, which lists the last version of each runtime file.
    const std::string master = Download(0, "MasterFile.sms");
    ASSERT_FALSE(master.empty());
    std::optional<std::vector<MasterFileEntry>> entries = ReadMasterFile(master.c_str());
    ASSERT_TRUE(entries.has_value());
    int lastVersion = 0;
    for (const MasterFileEntry& entry : *entries) {
        // Entry 2 describes the Operators file. If it is missing, lastVersion stays 0 and the
        // check below fails.
        if (entry.number == 2)
            lastVersion = entry.lastVersion;
    }
    EXPECT_GT(lastVersion, FileVersion(old.c_str())) << "the old file must count as outdated";

    // Same name in the same folder, so the newer download replaces the old file.
    const std::string downloaded = Download(2, "Operators.sms");
    ASSERT_FALSE(downloaded.empty());
    EXPECT_GE(FileVersion(downloaded.c_str()), lastVersion);
    ASSERT_TRUE(countries.LoadFile(downloaded.c_str()));
    EXPECT_EQ(NormalizeNumber(&number, &code, &countries, "33", true), kNumberValid);
    // After normalizing, the spaces and the leading 0 are gone and +33 is put in front.
    EXPECT_EQ(number, "+33781234567");
    number = "06 12 34 56 78";
    EXPECT_EQ(NormalizeNumber(&number, &code, &countries, "33", true), kNumberValid);
    number = "01 44 55 66 77";
    // A 01 number has no mobile prefix even in the newer file.
    EXPECT_EQ(NormalizeNumber(&number, &code, &countries, "33", true), kNumberNotMobile);
}

}  // namespace
