/*
 * Runs the directory page: a DirectoryModel feeds the recipient table, and Reload refills it from
 * program_.Records() whenever RecipientNotices reports a directory or MS Outlook display change.
 * The command buttons, import and export set busy_, call ApplyEnabling to grey the controls, run
 * their flow, then clear busy_ and enable them again. ApplyEnabling combines pageEnabled_, busy_
 * and the selected line's number, and runs after every selection change. Tests can set chooser_
 * and preview_ in place of the file dialogs and the import preview.
 */
#include "ui/recipients/directory_page.h"

#include <QCheckBox>
#include <QPushButton>

#include "app/address_book_folder.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/outlook_display.h"
#include "ui/list_views.h"
#include "ui/recipients/directory_model.h"
#include "ui/recipients/import_preview_dialog.h"
#include "ui_directory_page.h"

namespace ondapost::ui {
namespace {

void ApplyWidths(QTableView* view) {
    // "Nom", "Prénom", "N° de portable", "SMS envoyés".
    SetUpRecipientList(view, {130, 135, 110, 80}, true);
}

}  // namespace

DirectoryPage::DirectoryPage(app::Program& program, QWidget* parent)
    : PagePanel(parent),
      program_(program),
      form_(std::make_unique<Ui::DirectoryPage>()),
      model_(new DirectoryModel(true, this)) {
    setObjectName(QStringLiteral("directoryPage"));
    // setupUi creates every form_ widget, so it must run before any of them is used.
    form_->setupUi(this);
    form_->recipientList->setModel(model_);
    ApplyWidths(form_->recipientList);

    // The selection model exists only once setModel has run, so this connect must follow it.
    connect(form_->recipientList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DirectoryPage::ApplyEnabling);
    connect(form_->recipientList, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click obeys the same enabling as the button, so a busy or disabled page ignores
        // it.
        if (form_->changeButton->isEnabled()) {
            RunCommand(app::DirectoryCommand::Change);
        }
    });
    commandButtons().Connect(this, [this](app::DirectoryCommand command) { RunCommand(command); });
    connect(form_->outlookBox, &QCheckBox::clicked, this, &DirectoryPage::OnOutlookClicked);
    connect(form_->importButton, &QPushButton::clicked, this, &DirectoryPage::ImportContacts);
    connect(form_->exportButton, &QPushButton::clicked, this, &DirectoryPage::ExportDirectory);

    app::RecipientNotices& notices = program_.Files().Notices();
    connect(&notices, &app::RecipientNotices::directoryChanged, this, &DirectoryPage::Reload);
    connect(&notices, &app::RecipientNotices::outlookDisplayChanged, this, &DirectoryPage::Reload);
    // The notice stays hidden until Reload gets a reason the directory cannot be read.
    form_->unreadableNotice->hide();
    ApplyEnabling();
}

DirectoryPage::~DirectoryPage() = default;

QTableView* DirectoryPage::list() const {
    return form_->recipientList;
}
QPushButton* DirectoryPage::newButton() const {
    return form_->newButton;
}
QPushButton* DirectoryPage::changeButton() const {
    return form_->changeButton;
}
QPushButton* DirectoryPage::deleteButton() const {
    return form_->deleteButton;
}
QPushButton* DirectoryPage::importButton() const {
    return form_->importButton;
}
QPushButton* DirectoryPage::exportButton() const {
    return form_->exportButton;
}
QCheckBox* DirectoryPage::outlookBox() const {
    return form_->outlookBox;
}
QLabel* DirectoryPage::unreadableNotice() const {
    return form_->unreadableNotice;
}

int DirectoryPage::SelectedNumber() const {
    // Number answers 0 for any row outside the list, so having no selection gives 0.
    return model_->Number(SelectedRow(form_->recipientList));
}

