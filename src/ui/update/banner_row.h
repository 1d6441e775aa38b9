// The advert banner: the 80-pixel row under the pages. It shows one advert picture as a flat
// button, centred; a click opens the advert's link. The adverts are those of the Banners file
// for the current language (the app's AdvertTable); a new one is picked at start-up and at every
// page change.
#pragma once

#include <QFrame>
#include <QIcon>
#include <QPixmap>

#include "app/update/advert_table.h"

class QPushButton;

namespace ondapost::ui {

inline constexpr int kBannerRowHeight = 80;

class BannerRow : public QFrame {
    Q_OBJECT

  public:
    // Reads the Banners file (relative to the current directory, the program folder).
    explicit BannerRow(QWidget* parent, const QString& bannersPath = QString());

    // Picks the advert to show (on start-up and at every page change).
    virtual void ChooseAdvert();
    // Reads the Banners file again (after an update brought a new one).
    void LoadAdverts();

    QPushButton* pictureButton() const { return button_; }
    const app::AdvertTable& adverts() const { return table_; }

  signals:
    // The link of the advert clicked; the main window opens it.
    void linkClicked(const QString& url);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowCurrent();
    void Centre();
    void OnClicked();

    app::AdvertTable table_;
    QPushButton* button_ = nullptr;
};

// The picture of a built-in advert ("#147"), from the program's own resources.
QPixmap BuiltInAdvertPicture(int resourceId);

// An advert's picture with, when "<name>@2x.png" beside it holds the same picture at twice
// its size, that copy for screens of two device pixels per pixel (read the first time such a
// screen asks for it).
QIcon AdvertIcon(const QPixmap& picture, const QString& path);

}  // namespace ondapost::ui
