// The message composer both send pages show under their recipient field: the message field
// with its SMS count, "Ajouter la signature" with the characters left, "Effacer tout",
// "Options...", the options in force and "Envoyer". What they do is the page's (SendPage).
// Its grid keeps its first row for the page's recipient row (TakeRecipientRow), so that the
// recipient field lines up with the composer as it did when both were one form.
#pragma once

#include <QWidget>
#include <memory>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class ComposerBlock;
}

namespace ondapost::ui {

class ComposerBlock : public QWidget {
    Q_OBJECT

  public:
    explicit ComposerBlock(QWidget* parent = nullptr);
    ~ComposerBlock() override;

    // Moves the widgets of the page grid's `row` into the block's first row, at their columns:
    // the recipient field and its buttons then share the composer's columns, as one grid.
    void TakeRecipientRow(QGridLayout* pageLayout, int row);

    QPlainTextEdit* messageEdit() const;
    QCheckBox* signatureCheck() const;
    QLabel* remainingLabel() const;
    QLabel* smsCountLabel() const;
    // The alphabet a provider's text travels in; hidden on the operator account.
    QLabel* encodingLabel() const;
    QPushButton* clearButton() const;
    QPushButton* optionsButton() const;
    QLabel* optionsInForceLabel() const;
    QPushButton* sendButton() const;

  private:
    std::unique_ptr<Ui::ComposerBlock> form_;
    QLabel* encodingLabel_ = nullptr;
};

}  // namespace ondapost::ui
