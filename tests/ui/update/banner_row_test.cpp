// The banner row draws the advert of the current language centred, and a click hands its
// link to the main window; without a Banners file it shows the built-in picture.
#include "ui/update/banner_row.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "support/temporary_folder.h"

namespace ondapost::ui {
namespace {

namespace fs = std::filesystem;

class BannerRowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = MakeTemporaryFolder("ondapost-banner");
        ASSERT_FALSE(folder_.empty());
        fs::create_directories(folder_ / "RuntimeRes");
        fs::create_directories(folder_ / "RuntimeImg");
        previous_ = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(folder_.string()));
    }
    void TearDown() override {
        QDir::setCurrent(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
    QString previous_;
};

TEST_F(BannerRowTest, ShowsTheAdvertCentredAndOpensItsLink) {
    fs::copy_file(ONDAPOST_PICTURES_DIR "/Advert_FR_1.bmp", folder_ / "RuntimeImg/Advert_FR_1.bmp");
    std::ofstream(folder_ / "RuntimeRes/Banners.sms", std::ios::binary)
        << "<ADVERTFILE>\r\n<ADVERTNUMBER>1\r\n<ADVERTFILE>Advert_FR_1.bmp</ADVERTFILE>\r\n"
           "<ADVERTURL>http://www.orvel.fr/tarifs.html</ADVERTURL>\r\n"
           "<ADVERTWEIGHT>1</ADVERTWEIGHT>\r\n<ADVERTLANGUAGE>12</ADVERTLANGUAGE>\r\n"
           "</ADVERTNUMBER>\r\n</ADVERTFILE>\r\n";
    QWidget window;
    BannerRow banner(&window);
    banner.setFixedWidth(760);
    window.show();
    banner.ChooseAdvert();
    QPushButton* button = banner.pictureButton();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->iconSize(), QSize(400, 60));
    EXPECT_EQ(button->size(), QSize(404, 64));
    EXPECT_EQ(button->geometry().center().x(), banner.rect().center().x());
    EXPECT_EQ(banner.cursor().shape(), Qt::UpArrowCursor);
    const QImage drawn = banner.grab().toImage();
    EXPECT_NE(drawn.pixel(banner.width() / 2, banner.height() / 2), drawn.pixel(2, 2))
        << "the picture is drawn in the middle";

    QSignalSpy clicked(&banner, &BannerRow::linkClicked);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toString(), QStringLiteral("http://www.orvel.fr/tarifs.html"));
}

TEST_F(BannerRowTest, WithoutBannersTheBuiltInPictureShows) {
    QWidget window;
    BannerRow banner(&window);
    banner.setFixedWidth(760);
    window.show();
    banner.ChooseAdvert();
    EXPECT_FALSE(BuiltInAdvertPicture(147).isNull());
    EXPECT_TRUE(banner.pictureButton()->isVisible());
    EXPECT_EQ(banner.pictureButton()->iconSize(), BuiltInAdvertPicture(147).size());
}

}  // namespace
}  // namespace ondapost::ui
