// The banner row draws the advert of the current language centred, and a click hands its
// link to the main window; without a Banners file it shows the built-in picture.
#include "ui/update/banner_row.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "support/temporary_folder.h"

namespace ondapost::ui {
namespace {

namespace fs = std::filesystem;

// Each test runs with the current folder set to its own temporary folder holding RuntimeRes and
// RuntimeImg, so relative picture and banner paths resolve there.
class BannerRowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = MakeTemporaryFolder("ondapost-banner");
        ASSERT_FALSE(folder_.empty());
        fs::create_directories(folder_ / "RuntimeRes");
        fs::create_directories(folder_ / "RuntimeImg");
        // Kept so TearDown can restore the current folder before removing the temporary one.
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
    // A Banners file with a single advert of weight 1 for language 12, written with CRLF line
    // ends.
    std::ofstream(folder_ / "RuntimeRes/Banners.sms", std::ios::binary)
        << "<ADVERTFILE>\r\n<ADVERTNUMBER>1\r\n<ADVERTFILE>Advert_FR_1.bmp</ADVERTFILE>\r\n"
           "<ADVERTURL>http://www.orvel.fr/tarifs.html</ADVERTURL>\r\n"
           "<ADVERTWEIGHT>1</ADVERTWEIGHT>\r\n<ADVERTLANGUAGE>12</ADVERTLANGUAGE>\r\n"
           "</ADVERTNUMBER>\r\n</ADVERTFILE>\r\n";
    QWidget window;
    BannerRow banner(&window);
    // A fixed width gives a known centre to check the button against.
    banner.setFixedWidth(760);
    window.show();
    banner.ChooseAdvert();
    QPushButton* button = banner.pictureButton();
    ASSERT_TRUE(button->isVisible());
    // The icon is 400 by 60 and the button 404 by 64, two pixels wider on each side.
    EXPECT_EQ(button->iconSize(), QSize(400, 60));
    EXPECT_EQ(button->size(), QSize(404, 64));
    EXPECT_EQ(button->geometry().center().x(), banner.rect().center().x());
    EXPECT_EQ(banner.cursor().shape(), Qt::UpArrowCursor);
    const QImage drawn = banner.grab().toImage();
    // The centre differs from the corner only if the picture is actually drawn there.
    EXPECT_NE(drawn.pixel(banner.width() / 2, banner.height() / 2), drawn.pixel(2, 2))
        << "the picture is drawn in the middle";

    QSignalSpy clicked(&banner, &BannerRow::linkClicked);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toString(), QStringLiteral("http://www.orvel.fr/tarifs.html"));
}

// A picture of one colour, `width` x `height`.
QImage Plain(int width, int height, Qt::GlobalColor colour) {
    // RGB32 images are opaque, so their pixels compare directly with QColor::rgb().
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A double-size copy is used on a 2.0 screen only when it is exactly twice the picture's size: 80
// by 12 for a 40 by 6 picture, while 60 by 12 is ignored.
TEST_F(BannerRowTest, AHiDpiScreenGetsTheDoubleSizeCopyOfTheSameSizeOnly) {
    const QString picture = QStringLiteral("RuntimeImg/Advert.bmp");
    ASSERT_TRUE(Plain(40, 6, Qt::red).save(picture, "BMP"));
    const QPixmap single(picture);
    // With no @2x file, the red picture itself is scaled.
    EXPECT_EQ(AdvertIcon(single, picture).pixmap(QSize(40, 6), 2.0).toImage().pixel(0, 0),
              QColor(Qt::red).rgb())
        << "no copy: the picture itself, scaled";

    ASSERT_TRUE(Plain(80, 12, Qt::blue).save(QStringLiteral("RuntimeImg/Advert@2x.png"), "PNG"));
    const QIcon icon = AdvertIcon(single, picture);
    const QPixmap sharp = icon.pixmap(QSize(40, 6), 2.0);
    EXPECT_EQ(sharp.size(), QSize(80, 12));
    EXPECT_EQ(sharp.toImage().pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_EQ(icon.pixmap(QSize(40, 6), 1.0).toImage().pixel(0, 0), QColor(Qt::red).rgb());
    // Drawn as a button draws it, on a device of two pixels per pixel and of one.
    for (const qreal ratio : {2.0, 1.0}) {
        // An 80 by 12 image at ratio 2.0 is 40 by 6 in logical pixels, the same rect as at 1.0.
        QImage drawn(QSize(40, 6) * ratio, QImage::Format_RGB32);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        icon.paint(&painter, QRect(0, 0, 40, 6));
        painter.end();
        EXPECT_EQ(drawn.pixel(1, 1), QColor(ratio > 1 ? Qt::blue : Qt::red).rgb()) << ratio;
    }

    // 60 by 12 is not twice 40 by 6, so the red original is used again.
    ASSERT_TRUE(Plain(60, 12, Qt::blue).save(QStringLiteral("RuntimeImg/Advert@2x.png"), "PNG"));
    EXPECT_EQ(AdvertIcon(single, picture).pixmap(QSize(40, 6), 2.0).toImage().pixel(0, 0),
              QColor(Qt::red).rgb())
        << "another drawing's size is not this picture's copy";

    // The shipped adverts and the built-in one all have their copy.
    for (const char* name : {"Advert_FR_1", "Advert_FR_2", "Advert_FR_3", "Advert_EN_1",
                             "Advert_EN_2", "Advert_EN_3"}) {
        // Each shipped advert's @2x copy must be exactly twice its size.
        const QString shipped = QStringLiteral(ONDAPOST_PICTURES_DIR "/%1.bmp").arg(name);
        const QPixmap twice(QStringLiteral(ONDAPOST_PICTURES_DIR "/%1@2x.png").arg(name));
        EXPECT_EQ(twice.size(), QPixmap(shipped).size() * 2) << name;
    }
    EXPECT_EQ(QPixmap(QStringLiteral(":/ondapost/adverts/advert_147@2x.png")).size(),
              BuiltInAdvertPicture(147).size() * 2);
}

// The fresh folder has no Banners file, so the built-in picture is shown at its own size.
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
