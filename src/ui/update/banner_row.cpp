#include "ui/update/banner_row.h"

#include <QPushButton>

#include "app/language.h"

// The built-in advert's picture lives in this static library's resources.
static void InitBannerResources() {
    Q_INIT_RESOURCE(banner_resources);
}

namespace ondapost::ui {

namespace {

constexpr int kButtonMargin = 4;

std::string BannersPath(const QString& path) {
    return path.isEmpty() ? std::string(data::kBannersFilePath) : path.toStdString();
}

}  // namespace

QPixmap BuiltInAdvertPicture(int resourceId) {
    return QPixmap(QStringLiteral(":/ondapost/adverts/advert_%1.png").arg(resourceId));
}

BannerRow::BannerRow(QWidget* parent, const QString& bannersPath)
    : QFrame(parent), table_(BannersPath(bannersPath)) {
    InitBannerResources();
    setObjectName(QStringLiteral("bannerRow"));
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(kBannerRowHeight);
    setCursor(Qt::UpArrowCursor);
    button_ = new QPushButton(this);
    button_->setObjectName(QStringLiteral("advertButton"));
    button_->setFlat(true);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::UpArrowCursor);
    button_->hide();
    connect(button_, &QPushButton::clicked, this, &BannerRow::OnClicked);
    LoadAdverts();
}

void BannerRow::LoadAdverts() {
    table_.LoadAdverts(app::CurrentLanguage());
}

void BannerRow::ChooseAdvert() {
    if (!table_.ChooseAdvert()) {
        button_->hide();
        return;
    }
    ShowCurrent();
}

void BannerRow::ShowCurrent() {
    const app::AdvertSlot* slot = table_.Current();
    if (slot == nullptr)
        return;
    QPixmap picture;
    if (const int resource = app::AdvertTable::PictureResource(*slot); resource > 0) {
        picture = BuiltInAdvertPicture(resource);
    } else if (const auto file = app::AdvertTable::PictureFile(*slot); !file.empty()) {
        picture.load(QString::fromStdString(file.string()));
    }
    // A picture that cannot be loaded leaves the button without one; its link still opens.
    button_->setIcon(QIcon(picture));
    button_->setIconSize(picture.size());
    const QSize size = picture.isNull() ? QSize(width() / 2, kBannerRowHeight - 2 * kButtonMargin)
                                        : picture.size() + QSize(kButtonMargin, kButtonMargin);
    button_->setFixedSize(size);
    button_->setToolTip(QString::fromLatin1(slot->link));
    button_->show();
    Centre();
}

void BannerRow::Centre() {
    button_->move((width() - button_->width()) / 2, (height() - button_->height()) / 2);
}

void BannerRow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Centre();
}

void BannerRow::OnClicked() {
    const app::AdvertSlot* slot = table_.Current();
    if (slot == nullptr)
        return;
    const std::string link = app::AdvertTable::OpenableLink(*slot);
    if (link.empty())
        return;
    const QString url = QString::fromLatin1(link.c_str());
    emit linkClicked(url);
}

}  // namespace ondapost::ui
