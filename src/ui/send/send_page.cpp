/*
 * Implements the two send pages on one base. SendPage holds the composer's logic: the message
 * checks, counters, enabling, clearing, options, sending and drafts. It reaches the recipient only
 * through virtual methods. SendUniquePage supplies a number field with a name label and a
 * directory picker. SendGroupPage supplies an editable capitals combo filled with recipient
 * choices and a groups menu. Each subclass sets up its form and then calls InitComposer, which
 * must come before any composer accessor is used. options_ holds the next send's options, and
 * lastMessage_ the last accepted message text.
 */
#include "ui/send/send_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <cstring>
#include <ctime>
#include <string>

#include "app/fields/field_edit.h"
#include "app/fields/text_boundary.h"
#include "app/program.h"
#include "app/send/composer.h"
#include "ui/recipients/groups_menu.h"
#include "ui/recipients/recipient_selection_dialog.h"
#include "ui/send/send_options_dialog.h"
#include "ui/text_field_guard.h"
#include "ui_send_group_page.h"
#include "ui_send_unique_page.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::ui {
namespace {

// The number field's maximum length; the group field below allows far more.
constexpr int kSingleRecipientLength = 16;
constexpr int kGroupRecipientLength = 2000;

}  // namespace

// The options start fresh from the current time and then live with the page until they are edited
// or restored.
SendPage::SendPage(app::Program& program, app::SendService& service, const SendPageHooks& hooks,
                   QWidget* parent)
    : QWidget(parent),
      program_(program),
      service_(service),
      hooks_(hooks),
      options_(app::FreshSendOptions(std::time(nullptr))) {}

// This stores the composer that every accessor uses, then moves row 0 of the page grid into it.
void SendPage::InitComposer(ComposerBlock* composer, QGridLayout* pageLayout) {
    composer_ = composer;
    // The recipient row sits on the composer's grid, as the pages have always shown it.
    composer_->TakeRecipientRow(pageLayout, 0);
    connect(messageEdit(), &QPlainTextEdit::textChanged, this, &SendPage::MessageChanged);
    connect(signatureCheck(), &QCheckBox::clicked, this, &SendPage::SignatureClicked);
    connect(clearButton(), &QPushButton::clicked, this, &SendPage::ClearAll);
    connect(optionsButton(), &QPushButton::clicked, this, &SendPage::EditOptions);
    connect(sendButton(), &QPushButton::clicked, this, &SendPage::Send);
    // Counters, the options label and enabling are set once, before any typing.
    Recount();
    ShowOptionsInForce();
    UpdateEnabling(true);
}

QString SendPage::Signature() const {
    const AppConfig& config = program_.Files().Config();
    // The signature is a fixed character array. strnlen stops at its size, so a full array with no
    // terminating zero is not read past its end. The text is decoded from Windows-1252.
    return app::FromWindows1252(
        {config.signature, strnlen(config.signature, sizeof config.signature)});
}

void SendPage::MessageChanged() {
    // Within the field's input limit and the account's characters: what cannot go in is
    // refused or left out, and the field says so.
    const app::FieldEdit edit = app::ReviewFieldEdit(
        lastMessage_, messageEdit()->toPlainText(), messageEdit()->textCursor().position(),
        app::MessageFieldRule(program_.Files().ActiveKind(), inputLimit_));
    if (!edit.notice.isEmpty())
        ShowFieldNotice(messageEdit(), edit.notice);
    // When the edit was cut or refused, the field is rewritten. The blocker keeps setPlainText
    // from calling MessageChanged again. The cursor is clamped into the new text, so a position of
    // 12 in an 8-character text becomes 8.
    if (edit.outcome != app::FieldEdit::Outcome::Whole) {
        const QSignalBlocker blocker(messageEdit());
        messageEdit()->setPlainText(edit.text);
        QTextCursor cursor = messageEdit()->textCursor();
        cursor.setPosition(std::clamp(edit.cursor, 0, static_cast<int>(edit.text.size())));
        messageEdit()->setTextCursor(cursor);
    }
    // The accepted text is the base the next edit is reviewed against.
    lastMessage_ = edit.text;
    Recount();
    UpdateEnabling(enabledFlag_);
}

void SendPage::SignatureClicked() {
    // The input limit depends on whether the signature is added and on its length. MessageChanged
    // then applies this limit to later typing.
    inputLimit_ = app::MessageInputLimit(signatureCheck()->isChecked(),
                                         static_cast<std::size_t>(Signature().size()));
    Recount();
    UpdateEnabling(enabledFlag_);
}

void SendPage::Recount() {
    const app::ComposerCounters counters =
        app::CountersForMessage(program_.Files().ActiveKind(), messageEdit()->toPlainText(),
                                Signature(), signatureCheck()->isChecked());
    remainingLabel()->setText(counters.remaining);
    smsCountLabel()->setText(counters.smsCount);
    encodingLabel()->setText(counters.encoding);
    encodingLabel()->setVisible(!counters.encoding.isEmpty());
}

