// The journal list's model: the lines read from the send journal, with their state pictures.
// A model over the lines keeps a large journal quick to show.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <vector>

#include "app/journal/journal_lines.h"

class QTableView;

namespace ondapost::ui {

class JournalModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { kDestinationColumn, kDateTimeColumn, kCostColumn, kSmsSentColumn, kColumnCount };

    explicit JournalModel(QObject* parent = nullptr);

    void SetLines(std::vector<app::JournalLine> lines);
    const std::vector<app::JournalLine>& lines() const { return lines_; }
    const app::JournalLine* LineAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The state picture of an image number (none for 0).
    QIcon StateIcon(app::StateImage image) const;

  private:
    static constexpr std::size_t kStateImageCount = 7;

    std::vector<app::JournalLine> lines_;
    mutable std::array<QIcon, kStateImageCount> icons_;
};

// Report view styles of both journal lists: single full-row selection, grid, no sorting, the
// given column widths at least (the destination column stretches). Call once the model is set.
void SetUpJournalView(QTableView* view, const std::array<int, JournalModel::kColumnCount>& widths);

}  // namespace ondapost::ui
