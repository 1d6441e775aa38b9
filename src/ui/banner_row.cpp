/*
 * Gives the row its object name, a styled panel frame and the fixed kBannerRowHeight of 80 pixels.
 */
#include "ui/banner_row.h"

namespace ondapost::ui {

BannerRow::BannerRow(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("bannerRow"));
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(kBannerRowHeight);
}

}  // namespace ondapost::ui
