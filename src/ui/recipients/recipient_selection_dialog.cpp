/*
 * Lets the user pick one directory line and returns that line's name, first name column and mobile
 * number. A DirectoryModel is filled from the records, with MS Outlook contacts exactly when they
 * are shown, and refilled on every directoryChanged notice. When the directory cannot be read, the
 * reason replaces the list. The selection enables "Ok" and the command buttons. "Ok", or a double
 * click while "Ok" is enabled, stores the line in choice_ and accepts, and RunRecipientSelection
 * returns that choice.
 */
#include "ui/recipients/recipient_selection_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "app/recipients/directory_lines.h"
#include "app/recipients/outlook_display.h"
#include "ui/list_views.h"
#include "ui/recipients/directory_model.h"
#include "ui_recipient_selection_dialog.h"

namespace ondapost::ui {
namespace {

void ApplyWidths(QTableView* view) {
    // "Nom", "Prénom", "N° de portable".
    SetUpRecipientList(view, {130, 130, 100}, true);
}

}  // namespace

RecipientSelectionDialog::RecipientSelectionDialog(app::Program& program, QWidget* parent)
    : QDialog(parent),
      program_(program),
      form_(std::make_unique<Ui::RecipientSelectionDialog>()),
      model_(new DirectoryModel(false, this)) {
    form_->setupUi(this);
    form_->unreadableNotice->hide();
    form_->recipientList->setModel(model_);
    ApplyWidths(form_->recipientList);
    // Each change of selection re-evaluates "Ok" and the change and delete commands.
    connect(form_->recipientList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecipientSelectionDialog::ApplyEnabling);
    // A double click acts only when "Ok" is enabled, that is, when a line is selected.
    connect(form_->recipientList, &QAbstractItemView::doubleClicked, this, [this] {
        if (form_->okButton->isEnabled()) {
            OnOk();
        }
    });
    connect(form_->okButton, &QPushButton::clicked, this, &RecipientSelectionDialog::OnOk);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Each of the three buttons reports its command, which RunCommand applies to the selected
    // line.
    commandButtons().Connect(this, [this](app::DirectoryCommand command) { RunCommand(command); });
    // Any change to the directory, including one made by the commands here, refills the list at
    // once.
    connect(&program_.Files().Notices(), &app::RecipientNotices::directoryChanged, this,
            &RecipientSelectionDialog::Refill);
    Refill();
}

RecipientSelectionDialog::~RecipientSelectionDialog() = default;

QTableView* RecipientSelectionDialog::list() const {
    return form_->recipientList;
}
QLabel* RecipientSelectionDialog::unreadableNotice() const {
    return form_->unreadableNotice;
}
QPushButton* RecipientSelectionDialog::okButton() const {
    return form_->okButton;
}
QPushButton* RecipientSelectionDialog::newButton() const {
    return form_->newButton;
}
QPushButton* RecipientSelectionDialog::changeButton() const {
    return form_->changeButton;
}
QPushButton* RecipientSelectionDialog::deleteButton() const {
    return form_->deleteButton;
}

void RecipientSelectionDialog::Refill() {
    app::DirectoryLineList lines;
    QString unreadable;
    // When reading fails, whatever lines were read are dropped, so the list is empty rather than
    // half filled.
    if (!app::ReadDirectoryLines(program_.Records(), app::OutlookShown(program_.Files()), &lines,
                                 &unreadable)) {
        lines.Clear();
    }
    // A directory that is there but cannot be read says why in place of the list, as on the
    // directory page; nothing is left to choose from it.
    form_->unreadableNotice->setText(unreadable);
    form_->unreadableNotice->setVisible(!unreadable.isEmpty());
    // Exactly one of the notice and the list is visible. An empty reason means the list is shown.
    form_->recipientList->setVisible(unreadable.isEmpty());
    model_->SetLines(std::move(lines));
    // The widths are applied again after every refill.
    ApplyWidths(form_->recipientList);
    ApplyEnabling();
}

// A number of 0 stands for no selected line; ApplyEnabling relies on this.
int RecipientSelectionDialog::SelectedNumber() const {
    return model_->Number(SelectedRow(form_->recipientList));
}

void RecipientSelectionDialog::ApplyEnabling() {
    const bool selected = SelectedNumber() != 0;
    form_->okButton->setEnabled(selected);
    // The command buttons are told the dialog is enabled and whether a line is selected.
    commandButtons().Enable(true, selected);
}

DirectoryCommandButtons RecipientSelectionDialog::commandButtons() const {
    return {form_->newButton, form_->changeButton, form_->deleteButton};
}

void RecipientSelectionDialog::OnOk() {
    // An empty result means no line is selected, and the dialog then stays open.
    const std::optional<app::DirectoryLine> line = model_->Line(SelectedRow(form_->recipientList));
    if (!line) {
        return;
    }
    choice_ = RecipientChoice{line->lastName, line->firstName, line->mobile};
    accept();
}

void RecipientSelectionDialog::RunCommand(app::DirectoryCommand command) {
    // A command can remove or change the selected line, so enabling is recomputed afterwards.
    RunDirectoryCommand(program_, this, command, SelectedNumber());
    ApplyEnabling();
}

// choice_ is set only by OnOk, right before it accepts, so an accepted dialog always carries a
// choice.
std::optional<RecipientChoice> RunRecipientSelection(app::Program& program, QWidget* parent) {
    RecipientSelectionDialog dialog(program, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

}  // namespace ondapost::ui
