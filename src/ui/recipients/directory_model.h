// The directory lines as a table model, for the directory page and the recipient selection
// dialog: a list of ten thousand recipients stays quick, as only the shown rows are drawn.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>

#include "app/recipients/directory_lines.h"

namespace ondapost::ui {

class DirectoryModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The last column, kSentColumn, is the directory page's alone.
    enum Column { kLastNameColumn, kFirstNameColumn, kMobileColumn, kSentColumn, kColumnCount };
    // The recipient's signed number (slot, or -i for MS Outlook), under this role of any cell.
    static constexpr int kNumberRole = Qt::UserRole + 1;

    // `withCounts`: kSentColumn, "SMS envoyés" (the directory page's).
    DirectoryModel(bool withCounts, QObject* parent);

    // Shows these lines, sorted as the lists are.
    void SetLines(app::DirectoryLineList lines);
    // The line at `row`, converted; nothing past the last.
    std::optional<app::DirectoryLine> Line(int row) const;
    // The recipient's signed number at `row`; 0 past the last.
    std::int32_t Number(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    bool withCounts_;
    app::DirectoryLineList lines_;
};

}  // namespace ondapost::ui