// The flag is kept, so later changes to the message or signature reuse the page's enabled state.
void SendPage::UpdateEnabling(bool enabled) {
    enabledFlag_ = enabled;
    const app::ComposerEnabling state = app::ComposerEnabledState(
        enabled, static_cast<std::size_t>(messageEdit()->toPlainText().size()),
        RecipientText().isEmpty(), static_cast<std::size_t>(Signature().size()));
    RecipientField()->setEnabled(state.page);
    RecipientButton()->setEnabled(state.page);
    messageEdit()->setEnabled(state.page);
    optionsButton()->setEnabled(state.page);
    clearButton()->setEnabled(state.clearAll);
    sendButton()->setEnabled(state.send);
    signatureCheck()->setEnabled(state.signatureCheck);
}

void SendPage::ClearAll() {
    // Nothing is cleared unless the user answers "Yes".
    if (program_.person().MessageBox(app::ClearQuestion(), app::BoxIcon::Question,
                                     app::BoxButtons::YesNo) != app::BoxAnswer::Yes)
        return;
    ClearRecipient();
    messageEdit()->clear();
    UpdateEnabling(enabledFlag_);
}

void SendPage::EditOptions() {
    // On cancel, options_ is left as it was, so refreshing the label is harmless either way.
    SendOptionsDialog::Run(program_, &options_, this);
    ShowOptionsInForce();
}

void SendPage::ShowOptionsInForce() {
    optionsInForceLabel()->setText(app::OptionsInForceText(options_));
}

void SendPage::Send() {
    app::SendRunRequest request;
    request.recipient = RecipientText();
    request.message = messageEdit()->toPlainText();
    request.withSignature = signatureCheck()->isChecked();
    request.groupPage = IsGroupPage();
    // The send runs synchronously between these calls. Enabling is then recomputed with the page
    // enabled.
    SetSending(true);
    const auto focus = service_.SendFromPage(request, DestinationName(), options_);
    SetSending(false);
    UpdateEnabling(true);
    // The service may name a field to focus, or nothing when there is nowhere to go.
    if (!focus)
        return;
    switch (*focus) {
        case app::SendField::Message:
            messageEdit()->setFocus();
            break;
        case app::SendField::Options:
            optionsButton()->setFocus();
            break;
        case app::SendField::Recipient:
            RecipientField()->setFocus();
            break;
    }
}

app::SendPageDraft SendPage::Draft() const {
    app::SendPageDraft draft;
    draft.recipient = RecipientText();
    draft.recipientName = DestinationName();
    draft.message = messageEdit()->toPlainText();
    draft.withSignature = signatureCheck()->isChecked();
    draft.options = options_;
    return draft;
}

void SendPage::RestoreDraft(const app::SendPageDraft& draft) {
    // For the single page, the number goes first and the name is set after it.
    SetRecipient(draft.recipient, draft.recipientName);
    // The message first: it was typed within the limit the signature box now sets again.
    messageEdit()->setPlainText(draft.message);
    messageEdit()->moveCursor(QTextCursor::End);
    signatureCheck()->setChecked(draft.withSignature);
    // setChecked does not emit clicked, so the limit and counters are updated by calling the slot
    // directly.
    SignatureClicked();
    options_ = draft.options;
    ShowOptionsInForce();
}

// --- "Envoi unique"

SendUniquePage::SendUniquePage(app::Program& program, app::SendService& service,
                               const SendPageHooks& hooks, QWidget* parent)
    : SendPage(program, service, hooks, parent), ui_(std::make_unique<Ui::SendUniquePage>()) {
    ui_->setupUi(this);
    // Holds at most 16 characters, counted as a number by the guard.
    ui_->recipientEdit->setMaxLength(kSingleRecipientLength);
    GuardField(ui_->recipientEdit, app::FieldCount::Number);
    ui_->directoryButton->setIcon(QIcon(QStringLiteral(":/ondapost/icons/directory_16.png")));
    connect(ui_->recipientEdit, &QLineEdit::textChanged, this, [this] {
        // Any change to the number clears the chosen name unless keepName_ is set.
        if (!keepName_)
            ui_->recipientNameLabel->clear();
        RecipientChanged();
    });
    connect(ui_->directoryButton, &QToolButton::clicked, this, &SendUniquePage::PickRecipient);
    // InitComposer runs after setupUi, because it takes row 0 of the form's page grid.
    InitComposer(ui_->composerBlock, ui_->pageLayout);
}

SendUniquePage::~SendUniquePage() = default;

QWidget* SendUniquePage::recipientEdit() const {
    return ui_->recipientEdit;
}

QLabel* SendUniquePage::recipientNameLabel() const {
    return ui_->recipientNameLabel;
}

