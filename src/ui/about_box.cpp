/*
 * Builds the modal about box, with an icon beside the about text and a one-line description, and a
 * single OK button that accepts the dialog.
 */
#include "ui/about_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/strings.h"

namespace ondapost::ui {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutBox"));
    // The window title is built from the translated pattern with the program's window title in
    // place of %1.
    setWindowTitle(
        QCoreApplication::translate("AboutBox", "A propos de %1").arg(app::WindowTitle()));

    auto* icon = new QLabel(this);
    // The pixmap comes from the Qt resource system; if the resource is missing, the label shows
    // nothing.
    icon->setPixmap(QPixmap(QStringLiteral(":/ondapost/icons/send_32.png")));
    auto* text = new QLabel(app::AboutText(), this);
    text->setObjectName(QStringLiteral("aboutText"));
    auto* copyright = new QLabel(
        QCoreApplication::translate("AboutBox", "Envoi de SMS par la passerelle ORVEL."), this);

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
    // SetFixedSize keeps the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace ondapost::ui
