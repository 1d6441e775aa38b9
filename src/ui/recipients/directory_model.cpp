/*
 * Presents an app::DirectoryLineList as a flat table for Qt views. SetLines sorts the list and
 * swaps it in inside a model reset, while rowCount and data read lines_ on request. The sent
 * column exists only when counts were asked for. Every row also answers its signed recipient
 * number under kNumberRole, and Number answers 0 for any row outside the list.
 */
#include "ui/recipients/directory_model.h"

#include "app/strings.h"

namespace ondapost::ui {
namespace {

// Column headers: "Nom", "Prénom", "N° de portable", "SMS envoyés".
constexpr int kHeaderIds[] = {app::ids::kLastNameHeader, app::ids::kFirstNameHeader,
                              app::ids::kMobileHeader, app::ids::kSentCountHeader};

}  // namespace

DirectoryModel::DirectoryModel(bool withCounts, QObject* parent)
    : QAbstractTableModel(parent), withCounts_(withCounts) {}

void DirectoryModel::SetLines(app::DirectoryLineList lines) {
    // The sort works on the parameter, so views keep reading the old lines_ until the reset
    // begins.
    lines.Sort();
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

std::optional<app::DirectoryLine> DirectoryModel::Line(int row) const {
    // The negative check comes before the cast, so -1 is never turned into a huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) {
        return std::nullopt;
    }
    return lines_.Line(static_cast<std::size_t>(row));
}

std::int32_t DirectoryModel::Number(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) {
        return 0;
    }
    return lines_.Number(static_cast<std::size_t>(row));
}

int DirectoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int DirectoryModel::columnCount(const QModelIndex& parent) const {
    // Without counts, kSentColumn (3) is the count, so only the name and mobile columns exist.
    return parent.isValid() ? 0 : (withCounts_ ? kColumnCount : kSentColumn);
}

QVariant DirectoryModel::data(const QModelIndex& index, int role) const {
    if (index.row() < 0 || static_cast<std::size_t>(index.row()) >= lines_.size()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole: {
            // Only the lines shown are converted, when they are drawn.
            const std::optional<app::DirectoryLine> line = Line(index.row());
            switch (index.column()) {
                case kLastNameColumn:
                    return line->lastName;
                case kFirstNameColumn:
                    return line->firstName;
                case kMobileColumn:
                    return line->mobile;
                case kSentColumn:
                    return line->sent;
                default:
                    return {};
            }
        }
        case Qt::TextAlignmentRole:
            if (index.column() == kSentColumn) {
                // Counts are right-aligned like numbers; the text columns are left-aligned.
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            }
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case kNumberRole:
            return Number(index.row());
        default:
            return {};
    }
}

QVariant DirectoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // columnCount() here has no parent, giving 3 or 4, so the sent header is not offered by a
    // model built without counts.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        // section is below columnCount(), at most kColumnCount, so it stays inside kHeaderIds,
        // whose order must follow the Column enum.
        return app::Text(kHeaderIds[section]);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue((section == kSentColumn ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    }
    return {};
}

}  // namespace ondapost::ui
