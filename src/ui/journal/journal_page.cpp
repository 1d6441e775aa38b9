/*
 * Shows the send journal through a JournalModel and keeps the page's buttons in step with its
 * lines and with any running exchange. Reload reads the journal, then reapplies the stored enabled
 * state, since the update button depends on the lines read. Selecting a line fills the detail pane
 * and shows + for a batch. Updating states hands the exchange two callbacks: one toggles the page,
 * the other reloads this page and the others.
 */
#include "ui/journal/journal_page.h"

#include <QItemSelectionModel>

#include "app/journal/journal_export.h"
#include "app/journal/journal_file.h"
#include "app/journal/message_states.h"
#include "app/program.h"
#include "ui/journal/batch_detail_dialog.h"
#include "ui_journal_page.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::ui {

JournalPage::JournalPage(app::Program& program, std::function<void()> othersChanged,
                         QWidget* parent)
    : PagePanel(parent),
      program_(program),
      othersChanged_(std::move(othersChanged)),
      ui_(std::make_unique<Ui::JournalPage>()),
      model_(new JournalModel(this)) {
    ui_->setupUi(this);
    ui_->journalList->setModel(model_);
    SetUpJournalView(ui_->journalList, {180, 115, 76, 80});
    // + stays hidden until ShowSelection finds a line with a batch number.
    ui_->plusButton->hide();
    connect(ui_->journalList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &JournalPage::ShowSelection);
    connect(ui_->journalList, &QTableView::clicked, this, &JournalPage::ShowSelection);
    connect(ui_->updateButton, &QPushButton::clicked, this, &JournalPage::UpdateStates);
    connect(ui_->plusButton, &QPushButton::clicked, this, &JournalPage::ShowBatch);
    connect(ui_->exportButton, &QPushButton::clicked, this, &JournalPage::ExportJournal);
    ui_->unreadableNotice->hide();
    Reload();
}

JournalPage::~JournalPage() = default;

void JournalPage::Reload() {
    std::vector<app::JournalLine> lines;
    QString unreadable;
    // A failed read with no reason keeps the lines already shown; with a reason, the list is
    // emptied and the reason replaces it.
    if (app::ReadJournal(&lines, &unreadable)) {
        model_->SetLines(std::move(lines));
    } else if (!unreadable.isEmpty()) {
        model_->SetLines({});
    }
    ui_->unreadableNotice->setText(unreadable);
    ui_->unreadableNotice->setVisible(!unreadable.isEmpty());
    ui_->journalList->setVisible(unreadable.isEmpty());
    SetPageEnabled(enabled_);
}

void JournalPage::SetPageEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) {
        unsetCursor();
        // The update button is only useful when some line is still pending.
        ui_->updateButton->setEnabled(app::AnyPending(model_->lines()));
    } else {
        setCursor(Qt::WaitCursor);
        ui_->updateButton->setEnabled(false);
    }
    ui_->plusButton->setEnabled(enabled);
    ui_->exportButton->setEnabled(enabled);
    ui_->journalList->setEnabled(enabled);
}

void JournalPage::ShowSelection() {
    const QModelIndex current = ui_->journalList->selectionModel()->currentIndex();
    const app::JournalLine* line = current.isValid() ? model_->LineAt(current.row()) : nullptr;
    if (line == nullptr) {
        ui_->statusText->clear();
        ui_->messageText->clear();
        ui_->plusButton->hide();
        return;
    }
    SendReportEntry entry;
    // If the entry cannot be read, the pane and + keep their previous state.
    if (!app::ReadJournalEntry(program_.person(), line->journalNumber, &entry))
        return;
    // A group line takes its status from the line itself, a single message from its entry.
    ui_->statusText->setText(line->IsGroup() ? app::GroupStatusText(*line)
                                             : app::EntryStatusText(entry));
    ui_->messageText->setPlainText(app::EntryMessageText(entry));
    ui_->plusButton->setVisible(entry.batchNumber > 0);
}

void JournalPage::UpdateStates() {
    app::UpdateJournalStates(
        program_.Exchange(),
        [this](bool enabled) {
            // A disabled page means an exchange is under way, which the status bar is told of.
            program_.Status().SetExchangeUnderWay(!enabled);
            SetPageEnabled(enabled);
        },
        [this] {
            // After the refresh the lines may have changed, so the detail pane is rebuilt from the
            // current selection.
            Reload();
            ShowSelection();
            if (othersChanged_)
                othersChanged_();
        });
}

void JournalPage::ShowBatch() {
    const QModelIndex current = ui_->journalList->selectionModel()->currentIndex();
    const app::JournalLine* line = current.isValid() ? model_->LineAt(current.row()) : nullptr;
    // Only a group line has a batch to show; exec blocks until the dialog is closed.
    if (line == nullptr || !line->IsGroup())
        return;
    BatchDetailDialog dialog(program_, line->batchNumber, this);
    dialog.exec();
}

void JournalPage::ExportJournal() {
    // A chooser set by tests takes precedence over the real dialogs.
    app::ExportJournalWithPerson(program_.person(), chooser_ != nullptr ? *chooser_ : dialogs_);
}

}  // namespace ondapost::ui
