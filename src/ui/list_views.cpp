/*
 * Shared setup and selection helpers for the program's table views: rows are selected whole, cells
 * are read-only, and the row height is fixed with the row header hidden.
 */
#include "ui/list_views.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace ondapost::ui {

void SetUpReportView(QTableView* view, int rowHeight) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(true);
    view->setWordWrap(false);
    // Tab leaves the list for the next control instead of walking its cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    QHeaderView* header = view->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
}

void SetUpRecipientList(QTableView* view, std::initializer_list<int> widths, bool stretchLast) {
    // Rows get the font height plus 6. The widths apply to columns from 0 in order, and any
    // further columns keep their own width.
    SetUpReportView(view, view->fontMetrics().height() + 6);
    QHeaderView* header = view->horizontalHeader();
    int column = 0;
    for (const int width : widths) {
        header->resizeSection(column++, width);
    }
    header->setStretchLastSection(stretchLast);
}

int SelectedRow(const QTableView* view) {
    const QItemSelectionModel* selection = view->selectionModel();
    if (selection == nullptr) {
        return -1;
    }
    const QModelIndexList rows = selection->selectedRows();
    // -1 means there is no selection model or nothing is selected; with several rows selected, the
    // first one returned counts.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SelectRow(QTableView* view, int row) {
    // An out-of-range row is ignored. Otherwise the row becomes current and is selected whole,
    // replacing any other selection, and is scrolled into view.
    if (row < 0 || row >= view->model()->rowCount()) {
        return;
    }
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

}  // namespace ondapost::ui