void DirectoryPage::Reload() {
    const bool reachable = app::OutlookReachable(program_.Files());
    // The box is ticked only when MS Outlook can be reached and the setting is on; when it cannot
    // be reached the box is unticked and disabled, whatever the setting.
    const bool shown = reachable && program_.Files().Config().showOutlook != 0;
    form_->outlookBox->setEnabled(reachable);
    form_->outlookBox->setToolTip(app::NothingToShowText(program_.Files()));
    form_->outlookBox->setChecked(shown);

    app::DirectoryLineList lines;
    QString unreadable;
    const bool read = app::ReadDirectoryLines(program_.Records(), shown, &lines, &unreadable);
    // A directory that is there but cannot be read says why in place of the list.
    form_->unreadableNotice->setText(unreadable);
    form_->unreadableNotice->setVisible(!unreadable.isEmpty());
    form_->recipientList->setVisible(unreadable.isEmpty());
    if (!read) {
        // With a reason given, the lines are cleared too, so the hidden list keeps no selection
        // that would enable "Modifier..." and "Supprimer".
        if (!unreadable.isEmpty()) {
            model_->SetLines(app::DirectoryLineList());
            ApplyEnabling();
        }
        return;  // no directory to read: the list stays as it is
    }
    // The number is taken before SetLines, because the model reset drops the view's selection.
    const int selected = SelectedNumber();
    model_->SetLines(std::move(lines));
    ApplyWidths(form_->recipientList);
    // The match is by signed number, not by row, as sorting and new lines can move the recipient:
    // number 7 at row 2 before may be at row 5 after. A selected number of 0 skips the search.
    for (int row = 0; selected != 0 && row < model_->rowCount(); ++row) {
        if (model_->Number(row) == selected) {
            SelectRow(form_->recipientList, row);
            break;
        }
    }
    ApplyEnabling();
}

void DirectoryPage::SetPageEnabled(bool enabled) {
    // The base class handles the widget state; pageEnabled_ keeps the flag ApplyEnabling combines
    // with busy_.
    PagePanel::SetPageEnabled(enabled);
    pageEnabled_ = enabled;
    ApplyEnabling();
}

void DirectoryPage::ApplyEnabling() {
    // "Nouveau..." needs only an active page; the other two also need a selected recipient number
    // other than 0.
    commandButtons().Enable(pageEnabled_ && !busy_, SelectedNumber() != 0);
    form_->importButton->setEnabled(pageEnabled_ && !busy_);
    form_->exportButton->setEnabled(pageEnabled_ && !busy_);
}

DirectoryCommandButtons DirectoryPage::commandButtons() const {
    return {form_->newButton, form_->changeButton, form_->deleteButton};
}

void DirectoryPage::RunCommand(app::DirectoryCommand command) {
    // A second command cannot start while one is running.
    if (busy_) {
        return;
    }
    // The number is read first, so the command acts on the line that was selected when it was
    // asked for.
    const int number = SelectedNumber();
    busy_ = true;
    ApplyEnabling();
    RunDirectoryCommand(program_, this, command, number);
    busy_ = false;
    ApplyEnabling();
}

void DirectoryPage::ImportContacts() {
    if (busy_)
        return;
    busy_ = true;
    ApplyEnabling();
    // The chooser a test set, or else the page's own DialogFileChooser.
    app::ContactFilesFlow flow(program_.Records(), chooser_ != nullptr ? *chooser_ : dialogs_);
    if (preview_ != nullptr) {
        flow.Import(*preview_);
    } else {
        // A preview dialog over the page's window, living only for this import.
        ImportPreviewDialog preview(window());
        flow.Import(preview);
    }
    busy_ = false;
    ApplyEnabling();
}

void DirectoryPage::ExportDirectory() {
    if (busy_)
        return;
    busy_ = true;
    ApplyEnabling();
    // A temporary flow, built and used for this one export.
    app::ContactFilesFlow(program_.Records(), chooser_ != nullptr ? *chooser_ : dialogs_)
        .ExportDirectory();
    busy_ = false;
    ApplyEnabling();
}

void DirectoryPage::OnOutlookClicked(bool checked) {
    // The list is not reloaded here; Reload runs when RecipientNotices reports
    // outlookDisplayChanged.
    app::SetOutlookShown(program_.Files(), checked);
}

}  // namespace ondapost::ui
