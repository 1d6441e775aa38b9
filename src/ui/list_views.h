// The look the recipient lists share: full-row single or multiple selection, grid lines, fixed
// row heights (so that thousands of rows cost nothing until shown) and set column widths.
#pragma once

#include <QTableView>
#include <initializer_list>

namespace ondapost::ui {

// Sets the columns' widths in pixels; the last one stretches to the list's width when
// `stretchLast`.
void SetUpRecipientList(QTableView* view, std::initializer_list<int> widths, bool stretchLast);

// The row of the current selection's first row; -1 when nothing is selected.
int SelectedRow(const QTableView* view);

// Selects `row` and shows it; nothing when it is out of range.
void SelectRow(QTableView* view, int row);

}  // namespace ondapost::ui
