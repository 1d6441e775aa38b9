/*
 * Builds the message composer from its form and rearranges it. The message field gets a bold Arial
 * font at the app's message height. A hidden encoding label is placed left of the SMS count, in a
 * row that takes over the count's grid cell. TakeRecipientRow moves a page's recipient row into
 * the composer grid's first row. The accessors hand these widgets to the owning page, which holds
 * all the logic.
 */
#include "ui/send/composer_block.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "app/send/composer.h"
#include "ui_composer_block.h"

namespace ondapost::ui {

ComposerBlock::ComposerBlock(QWidget* parent)
    : QWidget(parent), form_(std::make_unique<Ui::ComposerBlock>()) {
    form_->setupUi(this);
    QFont font(QStringLiteral("Arial"));
    // The height is set in pixels, not points, so the text keeps the same size whatever the screen
    // density.
    font.setPixelSize(app::kMessageFontHeight);
    font.setBold(true);
    form_->messageEdit->setFont(font);
    // The provider account's encoding goes left of the SMS count, in the count's cell.
    encodingLabel_ = new QLabel(this);
    encodingLabel_->setObjectName(QStringLiteral("encodingLabel"));
    encodingLabel_->setAccessibleName(tr("Encodage du message"));
    encodingLabel_->hide();
    // The count leaves the grid before it is added to the new row, so it belongs to one layout
    // only.
    form_->composerLayout->removeWidget(form_->smsCountLabel);
    auto* countRow = new QHBoxLayout;
    countRow->addStretch();
    countRow->addWidget(encodingLabel_);
    countRow->addSpacing(12);
    countRow->addWidget(form_->smsCountLabel);
    // The new row takes grid row 1 from column 1, spanning three columns.
    form_->composerLayout->addLayout(countRow, 1, 1, 1, 3);
}

ComposerBlock::~ComposerBlock() = default;

void ComposerBlock::TakeRecipientRow(QGridLayout* pageLayout, int row) {
    // The loop walks from the end because takeAt shifts the indexes after the removed item. For
    // example, with 5 items, taking index 3 leaves indexes 0 to 2, which are still to be visited,
    // unchanged.
    for (int index = pageLayout->count() - 1; index >= 0; --index) {
        int itemRow = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        pageLayout->getItemPosition(index, &itemRow, &column, &rowSpan, &columnSpan);
        QWidget* widget = pageLayout->itemAt(index)->widget();
        // Items on other rows, and nested layouts or spacers on this row, stay in the page grid.
        if (itemRow != row || widget == nullptr) {
            continue;
        }
        // takeAt returns the layout item that wraps the widget. Deleting it frees only that
        // wrapper, and the widget is placed at row 0 with its old column and spans.
        delete pageLayout->takeAt(index);
        form_->composerLayout->addWidget(widget, 0, column, rowSpan, columnSpan);
    }
}

QPlainTextEdit* ComposerBlock::messageEdit() const {
    return form_->messageEdit;
}
QCheckBox* ComposerBlock::signatureCheck() const {
    return form_->signatureCheck;
}
QLabel* ComposerBlock::remainingLabel() const {
    return form_->remainingLabel;
}
QLabel* ComposerBlock::encodingLabel() const {
    return encodingLabel_;
}
QLabel* ComposerBlock::smsCountLabel() const {
    return form_->smsCountLabel;
}
QPushButton* ComposerBlock::clearButton() const {
    return form_->clearButton;
}
QPushButton* ComposerBlock::optionsButton() const {
    return form_->optionsButton;
}
QLabel* ComposerBlock::optionsInForceLabel() const {
    return form_->optionsInForceLabel;
}
QPushButton* ComposerBlock::sendButton() const {
    return form_->sendButton;
}

}  // namespace ondapost::ui