QString SendUniquePage::RecipientText() const {
    return ui_->recipientEdit->text();
}

void SendUniquePage::ClearRecipient() {
    ui_->recipientEdit->clear();
}

void SendUniquePage::SetRecipient(const QString& text, const QString& name) {
    // The number first: its change clears the name label.
    ui_->recipientEdit->setText(text);
    ui_->recipientNameLabel->setText(name);
}

QWidget* SendUniquePage::RecipientField() const {
    return ui_->recipientEdit;
}

QWidget* SendUniquePage::RecipientButton() const {
    return ui_->directoryButton;
}

QString SendUniquePage::DestinationName() const {
    return ui_->recipientNameLabel->text();
}

void SendUniquePage::PickRecipient() {
    QString number;
    QString name;
    // A test hook replaces the modal dialog; when the hook returns false, the field is left
    // unchanged.
    if (hooks_.pickRecipient) {
        if (!hooks_.pickRecipient(this, &number, &name))
            return;
    } else {
        const std::optional<RecipientChoice> choice = RunRecipientSelection(program_, this);
        if (!choice)
            return;
        number = choice->number;
        // An MS Outlook contact's first name column carries its " *".
        name = choice->name + QLatin1Char(' ') + choice->firstName;
    }
    // The number first: its change clears the name label.
    ui_->recipientEdit->setText(number);
    ui_->recipientNameLabel->setText(name);
}

// --- "Envoi groupé"

SendGroupPage::SendGroupPage(app::Program& program, app::SendService& service,
                             const SendPageHooks& hooks, QWidget* parent)
    : SendPage(program, service, hooks, parent), ui_(std::make_unique<Ui::SendGroupPage>()) {
    ui_->setupUi(this);
    QLineEdit* edit = ui_->recipientCombo->lineEdit();
    // Holds up to 2000 characters, since one field lists several recipients.
    edit->setMaxLength(kGroupRecipientLength);
    GuardField(edit);
    // Typed text turns to capitals as it is typed.
    connect(edit, &QLineEdit::textEdited, this, [edit](const QString& text) {
        const QString upper = text.toUpper();
        // Text that is already in capitals is left alone. Otherwise setText would move the cursor
        // to the end, so the position is restored.
        if (upper == text)
            return;
        const int position = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(position);
    });
    // The choices reloaded below keep the typed text, and that reload is blocked, so only real
    // edits reach RecipientChanged.
    connect(ui_->recipientCombo, &QComboBox::editTextChanged, this, [this] { RecipientChanged(); });
    connect(ui_->groupsButton, &QPushButton::clicked, this, &SendGroupPage::ShowGroups);
    // The list follows the groups and the MS Outlook switch wherever they change.
    app::RecipientNotices& notices = program.Files().Notices();
    connect(&notices, &app::RecipientNotices::groupsChanged, this,
            &SendGroupPage::ReloadRecipients);
    connect(&notices, &app::RecipientNotices::outlookDisplayChanged, this,
            &SendGroupPage::ReloadRecipients);
    InitComposer(ui_->composerBlock, ui_->pageLayout);
    // The first fill comes after InitComposer, and later fills come from the notices connected
    // above.
    ReloadRecipients();
}

SendGroupPage::~SendGroupPage() = default;

QComboBox* SendGroupPage::recipientCombo() const {
    return ui_->recipientCombo;
}

void SendGroupPage::ReloadRecipients() {
    const QString typed = ui_->recipientCombo->currentText();
    // While the list is rebuilt, the blocker stops editTextChanged, so the clear and the refill do
    // not look like recipient edits. The typed text is then put back.
    const QSignalBlocker blocker(ui_->recipientCombo);
    ui_->recipientCombo->clear();
    ui_->recipientCombo->addItems(service_.RecipientChoices());
    ui_->recipientCombo->setEditText(typed);
}

void SendGroupPage::ShowGroups() {
    const QString field = ui_->recipientCombo->currentText();
    // A test hook replaces the real menu. Nothing returned leaves the field as it is.
    const std::optional<QString> shown = hooks_.groupsButton
                                             ? hooks_.groupsButton(ui_->groupsButton, field)
                                             : ShowGroupsMenu(program_, ui_->groupsButton, field);
    if (shown)
        ui_->recipientCombo->setEditText(*shown);
}

QString SendGroupPage::RecipientText() const {
    return ui_->recipientCombo->currentText();
}

void SendGroupPage::ClearRecipient() {
    ui_->recipientCombo->setEditText(QString());
}

// The group page has no name label, so the name is ignored.
void SendGroupPage::SetRecipient(const QString& text, const QString& /*name*/) {
    ui_->recipientCombo->setEditText(text);
}

QWidget* SendGroupPage::RecipientField() const {
    return ui_->recipientCombo;
}

QWidget* SendGroupPage::RecipientButton() const {
    return ui_->groupsButton;
}

}  // namespace ondapost::ui
