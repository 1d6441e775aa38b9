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

void DirectoryModel::SetLines(std::vector<app::DirectoryLine> lines) {
    app::SortDirectoryLines(lines);
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

const app::DirectoryLine* DirectoryModel::Line(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) {
        return nullptr;
    }
    return &lines_[static_cast<std::size_t>(row)];
}

int DirectoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int DirectoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (withCounts_ ? kColumnCount : kSentColumn);
}

QVariant DirectoryModel::data(const QModelIndex& index, int role) const {
    const app::DirectoryLine* line = Line(index.row());
    if (line == nullptr) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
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
        case Qt::TextAlignmentRole:
            if (index.column() == kSentColumn) {
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            }
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case kNumberRole:
            return line->number;
        default:
            return {};
    }
}

QVariant DirectoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return app::Text(kHeaderIds[section]);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue((section == kSentColumn ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    }
    return {};
}

}  // namespace ondapost::ui
