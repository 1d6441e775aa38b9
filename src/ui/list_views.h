// The look the report lists share (the journal's and the recipients'): full-row selection, grid
// lines, fixed row heights (so that thousands of rows cost nothing until shown) and set column
// widths.
#pragma once

#include <QTableView>
#include <initializer_list>

namespace ondapost::ui {

// Full rows selected, nothing edited in place, a grid, no wrapping, no row header, every row
// `rowHeight` pixels high, column headers that neither light up nor take clicks, Tab leaving
// the list. Call once the model is set.
void SetUpReportView(QTableView* view, int rowHeight);

// A recipient list: the report look, rows as high as the font needs, and the columns' widths in
// pixels; the last one stretches to the list's width when `stretchLast`.
void SetUpRecipientList(QTableView* view, std::initializer_list<int> widths, bool stretchLast);

// The row of the current selection's first row; -1 when nothing is selected.
int SelectedRow(const QTableView* view);

// Selects `row` and shows it; nothing when it is out of range.
void SelectRow(QTableView* view, int row);

}  // namespace ondapost::ui
