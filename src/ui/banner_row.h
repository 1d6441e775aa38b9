// The row under the pages where the advert banner shows; for now an empty framed panel of the
// banner's size, which the banner replaces.
#pragma once

#include <QFrame>

namespace ondapost::ui {

inline constexpr int kBannerRowHeight = 80;

class BannerRow : public QFrame {
    Q_OBJECT

  public:
    explicit BannerRow(QWidget* parent);

    // Picks the advert to show (on start-up and at every page change).
    virtual void ChooseAdvert() {}
};

}  // namespace ondapost::ui
