/*
 * Shows the members of one batch by reading them from the send report file into a JournalModel. It
 * sizes the list so the destination numbers fit, and fills the status and message panes from the
 * journal entry of the selected line.
 */
#include "ui/journal/batch_detail_dialog.h"

#include <QItemSelectionModel>
#include <algorithm>

#include "app/journal/message_states.h"
#include "app/program.h"
#include "data/userdata/user_data_path.h"
#include "ui_batch_detail_dialog.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::ui {
namespace {

// Base width of the destination column, also the floor used when the list's minimum width is
// computed.
constexpr int kDestinationWidth = 230;

}  // namespace

BatchDetailDialog::BatchDetailDialog(app::Program& program, std::int32_t batchNumber,
                                     QWidget* parent)
    : QDialog(parent),
      program_(program),
      ui_(std::make_unique<Ui::BatchDetailDialog>()),
      model_(new JournalModel(this)) {
    ui_->setupUi(this);
    ui_->batchList->setModel(model_);
    SetUpJournalView(ui_->batchList, {kDestinationWidth, 120, 76, 80});
    SendReportFile report;
    // If the report cannot be opened, the list stays empty.
    if (report.OpenSendReport(kSendReportFileName))
        model_->SetLines(app::ReadBatchLines(report, batchNumber));
    // The destination ends with the number: its column is at least 230 pixels and as wide as
    // its longest text, so that no number is cut off, beside the other columns as the font
    // made them.
    const QAbstractItemView* list = ui_->batchList;
    // Example: a destination hint of 260 gives 260 + 24 = 284, and a hint of 200 gives 230 + 24 =
    // 254; the widths of the three other columns are then added.
    int width =
        std::max(kDestinationWidth, list->sizeHintForColumn(JournalModel::kDestinationColumn)) + 24;
    for (int column = JournalModel::kDateTimeColumn; column < JournalModel::kColumnCount; ++column)
        width += ui_->batchList->columnWidth(column);
    ui_->batchList->setMinimumWidth(width);
    // Both a change of current row and a click call ShowSelection, so clicking the line already
    // current reads it again.
    connect(ui_->batchList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BatchDetailDialog::ShowSelection);
    connect(ui_->batchList, &QTableView::clicked, this, &BatchDetailDialog::ShowSelection);
    connect(ui_->closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

BatchDetailDialog::~BatchDetailDialog() = default;

void BatchDetailDialog::ShowSelection() {
    const QModelIndex current = ui_->batchList->selectionModel()->currentIndex();
    const app::JournalLine* line = current.isValid() ? model_->LineAt(current.row()) : nullptr;
    if (line == nullptr) {
        ui_->statusText->clear();
        ui_->messageText->clear();
        return;
    }
    SendReportEntry entry;
    // If the entry cannot be read, the panes keep what they showed.
    if (!app::ReadJournalEntry(program_, line->journalNumber, &entry))
        return;
    ui_->statusText->setText(app::EntryStatusText(entry));
    ui_->messageText->setPlainText(app::EntryMessageText(entry));
}

}  // namespace ondapost::ui
