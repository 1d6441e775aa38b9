#include "ui/update/banner_row.h"

#include <QCoreApplication>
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

QString BuiltInAdvertPath(int resourceId) {
    return QStringLiteral(":/ondapost/adverts/advert_%1.png").arg(resourceId);
}

QPixmap BuiltInAdvertPicture(int resourceId) {
    return QPixmap(BuiltInAdvertPath(resourceId));
}

QIcon AdvertIcon(const QPixmap& picture, const QString& path) {
    QIcon icon(picture);
    if (picture.isNull())
        return icon;
    const QString twicePath =
        QString::fromStdString(app::AdvertTable::DoubleSizePicture(path.toStdString()).string());
    QPixmap twice(twicePath);
    // Another drawing's size is not this picture's sharper copy.
    if (!twice.isNull() && twice.size() == picture.size() * 2) {
        twice.setDevicePixelRatio(2.0);
        icon.addPixmap(twice);
    }
    return icon;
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
    // Reached from the keyboard like any button; its link is read out as its description.
    button_->setFocusPolicy(Qt::TabFocus);
    button_->setAccessibleName(QCoreApplication::translate("BannerRow", "Publicité"));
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
    QString path;
    if (const int resource = app::AdvertTable::PictureResource(*slot); resource > 0) {
        path = BuiltInAdvertPath(resource);
    } else if (const auto file = app::AdvertTable::PictureFile(*slot); !file.empty()) {
        path = QString::fromStdString(file.string());
    }
    const QPixmap picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    // A picture that cannot be loaded leaves the button without one; its link still opens.
    button_->setIcon(AdvertIcon(picture, path));
    button_->setIconSize(picture.size());
    const QSize size = picture.isNull() ? QSize(width() / 2, kBannerRowHeight - 2 * kButtonMargin)
                                        : picture.size() + QSize(kButtonMargin, kButtonMargin);
    button_->setFixedSize(size);
    button_->setToolTip(QString::fromLatin1(slot->link));
    button_->setAccessibleDescription(button_->toolTip());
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
