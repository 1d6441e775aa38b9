/*
 * Shows an import plan in a modal table and reports whether the user chose to add. ImportPlanModel
 * copies the plan's items and maps each one to six columns, turning the verdict into text and
 * joining a reason's paragraphs onto one line. Show fills the model, sizes the columns, writes the
 * three verdict counts and enables "Ajouter" only when there is something to add. Confirm calls
 * Show and then exec, so the dialog is complete before its modal loop starts.
 */
#include "ui/recipients/import_preview_dialog.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPushButton>

#include "app/strings.h"
#include "ui_import_preview_dialog.h"

namespace ondapost::ui {

// The plan's items as table lines: "Ligne", "Nom", "Prénom", "N° de portable", "Import",
// "Motif".
class ImportPlanModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // The copy happens between beginResetModel and endResetModel, so the attached view drops its
    // old rows and selection before it reads the new list.
    void SetPlan(const app::ImportPlan& plan) {
        beginResetModel();
        items_ = plan.items;
        endResetModel();
    }

    // The table is flat: only the invisible root has children, so any valid parent reports zero
    // rows and zero columns.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(items_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 6; }

    QVariant data(const QModelIndex& index, int role) const override {
        // An invalid index or a row past the copied items gives an empty value instead of reading
        // out of range.
        if (!index.isValid() || static_cast<std::size_t>(index.row()) >= items_.size())
            return {};
        const app::ImportItem& item = items_[static_cast<std::size_t>(index.row())];
        // This is checked before the role filter below, because alignment is neither the display
        // role nor the tooltip role.
        if (role == Qt::TextAlignmentRole && index.column() == 0)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        // Each cell returns the same text for display and for tooltip, so a reason cut off by the
        // column width can still be read by hovering over it.
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        switch (index.column()) {
            case 0:
                return static_cast<qulonglong>(item.line);
            case 1:
                return item.lastName;
            case 2:
                return item.firstName;
            case 3:
                return item.mobile;
            case 4:
                return VerdictText(item.verdict);
            case 5:
                // A reason's paragraphs are separated by a blank line and are joined here with one
                // space, so each item stays on one table line. For example, "A\n\nB" shows as "A
                // B". The replacement works on a copy, so the stored reason is not changed.
                return QString(item.reason).replace(QStringLiteral("\n\n"), QStringLiteral(" "));
            default:
                return {};
        }
    }

    // Only horizontal headers are filled. The name and mobile titles come from the shared app
    // texts.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
            case 0:
                return ImportPreviewDialog::tr("Ligne");
            case 1:
                return app::Text(app::ids::kLastNameHeader);
            case 2:
                return app::Text(app::ids::kFirstNameHeader);
            case 3:
                return app::Text(app::ids::kMobileHeader);
            case 4:
                return ImportPreviewDialog::tr("Import");
            case 5:
                return ImportPreviewDialog::tr("Motif");
            default:
                return {};
        }
    }

    // A verdict that matches no case falls through to an empty text.
    static QString VerdictText(app::ImportVerdict verdict) {
        switch (verdict) {
            case app::ImportVerdict::Add:
                return ImportPreviewDialog::tr("À ajouter");
            case app::ImportVerdict::Duplicate:
                return ImportPreviewDialog::tr("Doublon");
            case app::ImportVerdict::Refused:
                return ImportPreviewDialog::tr("Refusé");
        }
        return {};
    }

  private:
    std::vector<app::ImportItem> items_;
};

ImportPreviewDialog::ImportPreviewDialog(QWidget* parent)
    : QDialog(parent),
      form_(std::make_unique<Ui::ImportPreviewDialog>()),
      model_(new ImportPlanModel(this)) {
    form_->setupUi(this);
    form_->planList->setModel(model_);
    // The last column, "Motif", takes whatever width the others leave.
    form_->planList->horizontalHeader()->setStretchLastSection(true);
    connect(form_->addButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

ImportPreviewDialog::~ImportPreviewDialog() = default;

void ImportPreviewDialog::Show(const app::ImportPlan& plan) {
    model_->SetPlan(plan);
    // Column widths are measured after the model holds the new plan.
    form_->planList->resizeColumnsToContents();
    const std::size_t toAdd = plan.Count(app::ImportVerdict::Add);
    form_->summaryLabel->setText(tr("À ajouter : %1    Doublons : %2    Refusés : %3")
                                     .arg(toAdd)
                                     .arg(plan.Count(app::ImportVerdict::Duplicate))
                                     .arg(plan.Count(app::ImportVerdict::Refused)));
    // With nothing to add, "Ajouter" is disabled and "Annuler" becomes the default button. For a
    // plan with 0 to add and 3 duplicates, the summary reads "À ajouter : 0    Doublons : 3
    // Refusés : 0", and pressing Enter cancels.
    form_->addButton->setEnabled(toAdd > 0);
    (toAdd > 0 ? form_->addButton : form_->cancelButton)->setDefault(true);
}

bool ImportPreviewDialog::Confirm(const app::ImportPlan& plan) {
    Show(plan);
    // The result is true only when the dialog was accepted, which only "Ajouter" does.
    return exec() == QDialog::Accepted;
}

}  // namespace ondapost::ui
