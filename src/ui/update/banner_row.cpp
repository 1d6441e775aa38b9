#include "ui/update/banner_row.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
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

namespace {

// The advert's picture and its double-size copy, the copy read only when a screen of more than
// one device pixel per pixel asks for it: decoding it costs more than the rest of the banner,
// and a screen of ordinary density never shows it.
class AdvertIconEngine final : public QIconEngine {
  public:
    AdvertIconEngine(const QPixmap& picture, QString twicePath)
        : plain_(picture), size_(picture.size()), twicePath_(std::move(twicePath)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio =
            device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return plain_.pixmap(size, 1.0, mode, state);
    }

    // Qt's own icons choose their pictures by the screen's density: the copy from 2 up.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        if (!(scale > 1.0)) {
            return pixmap(size, mode, state);
        }
        return Sharp().pixmap(size / scale, scale, mode, state);
    }

    // In pixels independent of the density, as Qt's own icons answer.
    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QSize actual = size_;
        if (actual.width() > size.width() || actual.height() > size.height()) {
            actual.scale(size, Qt::KeepAspectRatio);
        }
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Sharp().availableSizes(mode, state);
    }

    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("OndapostAdvert"); }
    QIconEngine* clone() const override { return new AdvertIconEngine(*this); }

  private:
    const QIcon& Sharp() {
        if (!sharpRead_) {
            sharpRead_ = true;
            sharp_ = plain_;
            QPixmap twice(twicePath_);
            // Another drawing's size is not this picture's sharper copy.
            if (!twice.isNull() && twice.size() == size_ * 2) {
                twice.setDevicePixelRatio(2.0);
                sharp_.addPixmap(twice);
            }
        }
        return sharp_;
    }

    QIcon plain_;
    QSize size_;
    QString twicePath_;
    bool sharpRead_ = false;
    QIcon sharp_;
};

}  // namespace

QIcon AdvertIcon(const QPixmap& picture, const QString& path) {
    if (picture.isNull())
        return QIcon(picture);
    return QIcon(new AdvertIconEngine(
        picture,
        QString::fromStdString(app::AdvertTable::DoubleSizePicture(path.toStdString()).string())));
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
