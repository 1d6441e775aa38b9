// The two send pages, "Envoi unique" and "Envoi groupé": the recipient field of each, and the
// message composer they share (message field, signature, counters, "Effacer tout",
// "Options..." and "Envoyer").
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/send/send_draft.h"
#include "app/send/send_run.h"
#include "transport/gateway/send_options.h"
#include "ui/send/composer_block.h"
#include "ui/send/send_hooks.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class SendUniquePage;
class SendGroupPage;
}  // namespace Ui

namespace ondapost::app {
class Program;
}

namespace ondapost::ui {

class SendPage : public QWidget {
    Q_OBJECT

  public:
    SendPage(app::Program& program, app::SendService& service, const SendPageHooks& hooks,
             QWidget* parent);

    // The composer's enabling rule; `enabled` is false while a send runs.
    void UpdateEnabling(bool enabled);
    const transport::SendOptions& options() const { return options_; }
    transport::SendOptions& options() { return options_; }
    QPlainTextEdit* messageEdit() const { return composer_->messageEdit(); }
    QCheckBox* signatureCheck() const { return composer_->signatureCheck(); }
    QLabel* remainingLabel() const { return composer_->remainingLabel(); }
    QLabel* smsCountLabel() const { return composer_->smsCountLabel(); }
    QLabel* encodingLabel() const { return composer_->encodingLabel(); }
    QPushButton* sendButton() const { return composer_->sendButton(); }
    QPushButton* clearButton() const { return composer_->clearButton(); }
    QPushButton* optionsButton() const { return composer_->optionsButton(); }
    // Beside "Options...": the options in force, empty when none is on.
    QLabel* optionsInForceLabel() const { return composer_->optionsInForceLabel(); }
    // Reads the recipients' choices again (the group page's list).
    virtual void ReloadRecipients() {}
    // Presses "Envoyer".
    void Send();
    // What the person typed and chose on the page; the page made in its place takes it back.
    app::SendPageDraft Draft() const;
    void RestoreDraft(const app::SendPageDraft& draft);

  protected:
    // Wires the page's composer once the form is set up; the recipient row is `pageLayout`'s
    // first.
    void InitComposer(ComposerBlock* composer, QGridLayout* pageLayout);

    virtual bool IsGroupPage() const = 0;
    virtual QString RecipientText() const = 0;
    virtual void ClearRecipient() = 0;
    // Puts back a recipient field's text (and the name shown beside it, if any).
    virtual void SetRecipient(const QString& text, const QString& name) = 0;
    virtual QWidget* RecipientField() const = 0;
    virtual QWidget* RecipientButton() const = 0;
    virtual QString DestinationName() const { return {}; }
    virtual void SetSending(bool /*sending*/) {}
    void RecipientChanged() { UpdateEnabling(enabledFlag_); }

    app::Program& program_;
    app::SendService& service_;
    const SendPageHooks& hooks_;

  private:
    QString Signature() const;
    void MessageChanged();
    void SignatureClicked();
    void Recount();
    void ClearAll();
    void EditOptions();
    void ShowOptionsInForce();

    ComposerBlock* composer_ = nullptr;
    transport::SendOptions options_;
    QString lastMessage_;
    int inputLimit_ = 500;
    bool enabledFlag_ = true;
};

// "Envoi unique": one number typed or picked from the directory.
class SendUniquePage : public SendPage {
    Q_OBJECT

  public:
    SendUniquePage(app::Program& program, app::SendService& service, const SendPageHooks& hooks,
                   QWidget* parent);
    ~SendUniquePage() override;
    QWidget* recipientEdit() const;
    QLabel* recipientNameLabel() const;

  protected:
    bool IsGroupPage() const override { return false; }
    QString RecipientText() const override;
    void ClearRecipient() override;
    void SetRecipient(const QString& text, const QString& name) override;
    QWidget* RecipientField() const override;
    QWidget* RecipientButton() const override;
    QString DestinationName() const override;
    void SetSending(bool sending) override { keepName_ = sending; }

  private:
    void PickRecipient();

    std::unique_ptr<Ui::SendUniquePage> ui_;
    bool keepName_ = false;
};

// "Envoi groupé": numbers, names, groups, everyone and Outlook lists.
class SendGroupPage : public SendPage {
    Q_OBJECT

  public:
    SendGroupPage(app::Program& program, app::SendService& service, const SendPageHooks& hooks,
                  QWidget* parent);
    ~SendGroupPage() override;
    QComboBox* recipientCombo() const;
    void ReloadRecipients() override;

  protected:
    bool IsGroupPage() const override { return true; }
    QString RecipientText() const override;
    void ClearRecipient() override;
    void SetRecipient(const QString& text, const QString& name) override;
    QWidget* RecipientField() const override;
    QWidget* RecipientButton() const override;

  private:
    // "Groupes...": the groups menu; the field shows the group it created or changed.
    void ShowGroups();

    std::unique_ptr<Ui::SendGroupPage> ui_;
};

}  // namespace ondapost::ui
