// The banner's adverts: the table read from a Banners file written by hand, the language
// filter, the walk's end and skipped numbers, the built-in advert, and the choice that never
// shows the same advert twice in a row.
#include "app/update/advert_table.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/temporary_folder.h"
#include "transport/http/web_site.h"

using namespace ondapost::transport;

namespace ondapost::app {
namespace {

namespace fs = std::filesystem;

// Builds one advert record in the Banners markup with CRLF line ends. The number stands bare after
// its opening tag, while each other value sits between its own tags.
std::string Advert(const std::string& number, const std::string& picture, int weight, int language,
                   const std::string& link = "http://www.orvel.fr/a.html") {
    return "<ADVERTNUMBER>" + number + "\r\n<ADVERTFILE>" + picture +
           "</ADVERTFILE>\r\n<ADVERTURL>" + link + "</ADVERTURL>\r\n<ADVERTWEIGHT>" +
           std::to_string(weight) + "</ADVERTWEIGHT>\r\n<ADVERTLANGUAGE>" +
           std::to_string(language) + "</ADVERTLANGUAGE>\r\n</ADVERTNUMBER>\r\n";
}

// Each test gets a fresh temporary folder for Banners.sms. TearDown removes it through the
// error_code overload, so a failed removal does not throw.
class AdvertTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = MakeTemporaryFolder("ondapost-adverts");
        ASSERT_FALSE(folder_.empty());
        path_ = (folder_ / "Banners.sms").string();
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void WriteBanners(const std::string& adverts) {
        // The file is written in binary so the CRLF line ends reach the reader unchanged.
        std::ofstream(path_, std::ios::binary) << "<ADVERTFILE>\r\n<FILEVERSION>3</FILEVERSION>\r\n"
                                               << adverts << "</ADVERTFILE>\r\n";
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(AdvertTableTest, ASingleAdvertIsShownEveryTime) {
    WriteBanners(Advert("4", "Seul.bmp", 1, 12));
    AdvertTable table(path_, 7);
    table.LoadAdverts(12);
    ASSERT_EQ(table.count(), 1);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(table.ChooseAdvert());
        // Advert number 4 lands in slot 3, so a slot is the advert number minus one. The picture
        // name gets the "RuntimeImg/" prefix.
        ASSERT_EQ(table.current(), 3);
    }
    EXPECT_STREQ(table.Current()->picture, "RuntimeImg/Seul.bmp");
    EXPECT_EQ(AdvertTable::PictureFile(*table.Current()), fs::path("RuntimeImg/Seul.bmp"));
}

TEST_F(AdvertTableTest, TwoAdvertsNeverShowTwiceInARow) {
    WriteBanners(Advert("1", "Un.bmp", 1, 12) + Advert("2", "Deux.bmp", 1, 12));
    // Each seed builds its own table, so the rule of never repeating the previous slot is checked
    // over 500 draws for three different random sequences. Both slots, 0 and 1, must come up.
    for (unsigned seed : {1u, 2u, 99u}) {
        AdvertTable table(path_, seed);
        table.LoadAdverts(12);
        ASSERT_EQ(table.count(), 2);
        std::set<int> shown;
        int previous = -1;
        for (int i = 0; i < 500; ++i) {
            ASSERT_TRUE(table.ChooseAdvert());
            ASSERT_NE(table.current(), previous) << "draw " << i << ", seed " << seed;
            previous = table.current();
            shown.insert(previous);
        }
        EXPECT_EQ(shown, (std::set<int>{0, 1}));
    }
}

TEST_F(AdvertTableTest, OnlyTheAdvertsOfTheLanguageAreTaken) {
    WriteBanners(Advert("1", "Francais.bmp", 1, 12) + Advert("2", "English.bmp", 2, 9) +
                 Advert("3", "SansPoids.bmp", 0, 9) + Advert("5", "", 1, 9));
    AdvertTable table(path_, 3);
    // For language 9, the count is 1: only English.bmp is taken. Slot 0 (the French advert) keeps
    // weight 0 because its language is 12.
    table.LoadAdverts(9);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.slot(0).weight, 0);
    EXPECT_STREQ(table.slot(1).picture, "RuntimeImg/English.bmp");
    EXPECT_EQ(table.slot(1).weight, 2);
    // Loading again with language 12 rebuilds the table: the count is still 1, and slot 0 now
    // holds the French picture.
    table.LoadAdverts(12);
    ASSERT_EQ(table.count(), 1);
    EXPECT_STREQ(table.slot(0).picture, "RuntimeImg/Francais.bmp");
}

// Number 21 is dropped, and 20 fills slot 19. Number 0 stops the reading, so advert 3 after it
// leaves slot 2 empty, and the count is 2.
TEST_F(AdvertTableTest, NumberZeroEndsTheWalkAndNumbersPastTwentyAreSkipped) {
    WriteBanners(Advert("1", "A.bmp", 1, 12) + Advert("21", "Trop.bmp", 1, 12) +
                 Advert("20", "B.bmp", 1, 12) + Advert("0", "Fin.bmp", 1, 12) +
                 Advert("3", "Apres.bmp", 1, 12));
    AdvertTable table(path_, 5);
    table.LoadAdverts(12);
    EXPECT_EQ(table.count(), 2);
    EXPECT_STREQ(table.slot(0).picture, "RuntimeImg/A.bmp");
    EXPECT_STREQ(table.slot(19).picture, "RuntimeImg/B.bmp");
    EXPECT_EQ(table.slot(2).weight, 0) << "the advert after number 0 is ignored";
}

TEST_F(AdvertTableTest, WithoutABannersFileTheBuiltInAdvertLinksToTheSite) {
    AdvertTable table((folder_ / "absent.sms").string(), 5);
    table.LoadAdverts(12);
    ASSERT_EQ(table.count(), 1);
    ASSERT_TRUE(table.ChooseAdvert());
    // With no Banners file, the single built-in advert has the picture "#147". That is read as
    // resource 147 rather than a file, and its link is GatewayWebSite(9) followed by "/".
    EXPECT_STREQ(table.Current()->picture, "#147");
    EXPECT_EQ(AdvertTable::PictureResource(*table.Current()), 147);
    EXPECT_TRUE(AdvertTable::PictureFile(*table.Current()).empty());
    EXPECT_EQ(AdvertTable::OpenableLink(*table.Current()), GatewayWebSite(9) + "/");
}

TEST_F(AdvertTableTest, PicturesAndLinksFromTheFileStayHarmless) {
    WriteBanners(Advert("1", "../../secret.bmp", 1, 12, "file:///etc/passwd") +
                 Advert("2", "http://pub.example/p.bmp", 1, 12, "https://pub.example/") +
                 Advert("3", "sous\\dossier.bmp", 1, 12));
    AdvertTable table(path_, 5);
    table.LoadAdverts(12);
    ASSERT_EQ(table.count(), 3);
    EXPECT_TRUE(AdvertTable::PictureFile(table.slot(0)).empty());
    EXPECT_EQ(AdvertTable::OpenableLink(table.slot(0)), "");
    // A picture given as an http address is kept as text but maps to no file, while an https link
    // is kept as given. A backslashed subfolder name also maps to no file.
    EXPECT_STREQ(table.slot(1).picture, "http://pub.example/p.bmp");
    EXPECT_TRUE(AdvertTable::PictureFile(table.slot(1)).empty());
    EXPECT_EQ(AdvertTable::OpenableLink(table.slot(1)), "https://pub.example/");
    EXPECT_TRUE(AdvertTable::PictureFile(table.slot(2)).empty());
}

}  // namespace
}  // namespace ondapost::app
