#include "ui/about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/texts.h"

namespace ondapost::ui {

namespace {

constexpr int kTitleId = 57344;

}  // namespace

QString AboutText() {
    const QString version = QString::asprintf("%s %d.%02d", qUtf8Printable(AboutBox::tr("Version")),
                                              kVersionMajor, kVersionMinor);
    return QString::asprintf("%s %s\n(%s)", qUtf8Printable(StringText(kTitleId)),
                             qUtf8Printable(version), kBuildDate);
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(tr("A propos de %1").arg(StringText(kTitleId)));

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/ondapost/icons/send_32.png")));
    auto* text = new QLabel(AboutText(), this);
    text->setObjectName(QStringLiteral("aboutText"));
    auto* copyright = new QLabel(tr("Envoi de SMS par la passerelle ORVEL."), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(text);
    texts->addWidget(copyright);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace ondapost::ui
